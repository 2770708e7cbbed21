#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of listeners called in the order they were added (a button's onClick).
class UIEvent {
public:
    using Listener = std::function<void()>;

    void AddListener(Listener listener) {
        if (listener)
            listeners.push_back(std::move(listener));
    }
    void RemoveAllListeners() { listeners.clear(); }
    size_t ListenerCount() const { return listeners.size(); }

    // A listener may add listeners or clear the list: the one running is a copy.
    void Invoke() const {
        for (size_t i = 0; i < listeners.size(); ++i) {
            Listener call = listeners[i];
            call();
        }
    }

private:
    std::vector<Listener> listeners;
};

}  // namespace engine
