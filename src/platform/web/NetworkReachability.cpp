// The browser build's reachability: the browser's own word (navigator.onLine), which like
// the desktop's rule only knows whether the device is offline. Under node (the golden
// runs) the desktop's rule is asked of node's interface list.
#include "platform/NetworkReachability.h"

#include <emscripten/emscripten.h>

namespace blendrix {

namespace {
// clang-format off
EM_JS(int, BrowserOnline, (), {
    if (typeof navigator !== "undefined" && typeof navigator.onLine === "boolean")
        return navigator.onLine ? 1 : 0;
    if (typeof process === "object" && typeof require === "function") {
        const interfaces = require("os").networkInterfaces();
        for (const name in interfaces) {
            if (interfaces[name].some(address => !address.internal))
                return 1;
        }
    }
    return 0;
});
// clang-format on
}  // namespace

bool NetworkReachability::IsReachable() {
    return BrowserOnline() != 0;
}

}  // namespace blendrix
