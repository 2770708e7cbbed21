/*
 * Checks the end-of-game share card and the privacy policy card on a running game scene. The share
 * tests drive a clock of their own through the reward's 24-hour window, then measure the picture's
 * layout and see that the board is restored after it. The policy tests build on the same fixture
 * and swap the link opener for a recorder, so they can compare the exact addresses that would be
 * opened. Several tests run over the game's skins and require a minimum colour contrast.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "data/Wallet.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/graphics/WorldText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "framework/ScreenName.h"
#include "game/VerticalLine.h"
#include "platform/LinkOpener.h"
#include "presentation/SkinLoader.h"
#include "presentation/SkinManager.h"
#include "screens/StateManager.h"
#include "screens/end/GameOverShareSocial.h"
#include "screens/end/StateEnd.h"
#include "screens/gamebar/GameBarController.h"
#include "screens/policy/PolicyController.h"
#include "services/ShareEndVerify.h"
#include "support/ColorContrast.h"
#include "support/GameFixture.h"
#include "support/RecordingOpener.h"

using namespace blendrix;

namespace {

class ShareTest : public GameFixture {
protected:
    void SetUp() override {
        Open();
        // The clock reads the fixture's field at each call, so a test moves time by changing now.
        ShareEndVerify::UseClock([this] { return now; });
    }
    // RecordingOpener is given a pointer to the fixture's list, so it has to be replaced before
    // the fixture goes away.
    void TearDown() override { LinkOpener::Install(nullptr); }

    // The true matters: the card is inactive after a capture, and tests call this again at that
    // point.
    GameOverShareSocial& share() {
        return *eng->scene().FindObjectOfType<GameOverShareSocial>(true);
    }
    int64_t now = 638'000'000'000'000'000;  // a day in 2022, in ticks
};

TEST_F(ShareTest, TwoSharesTenMinutesApartPayOnce) {
    const int before = Wallet::Balance();
    share().LayoutAndCapture(true);
    Wait(0.5);
    EXPECT_EQ(Wallet::Balance(), before + 250);
    // Ten minutes as ticks: 10 * 60 seconds times the ticks in a second.
    now += 10 * 60 * ShareEndVerify::TICKS_PER_SECOND;
    share().LayoutAndCapture(false);
    Wait(0.5);
    EXPECT_EQ(Wallet::Balance(), before + 250) << "second share within the day pays nothing";
    // The window restarts at the second share.
    now += 24 * ShareEndVerify::TICKS_PER_HOUR - ShareEndVerify::TICKS_PER_SECOND;
    // One second short of a day since the second share, but already 24h09m59s since the first. A
    // window counted from the first share would be open here.
    EXPECT_FALSE(ShareEndVerify::MeetConditionToShareFreeCoin());
    now += ShareEndVerify::TICKS_PER_SECOND;
    // Exactly 24 hours after the last share is enough: the limit itself counts as passed.
    EXPECT_TRUE(ShareEndVerify::MeetConditionToShareFreeCoin());
}

// A coarse clock (a browser's ticks in milliseconds) reads the same time for a share and
// for what follows it at once: the buttons must not offer the reward again, nor pay it.
TEST_F(ShareTest, SharesWithinOneClockTickPayOnce) {
    const int before = GameData::GetDiamond();
    share().LayoutAndCapture(true);
    // Asked with no wait after the share, so the stamp has to be written before LayoutAndCapture
    // returns, not when the reward arrives.
    EXPECT_FALSE(ShareEndVerify::MeetConditionToShareFreeCoin());
    share().LayoutAndCapture(false);
    Wait(0.5);
    EXPECT_EQ(GameData::GetDiamond(), before + 250);
}

TEST_F(ShareTest, StoredTimeIsUtcTicksAndBadValuesCountAsNoShare) {
    ShareEndVerify::ShareSuccess();
    const std::string stored = GameData::Store().GetString(ShareEndVerify::KEY, "");
    // The stored number is the clock's ticks with UTC_KIND_BIT ORed in, so the raw text can't be
    // compared with a clock reading as it stands.
    EXPECT_EQ(std::stoull(stored), static_cast<uint64_t>(now) | ShareEndVerify::UTC_KIND_BIT);
    now += ShareEndVerify::TICKS_PER_SECOND;
    EXPECT_FALSE(ShareEndVerify::MeetConditionToShareFreeCoin());
    // Among these are a word, a negative number, digits with a letter after them and a number of
    // 23 digits, too large for 64 bits. Each must be rejected as a whole: "12a" may not pass as
    // 12.
    for (const char* bad : {"soon", "", "-5", "12a", "99999999999999999999999"}) {
        SCOPED_TRACE(bad);
        GameData::Store().SetString(ShareEndVerify::KEY, bad);
        // Emptied each time round, so the message found below comes from this value and not from
        // the one before.
        logged.clear();
        EXPECT_TRUE(ShareEndVerify::MeetConditionToShareFreeCoin());
        EXPECT_EQ(ShareEndVerify::GetTimeDifference(ShareEndVerify::KEY), 0);
        ASSERT_FALSE(logged.empty());
        EXPECT_NE(logged.back().find("not a time"), std::string::npos);
    }
    // A clock set back: nothing until a day after the stamp.
    ShareEndVerify::ShareSuccess();
    // The stamp now lies an hour ahead of the clock. The negative difference must count as too
    // early, not wrap round into a huge elapsed time.
    now -= ShareEndVerify::TICKS_PER_HOUR;
    EXPECT_FALSE(ShareEndVerify::MeetConditionToShareFreeCoin());
}

TEST_F(ShareTest, DurationAndScoreTexts) {
    // 59 * 60 + 30 is 3570 seconds, still under an hour, so it shows minutes and seconds. 7500
    // seconds gives hours and minutes only. Fractions are cut, not rounded: 45.9 stays 45s.
    const std::pair<double, const char*> durations[] = {
        {59 * 60 + 30, "59m30s"}, {2 * 3600 + 5 * 60, "2h5m"}, {45, "0m45s"}, {45.9, "0m45s"}};
    for (auto [seconds, text] : durations) {
        SCOPED_TRACE(text);
        EXPECT_EQ(GameOverShareSocial::DurationText(seconds), text);
    }
    // Commas start at a million: 999999 is left plain, while 1000000 is grouped in threes.
    const std::pair<long long, const char*> scores[] = {
        {1234567, "1,234,567"}, {999999, "999999"}, {1000000, "1,000,000"}, {0, "0"}};
    for (auto [value, text] : scores) {
        SCOPED_TRACE(text);
        EXPECT_EQ(GameOverShareSocial::ScoreText(value), text);
    }
}

// The picture spans 7.2 units around its camera; a sunk Time board used to run its frame
// off the bottom edge.
TEST_F(ShareTest, TheBoardAndItsFrameStayWholeInThePictureAndEveryTextReads) {
    constexpr float HALF_HEIGHT = 3.6f;
    Put(0, 0, 3);
    Put(1, 9, 4);
    for (float y : {Constant::BLOCKS_HOLDER_START_Y, 1.75f}) {
        SCOPED_TRACE(y);
        gm().Parts().blockHolder->SetPosition({0, y, 0});
        // Layout without the capture leaves everything in its place for the picture, so it can be
        // measured. PutBack has to follow before the next height is set, or that pass would start
        // from a board already moved.
        share().Layout();
        const float middle = share().transform().position().y;
        const auto* plate = share().BlockHolderBoarder->GetComponent<engine::SpriteRenderer>();
        const float plateY = share().BlockHolderBoarder->transform().position().y;
        // The plate's position is its centre, so half its size is taken off or added to reach an
        // edge. With the centre at the middle of the picture, a plate up to 7.2 units high would
        // just fit.
        EXPECT_GE(plateY - plate->size.y / 2, middle - HALF_HEIGHT) << "frame above the bottom";
        EXPECT_LE(plateY + plate->size.y / 2, middle + HALF_HEIGHT) << "frame below the top";
        for (int col : {0, 1}) {
            for (int row = 0; row < Constant::MAX_ROW; ++row) {
                if (const Block* b = gm().BlockAt(col, row)) {
                    const float at = b->transform().position().y;
                    // Measures the block's centre, which must lie within half the plate's height
                    // of the plate's own centre.
                    EXPECT_LE(std::fabs(at - plateY), plate->size.y / 2) << col << "," << row;
                }
            }
        }
        share().PutBack();
    }
    for (const SkinProperty& skin : skins) {
        SCOPED_TRACE(skin.ID);
        SkinManager::instance()->UpdateCurrentSkin(skin.ID);
        // Laid out again after each change of skin, so the colours read below belong to the skin
        // just chosen.
        share().Layout();
        const engine::Color ground = share().myCamera->backgroundColor;
        std::vector<engine::WorldText*> texts;
        share().gameObject().GetComponentsInChildren(texts, false);
        // With no texts the loop below would check nothing and still pass.
        ASSERT_FALSE(texts.empty());
        // The ratio runs from 1 for equal luminance to 21 for black on white, which is 1.05 /
        // 0.05. To reach 3 on a white ground a text's luminance can be at most about 0.30, as 1.05
        // / 0.35 is 3.
        for (const engine::WorldText* text : texts)
            EXPECT_GE(Contrast(text->color, ground), 3.0) << text->gameObject().name;
        share().PutBack();
    }
}

TEST_F(ShareTest, BoardLanesAndFrameAreBackAfterTheCapture) {
    for (float y : {Constant::BLOCKS_HOLDER_START_Y, 1.75f}) {  // at rest, and sunk in Time
        SCOPED_TRACE(y);
        gm().Parts().blockHolder->SetPosition({0, y, 0});
        Put(0, 0, 3);
        // Both the world position and the parent of each lane are noted before the capture: a lane
        // could be back in the right place yet still hang under the wrong object.
        std::vector<std::pair<engine::Transform*, engine::Vec3>> lanes;
        std::vector<engine::Transform*> parents;
        for (int col = 0; col < Constant::MAX_COLLUMN; ++col) {
            VerticalLine* lane = gm().Lane(col);
            lanes.emplace_back(&lane->transform(), lane->transform().position());
            parents.push_back(lane->transform().parent());
        }
        const engine::Vec3 frame = share().BlockHolderBoarder->transform().localPosition;
        share().LayoutAndCapture(true);
        // No wait comes before these checks, so the scene must be restored by the time
        // LayoutAndCapture returns. The holder has to be back exactly, while lanes and frame are
        // allowed a small float error.
        EXPECT_EQ(gm().Parts().blockHolder->position().y, y);
        EXPECT_EQ(gm().Parts().blockHolder->position().x, 0);
        for (size_t i = 0; i < lanes.size(); ++i) {
            EXPECT_EQ(lanes[i].first->parent(), parents[i]);
            EXPECT_NEAR(lanes[i].first->position().y, lanes[i].second.y, 1e-4);
        }
        EXPECT_NEAR(share().BlockHolderBoarder->transform().localPosition.y, frame.y, 1e-4);
        EXPECT_FALSE(share().BlockHolderBoarder->activeSelf());
        EXPECT_FALSE(share().gameObject().activeSelf());
    }
}

// Inherits the share fixture for its opened scene and for the teardown that removes the recording
// opener.
class PolicyTest : public ShareTest {
protected:
    PolicyController& policy() { return *eng->scene().FindObjectOfType<PolicyController>(true); }
    std::vector<std::string> opened;
};

TEST_F(PolicyTest, WebAddressesAreOpenedWithSpacesEscapedAndUnsafeOnesRefused) {
    LinkOpener::Install(std::make_unique<RecordingOpener>(&opened));
    policy().Url = "https://blendrix.game/privacy policy.html";
    policy().ShowPolicy();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "https://blendrix.game/privacy%20policy.html");
    EXPECT_TRUE(policy().IsOpen());
    EXPECT_TRUE(StateManager::instance()->imgShield->raycastTarget) << "the game is shielded";
    policy().HidePolicy();
    EXPECT_FALSE(policy().IsOpen());
    EXPECT_FALSE(StateManager::instance()->imgShield->raycastTarget);

    // Refused are other schemes, paths that leave or go below the page folder, a different
    // extension, and a bare extension with no name before it.
    for (const char* bad : {"javascript:alert(1)", "file:///etc/passwd", "../secret.html",
                            "sub/privacy.html", "privacy.txt", "ftp://x/y.html", ".html"}) {
        SCOPED_TRACE(bad);
        opened.clear();
        policy().Url = bad;
        policy().ShowPolicy();
        EXPECT_TRUE(opened.empty());
        // A refused address still opens the card with the failure text, so the player is told.
        EXPECT_EQ(policy().txtStatus->text, PolicyController::FAILED_TEXT);
        policy().HidePolicy();
    }
}

// The card says what became of the page, and leaves the bar's score in sight.
TEST_F(PolicyTest, TheCardSaysWhetherThePageOpenedAndStandsClearOfTheBar) {
    Wait(0.3);
    StateManager::instance()->LoadNextState(ScreenName::PAUSE);  // where its link is
    Wait(0.6);
    policy().Url = "https://blendrix.game/privacy.html";
    policy().ShowPolicy();  // the stand-in opener takes nothing
    EXPECT_TRUE(policy().IsOpen());
    EXPECT_EQ(policy().txtStatus->text, PolicyController::FAILED_TEXT);
    policy().HidePolicy();
    EXPECT_FALSE(policy().IsOpen());
    // The address is the same as before; only the opener differs, so the change of text comes from
    // whether the page was taken.
    LinkOpener::Install(std::make_unique<RecordingOpener>(&opened));
    policy().ShowPolicy();
    EXPECT_EQ(policy().txtStatus->text, PolicyController::OPENED_TEXT);
    // The back key closes the card, through its close button's call, and only the card.
    const std::string screen = StateManager::instance()->CurrentStateName();
    eng->input.QueueKey(engine::KeyCode::Escape);
    Frames(1);
    EXPECT_FALSE(policy().IsOpen());
    // Leaves time for a change of screen to finish, in case the key had also reached the pause
    // screen behind the card.
    Wait(0.5);
    EXPECT_EQ(StateManager::instance()->CurrentStateName(), screen);
    EXPECT_EQ(screen, ScreenName::PAUSE);
    policy().ShowPolicy();
    // One frame passes before the card's rectangle is read.
    Frames(1);
    const engine::Rect card =
        policy().imgBG->GetComponent<engine::RectTransform>()->GetScreenRect();
    const auto* bar = StateManager::instance()->gameBarController;
    for (const engine::Component* piece : {static_cast<const engine::Component*>(bar->scoreText),
                                           static_cast<const engine::Component*>(bar->bestText)}) {
        const engine::Rect r = piece->GetComponent<engine::RectTransform>()->GetScreenRect();
        // Two spans are apart when one ends before the other begins, whichever way y runs. A piece
        // from 10 to 30 clears a card starting at 40, but not one starting at 25.
        EXPECT_TRUE(r.y + r.h <= card.y || card.y + card.h <= r.y) << piece->gameObject().name;
    }
    policy().HidePolicy();
}

// The card is built before the skins are known; its theme must make every part of it
// readable on each shipped skin (white labels on the dark skins' light card did not read).
TEST_F(PolicyTest, CardReadsOnEverySkin) {
    SkinManager* skins = SkinManager::instance();
    ASSERT_NE(skins, nullptr);
    // Loads the skins from the asset folder in place of those the scene has, so a skin added there
    // is covered too.
    skins->skinProperties = SkinLoader::LoadFolder(BLENDRIX_ASSET_DIR "/skins");
    ASSERT_FALSE(skins->skinProperties.empty());
    for (const SkinProperty& skin : skins->skinProperties) {
        SCOPED_TRACE(skin.ID);
        // Sets the field directly and then themes the card by hand, so the result depends on
        // UpdateTheme alone.
        skins->currentSkin = skin.ID;
        policy().UpdateTheme();
        ASSERT_FALSE(policy().txtContents.empty());
        for (const engine::UILabel* label : policy().txtContents)
            EXPECT_GE(Contrast(label->color, policy().imgBG->color), 3.0) << label->text;
        ASSERT_NE(policy().txtClose, nullptr);
        EXPECT_GE(Contrast(policy().txtClose->color, policy().imgClose->color), 3.0);
        ASSERT_NE(policy().imgContact, nullptr);
        // The contact button takes its two colours straight from the skin, so they are compared
        // for equality, not contrast.
        EXPECT_EQ(policy().imgContact->color, skin.eMail);
        EXPECT_EQ(policy().txtContact->color, skin.eIcon);
    }
}

TEST_F(PolicyTest, LocalPageIsCopiedAndTheContactMailIsPrefilled) {
    LinkOpener::Install(std::make_unique<RecordingOpener>(&opened));
    // The space in the folder's name is deliberate: the file address must carry it as %20, while
    // the copy on disk keeps the plain name.
    const std::string dir = ::testing::TempDir() + "policy dir";
    std::filesystem::create_directories(dir);
    // The page is read from assetDir and copied to dataDir, and the address opened is the copy's.
    policy().assetDir = BLENDRIX_ASSET_DIR;
    policy().dataDir = dir;
    policy().Url = "privacy.html";
    policy().ShowPolicy();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "file://" + ::testing::TempDir() + "policy%20dir/privacy.html");
    EXPECT_TRUE(std::filesystem::exists(dir + "/privacy.html"));

    opened.clear();
    policy().OnPageStarted("mailto:" + policy().links.supportEmail);
    ASSERT_EQ(opened.size(), 1u);
    const std::string& mail = opened[0];
    // Searching backwards from position 0 can only match at the start, so this is a prefix test:
    // whatever follows the app name in the body is left open.
    EXPECT_EQ(mail.rfind("mailto:" + policy().links.supportEmail +
                             "?subject=Blendrix%20-%20Privacy%20Policy%20Question&body=" +
                             "%0A%0A%0A%0A%0AApp%20name%3A%20",
                         0),
              0u)
        << mail;
    // A plus sign in a mailto address stands for itself, not for a space, so spaces must be
    // written as %20.
    EXPECT_EQ(mail.find('+'), std::string::npos);
    EXPECT_EQ(mail.find(' '), std::string::npos);
    policy().HidePolicy();
}

}  // namespace
