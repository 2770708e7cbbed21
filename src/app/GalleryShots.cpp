#include "app/GalleryShots.h"

#include <cctype>

#include <nlohmann/json.hpp>

#include "board/BoardConstant.h"
#include "presentation/SkinLoader.h"

namespace blendrix {

namespace {

using Prefs = std::vector<std::pair<std::string, std::string>>;

// Past the tutorial, so a shot starts on the board.
const Prefs PLAYED = {{"finishTutorial", "1"}};

// Ads answered by the player (the overlay counts down) and loaded at once, so a lost
// run is offered a video.
constexpr const char* ADS_READY = "latency=0";
// The same, with ads that lead somewhere: their LEARN MORE shows.
constexpr const char* ADS_READY_LINKED = "latency=0,link=https://sponsor.example/blendrix";
// No ads: a lost run goes straight to the game-over screen and no ad break interrupts.
constexpr const char* ADS_NONE = "fillInterstitial=0,fillRewarded=0,fillBanner=0";

// Ad breaks a second apart instead of minutes.
constexpr const char* QUICK_AD_BREAKS = R"({"AdBreakCooldownTime": 1})";

// The launch's dice ask for the rating prompt with this seed (about every second seed does).
constexpr uint64_t RATE_US_SEED = 3;

struct StoredBlock {
    int col, row, num;
    bool coin = false;
};

// A stored classic run that the game restores at start: how a shot reaches a board
// that takes minutes to play into.
std::string StoredRun(const std::vector<StoredBlock>& blocks, int current, int next,
                      int score = 40) {
    nlohmann::ordered_json doc = {{"hammerCount", 0},
                                  {"SpannerCount", 0},
                                  {"RainbowCount", 0},
                                  {"gameDuration", 30.0},
                                  {"score", score},
                                  {"blockHolderPosY", 3.422},
                                  {"currentNumIndex", current},
                                  {"hammerMatchCount", 0},
                                  {"spannerMatchCount", 0},
                                  {"nextIndex", next},
                                  {"blocks", nlohmann::ordered_json::array()},
                                  {"canRevive", true}};
    for (const StoredBlock& b : blocks)
        doc["blocks"].push_back(
            {{"col", b.col}, {"row", b.row}, {"num", b.num}, {"isCoin", b.coin}});
    return doc.dump();
}

Prefs With(Prefs prefs, const Prefs& more) {
    prefs.insert(prefs.end(), more.begin(), more.end());
    return prefs;
}

Prefs WithRun(const std::string& run, const Prefs& more = {}) {
    return With(With(PLAYED, {{"gameDataClassic", run}}), more);
}

// Every value once (rainbow and a diamond block too), no two equal neighbours: a skin's
// whole palette on one board. The rainbow stands alone, or it would merge as the run restores.
std::string ShowcaseRun() {
    return StoredRun({{0, 0, 1},
                      {0, 1, 2},
                      {0, 2, 3},
                      {0, 3, 4},
                      {0, 4, 5},
                      {1, 0, 6},
                      {1, 1, 7},
                      {1, 2, 8},
                      {1, 3, 9},
                      {1, 4, 10},
                      {2, 0, 2},
                      {2, 1, 3, true},
                      {2, 2, 5},
                      {3, 0, BoardConstant::RAINBOW_BLOCK}},
                     3, 4, 1234);
}

// Column 0 holds 9 8 7 6 5 4 3 2 from the top: a 2 shot into it merges all the way up.
std::string ChainRun() {
    return StoredRun({{0, 0, 9},
                      {0, 1, 8},
                      {0, 2, 7},
                      {0, 3, 6},
                      {0, 4, 5},
                      {0, 5, 4},
                      {0, 6, 3},
                      {0, 7, 2},
                      {1, 0, 6},
                      {2, 0, 5}},
                     2, 3);
}

// Column 1 holds 10 9 ... 3: the next 3 in it climbs to two 10s, which make a rainbow.
std::string RainbowRun() {
    return StoredRun({{1, 0, 10},
                      {1, 1, 9},
                      {1, 2, 8},
                      {1, 3, 7},
                      {1, 4, 6},
                      {1, 5, 5},
                      {1, 6, 4},
                      {1, 7, 3},
                      {0, 0, 4},
                      {2, 0, 6},
                      {3, 0, 2}},
                     3, 4);
}

// Every column up to the end line, no value beside its equal: the next shot that does not
// merge loses the run.
std::string FullRun() {
    std::vector<StoredBlock> blocks;
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 10; ++row)
            blocks.push_back({col, row, (row + col) % 5 + 1});
    }
    return StoredRun(blocks, 9, 8, 180);
}

