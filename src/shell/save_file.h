// The one file the game touches: the saved game, in a directory of the caller's choosing (the
// current one when the game is played).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tovalind {

constexpr const char* kSaveFileName = "tovaspil.gem";

class SaveFile {
public:
    explicit SaveFile(std::string directory = ".");

    enum class ReadResult {
        Missing,     // no file at the name
        Read,        // the bytes are in hand
        Unreadable,  // something is there that cannot be read as a save
    };
    // Reads the whole file; anything larger than `limit` bytes, a link or not a plain file is
    // Unreadable.
    ReadResult read(std::string& bytes, std::size_t limit) const;
    // Puts `bytes` in place whole or not at all: a temporary file beside it, flushed to the disk
    // and renamed over the name. False when the save could not be written; the old file is kept.
    bool write(std::string_view bytes) const;
    // Removes the file (a link at the name, not what it points to).
    bool remove() const;

    const std::string& path() const { return path_; }

private:
    std::string directory_;
    std::string path_;
};

}  // namespace tovalind
