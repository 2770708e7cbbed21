#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILabel.h"
#include "framework/ScreenName.h"
#include "framework/SoundName.h"
#include "platform/LinkOpener.h"
#include "platform/LinkSettings.h"
#include "platform/ShareSheet.h"
#include "screens/StateManager.h"
#include "screens/chooseskin/SmallSkinUIElement.h"
#include "screens/continue/ContinueScreen.h"
#include "screens/continue/StateContinue.h"
#include "screens/end/EndScreen.h"
#include "screens/end/StateEnd.h"
#include "services/RatingCotroller.h"
#include "services/ShareEndVerify.h"
#include "support/CountingShareSheet.h"
#include "support/FakeRewardAds.h"
#include "support/GameFixture.h"
#include "support/RecordingOpener.h"
#include "ui/MessageLine.h"

using namespace blendrix;

namespace {

class ContinueEndTest : public GameFixture {
protected:
    void SetUp() override { OpenGame(); }
    // The installed opener writes into the fixture's own list, so it must be gone before the
    // fixture is.
    void TearDown() override { LinkOpener::Install(nullptr); }

    // The game scene with both screens and the stand-in ads, playing.
    void OpenGame() {
        store.SetInt("finishTutorial", 1);
        auto scene = BuildGameScene(templates, tutorialHand.get(), skins);
        auto* sm = scene->FindObjectOfType<StateManager>(true);
        // Added only if the scene lacks it, so the name stands for one state and FindStateByName
        // is unambiguous.
        if (sm->FindStateByName(ScreenName::CONTINUE) == nullptr)
            sm->states.push_back(BuildContinueScreen(*scene));
        if (sm->FindStateByName(ScreenName::END) == nullptr)
            sm->states.push_back(BuildEndScreen(*scene));
        ads = scene->CreateObject("Ads")->AddComponent<FakeRewardAds>();
        scene->CacheSingleton(typeid(AdsManager), ads);
        eng->SetScene(std::move(scene));
        Frames(1);
        StartPlaying();
        LinkOpener::Install(std::make_unique<RecordingOpener>(&opened));
        // Sounds from the launch are dropped; the counts in the tests start from here.
        Sounds().clear();
    }

    StateManager& sm() { return *StateManager::instance(); }
    StateContinue& cont() {
        return *static_cast<StateContinue*>(sm().FindStateByName(ScreenName::CONTINUE));
    }
    StateEnd& end() { return *static_cast<StateEnd*>(sm().FindStateByName(ScreenName::END)); }
    // The newest screen asked for, known as soon as the request is made; CurrentStateName follows
    // only after the switch, which is why tests wait before reading that. The history must not be
    // empty.
    const std::string& LastRequest() { return sm().RequestedStates().back(); }
    int Count(const std::string& sound) {
        return static_cast<int>(std::count(Sounds().begin(), Sounds().end(), sound));
    }
    // Presses and releases over the button named `name`, as a finger would.
    void Click(const std::string& name) {
        // A missing button fails here and ends only this helper, so the calling test runs on.
        engine::GameObject* go = eng->scene().FindObject(name);
        ASSERT_NE(go, nullptr) << name;
        const engine::Vec2 p = go->GetComponent<engine::RectTransform>()->GetScreenRect().Center();
        eng->input.QueuePointer(engine::PointerPhase::Down, p);
        // A frame between press and release lets the button see them as two separate events.
        Frames(1);
        eng->input.QueuePointer(engine::PointerPhase::Up, p);
        Frames(1);
    }
    // Loses the run with a video on offer and runs until the countdown has begun.
    void ReachCountdown() {
        // FakeRewardAds must still have a video available, or the run would go to the end screen
        // instead.
        gm().Die();
        ASSERT_EQ(LastRequest(), ScreenName::CONTINUE);
        // The limit of 120 frames turns a count that never starts into a failure instead of an
        // endless loop.
        for (int i = 0; i < 120 && !cont().IsCounting(); ++i)
            Frames(1);
        ASSERT_TRUE(cont().IsCounting()) << "the In animation starts the count";
    }
    void ReachEnd(int score, int storedBest) {
        // The old best has to be stored before the run is lost, because the loss compares the
        // score with it.
        store.SetInt("highscoreClassic", storedBest);
        gm().RestoreCounters({.score = score});
        // With no video to offer, the continue screen is passed over.
        ads->available = false;
        gm().Die();
        ASSERT_EQ(LastRequest(), ScreenName::END);
    }

