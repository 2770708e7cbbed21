/*
 * Checks the prompts that open over play: the compliment with its reward, the request for a rating
 * and the offer of notifications. The fixture puts a fake in place of the ads and captures opened
 * links and planned reminders, so a test can decide how a video ends and read what would have left
 * the game. Tests open a prompt with Open, tap with Click and wait out the timed return to the
 * board. A separate test without the fixture compares the default store link with the package's
 * metainfo file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "ads/AdBreakPolicy.h"
#include "ads/AdsManager.h"
#include "data/Wallet.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "framework/ScreenName.h"
#include "platform/LinkOpener.h"
#include "platform/LinkSettings.h"
#include "platform/LocalNotificationScheduler.h"
#include "presentation/Icons.h"
#include "presentation/SkinManager.h"
#include "screens/StateManager.h"
#include "screens/compliment/Compliment.h"
#include "screens/noti/StateNoti.h"
#include "screens/rateus/StateRateUs.h"
#include "services/FirebaseRemoteConfigMgr.h"
#include "services/NotificationManager.h"
#include "services/RatingCotroller.h"
#include "support/FakeRewardAds.h"
#include "support/GameFixture.h"
#include "support/RecordingOpener.h"
#include "ui/KeyFocus.h"

using namespace blendrix;

namespace {

class PromptsTest : public GameFixture {
protected:
    void SetUp() override {
        // Written before the scene is built, so the value is already in the store when the scene
        // starts.
        store.SetInt("finishTutorial", 1);
        auto scene = BuildGameScene(templates, tutorialHand.get(), skins);
        ads = scene->CreateObject("Ads")->AddComponent<FakeRewardAds>();
        // Registers the fake under the AdsManager type before the scene goes live, so code that
        // looks the manager up by that type gets the fake. The scene is then moved into the
        // engine, and `ads` stays behind as a plain pointer that does not own the object.
        scene->CacheSingleton(typeid(AdsManager), ads);
        eng->SetScene(std::move(scene));
        Frames(1);
        StartPlaying();
        LinkOpener::Install(std::make_unique<RecordingOpener>(&opened));
        NotificationManager::UseScheduler(&reminders);
    }
    // The opener and the scheduler are installed globally but point at members of this fixture.
    // They have to be detached before the fixture is destroyed, or the next test would start with
    // dangling pointers.
    void TearDown() override {
        LinkOpener::Install(nullptr);
        NotificationManager::UseScheduler(nullptr);
    }

    StateManager& sm() { return *StateManager::instance(); }
    Compliment& compliment() {
        return *static_cast<Compliment*>(sm().FindStateByName(ScreenName::COMPLIMENT));
    }
    template <class T>
    T& Screen(const char* name) {
        return *static_cast<T*>(sm().FindStateByName(name));
    }
    // Opens `name` over play, as the game would, and lets the switch end.
    void Open(const char* name) {
        sm().LoadNextState(name);
        Wait(0.5);
        // A failed assertion here ends just this helper, not the test that called it, so the
        // test's later checks still run on the wrong screen. The same holds for the assertions in
        // Click.
        ASSERT_EQ(sm().CurrentStateName(), name);
    }
    void Click(const std::string& name) {
        engine::GameObject* go = eng->scene().FindObject(name);
        ASSERT_NE(go, nullptr) << name;
        ASSERT_TRUE(go->activeInHierarchy()) << name;
        // Taps the centre of the named object, which need not be the button itself: "Star2" is the
        // parent of the button that takes the tap.
        const engine::Vec2 p = go->GetComponent<engine::RectTransform>()->GetScreenRect().Center();
        eng->input.QueuePointer(engine::PointerPhase::Down, p);
        Frames(1);
        eng->input.QueuePointer(engine::PointerPhase::Up, p);
        Frames(1);
    }

    FakeRewardAds* ads = nullptr;
    std::vector<std::string> opened;
    LocalNotificationScheduler reminders;
};

TEST_F(PromptsTest, ComplimentRewardsFromItsRangeOnceAndThreefoldForAVideo) {
    // The upper end is excluded: {5, 10} gives rewards from 5 to 9, the five values expected in
    // `seen` at the end.
    compliment().minmax = {5, 10};
    struct Case {
        const char* name;
        bool videoOffered;
        std::vector<const char*> clicks;
        std::vector<bool> answers;  // for each video asked
        int factor;                 // of the drawn reward; 0: none yet
    } cases[] = {
        {"claim without video", false, {"OnOKClick", "OnOKClick"}, {}, 1},
        {"decline the video", true, {"OnNothankClick"}, {}, 1},
        {"watched", true, {"OnTripleClick"}, {true}, 3},
        {"closed early, then claim", true, {"OnTripleClick", "OnNothankClick"}, {false}, 1},
        {"closed early only", true, {"OnTripleClick"}, {false}, 0},
    };
    std::set<int> seen;
    // Six rounds of five cases make 30 draws, so that each of the five amounts has many chances to
    // come up.
    for (int round = 0; round < 6; ++round) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            ads->available = c.videoOffered;
            ads->placements.clear();
            Open(ScreenName::COMPLIMENT);
            EXPECT_EQ(engine::Time::timeScale(), 0) << "the board freezes";
            EXPECT_EQ(compliment().buttonClaim->activeSelf(), !c.videoOffered);
            EXPECT_EQ(compliment().buttonVideo->activeSelf(), c.videoOffered);
            EXPECT_EQ(compliment().buttonNothank->activeSelf(), c.videoOffered);
            const int reward = compliment().RewardAmount();
            EXPECT_GE(reward, 5);
            EXPECT_LT(reward, 10);
            seen.insert(reward);
            EXPECT_EQ(compliment().txtReward->text, "+" + std::to_string(reward));
            const int before = Wallet::Balance();
            size_t answered = 0;
            for (const char* button : c.clicks) {
                Click(button);
                // A video is answered only if one is pending and the case has an answer left. In
                // "closed early, then claim" the first tap asks and gets false, and the second
                // takes the plain reward without asking again.
                if (!ads->placements.empty() && answered < c.answers.size() && ads->pending)
                    ads->Answer(c.answers[answered++]);
            }
            // With a reward of 7, a watched video adds 21 and a plain claim 7, even when OK is
            // tapped twice. The wallet is checked before the wait, so it must be credited at the
            // tap and not when the gems land.
            EXPECT_EQ(Wallet::Balance(), before + c.factor * reward);
            for (const std::string& p : ads->placements)
                EXPECT_EQ(p, "tripleCoin");
            // At 1.4 s the return has not been requested yet. The next 0.6 s brings the total to
            // 2.0 s, just past the 1.91 s that the gems and the switch take together.
            Wait(1.4);
            EXPECT_EQ(sm().RequestedStates().back(), ScreenName::COMPLIMENT)
                << "the gems fly first";
            Wait(0.6);  // 1.51 s, then the 0.4 s switch
            EXPECT_EQ(sm().CurrentStateName(),
                      c.factor ? ScreenName::GAME : ScreenName::COMPLIMENT);
            // An unfinished video pays nothing and leaves the prompt open. Claiming the plain
            // reward proves it was not lost, and also brings the game back to the board for the
            // next case.
            if (!c.factor) {
                Click("OnNothankClick");  // the plain reward is still there
                EXPECT_EQ(Wallet::Balance(), before + reward);
                Wait(2);
            }
            EXPECT_EQ(sm().CurrentStateName(), ScreenName::GAME);
        }
    }
    EXPECT_EQ(seen, (std::set<int>{5, 6, 7, 8, 9})) << "every amount of the range comes up";
}

TEST_F(PromptsTest, PraisesFollowTheListUpperCasedAndWrapAround) {
    const auto& praises = Compliment::ComplimentContents();
    ASSERT_EQ(praises.size(), 12u);
    EXPECT_EQ(praises[0], "WOW, YOU ARE AWESOME!");
    EXPECT_EQ(praises[9], "You\u2019re doing great!");
    EXPECT_EQ(praises[11], "We are really proud of you!");
    // The typographic apostrophe takes several bytes in UTF-8 and must come through unchanged
    // while the letters around it are raised. The last row is already in capitals and must stay
    // the same.
    const std::pair<const char*, const char*> upper[] = {
        {"Well done!", "WELL DONE!"},
        {"You\u2019re doing great!", "YOU\u2019RE DOING GREAT!"},
        {"YOU'RE A SMART COOKIE!", "YOU'RE A SMART COOKIE!"},
    };
    for (auto [text, shown] : upper)
        EXPECT_EQ(Compliment::UpperCase(text), shown);

    // Without a video on offer the prompt shows the plain claim button, which the loop taps on
    // each visit.
    ads->available = false;
    EXPECT_EQ(compliment().CurrentComplimentIndex(), -1);
    Open(ScreenName::COMPLIMENT);
    // The first praise may be any of the twelve; from there the index must go up by one per visit.
    int index = compliment().CurrentComplimentIndex();
    ASSERT_GE(index, 0);
    ASSERT_LT(index, 12);
    // Thirteen steps through a list of twelve pass its end wherever they began: from 11 the next
    // index is 0.
    for (int visit = 0; visit < 13; ++visit) {
        SCOPED_TRACE(visit);
        EXPECT_EQ(compliment().txtCompliment->text,
                  Compliment::UpperCase(praises[static_cast<size_t>(index)]));
        Click("OnOKClick");
        Wait(2.2);
        Open(ScreenName::COMPLIMENT);
        index = (index + 1) % 12;
        EXPECT_EQ(compliment().CurrentComplimentIndex(), index);
    }
}

TEST_F(PromptsTest, RatingOpensTheStorePageAndRemembersItOnce) {
    LinkSettings links;
    links.storeUrl = "https://store.example/store/apps/details?id={0}";
    links.packageId = "org.example.blendrix";
    // The package id takes the place of {0} in the address, which gives `page` below.
    RatingCotroller::UseLinks(links);
    const std::string page = "https://store.example/store/apps/details?id=org.example.blendrix";
    // The page must open whether or not the player has rated before, and the stored flag ends at 1
    // both times.
    for (bool alreadyRated : {false, true}) {
        SCOPED_TRACE(alreadyRated);
        store.SetInt("rate", alreadyRated ? 1 : 0);
        opened.clear();
        // Lets the ad clock run for a second after its reset. The later check for less than 0.1 s
        // can then pass only if closing the prompt restarted it.
        gm().ResetAdBreakTime();
        Wait(1);
        Open(ScreenName::RATE_US);
        auto& rate = Screen<StateRateUs>(ScreenName::RATE_US);
        EXPECT_EQ(rate.txtRateUs->text, "RATE US");
        EXPECT_EQ(rate.txtWeNeed->text, "We Need Your Support");
        EXPECT_EQ(rate.txtRateText->text, "RATE");
        EXPECT_EQ(rate.btnOK->anchoredPosition, StateRateUs::BTN_OK_POS);
        EXPECT_EQ(engine::Time::timeScale(), 0);
        Click("OnBackgroundClicked");
        EXPECT_EQ(sm().CurrentStateName(), ScreenName::RATE_US)
            << "a tap beside the card does nothing";
        Click("OnRateClicked");
        EXPECT_EQ(opened, std::vector<std::string>{page});
        EXPECT_EQ(store.GetInt("rate", 0), 1);
        EXPECT_LT(gm().AdBreaks().DurationFromAdBreak(), 0.1f) << "closing restarts the ad clock";
        Wait(0.5);
        EXPECT_EQ(sm().CurrentStateName(), ScreenName::GAME);
    }
    Open(ScreenName::RATE_US);
    opened.clear();
    Click("Back");
    Wait(0.5);
    EXPECT_TRUE(opened.empty()) << "later opens nothing";
    EXPECT_EQ(sm().CurrentStateName(), ScreenName::GAME);
    // On the desktop: the game's page in the software centre, under its metainfo's id.
    EXPECT_EQ(LinkSettings{}.StorePage(), "appstream://com.blendrix.game");
}

TEST(StorePageTest, TheSoftwareCentrePageIsTheMetainfoOfThePackage) {
    std::ifstream in(BLENDRIX_METAINFO);
    ASSERT_TRUE(in) << BLENDRIX_METAINFO;
    // The extra parentheses around the first iterator matter: without them the line would be
    // parsed as the declaration of a function.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const LinkSettings links;
    EXPECT_NE(text.find("<id>" + links.packageId + "</id>"), std::string::npos);
    EXPECT_NE(text.find("<launchable type=\"desktop-id\">blendrix.desktop</launchable>"),
              std::string::npos);
    EXPECT_EQ(links.StorePage(), "appstream://" + links.packageId);
}

TEST_F(PromptsTest, TheRatingStarsArePickedByATapOrAKey) {
    Open(ScreenName::RATE_US);
    auto& rate = Screen<StateRateUs>(ScreenName::RATE_US);
    const SkinProperty& skin = SkinManager::CurrentSkinProperty();
    // A star may be drawn with images or as a text glyph, so its colour is taken from whichever it
    // has. Alpha is left out of the comparison; a star with neither would throw at labels.at(0).
    auto shows = [](const IconView* star, engine::Color c) {
        const engine::Color& is =
            star->images.empty() ? star->labels.at(0)->color : star->images.front()->color;
        return is.r == c.r && is.g == c.g && is.b == c.b;
    };
    auto lit = [&] {
        int n = 0;
        for (IconView* star : rate.imgStars)
            n += shows(star, skin.rActiveStar) ? 1 : 0;
        return n;
    };
    EXPECT_EQ(lit(), 5) << "all five to begin with";
    Click("Star2");
    EXPECT_EQ(rate.PickedStars(), 2);
    EXPECT_EQ(lit(), 2);
    // The list counts from 0, so this is the fifth star, well past the two that were picked.
    EXPECT_TRUE(shows(rate.imgStars[4], skin.rInActiveStar));

    KeyFocus& focus = *eng->scene().FindObjectOfType<KeyFocus>();
    auto key = [&](engine::KeyCode k) {
        eng->input.QueueKey(k);
        Frames(1);
    };
    key(engine::KeyCode::Down);
    ASSERT_NE(focus.Focused(), nullptr);
    EXPECT_EQ(focus.Focused()->gameObject().name, "OnRateClicked") << "keys start on RATE";
    key(engine::KeyCode::Up);
    ASSERT_EQ(focus.Focused()->gameObject().name, "OnStarClicked");
    // The star buttons share one name, so the parent tells them apart. substr(4) cuts off "Star":
    // from "Star3" comes 3, and Right must then lead to "Star4". This relies on Up landing on a
    // star that has another to its right.
    const std::string above = focus.Focused()->transform().parent()->gameObject().name;
    key(engine::KeyCode::Right);
    EXPECT_EQ(focus.Focused()->transform().parent()->gameObject().name,
              "Star" + std::to_string(std::stoi(above.substr(4)) + 1));
    key(engine::KeyCode::Enter);
    EXPECT_EQ(rate.PickedStars(), std::stoi(above.substr(4)) + 1);
    EXPECT_EQ(lit(), rate.PickedStars());
    EXPECT_EQ(sm().CurrentStateName(), ScreenName::RATE_US) << "a star only picks";

    // Closed with a different number picked and opened again, so the five stars must come from
    // opening the prompt and not from what was left there.
    Click("Back");
    Wait(0.5);
    Open(ScreenName::RATE_US);
    EXPECT_EQ(rate.PickedStars(), 5) << "every prompt starts from five";
}

TEST_F(PromptsTest, AllowingNotificationsPlansThemAndNotNowLeavesThemAlone) {
    FirebaseRemoteConfigMgr::SetEnableLocalNoti(1);
    Open(ScreenName::NOTI);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    Click("OnCancelClicked");
    Wait(0.5);
    EXPECT_EQ(sm().CurrentStateName(), ScreenName::GAME);
    // Declining must plan nothing and leave the stored flag unset; accepting, further down, plans
    // five reminders and stores 1.
    EXPECT_TRUE(reminders.Scheduled().empty());
    EXPECT_EQ(store.GetInt("activeNoti", 0), 0);

    Open(ScreenName::NOTI);
    // Time spent in the prompt, so that the ad clock has clearly run past the limit checked below
    // before it is restarted.
    Wait(2);
    Click("OnOKClicked");
    EXPECT_EQ(reminders.Scheduled().size(), 5u);
    EXPECT_EQ(store.GetInt("activeNoti", 0), 1);
    EXPECT_EQ(sm().CurrentStateName(), ScreenName::NOTI) << "back to play after 0.2 s";
    Wait(0.25);
    // More than 0.25 s has passed since the tap, yet the ad clock reads under 0.2 s, so it must
    // have been restarted by the delayed close and not by the tap.
    EXPECT_LT(gm().AdBreaks().DurationFromAdBreak(), 0.2f);
    Wait(0.5);
    EXPECT_EQ(sm().CurrentStateName(), ScreenName::GAME);
}

}  // namespace
