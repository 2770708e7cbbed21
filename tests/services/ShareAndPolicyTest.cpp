#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "game/VerticalLine.h"
#include "platform/LinkOpener.h"
#include "presentation/SkinLoader.h"
#include "presentation/SkinManager.h"
#include "screens/StateManager.h"
#include "screens/end/GameOverShareSocial.h"
#include "screens/end/StateEnd.h"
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
        ShareEndVerify::UseClock([this] { return now; });
    }
    void TearDown() override { LinkOpener::Install(nullptr); }

    GameOverShareSocial& share() {
        return *eng->scene().FindObjectOfType<GameOverShareSocial>(true);
    }
    int64_t now = 638'000'000'000'000'000;  // a day in 2022, in ticks
};

TEST_F(ShareTest, TwoSharesTenMinutesApartPayOnce) {
    const int before = GameData::GetDiamond();
    share().LayoutAndCapture(true);
    Wait(0.5);
    EXPECT_EQ(GameData::GetDiamond(), before + 250);
    now += 10 * 60 * ShareEndVerify::TICKS_PER_SECOND;
    share().LayoutAndCapture(false);
    Wait(0.5);
    EXPECT_EQ(GameData::GetDiamond(), before + 250) << "second share within the day pays nothing";
    // The window restarts at the second share.
    now += 24 * ShareEndVerify::TICKS_PER_HOUR - ShareEndVerify::TICKS_PER_SECOND;
    EXPECT_FALSE(ShareEndVerify::MeetConditionToShareFreeCoin());
    now += ShareEndVerify::TICKS_PER_SECOND;
    EXPECT_TRUE(ShareEndVerify::MeetConditionToShareFreeCoin());
}

// A coarse clock (a browser's ticks in milliseconds) reads the same time for a share and
// for what follows it at once: the buttons must not offer the reward again, nor pay it.
TEST_F(ShareTest, SharesWithinOneClockTickPayOnce) {
    const int before = GameData::GetDiamond();
    share().LayoutAndCapture(true);
    EXPECT_FALSE(ShareEndVerify::MeetConditionToShareFreeCoin());
    share().LayoutAndCapture(false);
    Wait(0.5);
    EXPECT_EQ(GameData::GetDiamond(), before + 250);
}

TEST_F(ShareTest, StoredTimeIsUtcTicksAndBadValuesCountAsNoShare) {
    ShareEndVerify::ShareSuccess();
    const std::string stored = GameData::Store().GetString(ShareEndVerify::KEY, "");
    EXPECT_EQ(std::stoull(stored), static_cast<uint64_t>(now) | ShareEndVerify::UTC_KIND_BIT);
    now += ShareEndVerify::TICKS_PER_SECOND;
    EXPECT_FALSE(ShareEndVerify::MeetConditionToShareFreeCoin());
    for (const char* bad : {"soon", "", "-5", "12a", "99999999999999999999999"}) {
        SCOPED_TRACE(bad);
        GameData::Store().SetString(ShareEndVerify::KEY, bad);
        logged.clear();
        EXPECT_TRUE(ShareEndVerify::MeetConditionToShareFreeCoin());
        EXPECT_EQ(ShareEndVerify::GetTimeDifference(ShareEndVerify::KEY), 0);
        ASSERT_FALSE(logged.empty());
        EXPECT_NE(logged.back().find("not a time"), std::string::npos);
    }
    // A clock set back: nothing until a day after the stamp.
    ShareEndVerify::ShareSuccess();
    now -= ShareEndVerify::TICKS_PER_HOUR;
    EXPECT_FALSE(ShareEndVerify::MeetConditionToShareFreeCoin());
}

TEST_F(ShareTest, DurationAndScoreTexts) {
    const std::pair<double, const char*> durations[] = {
        {59 * 60 + 30, "59m30s"}, {2 * 3600 + 5 * 60, "2h5m"}, {45, "0m45s"}, {45.9, "0m45s"}};
    for (auto [seconds, text] : durations) {
        SCOPED_TRACE(text);
        EXPECT_EQ(GameOverShareSocial::DurationText(seconds), text);
    }
    const std::pair<long long, const char*> scores[] = {
        {1234567, "1,234,567"}, {999999, "999999"}, {1000000, "1,000,000"}, {0, "0"}};
    for (auto [value, text] : scores) {
        SCOPED_TRACE(text);
        EXPECT_EQ(GameOverShareSocial::ScoreText(value), text);
    }
}