    FakeRewardAds* ads = nullptr;
    std::vector<std::string> opened;
};

TEST_F(ContinueEndTest, CountdownShowsEachSecondThenGoesToEnd) {
    ReachCountdown();
    struct Sample {
        std::string shown;
        bool declinable;
        int clockEnds;
        bool ended;
    };
    std::vector<Sample> samples;  // one per frame, index = frames since the count began
    // Each sample is taken before its frame runs, so samples[n] is the state after n frames. The
    // loop goes one past 360, the last frame in the table.
    for (int frame = 0; frame <= 361; ++frame) {
        samples.push_back({cont().txtTime->text, cont().noThanksBtn->IsInteractable(),
                           Count(SoundName::CLOCK_END), LastRequest() == ScreenName::END});
        Frames(1);
    }
    // The label drops by one every 60 frames, from 5 at the start to 0 at frame 300, and that 0
    // stays for a full second before the end screen is requested at 360. The decline can be
    // pressed from somewhere between frames 125 and 135 until the count shows 0. The end sound
    // comes with the 0, not with the change of screen.
    struct Checkpoint {
        int frame;
        const char* shown;
        bool declinable;
        int clockEnds;
        bool ended;
    };
    // 60 frames are exactly one second of the manual clock.
    const Checkpoint table[] = {
        {0, "5", false, 0, false},   {59, "5", false, 0, false},  {60, "4", false, 0, false},
        {119, "4", false, 0, false}, {120, "3", false, 0, false}, {125, "3", false, 0, false},
        {135, "3", true, 0, false},  {179, "3", true, 0, false},  {210, "2", true, 0, false},
        {299, "1", true, 0, false},  {300, "0", false, 1, false}, {359, "0", false, 1, false},
        {360, "0", false, 1, true},
    };
    for (const Checkpoint& c : table) {
        const Sample& s = samples[static_cast<size_t>(c.frame)];
        EXPECT_EQ(s.shown, c.shown) << "frame " << c.frame;
        EXPECT_EQ(s.declinable, c.declinable) << "frame " << c.frame;
        EXPECT_EQ(s.clockEnds, c.clockEnds) << "frame " << c.frame;
        EXPECT_EQ(s.ended, c.ended) << "frame " << c.frame;
    }
    EXPECT_EQ(Count(SoundName::CLOCK), 10) << "five heartbeats of two ticks";
}

TEST_F(ContinueEndTest, CountdownRunsOnRealTimeWhileTheGameClockStands) {
    ReachCountdown();
    engine::Time::SetTimeScale(0);
    // One frame short of the six seconds that the count takes at normal speed; the frame after it
    // must end the offer, just as in the table of the previous test.
    Frames(359);
    EXPECT_EQ(cont().txtTime->text, "0");
    EXPECT_FALSE(cont().noThanksBtn->IsInteractable()) << "its fade-in runs on the game clock";
    EXPECT_EQ(Count(SoundName::CLOCK), 1) << "the heartbeat waits on the game clock";
    EXPECT_NE(LastRequest(), ScreenName::END);
    Frames(1);
    EXPECT_EQ(LastRequest(), ScreenName::END);
}

TEST_F(ContinueEndTest, DeclineWorksOnlyOnceItHasFadedIn) {
    ReachCountdown();
    Wait(0.2);  // past the switch's input shield
    Click("OnNothanksClicked");
    EXPECT_EQ(LastRequest(), ScreenName::CONTINUE) << "the hidden decline cannot be pressed";
    // Together with the first wait this makes 2.4 s, or 144 frames, past frame 135 where the
    // decline is known to work.
    Wait(2.2);
    Click("OnNothanksClicked");
    EXPECT_EQ(LastRequest(), ScreenName::END);
    // Declining plays the end sound too, though the count never reached 0.
    EXPECT_EQ(Count(SoundName::CLOCK_END), 1);
    EXPECT_FALSE(cont().IsCounting());
    Wait(0.5);
    EXPECT_EQ(sm().CurrentStateName(), ScreenName::END);
}

// What the rewarded video answers, and what the screen does then.
struct PlayOnCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits only.
    const char* name;
    // Whether a video exists when the button is pressed; if not, none is requested.
    bool available;
    // The answer handed to the callback; used only when a video was available.
    bool watched;
    // Tells a video that broke off from one the player closed, since both answer false.
    bool failed;
    const char* message;  // null: the run goes on
    // GoogleTest finds this overload by the argument's type and prints the name instead of the raw
    // bytes.
    friend void PrintTo(const PlayOnCase& c, std::ostream* os) { *os << c.name; }
};

class ContinuePlayOnTest : public ContinueEndTest,
                           public ::testing::WithParamInterface<PlayOnCase> {};

