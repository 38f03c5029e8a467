// A new empty directory, current while it lasts: the game saves to a fixed name in the current
// directory, and a replay or self-play must never read or write the player's own saved game.
#pragma once

#include <filesystem>
#include <string_view>

namespace tovalind::recording {

class ScratchDirectory {
public:
    // Throws std::runtime_error when no directory can be made.
    explicit ScratchDirectory(std::string_view name);
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

}  // namespace tovalind::recording
