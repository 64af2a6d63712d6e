#pragma once
// A multicast list of callbacks. Subscribing appends; unsubscribing removes the last subscription
// equal by target and method; a raise calls the list as it was when the raise began.
//
// Only the owner raises: `Event<Owner, Args...>` makes `Raise` private and `Owner` its friend, so
// a subscriber sees the subscribing side only (the field reads `hub->OnAim.Subscribe(...)` as
// before). The alternative, a separate sink object handed out by an accessor, puts a call where
// the game reads a field.
//
// The list is copy-on-write: a raise only takes another reference to the current list (no heap
// work), while subscribing and unsubscribing build a new one. Raising is far more frequent.
//
// Subscribing returns a `Connection`. Keeping it in a `ScopedConnection` (or the `Connections`
// list) ends the subscription when the subscriber goes, instead of a paired Unsubscribe; the
// connection outlives the event safely (it ends nothing once the event is gone).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

namespace detail {
// What a connection reaches: the event's list, without knowing the event's arguments.
class EventCore {
public:
    virtual ~EventCore() = default;
    virtual void RemoveById(std::uint64_t id) = 0;
};
}  // namespace detail

// One subscription of one event. Copyable and inert on its own: Disconnect ends it.
class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<detail::EventCore> core, std::uint64_t id) : _core(std::move(core)), _id(id) {}

    // Ends the subscription; nothing when it ended already or the event is gone.
    void Disconnect() {
        if (auto core = _core.lock()) core->RemoveById(_id);
        _core.reset();
    }
    bool IsConnectedToLiveEvent() const { return !_core.expired(); }

private:
    std::weak_ptr<detail::EventCore> _core;
    std::uint64_t _id = 0;
};

// Ends its subscription when it is destroyed or given another one.
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Connection connection) : _connection(std::move(connection)) {}  // NOLINT: `ScopedConnection c = e.Subscribe(...)`
    ~ScopedConnection() { _connection.Disconnect(); }
    ScopedConnection(ScopedConnection&& other) noexcept : _connection(std::exchange(other._connection, {})) {}
    ScopedConnection& operator=(ScopedConnection&& other) noexcept {
        if (this != &other) {
            _connection.Disconnect();
            _connection = std::exchange(other._connection, {});
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;

    void Disconnect() { _connection.Disconnect(); }

private:
    Connection _connection;
};

// The subscriptions of one subscriber, all ended together (a component member: they end when the
// component is freed, or earlier with Clear, e.g. from OnDestroy).
class Connections {
public:
    Connections& operator+=(Connection connection) {
        _connections.emplace_back(std::move(connection));
        return *this;
    }
    void Clear() { _connections.clear(); }
    std::size_t Count() const { return _connections.size(); }

private:
    std::vector<ScopedConnection> _connections;
};

template <class Owner, class... Args>
class Event {
public:
    Event() : _core(std::make_shared<Core>()) {}
    // A copy would share or split the subscriber list; an event lives in its owner's field.
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // `method` is a member function of `target` taking the event's arguments.
    template <class T, class M>
    requires std::is_member_function_pointer_v<M> Connection Subscribe(T* target, M method) {
        return Append(MakeSubscription(target, method));
    }

    template <class T, class M>
    requires std::is_member_function_pointer_v<M>
    void Unsubscribe(T* target, M method) { _core->RemoveLast(MakeSubscription(target, method)); }

    // A callable identified by `key`; unsubscribe with the same key (or through the connection).
    Connection Subscribe(const void* key, std::function<void(Args...)> callback) {
        Subscription s;
        s.target = key;
        s.callback = std::move(callback);
        s.invoke = &InvokeCallback;
        return Append(std::move(s));
    }

    void Unsubscribe(const void* key) {
        Subscription s;
        s.target = key;
        s.invoke = &InvokeCallback;
        _core->RemoveLast(s);
    }

    std::size_t SubscriberCount() const { return _core->list ? _core->list->size() : 0; }

private:
    friend Owner;

    void Raise(Args... args) const {
        const std::shared_ptr<const List> list = _core->list;  // the list as it is now
        if (!list) return;
        for (const Subscription& s : *list) {
            // A target object that is gone is skipped rather than reached through.
            if (s.hasOwner && !ObjectRegistry::IsAlive(s.owner)) continue;
            s.invoke(s, args...);
        }
    }
    void Clear() { _core->list.reset(); }

    struct Subscription {
        const void* target = nullptr;
        alignas(std::max_align_t) unsigned char method[2 * sizeof(void*)] = {};
        void (*invoke)(const Subscription&, Args...) = nullptr;
        std::function<void(Args...)> callback;
        ObjectHandle owner;
        bool hasOwner = false;
        std::uint64_t id = 0;

        bool SameAs(const Subscription& other) const {
            return target == other.target && invoke == other.invoke && std::memcmp(method, other.method, sizeof(method)) == 0;
        }
    };
    using List = std::vector<Subscription>;

    struct Core final : detail::EventCore {
        std::shared_ptr<const List> list;
        std::uint64_t nextId = 1;

        template <class Matches>
        void RemoveLastWhere(Matches matches) {
            if (!list) return;
            for (std::size_t i = list->size(); i-- > 0;) {
                if (matches((*list)[i])) {
                    auto next = std::make_shared<List>(*list);
                    next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                    list = std::move(next);
                    return;
                }
            }
        }
        void RemoveLast(const Subscription& s) {
            RemoveLastWhere([&s](const Subscription& candidate) { return candidate.SameAs(s); });
        }
        void RemoveById(std::uint64_t id) override {
            RemoveLastWhere([id](const Subscription& candidate) { return candidate.id == id; });
        }
    };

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

    Connection Append(Subscription s) {
        s.id = _core->nextId++;
        const std::uint64_t id = s.id;
        auto next = _core->list ? std::make_shared<List>(*_core->list) : std::make_shared<List>();
        next->push_back(std::move(s));
        _core->list = std::move(next);
        return Connection(std::weak_ptr<detail::EventCore>(_core), id);
    }

    // Shared with the connections (weakly), so that a connection outliving the event is harmless.
    std::shared_ptr<Core> _core;
};

}  // namespace engine
