/*
 * Shows a policy page in a web view while a card of the game reports how the opening went. Opening
 * raises the input shield, puts the card up and turns Url into a loadable address, copying a local
 * page out of the asset folder first when there is a data folder. The web view's listeners then
 * call back into the controller, which changes the status line and answers the page's contact link
 * with a pre-filled mail. Closing lowers the shield, hides the card and destroys the web view, so
 * no page state carries over to the next opening.
 */
#include "screens/policy/PolicyController.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "framework/ColorContrast.h"
#include "framework/ExtensionMethods.h"
#include "platform/DataFile.h"
#include "platform/LinkOpener.h"
#include "platform/WebView.h"
#include "presentation/SkinManager.h"

namespace blendrix {

namespace {
// Below this contrast ratio a text on the strip no longer reads.
constexpr double MIN_CONTRAST = ColorContrast::MIN_RATIO;

// Touches spaces alone, so an address that already holds "%20" is not escaped twice: "a b%20c"
// becomes "a%20b%20c".
std::string SpacesEscaped(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (char c : text) {
        if (c == ' ') {
            out += "%20";
        } else {
            out += c;
        }
    }
    return out;
}

bool StartsWithNoCase(const std::string& text, const char* prefix) {
    for (size_t i = 0; prefix[i] != '\0'; ++i) {
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) !=
                                    static_cast<unsigned char>(prefix[i]))
            return false;
    }
    return true;
}

// The cast matters: iscntrl is undefined for negative values, which a plain char can hold for
// bytes outside ASCII.
bool HasControl(const std::string& text) {
    for (char c : text) {
        if (std::iscntrl(static_cast<unsigned char>(c)))
            return true;
    }
    return false;
}

// The size test comes first because the unsigned subtraction would wrap around on a shorter text.
// Case counts here, so ".HTML" does not match ".html".
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}
}  // namespace

PolicyController::PolicyController() = default;
// Defined here rather than in the header, where WebView is only declared: the unique_ptr needs the
// complete type to delete it.
PolicyController::~PolicyController() = default;

void PolicyController::Start() {
    if (panelClosePolicy)
        panelClosePolicy->gameObject().SetActive(false);
}

bool PolicyController::IsOpen() const {
    return panelClosePolicy != nullptr && panelClosePolicy->gameObject().activeSelf();
}

void PolicyController::ShowStatus(const char* text) {
    if (txtStatus != nullptr)
        txtStatus->text = text;
}

// Scales by canvas height over screen height: on a 960 pixel screen with a canvas of 1920, 100
// pixels become 200 units. A height of zero or less returns the pixels unchanged instead of
// dividing by it.
float PolicyController::ConvertScreenToGameWorld(float pixels) const {
    return screenHeight > 0 ? canvasReferenceHeight * pixels / screenHeight : pixels;
}

