// Golden tests keep one folder a case under tests/: these find the folders and read their files.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tovalind::testing {

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The folders under tests/<area> that hold the given file, in name order.
inline std::vector<std::string> goldenFolders(const std::string& area, const std::string& holding) {
    std::vector<std::string> names;
    const std::filesystem::path root = std::filesystem::path(TOVALIND_SOURCE_DIR) / "tests" / area;
    for (const auto& entry : std::filesystem::directory_iterator(root)) {
        if (entry.is_directory() && std::filesystem::exists(entry.path() / holding)) {
            names.push_back(entry.path().filename().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A folder's name as a test name may have it.
inline std::string testNameOf(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
}

}  // namespace tovalind::testing