TEST_P(ContinuePlayOnTest, VideoAnswerContinuesOrSaysWhyAndKeepsTheOffer) {
    const PlayOnCase& c = GetParam();
    ReachCountdown();
    Wait(2.5);  // the decline has faded in
    // Changed only now, because ReachCountdown needs a video on offer to get to this screen.
    ads->available = c.available;
    ads->failed = c.failed;
    // Kept to show later that the time spent in the video was not counted.
    const float counted = cont().TimeCounter();
    Click("OnPlayOnClicked");
    if (c.available) {
        ASSERT_EQ(ads->placements, std::vector<std::string>{"playOn"});
        EXPECT_FALSE(cont().IsCounting()) << "the count stops while the video plays";
        // Longer than the whole six-second count, so a count that ran on would have left the
        // screen by now.
        Wait(7);
        EXPECT_EQ(LastRequest(), ScreenName::CONTINUE)
            << "the screen waits for the video however long";
        // Gives the answer by hand, as the ads service would when the video closes.
        ads->pending(c.watched);
    } else {
        EXPECT_TRUE(ads->placements.empty());
    }
    if (c.message == nullptr) {
        EXPECT_EQ(LastRequest(), ScreenName::GAME);
        Wait(2);
        EXPECT_EQ(sm().CurrentStateName(), ScreenName::GAME);
        // The continue has been used up, so losing again cannot bring a second offer.
        EXPECT_FALSE(gm().Run().CanRevive()) << "one continue a run";
        EXPECT_EQ(gm().GameState(), State::Playing);
        return;
    }
    // The message is read after one more frame.
    Frames(1);
    EXPECT_EQ(cont().message->Text(), c.message);
    EXPECT_EQ(LastRequest(), ScreenName::CONTINUE) << "the offer stays open";
    EXPECT_TRUE(cont().IsCounting()) << "while its countdown runs on";
    // Only a few frames of counting fit into 0.1 s. Had the count gone on during the video, it
    // would be 7 s further.
    EXPECT_LT(cont().TimeCounter(), counted + 0.1f) << "from where it stood";
    EXPECT_TRUE(cont().noThanksBtn->IsInteractable()) << "the decline still works";
    Wait(MessageLine::SHOW_SECONDS + 0.1);
    EXPECT_EQ(cont().message->Text(), "");
    // With the 2.5 s from before the press, more than the six seconds of the count have now
    // passed, so the offer must have run out.
    Wait(4);
    EXPECT_EQ(sm().CurrentStateName(), ScreenName::END) << "time up";
    EXPECT_TRUE(gm().Run().CanRevive()) << "the run was not continued";
}

