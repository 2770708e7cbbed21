/*
 * Checks what NotificationManager leaves in the schedule file, with a real
 * FileNotificationScheduler working in a fresh temporary folder. A test flips the remote switch,
 * calls PlanedNoti and then looks at the result from outside the scheduler, either parsed through
 * OnDisk or printed through Listing. The scheduler asks the fixture for the time, so moving now
 * shifts what is scheduled later. Reopen plays a restart: it puts a new scheduler on the same file
 * and hands it to the manager, which works through the pointer it was last given.
 */
#include "services/NotificationManager.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/NotificationsCommand.h"
#include "platform/FileNotificationScheduler.h"
#include "platform/LocalNotificationScheduler.h"
#include "services/FirebaseRemoteConfigMgr.h"
#include "support/EngineFixture.h"

using namespace blendrix;
namespace fs = std::filesystem;

namespace {

constexpr int64_t DAY = FileNotificationScheduler::SECONDS_PER_DAY;
// 2024-03-01T12:00:00Z
constexpr int64_t FIRST_CALL = 1709294400;

struct TempDir {
    TempDir() {
        // A writable array, since mkdtemp replaces the six X characters in place.
        char pattern[] = "/tmp/blendrix-noti-XXXXXX";
        const char* made = mkdtemp(pattern);
        EXPECT_NE(made, nullptr);
        path = made != nullptr ? made : "/tmp/blendrix-noti-fallback";
    }
    ~TempDir() {
        // The error_code overload reports a failure without throwing, which would end the process
        // from inside a destructor.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string File() const { return FileNotificationScheduler::FilePath(path); }
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // Write returns.
    void Write(const std::string& text) const { std::ofstream(File(), std::ios::binary) << text; }
    std::string path;
};

// The file-kept driver on a wall clock the test moves.
class NotificationManagerTest : public EngineFixture {
protected:
    void SetUp() override { Reopen(); }
    // Runs before the members are destroyed, so the manager lets go of the raw pointer while the
    // scheduler still exists.
    void TearDown() override { NotificationManager::UseScheduler(nullptr); }
    // A later launch: a new driver takes up what the file holds.
    void Reopen() {
        // The assignment frees the previous scheduler, to which the manager still points until the
        // next line; nothing may use the manager in between.
        scheduler = std::make_unique<FileNotificationScheduler>(dir.path, [this] { return now; });
        NotificationManager::UseScheduler(scheduler.get());
    }
    FileNotificationScheduler::Contents OnDisk() {
        FileNotificationScheduler::Contents c;
        std::string error;
        EXPECT_EQ(FileNotificationScheduler::Read(dir.File(), c, error),
                  FileNotificationScheduler::ReadResult::Read)
            << error;
        return c;
    }
    std::string Listing(int expectStatus = 0) {
        std::ostringstream out, err;
        EXPECT_EQ(RunNotificationsCommand(dir.path, out, err), expectStatus) << err.str();
        return out.str() + err.str();
    }

