#pragma once
// Component and data-asset types with one field of every kind, shared by the scene-file tests.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "support/HookRecorder.h"

namespace content_samples {

enum class Mood { Calm, Angry };

class Tuning : public engine::DataAsset {
public:
    static void DeclareFields(engine::FieldDeclarer<Tuning>& fields) { fields.Add("speed", &Tuning::speed).Min(0); }
    float speed = 1.0f;
};

class Sample : public engine::Component {
public:
    static void DeclareFields(engine::FieldDeclarer<Sample>& fields) {
        fields.Add("flag", &Sample::flag);
        fields.Add("count", &Sample::count).Range(0, 10);
        fields.Add("scale", &Sample::scale);
        fields.Add("label", &Sample::label);
        fields.Add("offset", &Sample::offset);
        fields.Add("tint", &Sample::tint);
        fields.Add("mood", &Sample::mood).EnumNames({"Calm", "Angry"});
        fields.Add("recorder", &Sample::recorder);
        fields.Add("spawn", &Sample::spawn);
        fields.Add("tuning", &Sample::tuning);
        fields.Add("waypoints", &Sample::waypoints);
    }
    bool flag = false;
    int count = 1;
    float scale = 1.0f;
    std::string label;
    engine::Vec3 offset;
    engine::ColorRGBA tint = engine::ColorRGBA::White();
    Mood mood = Mood::Calm;
    engine::Ref<testing_support::HookRecorder> recorder;
    engine::TemplateRef spawn;
    engine::AssetRef<Tuning> tuning;
    std::vector<engine::Ref<engine::Transform>> waypoints;
};

// A scene manager and a component that needs it and a set reference.
class Manager : public engine::Component {};
class Needy : public engine::Component {
public:
    static void DeclareFields(engine::FieldDeclarer<Needy>& fields) {
        fields.Add("target", &Needy::target).Required();
        fields.Add("level", &Needy::level).Min(0);
    }
    engine::Ref<engine::Transform> target;
    float level = 0.0f;
};

// Checks its field when edited: above 5 is an error, above 3 a warning.
class Checked : public engine::Component {
public:
    static void DeclareFields(engine::FieldDeclarer<Checked>& fields) { fields.Add("level", &Checked::level); }
    void OnEdit() override;
    float level = 0.0f;
};

// A file with an object, a template and an asset, every field kind set, and layer 9 named.
extern const char* const GOOD_SCENE;

// What reading `text`, as the file `fileLabel`, into `scene` gives: "accepted", or the message of
// the content error.
std::string ReadOutcome(const std::string& text, engine::Engine& engine, engine::Scene& scene, const std::string& fileLabel = "level.json");
// A case name of a table as a test name ("bad colour" -> "bad_colour").
std::string CaseName(std::string name);

}  // namespace content_samples
