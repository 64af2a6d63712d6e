#pragma once
// The operations a control runs when it fires (a button's click, a slider's change), in order.
//
// The content gives them as parallel lists on the control, one entry per binding, since authored
// fields hold plain values and references (no records):
//   "onClickTargets":         ["Ui/Buttons", "Ui/Buttons"]              objects holding the target
//   "onClickOperations":      ["ButtonsBehaviour.OpenUrl", "ButtonsBehaviour.ClickVibrate"]
//   "onClickArguments":       ["https://example.org/feedback", ""]       text or number arguments
//   "onClickObjectArguments": [null, null]                               object arguments
// The argument lists may be shorter than the targets; a missing entry is no argument. The
// operation's parameter says which list its argument comes from, and for an object which of the
// object's components is meant (a canvas group, a slider, ...).
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/UiArgument.h"
#include "engine/ui/UiOperation.h"

namespace engine {

struct UiBinding {
    Ref<Component> target;
    const UiOperation* operation = nullptr;  // never null in a list
    UiArgument argument;
};

class UiBindingList {
public:
    // Binds `operation` of `target` (declared by its type or a base) with `argument`. False, with
    // an error in the log, when there is no such operation or the argument does not suit it.
    bool Add(Component& target, std::string_view operation, UiArgument argument = {});
    // Replaces the list with the authored bindings. A binding that cannot be made is left out and
    // logged with `owner`'s name and its index, so that the content can be put right.
    void Resolve(const Component& owner, const std::string& listName, const std::vector<Ref<SceneObject>>& targets,
                 const std::vector<std::string>& operations, const std::vector<std::string>& arguments,
                 const std::vector<Ref<SceneObject>>& objectArguments);
    // Runs every binding in order. A target or object argument destroyed since is skipped with an
    // error; an exception that escapes an operation is logged and the next binding still runs.
    void Invoke() const;

    const std::vector<UiBinding>& Bindings() const { return _bindings; }
    std::size_t Count() const { return _bindings.size(); }
    void Clear() { _bindings.clear(); }

private:
    std::vector<UiBinding> _bindings;
};

}  // namespace engine
