#pragma once

#include <algorithm>
#include <cstddef>
#include <map>
#include <typeindex>
#include <vector>

namespace Tessal::GameCore {

// Marker base under which every listener is known to the bus.
class EventListenerBase {
public:
    virtual ~EventListenerBase() = default;
};

template <class T> class EventListener;

namespace detail {

class ChannelBase {
public:
    virtual ~ChannelBase() = default;
    virtual bool Contains(const EventListenerBase* l) const = 0;
};

// The ordered listeners of one record type. Removal during a raise leaves a hole that the raise
// skips and that is closed once the outermost raise ends, so a raise allocates nothing and never
// calls a listener removed in the meantime; listeners added during a raise hear the next one.
template <class T> class Channel : public ChannelBase {
public:
    static Channel& Get() {
        static Channel channel;
        return channel;
    }
    bool Contains(const EventListenerBase* l) const override {
        return std::any_of(list_.begin(), list_.end(), [l](EventListener<T>* p) {
            return p && static_cast<const EventListenerBase*>(p) == l;
        });
    }
    size_t Count() const {
        return static_cast<size_t>(
            std::count_if(list_.begin(), list_.end(), [](auto* p) { return p != nullptr; }));
    }
    void Add(EventListener<T>* l);
    void Remove(EventListener<T>* l) {
        auto it = std::find(list_.begin(), list_.end(), l);
        if (it == list_.end()) return;
        if (depth_ > 0) {
            *it = nullptr;
            holes_ = true;
        } else {
            list_.erase(it);
        }
    }
    void Raise(const T& record);

private:
    void Compact() {
        if (depth_ == 0 && holes_) {
            std::erase(list_, nullptr);
            holes_ = false;
        }
    }
    std::vector<EventListener<T>*> list_;
    int depth_ = 0;
    bool holes_ = false;
};

// Which record types have listeners, for the queries that name a type at run time.
inline std::map<std::type_index, ChannelBase*>& Registry() {
    static std::map<std::type_index, ChannelBase*> registry;
    return registry;
}

} // namespace detail

// A listener of record type T. One class may listen to several types. A listener that is destroyed
// while still subscribed is unsubscribed on the way out, so the bus never keeps a dead reference.
template <class T> class EventListener : public virtual EventListenerBase {
public:
    virtual void OnEvent(T e) = 0;
    ~EventListener() override { detail::Channel<T>::Get().Remove(this); }
};

// The game-wide publish/subscribe bus: a record type is the topic; delivery is immediate, in
// subscription order. An error thrown by a listener stops the walk and reaches the raiser.
class EventManager {
public:
    template <class T> static void AddListener(EventListener<T>* listener) {
        if (listener) detail::Channel<T>::Get().Add(listener);
    }
    template <class T> static void RemoveListener(EventListener<T>* listener) {
        if (listener) detail::Channel<T>::Get().Remove(listener);
    }
    template <class T> static void TriggerEvent(const T& newEvent) {
        detail::Channel<T>::Get().Raise(newEvent);
    }
    static bool SubscriptionExists(std::type_index type, const EventListenerBase* receiver) {
        auto& reg = detail::Registry();
        auto it = reg.find(type);
        return it != reg.end() && it->second->Contains(receiver);
    }
    template <class T> static bool SubscriptionExists(const EventListenerBase* receiver) {
        return SubscriptionExists(std::type_index(typeid(T)), receiver);
    }
    template <class T> static size_t ListenerCount() { return detail::Channel<T>::Get().Count(); }
};

class EventRegister {
public:
    template <class T> static void StartEventListener(EventListener<T>* caller) {
        EventManager::AddListener<T>(caller);
    }
    template <class T> static void StopEventListener(EventListener<T>* caller) {
        EventManager::RemoveListener<T>(caller);
    }
};

template <class T> void detail::Channel<T>::Add(EventListener<T>* l) {
    if (std::find(list_.begin(), list_.end(), l) != list_.end()) return;
    Registry().emplace(std::type_index(typeid(T)), this);
    list_.push_back(l);
}

template <class T> void detail::Channel<T>::Raise(const T& record) {
    struct Depth {
        Channel& c;
        explicit Depth(Channel& ch) : c(ch) { ++c.depth_; }
        ~Depth() {
            --c.depth_;
            c.Compact();
        }
    } depth(*this);
    const size_t n = list_.size();
    for (size_t i = 0; i < n; ++i)
        if (EventListener<T>* l = list_[i]) l->OnEvent(record);
}

} // namespace Tessal::GameCore