// The length is that of the address as given; escaping its spaces later can make it longer.
bool PolicyController::IsWebAddress(const std::string& url) {
    return (StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://")) &&
           url.size() <= MAX_URL_LENGTH && !HasControl(url);
}

bool PolicyController::IsLocalPageName(const std::string& url) {
    // Only a name in the asset folder itself: no way out of it, nothing hidden.
    return url.size() > 5 && url.size() <= 255 && EndsWith(url, ".html") &&
           url.find('/') == std::string::npos && url.find('\\') == std::string::npos &&
           url.find(':') == std::string::npos && url.front() != '.' && !HasControl(url);
}

std::string PolicyController::PageAddress(const std::string& url) {
    if (IsWebAddress(url))
        return SpacesEscaped(url);
    if (IsLocalPageName(url)) {
        const std::string page = CopyLocalPage(url);
        return page.empty() ? std::string() : SpacesEscaped("file://" + page);
    }
    engine::Log::Warning("The policy page \"" + url +
                         "\" is neither an http(s) address nor a page of the game; not opened");
    return {};
}

// The page and its companions go to the data folder, where the web view may read them.
// A missing picture or script is logged and left out; the page itself must be there.
std::string PolicyController::CopyLocalPage(const std::string& name) {
    namespace fs = std::filesystem;
    // Drops the five characters of ".html", so "policy.html" gives "policy". The name must have
    // passed IsLocalPageName.
    const std::string stem = name.substr(0, name.size() - 5);
    std::string htmlPath;
    // The page comes last on purpose: htmlPath is overwritten on each pass, so it ends as the path
    // of the page and not of a companion.
    for (const char* extension : {".jpg", ".js", ".html"}) {
        const std::string file = stem + extension;
        const fs::path source = fs::path(assetDir) / file;
        std::ifstream in(source, std::ios::binary);
        if (!in) {
            if (std::string(extension) == ".html") {
                engine::Log::Error("The policy page " + source.string() + " cannot be read");
                return {};
            }
            engine::Log::Info("No " + file + " beside the policy page");
            continue;
        }
        // Without a data folder nothing is copied; opening the source has still proved that it can
        // be read.
        if (dataDir.empty()) {
            htmlPath = source.string();
            continue;
        }
        // The extra parentheses around the first argument keep this from being parsed as a
        // function declaration.
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        const fs::path destination = fs::path(dataDir) / file;
        // A new file: a link planted under the name is replaced, not written through.
        std::string error;
        DataFile out = DataFile::CreateNew(destination.string(), error);
        std::size_t written = 0;
        // The steps stop at the first failure. Unlike a missing companion, a failed write gives up
        // the whole page, whichever file it hits.
        if (!out.IsOpen() || !out.WriteAll(bytes.data(), bytes.size(), written, error) ||
            !out.Close(error)) {
            engine::Log::Error("Cannot write " + destination.string() + ": " + error);
            return {};
        }
        htmlPath = destination.string();
    }
    return htmlPath;
}

void PolicyController::ShowPolicy() {
    if (IsOpen())
        HidePolicy();  // each opening makes a new web view
    if (enableShield)
        enableShield();
    UpdateTheme();
    if (panelClosePolicy)
        panelClosePolicy->gameObject().SetActive(true);
    const std::string address = PageAddress(Url);
    if (address.empty()) {
        ShowStatus(FAILED_TEXT);
        return;
    }
    // Set before Load, so a result reported while loading starts is not overwritten by this text.
    ShowStatus(OPENING_TEXT);
    WebView::Listeners listeners;
    listeners.onMessage = [](const std::string& m) { engine::Log::Info("CallFromJS[" + m + "]"); };
    // The listeners hold a bare pointer to this controller, which owns the web view and destroys
    // it in HidePolicy or with itself.
    listeners.onError = [this](const std::string& e) {
        engine::Log::Info("CallOnError[" + e + "]");
        ShowStatus(FAILED_TEXT);
    };
    listeners.onLoaded = [this](const std::string& url) { OnPageLoaded(url); };
    listeners.onStarted = [this](const std::string& url) { OnPageStarted(url); };
    webView = std::make_unique<BrowserWebView>(std::move(listeners));
    webView->SetMargins(0, static_cast<int>(topMargin), 0, 0);
    webView->Show();
    webView->Load(address);
}

void PolicyController::OnPageLoaded(const std::string& url) {
    engine::Log::Info("CallOnLoaded[" + url + "]");
    ShowStatus(OPENED_TEXT);
    if (webView)
        webView->EvaluateJS("window.location.href = 'uniwebview://ua=' + navigator.userAgent;");
}

void PolicyController::OnPageStarted(const std::string& url) {
    engine::Log::Info("CallOnStarted[" + url + "]");
    // The match is exact: a contact link that carries its own subject or differs in case does not
    // start the mail.
    if (url == "mailto:" + links.supportEmail)
        SendEmail();
}

void PolicyController::HidePolicy() {
    if (disableShield)
        disableShield();
    if (panelClosePolicy)
        panelClosePolicy->gameObject().SetActive(false);
    webView.reset();
}

void PolicyController::UpdateTheme() {
    const SkinProperty& skin = SkinManager::CurrentSkinProperty();
    ExtensionMethods::SetColorWithOutAlpha(imgVeil, skin.bgColor);
    if (imgBG)
        imgBG->color = skin.gBTopAndBot;
    // The bar's text colour, unless it vanishes on the strip (white on the dark skins' light
    // strip): then the skin's background colour, which reads on it.
    const double barInk = ColorContrast::Ratio(skin.gBScoreText, skin.gBTopAndBot);
    // When both inks fall short of the minimum, the better one wins: 2.0 for the bar's ink against
    // 1.5 for the background colour keeps the bar's.
    const bool keepBarInk =
        barInk >= MIN_CONTRAST || barInk >= ColorContrast::Ratio(skin.bgColor, skin.gBTopAndBot);
    const engine::Color ink = keepBarInk ? skin.gBScoreText : skin.bgColor;
    for (engine::UILabel* label : txtContents) {
        if (label)
            label->color = ink;
    }
    if (imgFrame)
        imgFrame->color = ink;
    if (imgContact)
        imgContact->color = skin.eMail;
    if (txtContact)
        txtContact->color = skin.eIcon;
    if (imgClose)
        imgClose->color = skin.gBModeAndPause;
    // This label stands on the button's own fill, so its ink is worked out against that and not
    // the strip.
    if (txtClose)
        txtClose->color = ColorContrast::InkOn(skin.gBModeAndPause, skin.gBScoreText, skin.bgColor);
}

// Form encoding writes a space as '+', which a mail program may show as a plus sign. So "a b" goes
// through "a+b" to "a%20b"; a plus in the text itself is already "%2B" by then.
std::string PolicyController::MyEscapeURL(const std::string& url) {
    std::string out;
    for (char c : LinkOpener::FormEscape(url)) {
        if (c == '+') {
            out += "%20";
        } else {
            out += c;
        }
    }
    return out;
}

// Subject and body are escaped, so line breaks and '&' in them cannot end a field early. The mail
// address goes in as it stands, in the same form OnPageStarted compares with.
std::string PolicyController::MailLink() const {
    const std::string body = "\n\n\n\n\nApp name: " + links.productName +
                             "\nVersion: " + links.version + "\nLanguage: " + links.systemLanguage +
                             "\nModel: " + links.deviceModel;
    return "mailto:" + links.supportEmail + "?subject=" + MyEscapeURL(MAIL_SUBJECT) +
           "&body=" + MyEscapeURL(body);
}

void PolicyController::SendEmail() {
    LinkOpener::Current().Open(MailLink());
}

}  // namespace blendrix
