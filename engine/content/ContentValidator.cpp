#include "engine/content/ContentValidator.h"

#include <optional>

#include "engine/content/ContentBuild.h"
#include "engine/content/ContentError.h"
#include "engine/content/SceneChecks.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/internal/HookCaller.h"

namespace engine {

namespace {

using Findings = std::vector<ContentValidator::Finding>;

void Add(Findings& findings, const ContentError& error) {
    // The message without the "file: path: " the error puts in front.
    std::string message = error.what();
    const std::string prefix = error.File() + ": " + (error.JsonPath().empty() ? "/" : error.JsonPath()) + ": ";
    if (message.starts_with(prefix)) message.erase(0, prefix.size());
    findings.push_back({true, error.File(), error.JsonPath(), message});
}

// Runs OnEdit on every component of `scene` read from `file`; what a check logs is a finding.
void RunEditChecks(const Scene& scene, const std::string& file, const SceneFileReader::ComponentPaths& paths, Findings& findings) {
    for (Component* component : SceneChecks::Components(scene)) {
        const auto path = paths.find(component);
        if (path == paths.end()) continue;  // not read from this file (a transform, a stored template)
        Log::SetListener([&](const LogEntry& entry) {
            if (entry.type == LogType::Log) return;
            findings.push_back({entry.type != LogType::Warning, file, path->second, entry.message});
        });
        HookCaller::Edit(*component);
        Log::SetListener(nullptr);
    }
}

}  // namespace

std::string ContentValidator::Finding::Text() const {
    return file + ": " + (jsonPath.empty() ? "/" : jsonPath) + ": " + (isError ? "" : "warning: ") + message;
}

std::vector<ContentValidator::Finding> ContentValidator::Validate(const std::filesystem::path& contentFolder) {
    Findings findings;
    std::optional<ContentBuild> build;
    try {
        build = ContentBuild::Read(contentFolder);
    } catch (const ContentError& e) {
        Add(findings, e);
    }
    Engine engine;
    // The shared files are read even when the build file is faulty: their faults are reported too.
    const ContentBuild& shared = build ? *build : ContentBuild::OfNoScene(contentFolder);
    for (const auto& file : shared.SharedFiles()) {
        SceneFileReader::ComponentPaths paths;
        try {
            ContentBuild::ReadSharedFile(file, engine, &paths);
            RunEditChecks(engine.Templates(), file.string(), paths, findings);
        } catch (const ContentError& e) {
            Add(findings, e);
        }
    }
    if (!build) return findings;
    try {
        build->CheckRenderer(engine);
    } catch (const ContentError& e) {
        Add(findings, e);
    }
    for (const ContentBuild::SceneEntry& entry : build->Scenes()) {
        Scene scratch(entry.name);
        SceneFileReader::ComponentPaths paths;
        try {
            ContentBuild::ReadScene(entry, scratch, engine, &paths);
            RunEditChecks(scratch, entry.file.string(), paths, findings);
        } catch (const ContentError& e) {
            Add(findings, e);
        }
    }
    return findings;
}

}  // namespace engine
