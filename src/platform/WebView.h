#pragma once

#include <functional>
#include <string>

namespace blendrix {

// A web page shown over the game. The listeners are called on the main thread.
class WebView {
public:
    struct Listeners {
        std::function<void(const std::string& message)> onMessage;  // from the page's script
        std::function<void(const std::string& error)> onError;
        std::function<void(const std::string& url)> onLoaded;
        std::function<void(const std::string& url)> onStarted;
    };

    virtual ~WebView() = default;
    virtual void SetMargins(int left, int top, int right, int bottom) = 0;
    virtual void Show() = 0;
    virtual void Load(const std::string& url) = 0;
    virtual void EvaluateJS(const std::string& script) = 0;
};

// The desktop has no web view inside the window: the page opens in the system browser
// through the platform's link opener. Loading reports started and then loaded, or an
// error when the opener refused; the page's scripts never reach the game.
class BrowserWebView final : public WebView {
public:
    explicit BrowserWebView(Listeners listeners);
    void SetMargins(int left, int top, int right, int bottom) override;
    void Show() override;
    void Load(const std::string& url) override;
    void EvaluateJS(const std::string& script) override;

private:
    Listeners listeners;
};

}  // namespace blendrix
