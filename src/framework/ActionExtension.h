#pragma once

#include <functional>
#include <utility>

namespace blendrix {

// Optional callbacks are always called through Execute, so an unset one is a no-op.
class ActionExtension {
public:
    template <class... Params, class... Args>
    static void Execute(const std::function<void(Params...)>& action, Args&&... args) {
        if (action)
            action(std::forward<Args>(args)...);
    }
};

}  // namespace blendrix
