/*
 * Hands pages to the system browser and turns the opener's immediate answer into listener calls;
 * margins, showing and scripts have no effect on the page.
 */
#include "platform/WebView.h"

#include "engine/Log.h"
#include "platform/LinkOpener.h"

namespace blendrix {

BrowserWebView::BrowserWebView(Listeners l) : listeners(std::move(l)) {}

void BrowserWebView::SetMargins(int, int, int, int) {
    // The browser has its own window; the strip's margin is the game's.
}

void BrowserWebView::Show() {}

void BrowserWebView::Load(const std::string& url) {
    if (listeners.onStarted)
        listeners.onStarted(url);
    if (!LinkOpener::Current().Open(url)) {
        if (listeners.onError)
            listeners.onError("cannot open " + url);
        return;
    }
    // Reports that the opener accepted the address, not that the page finished loading.
    if (listeners.onLoaded)
        listeners.onLoaded(url);
}

void BrowserWebView::EvaluateJS(const std::string& script) {
    engine::Log::Info("The browser runs no script of the game: " + script);
}

}  // namespace blendrix
