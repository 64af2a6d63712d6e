#pragma once
// The operations of component types that the content binds buttons and sliders to, by name.
//
//   class ButtonsBehaviour : public engine::Component {
//   public:
//       static void DeclareOperations(engine::UiOperationDeclarer<ButtonsBehaviour>& operations) {
//           operations.Add("OpenUrl", &ButtonsBehaviour::OpenUrl)            // void OpenUrl(const std::string&)
//                     .Add("ClosePauseMenu", &ButtonsBehaviour::ClosePauseMenu);  // void (engine::CanvasGroup*)
//       }
//   };
//   // in the game's registration function, next to the type's:
//   engine::UiOperationRegistry::Declare<ButtonsBehaviour>();
//
// An operation takes nothing, or one argument: a string (std::string or const std::string&), a
// number (float or int), or an object (SceneObject or any component type, as a pointer or a
// reference). The content names an operation "Type.Operation" with the type's registered name
// (or the short name the type registry accepts).
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/UiOperation.h"

namespace engine {

// Process-wide on purpose, like the type registry: operations are code, registered once per
// program by its layers' registration functions, the same for every engine.
class UiOperationRegistry {
public:
    // Registers the operations C declares (C::DeclareOperations).
    template <class C>
    static void Declare();
    // Replaces an operation of the same type and name.
    static void Register(UiOperation operation);
    // The operation `name` declared by exactly the type `owner`.
    static const UiOperation* Find(std::type_index owner, std::string_view name);
    // "Ingame.ButtonsBehaviour.OpenUrl" or "ButtonsBehaviour.OpenUrl".
    static const UiOperation* Find(std::string_view qualifiedName);
    // An operation `name` that `target` can run: declared by its own type or by one of its bases.
    static const UiOperation* FindFor(const Component& target, std::string_view name);
    static std::vector<const UiOperation*> OperationsOf(std::type_index owner);

private:
    static std::vector<std::unique_ptr<UiOperation>>& All();
};

// How a parameter type of an operation takes its argument. Types not listed here do not compile.
template <class P, class Enable = void>
struct UiParameter;

template <>
struct UiParameter<std::string> {
    static constexpr UiArgumentKind KIND = UiArgumentKind::Text;
    static const std::string& Get(const UiArgument& argument) { return argument.text; }
};
template <>
struct UiParameter<const std::string&> : UiParameter<std::string> {};

template <>
struct UiParameter<float> {
    static constexpr UiArgumentKind KIND = UiArgumentKind::Number;
    static float Get(const UiArgument& argument) { return argument.number; }
};

template <>
struct UiParameter<int> {
    static constexpr UiArgumentKind KIND = UiArgumentKind::Number;
    static int Get(const UiArgument& argument) { return static_cast<int>(argument.number); }
};

template <class T>
struct UiObjectParameter {
    using Plain = std::remove_const_t<T>;
    static constexpr UiArgumentKind KIND = UiArgumentKind::Object;
    static Object* Pick(SceneObject& object) {
        if constexpr (std::is_same_v<Plain, SceneObject>) {
            return &object;
        } else {
            return object.GetComponent<Plain>();
        }
    }
    static bool Accepts(const Object& object) { return dynamic_cast<const Plain*>(&object) != nullptr; }
    static Plain* Find(const UiArgument& argument) { return dynamic_cast<Plain*>(argument.object.Get()); }
};

template <class T>
struct UiParameter<T*, std::enable_if_t<std::is_base_of_v<Object, T>>> : UiObjectParameter<T> {
    static T* Get(const UiArgument& argument) { return UiObjectParameter<T>::Find(argument); }
};
template <class T>
struct UiParameter<T&, std::enable_if_t<std::is_base_of_v<Object, T>>> : UiObjectParameter<T> {
    // Bindings never call with a missing object (they log an error instead).
    static T& Get(const UiArgument& argument) { return *UiObjectParameter<T>::Find(argument); }
};

template <class M>
struct UiMethod;
template <class C>
struct UiMethod<void (C::*)()> {
    using Class = C;
    static constexpr bool HAS_PARAMETER = false;
};
template <class C>
struct UiMethod<void (C::*)() const> : UiMethod<void (C::*)()> {};
template <class C, class P>
struct UiMethod<void (C::*)(P)> {
    using Class = C;
    using Parameter = P;
    static constexpr bool HAS_PARAMETER = true;
};
template <class C, class P>
struct UiMethod<void (C::*)(P) const> : UiMethod<void (C::*)(P)> {};

template <class C>
class UiOperationDeclarer {
public:
    // `method` is a member function of C (or of a base of C) returning void.
    template <class M>
    UiOperationDeclarer& Add(std::string name, M method) {
        using Traits = UiMethod<M>;
        static_assert(std::is_base_of_v<typename Traits::Class, C>, "the operation must belong to the type or a base");
        UiOperation operation;
        operation.name = std::move(name);
        operation.owner = typeid(C);
        operation.pickTarget = [](SceneObject& object) -> Component* { return object.GetComponent<C>(); };
        operation.acceptsTarget = [](const Component& c) { return dynamic_cast<const C*>(&c) != nullptr; };
        if constexpr (Traits::HAS_PARAMETER) {
            using Parameter = UiParameter<typename Traits::Parameter>;
            operation.argumentKind = Parameter::KIND;
            if constexpr (Parameter::KIND == UiArgumentKind::Number) {
                operation.wholeNumber = std::is_same_v<std::remove_cvref_t<typename Traits::Parameter>, int>;
            }
            if constexpr (Parameter::KIND == UiArgumentKind::Object) {
                operation.argumentType = typeid(typename Parameter::Plain);
                operation.pickArgument = &Parameter::Pick;
                operation.acceptsArgument = &Parameter::Accepts;
            }
            operation.invoke = [method](Component& target, const UiArgument& argument) {
                (dynamic_cast<C&>(target).*method)(Parameter::Get(argument));
            };
        } else {
            operation.invoke = [method](Component& target, const UiArgument&) { (dynamic_cast<C&>(target).*method)(); };
        }
        UiOperationRegistry::Register(std::move(operation));
        return *this;
    }
};

template <class C>
void UiOperationRegistry::Declare() {
    UiOperationDeclarer<C> declarer;
    C::DeclareOperations(declarer);
}

}  // namespace engine