// A Time run with one column down past the alert line, still above the end line.
std::string AlertRun() {
    std::vector<StoredBlock> blocks;
    for (int row = 0; row < 10; ++row)
        blocks.push_back({0, row, row % 5 + 1});
    for (int col = 1; col < 4; ++col) {
        for (int row = 0; row < 3; ++row)
            blocks.push_back({col, row, (row + col) % 5 + 1});
    }
    return StoredRun(blocks, 9, 8, 180);
}

// A diamond block under a 4: shooting a 4 merges it and sends the diamond to the counter.
std::string DiamondRun() {
    return StoredRun({{0, 0, 6}, {0, 1, 4, true}, {0, 2, 4}, {1, 0, 3}, {2, 0, 5}, {3, 0, 2}}, 4,
                     2);
}

// The first interstitial is asked for 12 s into the game: by then one has loaded.
constexpr const char* INTERSTITIAL_LOADED = "wait 13\n";

// Four blocks that do not merge, for the ad moments: the next shot lands without a chain.
std::string QuietRun() {
    return StoredRun({{0, 0, 6}, {1, 0, 3}, {2, 0, 5}, {3, 0, 2}}, 4, 2);
}

// A few shots into a fresh classic board.
constexpr const char* SOME_PLAY =
    "tap 0\nwait 1\ntap 1\nwait 1\ntap 2\nwait 1\ntap 3\nwait 1\ntap 0\nwait 1.2\n";

// Opens the pause menu, then `then`.
std::string FromPause(const std::string& then) {
    return std::string(SOME_PLAY) + "click OnPauseClicked\nwait 0.6\n" + then;
}