// Failed and NoVideo show the same message by different ways: the first requests a video and is
// told that it broke off, the second never requests one.
INSTANTIATE_TEST_SUITE_P(
    Answers, ContinuePlayOnTest,
    ::testing::Values(PlayOnCase{"Watched", true, true, false, nullptr},
                      PlayOnCase{"ClosedEarly", true, false, false, "Watch to the end to continue"},
                      PlayOnCase{"Failed", true, false, true, "Video not available"},
                      PlayOnCase{"NoVideo", false, false, false, "Video not available"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContinueEndTest, GameOverCountsUpToScoreAndTheCommittedBest) {
    const std::pair<int, int> runs[] = {{1234, 1000}, {500, 2000}};  // a new record, and not
    for (auto [score, storedBest] : runs) {
        // The first run uses the game from SetUp; the second needs a new one, because the first
        // has already ended.
        if (score != runs[0].first)
            OpenGame();
        // Must come before the end screen opens, or the share buttons would move down and the
        // position check below would fail.
        ShareEndVerify::ShareSuccess();  // shared a moment ago: no reward due
        ReachEnd(score, storedBest);
        // 1234 against 1000 gives a best of 1234; 500 against 2000 leaves it at 2000.
        const int best = std::max(score, storedBest);
        Frames(1);
        EXPECT_EQ(end().txtScore->text, "0");
        // The score sound marks the start of the counting, so the frames below are measured from
        // it.
        for (int i = 0; i < 60 && Count(SoundName::SCORE) == 0; ++i)
            Frames(1);
        ASSERT_EQ(Count(SoundName::SCORE), 1);
        EXPECT_EQ(Count(SoundName::BUTTON_GAME_OVER), 1);
        long long lastScore = 0;
        bool sawBetween = false;
        // 36 frames are 0.6 s, by which time both labels must have reached their final values.
        for (int frame = 0; frame < 36; ++frame) {
            const long long shown = std::stoll(end().txtScore->text);
            EXPECT_GE(shown, lastScore) << "counts up, never down";
            EXPECT_LE(std::stoll(end().txtBest->text), best);
            // A value strictly between zero and the score proves that the label really counts and
            // does not jump.
            sawBetween = sawBetween || (shown > 0 && shown < score);
            lastScore = shown;
            Frames(1);
        }
        EXPECT_TRUE(sawBetween);
        EXPECT_EQ(end().txtScore->text, std::to_string(score));
        EXPECT_EQ(end().txtBest->text, std::to_string(best)) << "read after the commit";
        Wait(0.4);
        EXPECT_EQ(end().facebookRect->anchoredPosition, engine::Vec2(0, 0)) << "no share due";
        EXPECT_EQ(engine::Time::timeScale(), 1);
    }
}

TEST_F(ContinueEndTest, DueShareMovesTheShareButtonsDown) {
    // The 1.2 s that follow let the buttons finish moving before their position is read.
    ReachEnd(10, 0);  // nothing shared yet: a share is due
    Wait(1.2);
    EXPECT_EQ(end().facebookRect->anchoredPosition, engine::Vec2(0, StateEnd::SHARE_DUE_OFFSET));
    EXPECT_EQ(end().twitterRect->anchoredPosition, engine::Vec2(0, StateEnd::SHARE_DUE_OFFSET));
    EXPECT_TRUE(end().facebook->freeCoinPart->activeSelf());
    EXPECT_EQ(end().facebook->freeDiamondValue->text, "+250");
    ShareEndVerify::ShareSuccess();
    // The share alone changes nothing on the open screen; this call makes it read the new state.
    // The reward label goes at once, while the button needs a moment to slide back.
    end().UpdateFreeSkinShare();
    EXPECT_FALSE(end().twitter->freeCoinPart->activeSelf());
    Wait(0.35);
    EXPECT_EQ(end().facebookRect->anchoredPosition, engine::Vec2(0, 0));
}

TEST_F(ContinueEndTest, ReplayRestartsOnceAndReturnsToTheGame) {
    ReachEnd(300, 0);
    Wait(1);
    // A block on the board makes the later check for an empty board mean something.
    Put(0, 0, 5);
    Click("OnReplayClicked");
    // The second press lands while the screen is still changing and must have no effect.
    Click("OnReplayClicked");
    EXPECT_EQ(gm().Score(), 0);
    EXPECT_EQ(gm().BlocksOnBoard(), 0) << "a new run on an empty board";
    EXPECT_EQ(gm().GameState(), State::TouchToPlay);
    Wait(0.8);
    EXPECT_EQ(sm().CurrentStateName(), ScreenName::GAME);
    // Counts the whole history since the scene was opened, so a second request from the double
    // press would make this 2.
    EXPECT_EQ(
        std::count(sm().RequestedStates().begin(), sm().RequestedStates().end(), ScreenName::GAME),
        1);
}

TEST_F(ContinueEndTest, RatingAndMailGoThroughTheLinkOpener) {
    ReachEnd(10, 0);
    Wait(1);
    // The rating button takes its address from these links, with {0} replaced by the package id;
    // the mail button uses the end screen's own copy, set below.
    LinkSettings links;
    links.storeUrl = "https://store.example/{0}";
    links.packageId = "blendrix";
    RatingCotroller::UseLinks(links);
    // Fixed values, so the expected mail does not depend on the machine that runs the test.
    end().links.supportEmail = "help@example.org";
    end().links.productName = "Blendrix";
    end().links.version = "2.1";
    end().links.systemLanguage = "English";
    end().links.deviceModel = "Linux x86_64";
    Click("OnRatingClicked");
    Click("OnMailClick");
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], "https://store.example/blendrix");
    EXPECT_TRUE(GameData::isRated());
    // Each %0A is a line break: five of them leave room for the player's text above the details.
    EXPECT_EQ(opened[1],
              "mailto:help@example.org?subject=Blendrix%20-%20Feedback"
              "&body=%0A%0A%0A%0A%0AApp%20name%3A%20Blendrix%0AVersion%3A%202.1"
              "%0ALanguage%3A%20English%0AModel%3A%20Linux%20x86_64");
    EXPECT_EQ(sm().CurrentStateName(), ScreenName::END) << "links keep the screen";
}