TEST_F(ShareTest, BoardLanesAndFrameAreBackAfterTheCapture) {
    for (float y : {Constant::BLOCKS_HOLDER_START_Y, 1.75f}) {  // at rest, and sunk in Time
        SCOPED_TRACE(y);
        gm().blockHolder->SetPosition({0, y, 0});
        Put(0, 0, 3);
        std::vector<std::pair<engine::Transform*, engine::Vec3>> lanes;
        std::vector<engine::Transform*> parents;
        for (VerticalLine* lane : gm().verticalLines) {
            lanes.emplace_back(&lane->transform(), lane->transform().position());
            parents.push_back(lane->transform().parent());
        }
        const engine::Vec3 frame = share().BlockHolderBoarder->transform().localPosition;
        share().LayoutAndCapture(true);
        EXPECT_EQ(gm().blockHolder->position().y, y);
        EXPECT_EQ(gm().blockHolder->position().x, 0);
        for (size_t i = 0; i < lanes.size(); ++i) {
            EXPECT_EQ(lanes[i].first->parent(), parents[i]);
            EXPECT_NEAR(lanes[i].first->position().y, lanes[i].second.y, 1e-4);
        }
        EXPECT_NEAR(share().BlockHolderBoarder->transform().localPosition.y, frame.y, 1e-4);
        EXPECT_FALSE(share().BlockHolderBoarder->activeSelf());
        EXPECT_FALSE(share().gameObject().activeSelf());
    }
}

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

    for (const char* bad : {"javascript:alert(1)", "file:///etc/passwd", "../secret.html",
                            "sub/privacy.html", "privacy.txt", "ftp://x/y.html", ".html"}) {
        SCOPED_TRACE(bad);
        opened.clear();
        policy().Url = bad;
        policy().ShowPolicy();
        EXPECT_TRUE(opened.empty());
        EXPECT_FALSE(policy().IsOpen());
    }
}

// The strip is built before the skins are known; its theme must make every part of it
// readable on each shipped skin (white labels on the dark skins' light strip did not read).
TEST_F(PolicyTest, StripAndNoteReadOnEverySkin) {
    SkinManager* skins = SkinManager::instance();
    ASSERT_NE(skins, nullptr);
    skins->skinProperties = SkinLoader::LoadFolder(BLENDRIX_ASSET_DIR "/skins");
    ASSERT_FALSE(skins->skinProperties.empty());
    for (const SkinProperty& skin : skins->skinProperties) {
        SCOPED_TRACE(skin.ID);
        skins->currentSkin = skin.ID;
        policy().UpdateTheme();
        ASSERT_FALSE(policy().txtContents.empty());
        for (const engine::UILabel* label : policy().txtContents)
            EXPECT_GE(Contrast(label->color, policy().imgBG->color), 3.0) << label->text;
        ASSERT_NE(policy().imgNote, nullptr);
        EXPECT_EQ(policy().imgNote->color, skin.gBTopAndBot);
        ASSERT_NE(policy().imgContact, nullptr);
        EXPECT_EQ(policy().imgContact->color, skin.eMail);
        EXPECT_EQ(policy().txtContact->color, skin.eIcon);
    }
}

TEST_F(PolicyTest, LocalPageIsCopiedAndTheContactMailIsPrefilled) {
    LinkOpener::Install(std::make_unique<RecordingOpener>(&opened));
    const std::string dir = ::testing::TempDir() + "policy dir";
    std::filesystem::create_directories(dir);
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
    EXPECT_EQ(mail.rfind("mailto:" + policy().links.supportEmail +
                             "?subject=Blendrix%20-%20Privacy%20Policy%20Question&body=" +
                             "%0A%0A%0A%0A%0AApp%20name%3A%20",
                         0),
              0u)
        << mail;
    EXPECT_EQ(mail.find('+'), std::string::npos);
    EXPECT_EQ(mail.find(' '), std::string::npos);
    policy().HidePolicy();
}

}  // namespace
