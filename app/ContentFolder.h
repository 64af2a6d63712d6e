#pragma once
// Finds the content folder from where the program is, so that the build folder, an installed
// copy and a moved installation all find their own content:
//   <program's folder>/content              (the build folder links it there)
//   <program's folder>/../share/riposte/content   (cmake --install)
#include <filesystem>
#include <optional>
#include <vector>

class ContentFolder {
public:
    static constexpr const char* INSTALLED = "../share/riposte/content";

    // The places looked at, in order, for a program at `executable`.
    static std::vector<std::filesystem::path> Candidates(const std::filesystem::path& executable);
    // The first candidate that is a folder.
    static std::optional<std::filesystem::path> Find(const std::filesystem::path& executable);
};
