#pragma once
// A component that writes each lifecycle call it gets into a shared journal ("Name.OnStart"),
// so tests can check the order of calls across objects.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace testing_support {

class HookRecorder : public engine::Component {
public:
    static std::vector<std::string>& Journal();
    static void ClearJournal() { Journal().clear(); }
    static void DeclareFields(engine::FieldDeclarer<HookRecorder>& fields);

    // Optional extra work inside a hook (the hook name is passed).
    std::function<void(HookRecorder&, const std::string&)> onHook;
    int frames = 0;
    engine::Ref<engine::SceneObject> target;  // an authored reference, for copy tests
    int number = 0;

protected:
    void OnCreate() override { Record("OnCreate"); }
    void OnEnable() override { Record("OnEnable"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnStart() override { Record("OnStart"); }
    void OnFrame() override {
        ++frames;
        Record("OnFrame");
    }
    void OnDestroy() override { Record("OnDestroy"); }

private:
    void Record(const std::string& hook);
};

}  // namespace testing_support
