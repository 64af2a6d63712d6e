/*
 * Derives two candidate folders from the executable's path; Find returns the first that is a
 * directory.
 */
#include "ContentFolder.h"

std::vector<std::filesystem::path> ContentFolder::Candidates(const std::filesystem::path& executable) {
    if (executable.empty()) return {};
    const std::filesystem::path folder = executable.parent_path();
    // For /usr/bin/riposte: /usr/bin/content, then /usr/share/riposte/content.
    return {folder / "content", (folder / INSTALLED).lexically_normal()};
}

std::optional<std::filesystem::path> ContentFolder::Find(const std::filesystem::path& executable) {
    for (const auto& candidate : Candidates(executable)) {
        std::error_code ec;
        // With `ec`, a failed check counts as no folder instead of throwing.
        if (std::filesystem::is_directory(candidate, ec)) return candidate;
    }
    return std::nullopt;
}