std::vector<GalleryShot> Screens() {
    return {
        {"tutorial",
         "First start: the tutorial's hand shows where to tap",
         {},
         "wait 1.5\n",
         1,
         ADS_NONE},
        {"game-start", "A fresh classic run, waiting for the first tap", PLAYED, "wait 1\n", 1,
         ADS_NONE},
        {"game-classic", "Classic mode a few shots in", PLAYED, SOME_PLAY, 1, ADS_NONE},
        {"game-time", "Time mode: the board sinks on a clock",
         With(PLAYED, {{"mode", "1"}, {"timeModeUnlocked", "1"}}), SOME_PLAY, 1, ADS_NONE},
        {"pause", "The pause menu over the board", PLAYED, FromPause(""), 1, ADS_NONE},
        {"rules", "The rules page, from the pause menu", PLAYED,
         FromPause("click OnRulesClicked\nwait 0.6\n"), 1, ADS_NONE},
        {"records", "The records page, from the pause menu", PLAYED,
         FromPause("click OnRecordClicked\nwait 0.6\n"), 1, ADS_NONE},
        {"leaderboard", "The leaderboard, from the pause menu, with the player's best",
         With(PLAYED, {{"highscoreClassic", "2500"}, {"rate", "1"}}),
         // The first tap signs in, the second opens the board.
         FromPause("click OnLeaderBoardButtonClicked\nwait 1\nclick OnLeaderBoardButtonClicked\n"
                   "wait 1\n"),
         1, ADS_NONE},
        {"choose-mode", "Choosing Classic or Time, from the pause menu", PLAYED,
         FromPause("click OnChooseModeClicked Pause\nwait 0.8\n"), 1, ADS_NONE},
        {"choose-skin", "The skins, from the pause menu", With(PLAYED, {{"diamond", "1000"}}),
         FromPause("click OnChooseSkinClicked\nwait 0.6\n"), 1, ADS_NONE},
        {"skin-unlock", "A skin bought: its unlock effect plays",
         With(PLAYED, {{"diamond", "1000"}}),
         FromPause("click OnChooseSkinClicked\nwait 0.6\nclick OnBuyClicked Sunset\nwait 0.3\n"), 1,
         ADS_NONE},
        {"shop-diamond", "The diamond shop, from the bar", PLAYED,
         std::string(SOME_PLAY) + "click OnShopDiamondClicked\nwait 0.6\n", 1, ADS_NONE},
        {"booster-buy", "The hammer with none in stock: it arms, to be paid in diamonds", PLAYED,
         std::string(SOME_PLAY) + "click OnHammerClicked\nwait 0.6\n", 1, ADS_NONE},
        {"booster-short", "A hammer too dear: the shop opens and says so",
         With(PLAYED, {{"diamond", "10"}}),
         std::string(SOME_PLAY) + "click OnHammerClicked\nwait 0.6\n", 1, ADS_NONE},
        {"hammer-armed", "The hammer armed: pick a block to smash", With(PLAYED, {{"Hammer", "3"}}),
         std::string(SOME_PLAY) + "click OnHammerClicked\nwait 0.6\n", 1, ADS_NONE},
        {"spanner-armed", "The spanner armed: pick two blocks to swap",
         With(PLAYED, {{"Spanner", "3"}}),
         std::string(SOME_PLAY) + "click OnSpannerClicked\nwait 0.6\n", 1, ADS_NONE},
        {"alert", "Time mode near the end line: the alert sign warns",
         With(PLAYED, {{"mode", "1"}, {"timeModeUnlocked", "1"}, {"gameDataTime", AlertRun()}}),
         "wait 1\ntap 3\nwait 1\n", 1, ADS_NONE},
        {"continue", "A lost run with a video ready: play on?", WithRun(FullRun()),
         "wait 1\ntap 0\nwait 3\n", 1, ADS_READY},
        {"ad-rewarded", "The video ad that lets a lost run play on, with its LEARN MORE",
         WithRun(FullRun()), "wait 1\ntap 0\nwait 3\nclick OnPlayOnClicked\nwait 1.5\n", 1,
         ADS_READY_LINKED},
        {"continue-unpaid", "A video closed early: the offer stays open and says why",
         WithRun(FullRun()),
         "wait 1\ntap 0\nwait 3\nclick OnPlayOnClicked\nwait 1.5\nclick OnAdCloseClicked\n"
         "wait 0.5\n",
         1, ADS_READY},
        {"game-over", "Game over: score, best and the share buttons", WithRun(FullRun()),
         "wait 1\ntap 0\nwait 4\n", 1, ADS_NONE},
        {"compliment", "A rainbow block made: the compliment", WithRun(RainbowRun()),
         "wait 1\ntap 1\nwait 0.3\ntap 1\nwait 6\n", 1, ADS_NONE},
    };
}

