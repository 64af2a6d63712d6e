/*
 * Checks a whole content folder and gathers what is wrong as a list of findings instead of
 * stopping at the first fault. Validate reads the build file, then the shared files, then the
 * scenes, all into one engine, so that scenes find the templates and assets read before them.
 * Faults arrive as ContentError and are turned into findings; a file that reads without a fault
 * then has its components' edit hooks run, and what they log becomes findings too.
 */
#include "engine/content/ContentValidator.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "engine/content/ContentBuild.h"
#include "engine/content/ContentError.h"
#include "engine/content/FaultyContent.h"
#include "engine/content/JsonTextMap.h"
#include "engine/content/SceneChecks.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/internal/HookCaller.h"
#include "engine/serialization/TextPlace.h"

namespace engine {

namespace {

using Finding = ContentValidator::Finding;
using Findings = std::vector<Finding>;

void Add(Findings& findings, const ContentError& error) {
    for (const ContentFault& fault : error.Faults()) {
        findings.push_back({fault.unchecked ? Finding::Kind::NotChecked : Finding::Kind::Error, fault.file, fault.pointer, fault.problem,
                            fault.line, fault.column});
    }
}

// Runs OnEdit on every component of `scene` read from `file`; what a check logs is a finding,
// placed in the file's `text` (sound JSON: it has just been read).
void RunEditChecks(const Scene& scene, const std::string& file, std::string_view text, const SceneFileReader::ComponentPaths& paths,
                   Findings& findings) {
    Findings logged;
    for (Component* component : SceneChecks::Components(scene)) {
        const auto path = paths.find(component);
        // The listener holds references to `path` and `logged`, so it is taken off again before
        // either goes out of scope.
        if (path == paths.end()) continue;  // not read from this file (a transform, a stored template)
        Log::SetListener([&](const LogEntry& entry) {
            if (entry.type == LogType::Log) return;
            // Line and column stay 0 here; they are filled in below, once the text is mapped.
            logged.push_back(
                {entry.type == LogType::Warning ? Finding::Kind::Warning : Finding::Kind::Error, file, path->second, entry.message});
        });
        HookCaller::Edit(*component);
        Log::SetListener(nullptr);
    }
    // Mapping the text is work that only a file with findings needs.
    if (logged.empty()) return;
    const JsonTextMap map(text);
    for (Finding& finding : logged) {
        const TextPlace place = TextPlace::Of(text, map.StartOf(finding.jsonPath));
        finding.line = place.line;
        finding.column = place.column;
    }
    // In the order of the text, as a read's faults are.
    std::stable_sort(logged.begin(), logged.end(),
                     [](const Finding& a, const Finding& b) { return a.line != b.line ? a.line < b.line : a.column < b.column; });
    // Only this file's findings were sorted, so those of earlier files keep their place in front.
    findings.insert(findings.end(), logged.begin(), logged.end());
}

}  // namespace

std::string ContentValidator::Finding::Text() const {
    ContentFault fault{file, jsonPath, (kind == Kind::Warning ? "warning: " : "") + message, line, column};
    return fault.Text();
}

// `text` must be the one `paths` was made from, or the findings are placed wrongly.
std::vector<ContentValidator::Finding> ContentValidator::CheckEdits(const Scene& scene, const std::string& file, std::string_view text,
                                                                    const std::unordered_map<const Component*, std::string>& paths) {
    Findings findings;
    RunEditChecks(scene, file, text, paths, findings);
    return findings;
}

std::vector<ContentValidator::Finding> ContentValidator::Validate(const std::filesystem::path& contentFolder) {
    Findings findings;
    std::optional<ContentBuild> build;
    try {
        // A throw leaves `build` empty, which is what the later steps test.
        build = ContentBuild::Read(contentFolder);
    } catch (const ContentError& e) {
        Add(findings, e);
    }
    Engine engine;
    FaultyContent faulty;
    // The shared files are read even when the build file is faulty: their faults are reported too.
    const ContentBuild& shared = build ? *build : ContentBuild::OfNoScene(contentFolder);
    for (const auto& file : shared.SharedFiles()) {
        std::string text;
        try {
            text = ContentBuild::ReadText(file);
        } catch (const ContentError& e) {
            // A file that can't be read may declare anything.
            faulty.AddUnread(file.string());
            Add(findings, e);
            continue;
        }
        // New for each file: the engine's templates pile up from file to file, and a component
        // missing from `paths` is skipped, so earlier files' templates are not checked again.
        SceneFileReader::ComponentPaths paths;
        try {
            ContentBuild::ReadSharedText(text, file.string(), engine, &paths, &faulty);
            RunEditChecks(engine.Templates(), file.string(), text, paths, findings);
        } catch (const ContentError& e) {
            Add(findings, e);
        }
    }
    // Without a build there is no scene list to follow and no renderer name to look up.
    if (!build) return findings;
    try {
        build->CheckRenderer(engine, &faulty);
    } catch (const ContentError& e) {
        Add(findings, e);
    }
    for (const ContentBuild::SceneEntry& entry : build->Scenes()) {
        // Each scene gets a scratch scene of its own, gone before the next is read.
        Scene scratch(entry.name);
        SceneFileReader::ComponentPaths paths;
        try {
            ContentBuild::ReadScene(entry, scratch, engine, &paths, &faulty);
            RunEditChecks(scratch, entry.file.string(), entry.text, paths, findings);
        } catch (const ContentError& e) {
            Add(findings, e);
        }
    }
    return findings;
}

}  // namespace engine
