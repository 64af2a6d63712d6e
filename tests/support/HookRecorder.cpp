/*
 * Writes each lifecycle hook into one static journal shared by all recorders, then runs onHook;
 * entries stay from test to test until ClearJournal is called.
 */
#include "support/HookRecorder.h"

namespace testing_support {

std::vector<std::string>& HookRecorder::Journal() {
    static std::vector<std::string> journal;
    return journal;
}

void HookRecorder::DeclareFields(engine::FieldDeclarer<HookRecorder>& fields) {
    fields.Add("target", &HookRecorder::target);
    fields.Add("number", &HookRecorder::number).Range(-100, 100);
}

void HookRecorder::Record(const std::string& hook) {
    Journal().push_back(Name() + "." + hook);
    if (onHook) onHook(*this, hook);
}

}  // namespace testing_support