// Space held on a share used to open a viewer per press: one share waits for its sheet to go.
TEST_F(ContinueEndTest, AShareRunsOnceUntilItsSheetReturns) {
    // The installed sheet counts into this local variable, so it has to be removed before the test
    // returns.
    int shown = 0;
    ShareSheet::Install(std::make_unique<CountingShareSheet>(&shown));
    ReachEnd(10, 0);
    Wait(1.5);
    Click("ShareFacebook");
    // Alternates between the two networks: together with the click that is five attempts, and the
    // open sheet blocks both buttons, not just the one used.
    for (int i = 0; i < 4; ++i)
        i % 2 ? end().ShareTwitter() : end().ShareFacebook();  // as the buttons call them
    EXPECT_EQ(shown, 1) << "the sheet is still up";
    // The player goes to the sheet and comes back: the next share opens one again.
    eng->SetAppFocused(false);
    // Longer than the return time, which must not free the button while the app has no focus.
    Wait(StateEnd::SHARE_RETURN_SECONDS + 1);
    end().ShareFacebook();
    EXPECT_EQ(shown, 1) << "still away";
    eng->SetAppFocused(true);
    end().ShareFacebook();
    EXPECT_EQ(shown, 2);
    // A sheet that never took the focus counts as gone after a while.
    Wait(StateEnd::SHARE_RETURN_SECONDS / 2);
    end().ShareTwitter();
    EXPECT_EQ(shown, 2);
    Wait(StateEnd::SHARE_RETURN_SECONDS);
    end().ShareTwitter();
    EXPECT_EQ(shown, 3);
    ShareSheet::Install(nullptr);
}

TEST(MailEscapeTest, SpacesBecomePercentTwentyAndEverythingOutsideUnreservedIsEscaped) {
    // Letters, digits and - _ . ~ stay as they are. Escaping goes byte by byte, so the two-byte é
    // becomes two escapes.
    const std::pair<const char*, const char*> cases[] = {
        {"a b", "a%20b"},
        {"Blendrix - Feedback", "Blendrix%20-%20Feedback"},
        {"1+1", "1%2B1"},
        {"50% & more?", "50%25%20%26%20more%3F"},
        {"A-Z_a.z~09", "A-Z_a.z~09"},
        {"line\nnext", "line%0Anext"},
        {"caf\xC3\xA9", "caf%C3%A9"},
        {"", ""},
    };
    for (auto [text, escaped] : cases)
        EXPECT_EQ(StateEnd::MailEscape(text), escaped) << text;
    // In form encoding a space turns into a plus, so a real plus has to be written as %2B to stay
    // distinct.
    EXPECT_EQ(LinkOpener::FormEscape("a b+c"), "a+b%2Bc");
}

TEST(LinkSettingsTest, LanguageNamesAndTheStorePageFromTheEnvironment) {
    // The language code before any underscore decides: "de_DE.UTF-8" counts as "de". A full
    // language name is not a code and gives Unknown.
    const std::pair<const char*, const char*> locales[] = {
        {"de_DE.UTF-8", "German"}, {"en", "English"}, {"pt_BR", "Portuguese"},
        {"C", "Unknown"},          {"", "Unknown"},   {"english", "Unknown"},
    };
    for (auto [locale, name] : locales)
        EXPECT_EQ(LinkSettings::LanguageName(locale), name) << locale;

    int warnings = 0;
    engine::Log::Sink previous = engine::Log::SetSink([&warnings](engine::LogLevel level, auto) {
        // The comparison adds 1 for a warning and 0 for any other level.
        warnings += level == engine::LogLevel::Warning;
    });
    const bool wasEnabled = engine::Log::IsEnabled();
    // The warnings are still counted with logging switched off, so they must reach the sink
    // regardless of this setting.
    engine::Log::SetEnabled(false);
    // The value that a refused or absent address falls back to.
    const std::string builtIn = LinkSettings{}.storeUrl;
    const std::pair<const char*, std::string> urls[] = {
        {"https://shop.example/game", "https://shop.example/game"},
        {"not an address", builtIn},
        {"no-scheme.example", builtIn},
    };
    for (const auto& [value, expected] : urls) {
        setenv(LinkSettings::STORE_URL_VARIABLE, value, 1);
        EXPECT_EQ(LinkSettings::FromEnvironment().storeUrl, expected) << value;
    }
    // An absent variable gives the built-in page without a warning, so the count below stays at
    // the two refused values.
    unsetenv(LinkSettings::STORE_URL_VARIABLE);
    EXPECT_EQ(LinkSettings::FromEnvironment().storeUrl, builtIn);
    EXPECT_EQ(warnings, 2) << "each refused address is logged";
    // The sink refers to the local counter and must be replaced before that goes out of scope.
    engine::Log::SetSink(std::move(previous));
    engine::Log::SetEnabled(wasEnabled);
}

}  // namespace
