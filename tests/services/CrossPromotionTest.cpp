/*
 * Follows promoted games from a configured text item to a picture on a button and a store page
 * opened by a tap. Small tests cover the picture header and address rules; the others run real
 * components against a loopback server, with an opener that records addresses. The fixture
 * installs the decoder, opener, reachability check and settings as globals and takes them out
 * again afterwards. Pictures load on worker threads, so tests run frames until a condition holds
 * instead of counting them. Later fixtures add a remote configuration document and a panel whose
 * list comes from the settings or from that document.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/picture/PictureDecoder.h"
#include "engine/picture/RuntimeTextures.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIImage.h"
#include "platform/LinkOpener.h"
#include "platform/PictureHeader.h"
#include "platform/PromotionSettings.h"
#include "platform/sdl/SdlPictureDecoder.h"
#include "services/ButtonMoreGames.h"
#include "services/ButtonShowNewGame.h"
#include "services/FirebaseRemoteConfigMgr.h"
#include "services/MoreGamesContainer.h"
#include "services/WWWImage.h"
#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"
#include "support/RecordingOpener.h"

using namespace blendrix;

namespace {

// A real PNG of the given size, written by SDL_image.
std::string MakePng(int width, int height) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 80, 40, 255));
    // One mebibyte is ample for the few pixels drawn here. The memory stream cannot grow, so a
    // much larger picture would need a larger buffer.
    std::vector<char> buffer(1 << 20);
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    // The last argument, 0, leaves the stream open, because its position is still needed to learn
    // how many bytes were written.
    IMG_SavePNG_RW(surface, rw, 0);
    const auto size = static_cast<size_t>(SDL_RWtell(rw));
    SDL_RWclose(rw);
    SDL_FreeSurface(surface);
    return std::string(buffer.data(), size);
}

std::string Big32(uint32_t v) {
    // Writes the highest byte first, as PNG requires: 640 is 0x00000280 and becomes 00 00 02 80.
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
            static_cast<char>(v)};
}

// Only a signature and an IHDR chunk: enough to claim a size, nothing to decode.
std::string PngHeader(uint32_t width, uint32_t height) {
    // The explicit lengths matter for the second literal, which would otherwise end at its first
    // zero byte. The 13 is the length of the IHDR data: 4 bytes of width, 4 of height and 5 more.
    // A zero fills the checksum's place, so the reader under test must accept the size without
    // verifying it.
    return std::string("\x89PNG\r\n\x1a\n", 8) + Big32(13) + "IHDR" + Big32(width) + Big32(height) +
           std::string("\x08\x06\x00\x00\x00", 5) + Big32(0);
}

class CrossPromotionTest : public EngineFixture {
protected:
    CrossPromotionTest() {
        engine::PictureDecoder::Install(std::make_unique<engine::SdlPictureDecoder>());
        LinkOpener::Install(std::make_unique<RecordingOpener>(&opened));
        // The function reads the member each time it is called, so a test can go offline halfway
        // by changing online.
        ButtonMoreGames::SetReachability([this] { return online; });
        PromotionSettings::Install(PromotionSettings{});
    }
    ~CrossPromotionTest() override {
        eng.reset();  // the components join their workers before the globals go
        // The installed opener and the reachability function point into this fixture, so they must
        // be removed before its members are gone.
        engine::PictureDecoder::Install(nullptr);
        LinkOpener::Install(nullptr);
        ButtonMoreGames::SetReachability(nullptr);
        PromotionSettings::Install(PromotionSettings{});
    }

    // Handles to one button and its parts. The scene owns the objects, so the pointers end when
    // the button or the scene is destroyed.
    struct Promo {
        ButtonMoreGames* button;
        WWWImage* www;
        engine::UIImage* image;
        engine::Button* tap;
    };
    // The type parameter lets the same wiring serve the top bar's button, which is handled through
    // its ButtonMoreGames base.
    template <class T = ButtonMoreGames>
    Promo MakePromo(const std::string& name) {
        engine::Button* tap = engine::CreateButton(scene(), name, nullptr, engine::Color::White());
        auto* www = tap->gameObject().AddComponent<WWWImage>();
        auto* button = tap->gameObject().AddComponent<T>();
        // The links are set by hand before the next frame runs, so the component finds its picture
        // and button when it starts.
        button->wwwImage = www;
        button->button = tap;
        return {button, www, tap->gameObject().GetComponent<engine::UIImage>(), tap};
    }

    // Runs frames until `done`, or gives up after a bound generous enough for a loaded machine.
    bool RunUntil(const std::function<bool()>& done, double seconds = 30) {
        const auto until = std::chrono::steady_clock::now() +
                           std::chrono::milliseconds(static_cast<int>(seconds * 1000));
        while (std::chrono::steady_clock::now() < until) {
            Frames(1);
            if (done())
                return true;
            // Loads take real time on other threads. The short sleep gives them room instead of
            // spinning through frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // One last look, for a condition that became true just as the time ran out.
        return done();
    }
    bool Settled() {
        // Waits for loads to end whether they succeed or fail. Failed pictures call no delegate,
        // so tests of bad answers need this.
        return RunUntil([] { return WWWImage::PendingLoads() == 0; });
    }
    bool LoggedPart(const std::string& part) const {
        for (const auto& line : logged) {
            if (line.find(part) != std::string::npos)
                return true;
        }
        return false;
    }

    bool online = true;
    std::vector<std::string> opened;
};

TEST(PictureHeaderTest, ReadsTheClaimedSizeOrNothing) {
    // GIF stores sizes with the low byte first: 20 01 is 0x0120, or 288, and 10 00 is 16. The
    // middle literal is appended only up to its zero byte, so the first of the four zeros added
    // after it completes the height.
    const std::string gif = std::string("GIF89a") + "\x20\x01\x10\x00" + std::string(4, '\0');
    // The APP0 segment gives its length as 4, which includes the two length bytes, so the reader
    // must skip it to reach the frame header. There the height comes before the width: 00 30 is 48
    // and 00 40 is 64.
    const std::string jpeg = std::string("\xFF\xD8\xFF\xE0\x00\x04\x00\x00", 8) +
                             std::string("\xFF\xC0\x00\x11\x08\x00\x30\x00\x40\x03", 10);
    struct Case {
        const char* what;
        std::string bytes;
        std::optional<std::pair<int, int>> size;
    };
    // The shortened PNG keeps 20 bytes: 8 of signature, 4 of length, 4 of chunk name and 4 of
    // width. It ends just before the height, so no size may be reported.
    const std::vector<Case> cases = {
        {"png", PngHeader(640, 480), std::pair{640, 480}},
        {"gif", gif, std::pair{288, 16}},
        {"jpeg after an APP0 segment", jpeg, std::pair{64, 48}},
        {"png cut short", PngHeader(640, 480).substr(0, 20), std::nullopt},
        {"png of no pixels", PngHeader(0, 480), std::nullopt},
        {"png of absurd size", PngHeader(0xFFFFFFFF, 1), std::nullopt},
        {"jpeg without a frame", std::string("\xFF\xD8\xFF\xDA\x00\x02", 6), std::nullopt},
        {"html", "<html>not a picture</html>", std::nullopt},
        {"nothing", "", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto header = PictureHeader::Read(c.bytes);
        // Both sides must agree on whether there is a size before either one is dereferenced
        // below.
        ASSERT_EQ(header.has_value(), c.size.has_value()) << c.what;
        if (header) {
            EXPECT_EQ(header->width, c.size->first) << c.what;
            EXPECT_EQ(header->height, c.size->second) << c.what;
        }
    }
}

TEST(PromotionSettingsTest, OnlyWebAddressesAndEscapedIdentifiers) {
    // The scheme is matched without regard to case, and a numeric host with a port is accepted
    // too.
    for (const char* ok : {"http://a.example/p.png", "HTTPS://a.example", "https://127.0.0.1:8/x"})
        EXPECT_TRUE(PromotionSettings::IsWebAddress(ok)) << ok;
    // A web scheme alone is not enough: an address without a host, with a space, or without any
    // scheme is refused as well.
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "ftp://a/b", "https://",
                            "https:///path", "http://a b", "//a.example/p.png", "a.png", ""})
        EXPECT_FALSE(PromotionSettings::IsWebAddress(bad)) << bad;
    // The address is well formed but 3010 characters long, so only a limit on length can refuse
    // it.
    EXPECT_FALSE(PromotionSettings::IsWebAddress("https://a/" + std::string(3000, 'x')));

    PromotionSettings settings;
    settings.storeDetailsUrl = "https://store.example/store/apps/details";
    // The space, slash, question mark and hash must be escaped, or part of the identifier would be
    // read as another piece of the address.
    EXPECT_EQ(settings.AppPage("com.game one/x?y#z"),
              "https://store.example/store/apps/details?id=com.game%20one%2Fx%3Fy%23z");
    // This address already has a query, so the id has to be joined with & instead of a second
    // question mark.
    settings.storeDetailsUrl = "https://store.example/d?hl=en";
    EXPECT_EQ(settings.AppPage("a.b"), "https://store.example/d?hl=en&id=a.b");
    settings.storeSearchUrl = "https://store.example/search";
    settings.publisherName = "Blendrix & Co";
    // The search term is the name after "pub:". The colon and the ampersand are escaped, so the
    // name cannot split the query.
    EXPECT_EQ(settings.PublisherPage(), "https://store.example/search?q=pub%3ABlendrix%20%26%20Co");
    settings.storeDetailsUrl = "intent://details";
    EXPECT_EQ(settings.AppPage("a.b"), "") << "a store address that is not http(s) opens nothing";
}

TEST_F(CrossPromotionTest, ItemsAreReadOrRefused) {
    // One item text with the network state, and what the button should hold afterwards. Refused
    // items leave both the id and the address empty.
    struct Case {
        const char* data;
        bool online;
        bool loads;
        const char* appID;
        const char* url;
    };
    // An item is a picture address and an app id separated by &. Further fields are ignored, while
    // a missing or empty id refuses the item. The last row repeats the first one offline, so only
    // the network can be the reason for its refusal.
    const std::vector<Case> cases = {
        {"https://p.example/a.png&com.a", true, true, "com.a", "https://p.example/a.png"},
        {"https://p.example/a.png&com.a&com.b&x", true, true, "com.a", "https://p.example/a.png"},
        {"https://p.example/a.png", true, false, "", ""},
        {"https://p.example/a.png&", true, false, "", ""},
        {"file:///etc/passwd&com.a", true, false, "", ""},
        {"", true, false, "", ""},
        {"https://p.example/a.png&com.a", false, false, "", ""},
    };
    // Nothing is fetched here: without a decoder the picture is never asked for.
    engine::PictureDecoder::Install(nullptr);
    for (const Case& c : cases) {
        online = c.online;
        Promo p = MakePromo(std::string("Promo") + c.data);
        EXPECT_EQ(p.button->LoadData(c.data), c.loads) << c.data;
        EXPECT_EQ(p.button->AppID(), c.appID) << c.data;
        EXPECT_EQ(p.www->url, c.url) << c.data;
    }
    EXPECT_TRUE(LoggedPart("skipped: its picture address is not http(s)"));
}

TEST_F(CrossPromotionTest, PictureIsFetchedDecodedAndTheStorePageOpens) {
    LoopbackServer server({{"/icon.png", HttpAnswer(200, MakePng(8, 6))}});
    PromotionSettings settings;
    settings.storeDetailsUrl = "https://store.example/store/apps/details";
    PromotionSettings::Install(settings);
    Promo p = MakePromo("Promo");
    int loaded = 0;
    p.www->delegateImageLoaded = [&] { ++loaded; };
    // Lets the components start, so the colour checked next is what they set and not what the
    // button was created with.
    Frames(1);
    EXPECT_EQ(p.image->color.a, 0) << "transparent until the picture is there";

    // The space in the id is deliberate: it must survive parsing unescaped and turn into %20 only
    // when the store address is made.
    ASSERT_TRUE(p.button->LoadData(server.Url("/icon.png") + "&com.blendrix.two words"));
    ASSERT_TRUE(RunUntil([&] { return p.www->HasPicture(); }));
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(p.image->color, engine::Color::White());
    EXPECT_TRUE(p.tap->interactable);
    // The image holds just a texture name, and the decoded pixels are looked up under it.
    const engine::DecodedPicture* picture = engine::RuntimeTextures::Find(p.image->texture);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, 8);
    EXPECT_EQ(picture->height, 6);

    p.tap->onClick.Invoke();
    EXPECT_EQ(opened, std::vector<std::string>{
                          "https://store.example/store/apps/details?id=com.blendrix.two%20words"});

    // The picture goes with its button.
    const std::string texture = p.image->texture;
    scene().Destroy(&p.tap->gameObject());
    Frames(1);
    EXPECT_EQ(engine::RuntimeTextures::Find(texture), nullptr);
}

TEST_F(CrossPromotionTest, BadAnswersLeaveTheButtonNeutralAndLogged) {
    std::string oversize = MakePng(4, 4);
    // A valid PNG padded to one byte over the limit, so its size is the only thing that can get it
    // refused.
    oversize.resize(WWWImage::MAX_BYTES + 1, '\0');
    // The header is in order and claims a modest 16 x 16, so this answer passes the earlier checks
    // and fails only in the decoder.
    std::string broken = PngHeader(16, 16) + std::string(64, '\x55');
    LoopbackServer server({
        {"/big.png", HttpAnswer(200, oversize)},
        {"/page.png", HttpAnswer(200, "<html>moved</html>")},
        {"/huge.png", HttpAnswer(200, PngHeader(20000, 20000) + std::string(64, '\0'))},
        {"/broken.png", HttpAnswer(200, broken)},
    });
    struct Case {
        const char* path;
        const char* why;
    };
    // Each answer fails at a different stage, and the expected words come from that stage's
    // message. The huge one claims 400 million pixels and must be refused from its header, before
    // memory for them is needed. The missing path is not on the server.
    const std::vector<Case> cases = {
        {"/big.png", "larger than"},
        {"/page.png", "not a PNG, JPEG or GIF"},
        {"/huge.png", "claims 20000 x 20000 pixels"},
        {"/broken.png", "it does not decode"},
        {"/missing.png", "HTTP status 404"},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so a message from an earlier answer cannot satisfy this one.
        logged.clear();
        Promo p = MakePromo(c.path);
        bool called = false;
        p.www->delegateImageLoaded = [&] { called = true; };
        // The item itself is well formed, so it is accepted. The failure comes only later, from
        // the download.
        ASSERT_TRUE(p.button->LoadData(server.Url(c.path) + "&com.a")) << c.path;
        ASSERT_TRUE(Settled()) << c.path;
        EXPECT_FALSE(p.www->HasPicture()) << c.path;
        EXPECT_EQ(p.image->color.a, 0) << c.path;
        EXPECT_TRUE(p.image->texture.empty()) << c.path;
        EXPECT_FALSE(called) << c.path;
        EXPECT_TRUE(LoggedPart(c.why)) << c.path;
        // The invisible button takes no taps; its handler still knows the game.
        EXPECT_FALSE(p.tap->interactable) << c.path;
        // Invoke calls the listeners directly and passes by the interactable flag, so each case
        // adds one opened page to the count checked after the loop.
        p.tap->onClick.Invoke();
    }
    EXPECT_EQ(opened.size(), cases.size());
}

// The top bar's button with the remote configuration read from `document`.
class NewGameTest : public CrossPromotionTest {
protected:
    // The process id keeps test processes that run at the same time from sharing a directory.
    NewGameTest()
        : dir(std::filesystem::temp_directory_path() /
              ("blendrix-promo-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(dir);
    }
    ~NewGameTest() override {
        // With an error code the removal reports failure without throwing, which matters in a
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    Promo Launch(const std::string& document) {
        // The stream is a temporary and closes at the end of this statement, so the document is
        // complete before the configuration component is told where to find it.
        std::ofstream(dir / "remote.json") << document;
        FirebaseRemoteConfigMgr::SetSource((dir / "remote.json").string());
        Make("RemoteConfig")->AddComponent<FirebaseRemoteConfigMgr>();
        Promo p = MakePromo<ButtonShowNewGame>("NewGame");
        // Promo keeps a pointer to the base type, so the cast is needed to reach the callback. It
        // is sound because the line above created exactly this type.
        static_cast<ButtonShowNewGame*>(p.button)->onPromoReady = [this] { ready = true; };
        return p;
    }
    std::filesystem::path dir;
    bool ready = false;
};

TEST_F(NewGameTest, EmptyValueAsksForNothingAndShowsNothing) {
    LoopbackServer server({{"/new.png", HttpAnswer(200, MakePng(10, 10))}});
    Promo p = Launch(R"({"NewGame": ""})");
    // The configuration must have finished first. Otherwise zero requests might only mean that the
    // value had not been read yet.
    ASSERT_TRUE(RunUntil([] { return FirebaseRemoteConfigMgr::IsFinish(); }));
    // Ten seconds leave room for repeated polls, none of which may turn the empty value into a
    // request.
    Seconds(10);
    EXPECT_EQ(server.requests, 0);
    EXPECT_FALSE(ready);
    EXPECT_FALSE(p.www->HasPicture());
}

TEST_F(NewGameTest, BannerIsToldOnceThePictureArrives) {
    LoopbackServer server({{"/new.png", HttpAnswer(200, MakePng(10, 10))}});
    // The pieces join into one JSON string holding the server's picture address, an ampersand and
    // the app id.
    Promo p = Launch(R"({"NewGame": ")" + server.Url("/new.png") + R"(&com.blendrix.next"})");
    // The value arrives after the button's first look; a later poll picks it up.
    ASSERT_TRUE(RunUntil([&] { return ready; }));
    // Polling goes on until the value is there, yet the picture must be fetched only once.
    EXPECT_EQ(server.requests, 1);
    EXPECT_TRUE(p.www->HasPicture());
    p.tap->onClick.Invoke();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_NE(opened[0].find("id=com.blendrix.next"), std::string::npos) << opened[0];
}

TEST_F(CrossPromotionTest, PanelFillsTheButtonsItHasAndHidesOffline) {
    LoopbackServer server(
        {{"/a.png", HttpAnswer(200, MakePng(4, 4))}, {"/b.png", HttpAnswer(200, MakePng(4, 4))}});
    PromotionSettings settings;
    // Three items separated by commas for a panel with two buttons. The server has no answer for
    // the third, and the request count below shows that it was not asked for.
    settings.moreGames = server.Url("/a.png") + "&com.a," + server.Url("/b.png") + "&com.b," +
                         server.Url("/c.png") + "&com.c";
    PromotionSettings::Install(settings);

    engine::GameObject* panel = Make("MoreGames");
    auto* container = panel->AddComponent<MoreGamesContainer>();
    std::vector<Promo> promos = {MakePromo("Game0"), MakePromo("Game1")};
    // The buttons are handed over before any frame runs, so the panel knows them all when it
    // starts handing out items.
    for (const Promo& p : promos)
        container->buttons.push_back(p.button);
    ASSERT_TRUE(
        RunUntil([&] { return promos[0].www->HasPicture() && promos[1].www->HasPicture(); }));
    EXPECT_EQ(promos[0].button->AppID(), "com.a");
    EXPECT_EQ(promos[1].button->AppID(), "com.b");
    EXPECT_EQ(server.requests, 2) << "the third item has no button";

    container->ButtonShowDeleloperPage();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "https://play.google.com/store/search?q=pub%3ABlendrix%20Games");

    // Only later checks see the change. The first panel is filled already, and the second one
    // starts without a network.
    online = false;
    engine::GameObject* offline = Make("Offline");
    auto* hidden = offline->AddComponent<MoreGamesContainer>();
    Promo lone = MakePromo("Lone");
    hidden->buttons.push_back(lone.button);
    Frames(2);
    // The panel hides itself as a whole, and its button must not have been given an item.
    EXPECT_FALSE(offline->activeSelf());
    EXPECT_TRUE(lone.button->AppID().empty());
}

// Nothing promoted unless a list is given: no button shows and no host is asked, not even
// whether the network is there. The list comes from the setting, else the remote values.
class PanelListTest : public NewGameTest {
protected:
    // A panel of one button, started under the remote values of `document` and the setting.
    Promo Panel(const std::string& document, const std::string& setting) {
        PromotionSettings settings;
        settings.moreGames = setting;
        PromotionSettings::Install(settings);
        // Replaces the fixture's check with one that also counts, so a test can show that the
        // network was not even asked about.
        ButtonMoreGames::SetReachability([this] {
            ++reachabilityAsked;
            return online;
        });
        Launch(document);
        // This function returns a value, and the fatal ASSERT macros work only in functions
        // returning void, hence EXPECT. Waiting here means the panel starts with the remote values
        // already known.
        EXPECT_TRUE(RunUntil([] { return FirebaseRemoteConfigMgr::IsFinish(); }));
        panel = Make("MoreGames");
        auto* container = panel->AddComponent<MoreGamesContainer>();
        Promo p = MakePromo("Game0");
        container->buttons.push_back(p.button);
        Frames(2);
        return p;
    }
    LoopbackServer server{{{"/a.png", HttpAnswer(200, MakePng(4, 4))}}};
    engine::GameObject* panel = nullptr;
    int reachabilityAsked = 0;
};

TEST_F(PanelListTest, WithoutAListNothingShowsAndNoHostIsAsked) {
    EXPECT_TRUE(PromotionSettings{}.moreGames.empty()) << "no made-up games are built in";
    // The document has no "MoreGames" entry and the setting is empty, so neither source offers a
    // list.
    Panel(R"({"NewGame": ""})", "");
    EXPECT_FALSE(panel->activeSelf()) << "no buttons without a list";
    // The extra time would bring out a delayed check or download, so the zero counts below cover
    // more than the start.
    Seconds(4);
    EXPECT_EQ(reachabilityAsked, 0);
    EXPECT_EQ(server.requests, 0);
}

TEST_F(PanelListTest, TheRemoteValuesGiveTheList) {
    Promo p = Panel(R"({"MoreGames": ")" + server.Url("/a.png") + R"(&com.remote"})", "");
    ASSERT_TRUE(RunUntil([&] { return p.www->HasPicture(); }));
    EXPECT_EQ(p.button->AppID(), "com.remote");
}

TEST_F(PanelListTest, TheSettingWinsOverTheRemoteValues) {
    // Both lists use the same picture and differ only in the id, so the id alone tells which list
    // was taken.
    Promo p = Panel(R"({"MoreGames": ")" + server.Url("/a.png") + R"(&com.remote"})",
                    server.Url("/a.png") + "&com.setting");
    ASSERT_TRUE(RunUntil([&] { return p.www->HasPicture(); }));
    EXPECT_EQ(p.button->AppID(), "com.setting");
}

}  // namespace
