/*
 * Enters a fresh temporary directory on construction, and on destruction goes back and deletes it
 * with its contents.
 */
#include "ui/recording/scratch_directory.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>
#include <system_error>

namespace tovalind::recording {

namespace fs = std::filesystem;

ScratchDirectory::ScratchDirectory(std::string_view name) : previous_(fs::current_path()) {
    std::string pattern = (fs::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
    // mkdtemp replaces the X's in place, so on success pattern holds the real path.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a directory in " + pattern);
    path_ = pattern;
    fs::current_path(path_);
}

ScratchDirectory::~ScratchDirectory() {
    std::error_code ignored;
    // Goes back before the removal, which would otherwise delete the current directory.
    fs::current_path(previous_, ignored);
    fs::remove_all(path_, ignored);
}

}  // namespace tovalind::recording
