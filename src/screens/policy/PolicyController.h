#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "platform/LinkSettings.h"

namespace engine {
class GameObject;
class RectTransform;
class UIImage;
class UILabel;
}  // namespace engine

namespace blendrix {

class WebView;

// The privacy page: opened in the web view, with the game's input shielded while its card is
// up; the card says whether the page opened. The page's contact link becomes a pre-filled mail.
class PolicyController : public engine::Component {
public:
    static constexpr const char* MAIL_SUBJECT = "Blendrix - Privacy Policy Question";
    static constexpr float REFERENCE_HEIGHT = 1920;
    static constexpr size_t MAX_URL_LENGTH = 2048;

    // A web address (http or https) or the name of an ".html" file in the asset folder.
    std::string Url;
    float canvasReferenceHeight = REFERENCE_HEIGHT;
    float screenHeight = REFERENCE_HEIGHT;  // pixels
    // What shows while the page is open: a veil, and a card with the title, what became of
    // the page (txtStatus), the contact button and the close button.
    engine::RectTransform* panelClosePolicy = nullptr;
    engine::UIImage* imgVeil = nullptr;
    engine::UIImage* imgFrame = nullptr;
    engine::UIImage* imgBG = nullptr;  // the card
    std::vector<engine::UILabel*> txtContents;
    engine::UILabel* txtStatus = nullptr;
    engine::UIImage* imgContact = nullptr;
    engine::UILabel* txtContact = nullptr;
    engine::UIImage* imgClose = nullptr;
    engine::UILabel* txtClose = nullptr;

    static constexpr const char* OPENING_TEXT = "Opening the privacy policy...";
    static constexpr const char* OPENED_TEXT = "The privacy policy is open in your browser.";
    static constexpr const char* FAILED_TEXT = "The privacy policy could not be opened.";
    LinkSettings links;
    std::string assetDir;  // the read-only folder local pages come from
    std::string dataDir;   // where they are copied to; empty: shown from the asset folder
    // The state manager's input shield, wired by the scene builder.
    std::function<void()> enableShield;
    std::function<void()> disableShield;

    PolicyController();
    ~PolicyController() override;

    void Start() override;
    void ShowPolicy();
    void HidePolicy();
    void UpdateTheme();
    void SendEmail();
    // The card is up (whether or not the page could be opened).
    bool IsOpen() const;

    // The address the page loads at, or empty when `url` is neither an http(s) address nor
    // the bare name of an ".html" file (a refused address is logged).
    std::string PageAddress(const std::string& url);
    std::string MailLink() const;
    static std::string MyEscapeURL(const std::string& url);
    static bool IsWebAddress(const std::string& url);
    static bool IsLocalPageName(const std::string& url);
    float ConvertScreenToGameWorld(float pixels) const;

    // What the web view reports (public for the web view's listeners).
    void OnPageStarted(const std::string& url);
    void OnPageLoaded(const std::string& url);

private:
    std::string CopyLocalPage(const std::string& name);
    void ShowStatus(const char* text);

    float topMargin = 100;
    std::unique_ptr<WebView> webView;
};

}  // namespace blendrix
