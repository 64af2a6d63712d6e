/*
 * Registers the sample component and asset types, holds one complete scene text and turns a read
 * of such text into a string that tests can compare. The registrations are namespace-scope
 * constants set up in static initialisation, so scene text can name the types by the time a test
 * reads it.
 */
#include "ContentSamples.h"

#include <cctype>

#include "engine/content/ContentError.h"
#include "engine/content/SceneFileReader.h"
#include "engine/core/Log.h"
#include "support/TestType.h"

namespace content_samples {

namespace {
const testing_support::TestType<Sample> sampleRegistration{"Tests.Sample"};
const testing_support::TestType<Tuning> tuningRegistration{"Tests.Tuning"};
const testing_support::TestType<Manager> managerRegistration{"Tests.Manager"};
const testing_support::TestType<Checked> checkedRegistration{"Tests.Checked"};
// Needy alone is registered with a requirement, a Manager in the same scene.
const testing_support::TestType<Needy> needyRegistration{"Tests.Needy", engine::RequiresInScene<Manager>()};
}  // namespace

// The values differ from the field defaults, so a field left unread shows: count is 7 against 1,
// scale 2.5 against 1.
const char* const GOOD_SCENE = R"({
  "layers": { "9": "Test Layer" },
  "assets": [ { "type": "Tests.Tuning", "name": "Fast", "speed": 4 } ],
  "templates": [
    { "name": "Bullet", "layer": "Test Layer",
      "components": [ { "type": "Tests.HookRecorder", "target": "Bullet/Tip", "number": 3 },
                      { "type": "Tests.Sample", "tuning": "Fast", "spawn": "Bullet" } ],
      "children": [ { "name": "Tip" } ] }
  ],
  "objects": [
    { "name": "Root", "layer": "Test Layer", "position": [1, 2, 3], "rotation": [0, 90, 0],
      "components": [
        { "type": "Tests.Sample", "flag": true, "count": 7, "scale": 2.5, "label": "hi", "offset": [1, 0, -1],
          "tint": "#ff000080", "mood": "Angry", "recorder": "Root/Child", "spawn": "Bullet", "tuning": "Fast",
          "waypoints": ["Root/Child", "Root"] }
      ],
      "children": [ { "name": "Child", "active": false, "components": [ { "type": "HookRecorder", "enabled": false } ] } ] }
  ]
})";

void Checked::OnEdit() {
    // The higher limit comes first, so an edit logs one message at most: 9 an error, 5 a warning,
    // 3 nothing.
    if (level > 5) {
        engine::Log::Error("level above 5");
    } else if (level > 3) {
        engine::Log::Warning("level above 3");
    }
}

std::string ReadOutcome(const std::string& text, engine::Engine& engine, engine::Scene& scene, const std::string& fileLabel) {
    try {
        engine::SceneFileReader::ReadText(text, fileLabel, scene, engine);
    } catch (const engine::ContentError& e) {
        return e.what();
    }
    return "accepted";
}

std::string CaseName(std::string name) {
    for (char& ch : name) {
        // isalnum is undefined for a negative char, hence the cast. Different names can end up
        // equal: "a-b" and "a b" both give "a_b".
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    return name;
}

}  // namespace content_samples
