#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace blendrix {

// A list of listeners called in the order they were added. Add returns a token for Remove.
template <class... Args>
class Multicast {
public:
    using Listener = std::function<void(Args...)>;

    int Add(Listener listener) {
        listeners.emplace_back(++lastToken, std::move(listener));
        return lastToken;
    }
    void Remove(int token) {
        std::erase_if(listeners, [token](const auto& l) { return l.first == token; });
    }
    void Clear() { listeners.clear(); }
    bool Empty() const { return listeners.empty(); }
    // Calls a copy of the list, so a listener may add or remove listeners.
    void Raise(Args... args) const {
        const auto copy = listeners;
        for (const auto& [token, listener] : copy) {
            if (listener)
                listener(args...);
        }
    }

private:
    std::vector<std::pair<int, Listener>> listeners;
    int lastToken = 0;
};

}  // namespace blendrix
