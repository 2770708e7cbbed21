/*
 * Plays through the diamond shop and the skin list by real pointer, wheel and key input where it
 * can, calling a handler directly where a card is out of reach. The first fixture builds the scene
 * itself to put a fake ad service in it and starts on the board, so tests change the stored
 * diamonds or the ads, click through the screens, then compare wallet, store, sounds and widgets.
 * The second fixture adds spare skins until the list has to scroll. Tables that run several cases
 * in one scene return to the board, and restore the diamonds where a case spent or set them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "data/Wallet.h"
#include "engine/Time.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "framework/ScreenName.h"
#include "framework/SoundName.h"
#include "presentation/ButtonHammer.h"
#include "presentation/SkinManager.h"
#include "screens/StateManager.h"
#include "screens/chooseskin/SkinUIElement.h"
#include "screens/chooseskin/StateChooseSkin.h"
#include "screens/gamebar/GameBarController.h"
#include "screens/shopdiamond/StateShopDiamond.h"
#include "support/FakeRewardAds.h"
#include "support/GameFixture.h"
#include "ui/KeyFocus.h"
#include "ui/MessageLine.h"

using namespace blendrix;

namespace {

// Fixture that starts in play on the board, with no video on offer and an empty sound log.
class ShopAndSkinsTest : public GameFixture {
protected:
    // The scene is assembled here and not by Open, because the fake ads must be in it before it
    // becomes the current scene.
    void SetUp() override {
        store.SetInt("finishTutorial", 1);
        auto scene = BuildGameScene(templates, tutorialHand.get(), skins);
        ads = scene->CreateObject("Ads")->AddComponent<FakeRewardAds>();
        ads->available = false;  // the shop starts without a video
        // Registered under the AdsManager type, so code asking the scene for the ads service is
        // given the fake.
        scene->CacheSingleton(typeid(AdsManager), ads);
        eng->SetScene(std::move(scene));
        Frames(1);
        StartPlaying();
        SkinManager::instance()->ApplyPrice("");
        // Cleared last, so a sound count in a test starts after the set-up's own clicks and
        // switches.
        Sounds().clear();
    }

    StateManager& sm() { return *StateManager::instance(); }
    // The cast is unchecked and relies on the state registered under this name being the shop.
    StateShopDiamond& shop() {
        return *static_cast<StateShopDiamond*>(sm().FindStateByName(ScreenName::SHOP_DIAMOND));
    }
    StateChooseSkin& list() {
        return *static_cast<StateChooseSkin*>(sm().FindStateByName(ScreenName::CHOOSE_SKIN));
    }
    // The found card is dereferenced at once, so the id must belong to a skin in the list.
    SkinUIElement& Card(const std::string& id) { return *list().FindCard(id); }
    // Counts exact matches in the log since it was last cleared.
    int Count(const std::string& sound) {
        return static_cast<int>(std::count(Sounds().begin(), Sounds().end(), sound));
    }
    // Presses and releases over the first button named `name`, under `within` if given.
    void Click(const std::string& name, const std::string& within = {}) {
        // Limiting the search to a holder matters where names repeat: each card has its own
        // "OnBuyClicked". Without a holder the whole scene is searched.
        engine::GameObject* holder = within.empty() ? nullptr : eng->scene().FindObject(within);
        engine::GameObject* go = nullptr;
        if (holder != nullptr) {
            std::vector<engine::Button*> buttons;
            holder->GetComponentsInChildren<engine::Button>(buttons);
            for (engine::Button* b : buttons) {
                if (b->gameObject().name == name)
                    go = &b->gameObject();
            }
        } else {
            go = eng->scene().FindObject(name);
        }
        // A fatal assertion leaves only this helper; the calling test goes on to its next
        // statement.
        ASSERT_NE(go, nullptr) << name << " " << within;
        const engine::Vec2 p = go->GetComponent<engine::RectTransform>()->GetScreenRect().Center();
        // The click lands on the button's centre on screen, so it works only for a button that is
        // in view and not covered.
        eng->input.QueuePointer(engine::PointerPhase::Down, p);
        Frames(1);
        eng->input.QueuePointer(engine::PointerPhase::Up, p);
        Frames(1);
    }
    // Goes through the pause screen, which therefore lies under the list and is where going back
    // leads.
    void OpenSkins() {
        Click("OnPauseClicked");
        Wait(0.5);
        Click("OnChooseSkinClicked");
        Wait(0.5);
        ASSERT_EQ(sm().CurrentStateName(), ScreenName::CHOOSE_SKIN);
    }

    // Belongs to the scene's "Ads" object; the fixture only borrows the pointer after SetUp has
    // created it.
    FakeRewardAds* ads = nullptr;
};

TEST_F(ShopAndSkinsTest, EveryEntryOpensItsScreen) {
    struct Case {
        // Names clicked in order; the last click must open the expected screen.
        std::vector<std::string> clicks;
        std::string screen;
    };
    const Case cases[] = {
        {{"OnShopDiamondClicked"}, ScreenName::SHOP_DIAMOND},  // the bar's "+" from the game
        {{"OnColorSetClicked"}, ScreenName::CHOOSE_SKIN},
        {{"OnPauseClicked", "OnChooseSkinClicked"}, ScreenName::CHOOSE_SKIN},
        {{"OnPauseClicked", "OnShopDiamondClicked"}, ScreenName::SHOP_DIAMOND},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen + " via " + c.clicks.back());
        for (const std::string& name : c.clicks) {
            // The pause screen's tile, not the bar's button of the same name.
            Click(name,
                  name == "OnShopDiamondClicked" && c.clicks.size() > 1 ? ScreenName::PAUSE : "");
            Wait(0.5);
        }
        EXPECT_EQ(sm().CurrentStateName(), c.screen);
        // Each of these screens must hold the game still, whichever way it was opened.
        EXPECT_EQ(engine::Time::timeScale(), 0);
        GameBarController::instance()->OnPauseClicked();
        Wait(0.5);
        // The pause button does not have to land on the board from here, so the board is loaded by
        // name if needed. The next case's first click depends on starting there.
        if (sm().CurrentStateName() != ScreenName::GAME) {
            sm().LoadNextState(ScreenName::GAME);
            Wait(0.5);
        }
        ASSERT_EQ(sm().CurrentStateName(), ScreenName::GAME);
    }
}

TEST_F(ShopAndSkinsTest, ShopVideosPayOneHundredAndTheButtonFollowsAvailability) {
    Click("OnShopDiamondClicked");
    Wait(0.5);
    EXPECT_EQ(Count(SoundName::SHINE), 1);
    EXPECT_EQ(shop().imgWatchVideo->color, shop().unActive) << "no ad network: inactive look";
    ads->available = true;
    // The button must follow the ad service while the shop is open: one frame later, without
    // entering again, it looks active.
    Frames(1);
    EXPECT_EQ(shop().imgWatchVideo->color, shop().active);

    const int before = Wallet::Balance();
    // Paid, unpaid, paid: the balance goes up by 100, stays, then goes up by 100 again, 200 in
    // all.
    const bool results[] = {true, false, true};
    int expected = before;
    for (bool watched : results) {
        Click("DiamondVideoWatch");
        // Fatal, because calling an empty std::function on the next line would throw.
        ASSERT_TRUE(ads->pending);
        ads->pending(watched);
        // Emptied so that the check in the next round proves a new request and not a leftover one.
        ads->pending = nullptr;
        expected += watched ? 100 : 0;
        EXPECT_EQ(Wallet::Balance(), expected);
    }
    // All three requests carry the same placement, including the one that paid nothing.
    EXPECT_EQ(ads->placements, std::vector<std::string>(3, "freeDiamond"));
    // The wallet is checked right after each answer, but the bar's number is given time to catch
    // up.
    Wait(2);
    EXPECT_EQ(GameBarController::instance()->txtDiamondValue->text, std::to_string(expected));

    eng->input.QueueKey(engine::KeyCode::Escape);
    Wait(0.5);
    EXPECT_EQ(sm().CurrentStateName(), ScreenName::GAME)
        << "the back key closes the shop as its back button";
}

TEST_F(ShopAndSkinsTest, TheShopSaysWhyItOpenedAndWhatBecameOfAVideo) {
    struct Case {
        const char* name;
        std::function<void()> act;
        const char* message;
    };
    // Builds the steps for one video case. The flags are captured by value because the returned
    // function runs long after this call has ended.
    const auto video = [this](bool available, bool failed) {
        return [this, available, failed] {
            Click("OnShopDiamondClicked");
            Wait(0.5);
            // Set after the shop is open, so what counts is the state at the moment of the click.
            ads->available = available;
            Click("DiamondVideoWatch");
            if (available) {
                ASSERT_TRUE(ads->pending);
                // Both video cases answer "not watched"; this flag alone separates a video closed
                // early from one that broke off, and so picks the message.
                ads->failed = failed;
                ads->Answer(false);
            }
        };
    };
    const Case cases[] = {
        {"a booster too dear",
         [this] {
             // The hammer costs more than 49, so pressing it must lead to the shop.
             store.SetInt("diamond", 49);
             gm().Parts().buttonHammer->OnHammerClicked();
         },
         "Not enough diamonds"},
        {"a skin too dear",
         [this] {
             // One diamond short of Ocean's price of 1000.
             store.SetInt("diamond", 999);
             OpenSkins();
             Click("OnBuyClicked", "Ocean");
         },
         "Not enough diamonds"},
        {"the bar's plus", [this] { Click("OnShopDiamondClicked"); }, ""},
        {"a video closed early", video(true, false), "Watch to the end to continue"},
        {"a video that broke off", video(true, true), "Video not available"},
        {"no video to show", video(false, false), "Video not available"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Read before the case runs, because some cases overwrite the balance; it is put back at
        // the end of the round.
        const int diamonds = Wallet::Balance();
        c.act();
        Wait(0.5);
        ASSERT_EQ(sm().CurrentStateName(), ScreenName::SHOP_DIAMOND);
        EXPECT_EQ(shop().message->Text(), c.message);
        // Half a second has already passed since the action, so this wait ends after the message's
        // full time.
        Wait(MessageLine::SHOW_SECONDS);
        EXPECT_EQ(shop().message->Text(), "") << "it goes by itself";
        GameBarController::instance()->OnPauseClicked();  // back to the board, from anywhere
        Wait(0.5);
        if (sm().CurrentStateName() != ScreenName::GAME) {
            sm().LoadNextState(ScreenName::GAME);
            Wait(0.5);
        }
        ASSERT_EQ(sm().CurrentStateName(), ScreenName::GAME);
        store.SetInt("diamond", diamonds);
    }
}

TEST_F(ShopAndSkinsTest, BuyingWithExactlyThePriceLeavesZeroThenPuttingItOnRecolours) {
    // Exactly the price: the purchase must go through at equality and leave 0.
    store.SetInt("diamond", 1000);
    OpenSkins();
    SkinUIElement& ocean = Card("Ocean");
    // Checked first, because the hidden buy button further down means something only if it was
    // shown before.
    ASSERT_TRUE(ocean.IsBuyShown());
    EXPECT_EQ(ocean.txtSkinPrice->text, "1000");
    Click("OnBuyClicked", "Ocean");
    EXPECT_EQ(Wallet::Balance(), 0);
    EXPECT_TRUE(GameData::IsSkinUnlocked("Ocean"));
    EXPECT_FALSE(ocean.IsBuyShown());
    EXPECT_EQ(ocean.txtUse->text, "USE");
    // The click itself takes just two frames, so the delayed effect can't be there yet; the 0.15 s
    // below goes past its 0.1 s.
    EXPECT_EQ(ocean.unlockEffect, nullptr) << "the effect waits 0.1 s";
    Wait(0.15);
    EXPECT_NE(ocean.unlockEffect, nullptr);
    EXPECT_EQ(Count(SoundName::MYSTERY), 1);
    // The mark of a new skin appears on buying and its flag is cleared on first use, as checked
    // below.
    EXPECT_TRUE(ocean.notiImage->gameObject().activeSelf());

    Click("OnUseClicked", "Ocean");
    Wait(0.5);
    EXPECT_EQ(SkinManager::CurrentSkinID(), "Ocean");
    // The choice must reach the store as well as the running game, or it would be lost on the next
    // start.
    EXPECT_EQ(store.GetString("currentSkin", ""), "Ocean");
    EXPECT_EQ(Count(SoundName::SELECT), 1);
    EXPECT_FALSE(GameData::IsNewUnlock("Ocean"));
    EXPECT_EQ(sm().CurrentStateName(), ScreenName::GAME);
    // Putting a skin on recolours the board's camera at once.
    EXPECT_EQ(engine::Camera::main()->backgroundColor, SkinManager::GetSkinByID("Ocean")->bgColor);
    EXPECT_EQ(ocean.txtUse->text, "USED");
}

TEST_F(ShopAndSkinsTest, TheStartSkinStaysOwnedOnceAnotherIsInUse) {
    store.SetInt("diamond", 1000);
    OpenSkins();
    Click("OnBuyClicked", "Ocean");
    Click("OnUseClicked", "Ocean");
    Wait(0.5);
    ASSERT_EQ(SkinManager::CurrentSkinID(), "Ocean");
    // With nothing left to spend, the start skin can be usable again only because it is owned.
    ASSERT_EQ(Wallet::Balance(), 0);

    OpenSkins();
    SkinUIElement& start = Card("Default");
    EXPECT_FALSE(start.IsBuyShown()) << "the price is never asked for the skin one starts with";
    EXPECT_EQ(start.txtUse->text, "USE");
    start.OnUseClicked();  // its card is scrolled off: the list snaps to the skin in use
    Wait(0.5);
    EXPECT_EQ(SkinManager::CurrentSkinID(), "Default");
    EXPECT_EQ(sm().CurrentStateName(), ScreenName::GAME);
}

TEST_F(ShopAndSkinsTest, ShortOrFreeOrOwned) {
    // Three kinds of price in one go: -1 for a skin that needs no purchase, 500 for one that does,
    // and Classic left out, which shows 0.
    SkinManager::instance()->ApplyPrice(R"({"Sunset": -1, "Ocean": 500})");
    store.SetInt("diamond", 499);
    OpenSkins();
    EXPECT_FALSE(Card("Sunset").IsBuyShown()) << "-1 needs no purchase";
    EXPECT_EQ(Card("Sunset").txtUse->text, "USE");
    EXPECT_EQ(Card("Classic").txtSkinPrice->text, "0") << "not named: costs 0";

    // 499 against 500. The refused purchase opens the shop and must take nothing from the wallet.
    Card("Ocean").OnBuyClicked();
    Wait(0.5);
    EXPECT_EQ(sm().CurrentStateName(), ScreenName::SHOP_DIAMOND) << "one short opens the shop";
    EXPECT_EQ(Wallet::Balance(), 499);
    EXPECT_TRUE(list().isShowing) << "over the list";
    // One press closes the shop and the list under it together, leaving the pause screen.
    GameBarController::instance()->OnBackButtonClicked();
    Wait(0.5);
    EXPECT_EQ(sm().CurrentStateName(), ScreenName::PAUSE)
        << "the pause screen under both comes first";

    // Pressed directly on the card although the list is no longer the current screen.
    Card("Sunset").OnUseClicked();
    Wait(0.5);
    EXPECT_EQ(SkinManager::CurrentSkinID(), "Sunset");
    // Using a skin priced -1 does not record it as unlocked, so its use rests on the price and not
    // on ownership.
    EXPECT_FALSE(GameData::IsSkinUnlocked("Sunset"));
}

TEST_F(ShopAndSkinsTest, ClassicCardKeepsItsOwnColoursAndSwatchesSkipOne) {
    const SkinUIElement& classic = Card("Classic");
    EXPECT_EQ(classic.txtNameOfSkin->text, "CLASSIC");
    EXPECT_EQ(classic.txtNameOfSkin->color,
              engine::Color(60 / 255.0f, 58 / 255.0f, 54 / 255.0f, 1));
    // Classic's card is checked against fixed colours, while Ocean's background below must follow
    // its own skin.
    EXPECT_EQ(classic.imgBg->color, engine::Color(164 / 255.0f, 152 / 255.0f, 140 / 255.0f, 1));
    const SkinUIElement& ocean = Card("Ocean");
    const SkinProperty& skin = *SkinManager::GetSkinByID("Ocean");
    EXPECT_EQ(ocean.imgBg->color, skin.bgColor);
    ASSERT_EQ(ocean.blocksColor.size(), 7u);
    // Seven swatches show block colours 0, 2, 4 and so on up to 12, so a skin needs at least 13 of
    // them.
    for (size_t j = 0; j < ocean.blocksColor.size(); ++j)
        EXPECT_EQ(ocean.blocksColor[j]->color, skin.blockColors[2 * j].bgColor) << j;
}

TEST_F(ShopAndSkinsTest, ListScrollsToTheFirstNewSkinOnEveryEntry) {
    // With two new skins marked, the list must stop at Pastel's card.
    GameData::MarkSkinAsNew("Pastel");
    GameData::MarkSkinAsNew("Clear Sight");
    OpenSkins();
    const float atPastel = list().contentPanel->anchoredPosition.y;
    EXPECT_GT(atPastel, 0);
    EXPECT_EQ(list().targetToSnap, Card("Pastel").GetComponent<engine::RectTransform>());
    GameBarController::instance()->OnBackButtonClicked();
    Wait(0.5);
    // Leaving the list drops the target, so an old one can't steer the next entry.
    EXPECT_EQ(list().targetToSnap, nullptr);
    // With no new skin left, the second entry falls back to the skin in use, which is at the top:
    // offset 0.
    GameData::UnMarkSkinAsNew("Pastel");
    GameData::UnMarkSkinAsNew("Clear Sight");
    OpenSkins();
    EXPECT_FLOAT_EQ(list().contentPanel->anchoredPosition.y, 0) << "the current skin is first";
}

// The skin list with more skins than fit: the wheel scrolls it, and the keys reach every
// card, the list scrolling the ringed one into view.
class SkinListTest : public GameFixture {
protected:
    // The spares go in before Open, so that the list is built with them. Each is a copy of the
    // last skin with only its ID changed, made into a local first so that push_back never reads
    // from the vector it is growing.
    void SetUp() override {
        for (int i = 1; i <= 4; ++i) {
            SkinProperty spare = skins.back();
            spare.ID = "Spare " + std::to_string(i);
            skins.push_back(spare);
        }
        Open();
        StartPlaying();
        StateManager::instance()->LoadNextState(ScreenName::CHOOSE_SKIN);
        Wait(0.6);
    }
    StateChooseSkin& list() {
        return *static_cast<StateChooseSkin*>(
            StateManager::instance()->FindStateByName(ScreenName::CHOOSE_SKIN));
    }
    engine::Rect View() { return list().scrollRect->viewport->GetScreenRect(); }
    engine::Rect CardRect(const SkinUIElement* card) {
        return card->GetComponent<engine::RectTransform>()->GetScreenRect();
    }
    // Looks at the vertical extent only, with half a unit of slack at both ends for rounding.
    bool InView(const SkinUIElement* card) {
        const engine::Rect v = View(), c = CardRect(card);
        return c.y >= v.y - 0.5f && c.y + c.h <= v.y + v.h + 0.5f;
    }
    void Key(engine::KeyCode k) {
        eng->input.QueueKey(k);
        Frames(1);
    }
};

TEST_F(SkinListTest, TheWheelScrollsAndTheKeysReachEveryCard) {
    ASSERT_EQ(list().skinUIElements.size(), skins.size());
    ASSERT_GT(list().scrollRect->scrollRange(), 0) << "ten cards do not fit";
    const engine::Vec2 over = View().Center();
    // Three steps down, one back, then far too many: the offset goes from 3 steps to 2 and then
    // stops at the range's end.
    eng->input.QueueScroll(over, 3);
    Frames(1);
    EXPECT_NEAR(list().scrollRect->scrollOffset(), 3 * engine::ScrollView::WHEEL_STEP, 1);
    eng->input.QueueScroll(over, -1);
    Frames(1);
    EXPECT_NEAR(list().scrollRect->scrollOffset(), 2 * engine::ScrollView::WHEEL_STEP, 1);
    eng->input.QueueScroll(over, 100);
    Frames(1);
    EXPECT_NEAR(list().scrollRect->scrollOffset(), list().scrollRect->scrollRange(), 1)
        << "the wheel stops at the end";
    const SkinUIElement* first = list().skinUIElements.front();
    // The top card must be out of view first, or finding it in view later would prove nothing
    // about scrolling.
    ASSERT_FALSE(InView(first));

    // The ring comes to the first card the keys find; Up walks the cards to the top one,
    // scrolled off until the ring gets there.
    auto* focus = eng->scene().FindObjectOfType<KeyFocus>();
    // Focus sits on something inside a card, so the parents are climbed until the card's own
    // transform turns up. With nothing focused the answer is false.
    auto onCard = [focus](const SkinUIElement* card) {
        for (const engine::Transform* t = focus->Focused() ? &focus->Focused()->transform()
                                                           : nullptr;
             t != nullptr; t = t->parent()) {
            if (t == &card->transform())
                return true;
        }
        return false;
    };
    Key(engine::KeyCode::Up);
    // Bounded at 30 presses, so an unreachable card fails the assertion below instead of looping
    // forever.
    for (int i = 0; i < 30 && !onCard(first); ++i)
        Key(engine::KeyCode::Up);
    ASSERT_TRUE(onCard(first)) << "the top card, scrolled off, is reached";
    EXPECT_TRUE(InView(first)) << "scrolled into view with the ring";
    // And back down to the last.
    const SkinUIElement* last = list().skinUIElements.back();
    // The same limit applies on the way down, which crosses the whole list from the first card to
    // the last.
    for (int i = 0; i < 30 && !onCard(last); ++i)
        Key(engine::KeyCode::Down);
    ASSERT_TRUE(onCard(last));
    EXPECT_TRUE(InView(last));
}

// Uses the plain fixture without the spare skins: these cards must all fit between the viewport's
// top and bottom as the list opens, with no scrolling and no tolerance.
TEST_F(ShopAndSkinsTest, EverySkinsCardShowsWhenTheListOpens) {
    OpenSkins();
    const engine::Rect view = list().scrollRect->viewport->GetScreenRect();
    for (const SkinUIElement* card : list().skinUIElements) {
        SCOPED_TRACE(card->skinProperty->ID);
        const engine::Rect r = card->GetComponent<engine::RectTransform>()->GetScreenRect();
        EXPECT_GE(r.y, view.y);
        EXPECT_LE(r.y + r.h, view.y + view.h) << "below the fold";
    }
}

}  // namespace