// The screens around the board: the launch, the prompts and the ad moments.
std::vector<GalleryShot> Moments() {
    return {
        {"launch-splash", "The launch splash while the game loads", PLAYED, "", 30, ADS_NONE},
        {"update-panel", "The store has a newer version: the update panel", PLAYED, "wait 0.5\n", 1,
         ADS_NONE, 1, R"({"ShouldForceUpdate": true})"},
        {"rate-us", "A good player's launch: the rating prompt",
         With(PLAYED, {{"highscoreClassic", "150"}}), "wait 1\n", 1, ADS_NONE, RATE_US_SEED},
        {"rate-us-picked", "The rating prompt with three stars picked",
         With(PLAYED, {{"highscoreClassic", "150"}}),
         "wait 1\nclick OnStarClicked Star3\nwait 0.1\n", 1, ADS_NONE, RATE_US_SEED},
        {"noti", "The reminder notification prompt", PLAYED, "wait 1\nscreen Noti\nwait 0.6\n", 1,
         ADS_NONE},
        {"privacy", "The privacy strip over the game, from the pause menu", PLAYED,
         FromPause("click ShowPolicy\nwait 0.6\n"), 1, ADS_NONE},
        {"share-picture", "The picture a share sends: the board, score, best and time",
         WithRun(FullRun()), "wait 1\ntap 0\nwait 4\nclick ShareFacebook\nwait 0.5\n", 1, ADS_NONE,
         1, "", "screenshot.png"},
        {"ad-break", "A shot lands after the ad-break cooldown: the ad break screen",
         WithRun(QuietRun()),
         std::string("wait 1\ntap 3\n") + INTERSTITIAL_LOADED + "tap 3\nwait 1.2\n", 1, ADS_READY,
         1, QUICK_AD_BREAKS},
        {"ad-interstitial", "The interstitial ad that follows the ad break", WithRun(QuietRun()),
         std::string("wait 1\ntap 3\n") + INTERSTITIAL_LOADED + "tap 3\nwait 4.2\n", 1, ADS_READY,
         1, QUICK_AD_BREAKS},
        {"loading", "Back in the app: the loading overlay before the resume interstitial", PLAYED,
         std::string(INTERSTITIAL_LOADED) + "pause\nwait 1\nresume\nwait 0.3\n", 1, ADS_READY, 1,
         R"({"CanShowSplashAd": true})"},
    };
}

std::vector<GalleryShot> Skins(const std::string& skinsFolder) {
    std::vector<GalleryShot> shots;
    for (const SkinProperty& skin : SkinLoader::LoadFolder(skinsFolder)) {
        std::string name = "skin-";
        for (char c : skin.ID)
            name += std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(c))
                                                                : '-';
        shots.push_back(
            {name, "The " + skin.ID + " skin: every block value on the board",
             WithRun(ShowcaseRun(), {{"currentSkin", skin.ID}, {"unlockedSkin" + skin.ID, "1"}}),
             // A restored run's first tap only starts play, which lifts the dimming.
             "wait 1\ntap 3\nwait 1\n", 1, ADS_NONE});
    }
    return shots;
}

std::vector<GalleryShot> Effects() {
    return {
        {"fx-merge-streak", "A long chain merging up one column", WithRun(ChainRun()),
         "wait 1\ntap 0\nwait 0.3\ntap 0\nwait 0.12\n", 1, ADS_NONE},
        {"fx-rainbow-flash", "Two 10s become a rainbow block: the flash", WithRun(RainbowRun()),
         "wait 1\ntap 1\nwait 0.3\ntap 1\nwait 2.6\n", 1, ADS_NONE},
        {"fx-hammer-strike", "The hammer strikes a block", With(PLAYED, {{"Hammer", "3"}}),
         std::string(SOME_PLAY) +
             "click OnHammerClicked\nwait 0.5\npress 209 290\nrelease 209 290\nwait 1.0\n",
         1, ADS_NONE},
        {"fx-spanner-swap", "The spanner swaps two blocks",
         WithRun(DiamondRun(), {{"Spanner", "3"}}),
         "wait 1\ntap 3\nwait 1\nclick OnSpannerClicked\nwait 0.5\npress 209 290\nrelease 209 "
         "290\nwait 0.2\n"
         "press 430 290\nrelease 430 290\nwait 0.5\n",
         1, ADS_NONE},
        {"fx-gems-flying", "A compliment's reward claimed: the gems fly to the diamond counter",
         WithRun(RainbowRun()),
         "wait 1\ntap 1\nwait 0.3\ntap 1\nwait 6\nclick OnOKClick\nwait 0.35\n", 1, ADS_NONE},
    };
}

}  // namespace

std::vector<GalleryShot> GalleryShots(const std::string& skinsFolder) {
    std::vector<GalleryShot> shots = Screens();
    for (std::vector<GalleryShot> part : {Moments(), Skins(skinsFolder), Effects()})
        shots.insert(shots.end(), part.begin(), part.end());
    return shots;
}

}  // namespace blendrix