    // Declared before the scheduler and so destroyed after it: the folder outlives its user.
    TempDir dir;
    int64_t now = FIRST_CALL;
    std::unique_ptr<FileNotificationScheduler> scheduler;
};

TEST_F(NotificationManagerTest, TwoCallsLeaveExactlyFiveTimedFromTheSecond) {
    FirebaseRemoteConfigMgr::SetEnableLocalNoti(1);
    NotificationManager::PlanedNoti();
    now += 3 * 3600 + 17;  // the next launch, hours later
    Reopen();
    NotificationManager::PlanedNoti();

    const auto kept = OnDisk();
    // Ten would mean the second plan was added to the first. Fatal, because the loop below indexes
    // five entries.
    ASSERT_EQ(kept.entries.size(), 5u);
    EXPECT_TRUE(kept.tokenRegistrationOnStart);
    const char* const texts[] = {
        "Can you set a new record today?",
        "Get higher score today with Blendrix",
        "One guy gets 50000 scores at Blendrix.  Login to fight back now",
        ("500, 10000, 20000 points... WOWW You get a great scores Go inside and reach higher "
         "score more"),
        "Time rush, Time rush, More quickly Get higher, you can do it",
    };
    const int days[] = {1, 3, 7, 14, 30};
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const auto& e = kept.entries[i];
        EXPECT_EQ(e.notification.title, "Blendrix");
        EXPECT_EQ(e.notification.text, texts[i]);
        EXPECT_EQ(e.notification.delayDays, days[i]);
        EXPECT_EQ(e.scheduledAt, now);
        // For the first entry: the second call comes at 1709294400 + 10817 = 1709305217, and one
        // day of 86400 seconds more gives 1709391617.
        EXPECT_EQ(e.fireAt, now + days[i] * DAY);
        EXPECT_EQ(e.notification.smallIcon, "bell");
        EXPECT_EQ(e.notification.smallIconColor, engine::Color::FromHex("#0099FFFF"));
    }
    EXPECT_EQ(scheduler->Current(), kept) << "what the game holds is what the file holds";
}

TEST_F(NotificationManagerTest, SwitchedOffCancelsEverythingAlsoFromAnEarlierVersion) {
    FirebaseRemoteConfigMgr::SetEnableLocalNoti(1);
    NotificationManager::PlanedNoti();
    ASSERT_EQ(OnDisk().entries.size(), 5u);
    FirebaseRemoteConfigMgr::SetEnableLocalNoti(0);  // this game's value
    // The new scheduler did not plan these five itself; it has them from the file, and the
    // cancelling must reach them too.
    Reopen();
    NotificationManager::PlanedNoti();
    EXPECT_TRUE(OnDisk().entries.empty());
    EXPECT_EQ(Listing(), "");
}

TEST_F(NotificationManagerTest, AnEmptyPlanOnAFreshFolderWritesOnlyTheTokenSwitchOnce) {
    FirebaseRemoteConfigMgr::SetEnableLocalNoti(0);
    NotificationManager::PlanedNoti();
    // Throws when the file is missing, so this also shows that a plan with no entries still writes
    // one.
    const auto first = fs::last_write_time(dir.File());
    Reopen();
    NotificationManager::PlanedNoti();
    EXPECT_EQ(fs::last_write_time(dir.File()), first) << "an unchanged schedule is not rewritten";
    EXPECT_TRUE(OnDisk().tokenRegistrationOnStart);
    EXPECT_FALSE(fs::exists(dir.File() + ".tmp"));
}

TEST_F(NotificationManagerTest, DamagedFilesAreLoggedTakenAsEmptyAndReplaced) {
    const std::string good =
        R"({"tokenRegistrationOnStart":true,"notifications":[{"title":"Blendrix","text":"hi",)"
        R"("delayDays":1,"smallIcon":"bell","smallIconColor":"#0099FFFF","scheduledAt":10,)"
        R"("fireAt":86410}]})";
    const std::pair<const char*, std::string> cases[] = {
        {"not JSON", "{\"notifications\": ["},
        {"not an object", "[1, 2]"},
        {"no list", R"({"tokenRegistrationOnStart":true})"},
        {"deep nesting", std::string(200, '[') + std::string(200, ']')},
        {"negative delay",
         [&] {
             std::string s = good;
             // Thirteen characters cover the key, its quotes, the colon and the digit, so the
             // comma stays and only the value is wrong.
             return s.replace(s.find("\"delayDays\":1"), 13, "\"delayDays\":-4");
         }()},
        {"huge time",
         [&] {
             std::string s = good;
             return s.replace(s.find("86410"), 5, "18446744073709551615");
         }()},
        {"bad colour",
         [&] {
             std::string s = good;
             return s.replace(s.find("#0099FFFF"), 9, "blue");
         }()},
        {"too large", std::string(FileNotificationScheduler::MAX_FILE_BYTES + 1, ' ')},
    };
    dir.Write(good);
    ASSERT_EQ(OnDisk().entries.size(), 1u) << "the fixture itself reads";
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        dir.Write(text);
        logged.clear();
        Reopen();
        EXPECT_TRUE(scheduler->Current().entries.empty());
        // One message for a damaged file, two for the nested one. The name becomes a std::string
        // because comparing two char pointers would compare addresses.
        EXPECT_EQ(logged.size(), 1u + (std::string(name) == "deep nesting"));
        // Has to come before the plan, which replaces the damaged file.
        EXPECT_NE(Listing(1).find("cannot be used"), std::string::npos);
        FirebaseRemoteConfigMgr::SetEnableLocalNoti(0);
        NotificationManager::PlanedNoti();
        EXPECT_TRUE(OnDisk().entries.empty()) << "the next plan writes a sound file";
    }
}

TEST_F(NotificationManagerTest, TheCommandListsTheScheduleSoonestFirstInUtc) {
    EXPECT_EQ(Listing(), "") << "no file: nothing scheduled";
    // The later one goes in first, so the order of the listing cannot come from the order of the
    // calls. Its tab is printed as a space, since tabs part the columns.
    scheduler->Schedule({"Blendrix", "later\tone", 7, "bell", {}});
    scheduler->Schedule({"Blendrix", "sooner", 1, "bell", {}});
    EXPECT_EQ(Listing(),
              "2024-03-02T12:00:00Z\t1\tBlendrix\tsooner\n"
              "2024-03-08T12:00:00Z\t7\tBlendrix\tlater one\n");
    std::ostringstream out, err;
    EXPECT_EQ(RunNotificationsCommand("", out, err), 2);
}

TEST_F(NotificationManagerTest, WithoutSchedulerNothingHappens) {
    LocalNotificationScheduler memory;
    memory.Schedule({"Old", "kept", 2, "bell", {}});
    NotificationManager::UseScheduler(nullptr);
    FirebaseRemoteConfigMgr::SetEnableLocalNoti(1);
    NotificationManager::PlanedNoti();
    EXPECT_EQ(memory.Scheduled().size(), 1u);
    // The scheduler built in SetUp is still alive, but building it writes nothing.
    EXPECT_FALSE(fs::exists(dir.File()));
}

}  // namespace
