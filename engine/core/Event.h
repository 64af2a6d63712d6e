#pragma once
// A multicast list of callbacks. Subscribing appends; unsubscribing removes the last subscription
// equal by target and method; a raise calls the list as it was when the raise began.
//
// The list is copy-on-write: a raise only takes another reference to the current list (no heap
// work), while subscribing and unsubscribing build a new one. Raising is far more frequent.
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

template <class... Args>
class Event {
public:
    // `method` is a member function of `target` taking the event's arguments.
    template <class T, class M>
        requires std::is_member_function_pointer_v<M>
    void Subscribe(T* target, M method) {
        Append(MakeSubscription(target, method));
    }

    template <class T, class M>
        requires std::is_member_function_pointer_v<M>
    void Unsubscribe(T* target, M method) {
        RemoveLast(MakeSubscription(target, method));
    }

    // A callable identified by `key`; unsubscribe with the same key.
    void Subscribe(const void* key, std::function<void(Args...)> callback) {
        Subscription s;
        s.target = key;
        s.callback = std::move(callback);
        s.invoke = &InvokeCallback;
        Append(std::move(s));
    }

    void Unsubscribe(const void* key) {
        Subscription s;
        s.target = key;
        s.invoke = &InvokeCallback;
        RemoveLast(s);
    }

    void Raise(Args... args) const {
        const std::shared_ptr<const List> list = _list;  // the list as it is now
        if (!list) return;
        for (const Subscription& s : *list) {
            // A target object that is gone is skipped rather than reached through.
            if (s.hasOwner && !ObjectRegistry::IsAlive(s.owner)) continue;
            s.invoke(s, args...);
        }
    }

    std::size_t SubscriberCount() const { return _list ? _list->size() : 0; }
    void Clear() { _list.reset(); }

private:
    struct Subscription {
        const void* target = nullptr;
        alignas(std::max_align_t) unsigned char method[2 * sizeof(void*)] = {};
        void (*invoke)(const Subscription&, Args...) = nullptr;
        std::function<void(Args...)> callback;
        ObjectHandle owner;
        bool hasOwner = false;

        bool SameAs(const Subscription& other) const {
            return target == other.target && invoke == other.invoke &&
                   std::memcmp(method, other.method, sizeof(method)) == 0;
        }
    };
    using List = std::vector<Subscription>;

    template <class T, class M>
    static Subscription MakeSubscription(T* target, M method) {
        static_assert(std::is_member_function_pointer_v<M>, "subscribe with a member function");
        static_assert(sizeof(M) <= sizeof(Subscription::method), "member function pointer too large");
        Subscription s;
        s.target = target;
        std::memcpy(s.method, &method, sizeof(M));
        s.invoke = &InvokeMember<T, M>;
        if constexpr (std::is_base_of_v<Object, T>) {
            if (target) {
                s.owner = static_cast<const Object*>(target)->Handle();
                s.hasOwner = true;
            }
        }
        return s;
    }

    template <class T, class M>
    static void InvokeMember(const Subscription& s, Args... args) {
        M method;
        std::memcpy(&method, s.method, sizeof(M));
        (static_cast<T*>(const_cast<void*>(s.target))->*method)(args...);
    }

    static void InvokeCallback(const Subscription& s, Args... args) {
        if (s.callback) s.callback(args...);
    }

    void Append(Subscription s) {
        auto next = _list ? std::make_shared<List>(*_list) : std::make_shared<List>();
        next->push_back(std::move(s));
        _list = std::move(next);
    }

    void RemoveLast(const Subscription& s) {
        if (!_list) return;
        for (std::size_t i = _list->size(); i-- > 0;) {
            if ((*_list)[i].SameAs(s)) {
                auto next = std::make_shared<List>(*_list);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                _list = std::move(next);
                return;
            }
        }
    }

    std::shared_ptr<const List> _list;
};

}  // namespace engine
