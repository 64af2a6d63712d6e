/*
 * Turns operation names and arguments, given by code or by a control's authored lists, into
 * checked bindings, and later calls them in order. Add starts from a component and finds an
 * operation it can run; Resolve starts from a qualified name and lets the operation pick the
 * component on the target object. Both pass the argument through Suits before storing it, so
 * Invoke checks only what can change afterwards: whether the target and the object argument still
 * exist. Bindings keep plain pointers to the registry's operations, which stay at a fixed address.
 */
#include "engine/ui/UiBindingList.h"

#include <cmath>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/internal/HookCaller.h"
#include "engine/platform/TextNumber.h"
#include "engine/ui/UiOperationRegistry.h"

namespace engine {

namespace {

// Names the declaring type, so an inherited operation is logged under the base that declared it,
// not under the target's own type.
std::string Describe(const UiOperation& operation) { return TypeRegistry::NameOf(operation.owner) + "." + operation.name; }

// Whether `argument` suits `operation`; `problem` says why not.
bool Suits(const UiOperation& operation, const UiArgument& argument, std::string& problem) {
    if (operation.argumentKind == UiArgumentKind::None) return true;  // an argument given anyway is unused
    if (argument.kind != operation.argumentKind) {
        problem = std::string("it takes ") + UiArgumentKindName(operation.argumentKind) + ", not " + UiArgumentKindName(argument.kind);
        return false;
    }
    if (operation.argumentKind == UiArgumentKind::Number) {
        // Tested for float operations as well as int ones; it also keeps infinity from passing as
        // a whole number below, since its floor equals itself.
        if (!std::isfinite(argument.number)) {
            problem = "its number is not finite";
            return false;
        }
        // An int parameter is filled by a plain cast, so the value must have no fraction and must
        // fit: 2.5 fails because its floor is 2. 2147483520 is the largest float below 2^31; the
        // next one, 2147483648, would overflow the cast.
        if (operation.wholeNumber && (std::floor(argument.number) != argument.number || std::fabs(argument.number) > 2147483520.0f)) {
            problem = "it takes a whole number";
            return false;
        }
    }
    if (operation.argumentKind == UiArgumentKind::Object) {
        // A reference never set and one whose object is gone both give null here, and are reported
        // like an object of the wrong type.
        const Object* object = argument.object.Get();
        if (!object || !operation.acceptsArgument(*object)) {
            problem = "it takes a " + TypeRegistry::NameOf(operation.argumentType);
            return false;
        }
    }
    return true;
}

// The authored argument of a binding, in the form the operation takes.
bool ReadArgument(const UiOperation& operation, const std::string* text, SceneObject* object, UiArgument& out, std::string& problem) {
    switch (operation.argumentKind) {
        case UiArgumentKind::None: out = {}; return true;
        case UiArgumentKind::Text: out = UiArgument::OfText(text ? *text : std::string()); return true;
        case UiArgumentKind::Number: {
            // Kept in a variable of its own so that `source` can refer to either string without a
            // copy; a missing entry is read as empty text.
            const std::string empty;
            const std::string& source = text ? *text : empty;
            const std::optional<float> value = TextNumber::ParseFloat(source);
            if (!value) {
                problem = "it takes a number, and \"" + source + "\" is none";
                return false;
            }
            out = UiArgument::OfNumber(*value);
            return true;
        }
        case UiArgumentKind::Object: {
            // For a SceneObject parameter this is the object itself, otherwise its component of
            // the wanted type.
            Object* picked = object ? operation.pickArgument(*object) : nullptr;
            if (!picked) {
                problem = "it takes a " + TypeRegistry::NameOf(operation.argumentType) +
                          (object ? ", and '" + object->Name() + "' has none" : ", and no object argument is given");
                return false;
            }
            out = UiArgument::OfObject(*picked);
            return true;
        }
    }
    // Every kind returns inside the switch; this is reached only by a value outside the enum.
    return false;
}

}  // namespace

bool UiBindingList::Add(Component& target, std::string_view operationName, UiArgument argument) {
    const UiOperation* operation = UiOperationRegistry::FindFor(target, operationName);
    if (!operation) {
        Log::Error("Can't bind '" + std::string(operationName) + "': " + target.TypeName() + " on '" + target.GetSceneObject().Name() +
                   "' has no such operation");
        return false;
    }
    std::string problem;
    if (!Suits(*operation, argument, problem)) {
        Log::Error("Can't bind " + Describe(*operation) + ": " + problem);
        return false;
    }
    // Drops an argument the operation would ignore, so the binding holds no unused text or
    // reference.
    if (operation->argumentKind == UiArgumentKind::None) argument = {};
    _bindings.push_back({Ref<Component>(&target), operation, std::move(argument)});
    return true;
}

void UiBindingList::Resolve(const Component& owner, const std::string& listName, const std::vector<Ref<SceneObject>>& targets,
                            const std::vector<std::string>& operations, const std::vector<std::string>& arguments,
                            const std::vector<Ref<SceneObject>>& objectArguments) {
    // The old bindings go first, even if none of the new ones can be made.
    _bindings.clear();
    const std::string where = owner.TypeName() + " on '" + owner.GetSceneObject().Name() + "', " + listName;
    if (operations.size() != targets.size()) {
        Log::Error(where + ": " + std::to_string(targets.size()) + " targets but " + std::to_string(operations.size()) +
                   " operations; the extra entries are ignored");
    }
    const std::size_t count = std::min(targets.size(), operations.size());
    for (std::size_t i = 0; i < count; ++i) {
        // The index is the place in the authored lists, not in _bindings: if entry 0 is left out,
        // entry 1 is stored at place 0 but still logged as [1].
        const std::string entry = where + " [" + std::to_string(i) + "]";
        SceneObject* targetObject = targets[i].Get();
        const UiOperation* operation = UiOperationRegistry::Find(operations[i]);
        if (!operation) {
            Log::Error(entry + ": no operation is named '" + operations[i] + "'");
            continue;
        }
        // The operation must be found first, as it decides which component of the object is the
        // target.
        Component* target = targetObject ? operation->pickTarget(*targetObject) : nullptr;
        if (!target) {
            Log::Error(entry + ": " + (targetObject ? "'" + targetObject->Name() + "' has no " : std::string("no target object for ")) +
                       TypeRegistry::NameOf(operation->owner));
            continue;
        }
        UiArgument argument;
        std::string problem;
        const std::string* text = i < arguments.size() ? &arguments[i] : nullptr;
        SceneObject* object = i < objectArguments.size() ? objectArguments[i].Get() : nullptr;
        // ReadArgument converts by kind and Suits then checks the value: a text read as 2.5 is a
        // number, but an int operation still refuses it. When reading fails, Suits is not run and
        // the reason stays ReadArgument's.
        if (!ReadArgument(*operation, text, object, argument, problem) || !Suits(*operation, argument, problem)) {
            Log::Error(entry + ": can't call " + Describe(*operation) + ": " + problem);
            continue;
        }
        _bindings.push_back({Ref<Component>(target), operation, std::move(argument)});
    }
}

void UiBindingList::Invoke() const {
    // By index over the count at the start: an operation may add bindings to this very list.
    const std::size_t count = _bindings.size();
    // Both bounds matter: with three bindings at the start, a fourth added during the calls waits
    // for the next Invoke, and a list cleared by the first call ends the loop at once.
    for (std::size_t i = 0; i < count && i < _bindings.size(); ++i) {
        const UiBinding binding = _bindings[i];  // a copy: the operation may clear the list
        Component* target = binding.target.Get();
        // A target marked for destruction can still be reached through its reference, but is
        // treated as gone.
        if (!target || target->IsMarkedForDestruction()) {
            Log::Error("Can't call " + Describe(*binding.operation) + ": its target has been destroyed");
            continue;
        }
        // An operation taking a reference dereferences its argument unchecked, so a missing object
        // must be stopped here.
        if (binding.operation->argumentKind == UiArgumentKind::Object && binding.argument.object.IsMissing()) {
            Log::Error("Can't call " + Describe(*binding.operation) + ": its argument has been destroyed");
            continue;
        }
        try {
            binding.operation->invoke(*target, binding.argument);
        } catch (const std::exception& e) {
            HookCaller::LogException(*target, binding.operation->name.c_str(), e.what());
        }
    }
}

}  // namespace engine
