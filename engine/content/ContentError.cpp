#include "engine/content/ContentError.h"

#include <utility>

namespace engine {

namespace {

// An error of no fault would name no file: a caller's bug, said plainly rather than read past.
std::vector<ContentFault> NotEmpty(std::vector<ContentFault> faults) {
    if (faults.empty()) faults.push_back({"", "", "a content error without a fault"});
    return faults;
}

std::string Joined(const std::vector<ContentFault>& faults) {
    std::string text;
    for (const ContentFault& fault : faults) text += (text.empty() ? "" : "\n") + fault.Text();
    return text;
}

}  // namespace

std::string ContentFault::Text() const {
    const std::string place = line > 0 ? ":" + std::to_string(line) + ":" + std::to_string(column) : "";
    return file + place + ": " + (pointer.empty() ? "/" : pointer) + ": " + problem;
}

ContentError::ContentError(const std::string& file, const std::string& jsonPath, const std::string& problem)
    : ContentError(std::vector<ContentFault>{{file, jsonPath, problem}}) {}

ContentError::ContentError(std::vector<ContentFault> faults)
    : std::runtime_error(Joined(NotEmpty(faults))), _faults(NotEmpty(std::move(faults))) {}

}  // namespace engine
