/*
 * Drives FileAnalytics against a real folder and reads back what reached the disk, either by
 * parsing the JSON lines directly or through RunEventsCommand. The fixture gives each test its own
 * folder path and a settings template with an inline check and no timestamps. Tests create a
 * FileAnalytics, log through it and then inspect the current file, the older generation and the
 * victim files. Steps that could hang or that alter process limits run inside PassesWithin, which
 * fails them after a number of seconds.
 */
#include "platform/FileAnalytics.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/EventsCommand.h"
#include "support/ChildProcess.h"

using blendrix::AnalyticsParameter;
using blendrix::DependencyStatus;
using blendrix::FileAnalytics;

namespace fs = std::filesystem;

namespace {

class FileAnalyticsTest : public ::testing::Test {
protected:
    // The process id and the test name keep parallel runs apart, and the removal clears what a
    // killed run with the same id left. The folder is not created here, so tests that only log
    // also show that FileAnalytics makes it.
    FileAnalyticsTest()
        : dir(fs::temp_directory_path() /
              ("blendrix-analytics-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::remove_all(dir);
    }
    ~FileAnalyticsTest() override { fs::remove_all(dir); }

    // The default cap of 1 << 20 is 1048576 bytes, far above what the tests write, so the file
    // only rolls over where a test passes a small cap. Without stamped times a line depends on the
    // call alone and can be compared whole.
    FileAnalytics::Settings Settings(uint64_t cap = 1 << 20) const {
        FileAnalytics::Settings s;
        s.path = FileAnalytics::FilePath(dir.string());
        s.capBytes = cap;
        s.check = FileAnalytics::CheckMode::Inline;
        s.stampTime = false;
        return s;
    }
    // A malformed line makes parse throw, which fails the test, while a missing file simply gives
    // an empty vector.
    static std::vector<nlohmann::json> Lines(const std::string& path) {
        std::vector<nlohmann::json> out;
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);)
            out.push_back(nlohmann::json::parse(line));
        return out;
    }

    fs::path dir;
};

TEST_F(FileAnalyticsTest, EachCallIsOneTypedEscapedJsonLine) {
    FileAnalytics analytics(Settings());
    analytics.LogEvent("newgame", {{"skin_name", std::string("quote\" back\\ \n")},
                                   {"count", int64_t{42}},
                                   {"ratio", 2.0},
                                   {"bad", std::string("\xff")}});
    analytics.LogEvent("user_tap");
    analytics.SetUserProperty("defaultMode", "classic");
    analytics.SetUserId("device-1");
    analytics.SetAnalyticsCollectionEnabled(true);

    const auto lines = Lines(FileAnalytics::FilePath(dir.string()));
    // Five calls must give five lines. This has to be an ASSERT because the checks below index up
    // to lines[4].
    ASSERT_EQ(lines.size(), 5u);
    const nlohmann::json& params = lines[0]["params"];
    EXPECT_EQ(lines[0]["kind"], "event");
    EXPECT_EQ(lines[0]["name"], "newgame");
    EXPECT_EQ(params["skin_name"], "quote\" back\\ \n");
    EXPECT_TRUE(params["count"].is_number_integer());
    EXPECT_TRUE(params["ratio"].is_number_float()) << "a real stays a real even when whole";
    EXPECT_EQ(params["bad"], "\xef\xbf\xbd") << "bytes that are not UTF-8 are replaced";
    EXPECT_FALSE(lines[0].contains("time"));
    EXPECT_TRUE(lines[1]["params"].empty());
    // Comparing the whole object also rules out extra fields, which the checks on single keys
    // would not notice.
    EXPECT_EQ(
        lines[2],
        (nlohmann::json{{"kind", "user_property"}, {"name", "defaultMode"}, {"value", "classic"}}));
    EXPECT_EQ(lines[3]["value"], "device-1");
    EXPECT_EQ(lines[4]["enabled"], true);
}

TEST_F(FileAnalyticsTest, AFullFileMovesToTheOlderGenerationAndEventsPrintsBothInOrder) {
    // Each line is 40-odd bytes: three fit under the cap, the fourth starts a new file.
    FileAnalytics analytics(Settings(150));
    // With three lines to a file, events 0 to 2 fill the first, 3 to 5 the second, and 6 opens the
    // third. That second move replaces the older generation, so 0 to 2 are lost and the four names
    // event_3 to event_6 remain.
    for (int i = 0; i < 7; ++i)
        analytics.LogEvent("event_" + std::to_string(i));
    const std::string path = FileAnalytics::FilePath(dir.string());
    EXPECT_LE(fs::file_size(path), 150u);
    EXPECT_LE(fs::file_size(FileAnalytics::OlderFilePath(path)), 150u);
    EXPECT_EQ(Lines(path).back()["name"], "event_6");

    std::ostringstream out, err;
    EXPECT_EQ(blendrix::RunEventsCommand(dir.string(), out, err), 0);
    std::istringstream printed(out.str());
    std::vector<std::string> names;
    for (std::string line; std::getline(printed, line);)
        names.push_back(nlohmann::json::parse(line)["name"]);
    // Only two generations are kept: the oldest lines are gone, the rest in order.
    ASSERT_GE(names.size(), 4u);
    EXPECT_EQ(names.back(), "event_6");
    // The strict comparison catches repeated lines as well as swapped ones. It compares text, so
    // it holds only while the numbers have one digit: "event_10" sorts before "event_9".
    for (size_t i = 1; i < names.size(); ++i)
        EXPECT_LT(names[i - 1], names[i]);
}

// A disk that fills up mid-append (a file-size limit plays it here) must not glue the next
// event onto a half line; a half line an earlier version left is ended first, and the
// events command skips it with a word.
TEST_F(FileAnalyticsTest, ACutOffAppendLosesOnlyItsOwnEvent) {
    const std::string path = FileAnalytics::FilePath(dir.string());
    const struct {
        const char* name;
        bool fullDisk;  // else the file already ends in a half line
    } cases[] = {{"the disk fills up", true}, {"a half line from before", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        {
            // The inner scope destroys the writer, so the damage below is done to a file that no
            // live object of this test is using.
            FileAnalytics analytics(Settings());
            analytics.LogEvent("before");
        }
        if (c.fullDisk) {
            // A file-size limit and an ignored signal apply to the whole process, and a lowered
            // hard limit cannot be raised again without privilege. Set in the test's own process,
            // they would also hit the "after" event below.
            ASSERT_TRUE(PassesWithin(20, [&] {
                // By default SIGXFSZ ends the process. Ignored, it lets the write over the limit
                // fail with an error, as a write to a full disk does.
                signal(SIGXFSZ, SIG_IGN);
                // Ten bytes more than the file holds now is less than one event line, so the
                // append can begin but not finish.
                const rlim_t limit = fs::file_size(path) + 10;
                const rlimit cap{limit, limit};
                if (setrlimit(RLIMIT_FSIZE, &cap) != 0)
                    return false;
                FileAnalytics analytics(Settings());
                analytics.LogEvent("cut_off");
                return true;
            }));
        } else {
            // No newline follows, so an append that just continued here would join "after" to this
            // fragment and lose both.
            std::ofstream(path, std::ios::app) << R"({"kind":"event","na)";
        }
        {
            FileAnalytics analytics(Settings());
            analytics.LogEvent("after");
        }
        std::ostringstream out, err;
        EXPECT_EQ(blendrix::RunEventsCommand(dir.string(), out, err), 0);
        std::istringstream printed(out.str());
        std::vector<std::string> names;
        // Parsing each printed line also shows that no fragment reached the output, since parse
        // would throw on one.
        for (std::string line; std::getline(printed, line);)
            names.push_back(nlohmann::json::parse(line)["name"]);
        EXPECT_EQ(names, (std::vector<std::string>{"before", "after"}));
        // After the full disk the command must find nothing to skip, so the ten stray bytes have
        // to be gone by then. The half line planted by hand stays in the file and is reported.
        EXPECT_EQ(err.str().find("skipped") != std::string::npos, !c.fullDisk) << err.str();
    }
}

// A link under the file's name is not written through; a named pipe does not hang the game.
TEST_F(FileAnalyticsTest, ALinkOrAPipeUnderTheNameIsNotWrittenTo) {
    const std::string path = FileAnalytics::FilePath(dir.string());
    const std::string victim = (dir / "victim").string();
    for (const bool pipe : {false, true}) {
        SCOPED_TRACE(pipe ? "pipe" : "link");
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(victim) << "not ours\n";
        if (pipe)
            ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
        else
            fs::create_symlink(victim, path);
        // Opening a pipe for writing normally blocks until someone reads it, so a careless open
        // would stall here until the 20 seconds are up.
        EXPECT_TRUE(PassesWithin(20, [&] {
            FileAnalytics analytics(Settings());
            // Starts at the opposite of the expected answer, so a callback that is never called
            // fails the test too.
            DependencyStatus status = DependencyStatus::Available;
            analytics.CheckDependencies([&](DependencyStatus s) { status = s; });
            analytics.LogEvent("newgame");
            std::ostringstream out, err;
            return status == DependencyStatus::Unavailable &&
                   blendrix::RunEventsCommand(dir.string(), out, err) == 1;
        }));
        std::ifstream in(victim);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not ours\n");
    }
}

// The fixture has not created the folder, so this covers a missing folder as well as a missing
// file. The notice goes to the error stream and leaves the output empty for programs that read it.
TEST_F(FileAnalyticsTest, EventsCommandWithNothingRecordedSaysSo) {
    std::ostringstream out, err;
    EXPECT_EQ(blendrix::RunEventsCommand(dir.string(), out, err), 0);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("No analytics events recorded"), std::string::npos);
}

TEST_F(FileAnalyticsTest, TheWorkerCheckEndsOffTheCallingThread) {
    FileAnalytics::Settings s = Settings();
    s.check = FileAnalytics::CheckMode::Worker;
    // The callback writes both variables from another thread, so they are declared outside the
    // scope of the analytics object and outlive it. The release store, paired with the acquire
    // load, makes the plain write to checkedOn visible to this thread.
    std::atomic<bool> done{false};
    std::thread::id checkedOn;
    {
        FileAnalytics analytics(s);
        analytics.CheckDependencies([&](DependencyStatus status) {
            EXPECT_EQ(status, DependencyStatus::Available);
            checkedOn = std::this_thread::get_id();
            done.store(true, std::memory_order_release);
        });
    }  // waits for the check
    EXPECT_TRUE(done.load(std::memory_order_acquire));
    EXPECT_NE(checkedOn, std::this_thread::get_id());
    // No event was logged, so the check itself must have created the file.
    EXPECT_TRUE(fs::exists(FileAnalytics::FilePath(dir.string())));
}

TEST_F(FileAnalyticsTest, AnUnwritableFolderFailsTheCheck) {
    fs::create_directories(dir);
    // A path below a regular file cannot be created by any user, whereas a folder without write
    // permission would not stop root.
    std::ofstream(dir / "file") << "x";
    FileAnalytics::Settings s = Settings();
    s.path = (dir / "file" / "analytics.jsonl").string();
    FileAnalytics analytics(s);
    DependencyStatus got = DependencyStatus::Available;
    analytics.CheckDependencies([&](DependencyStatus status) { got = status; });
    EXPECT_EQ(got, DependencyStatus::Unavailable);
    analytics.LogEvent("lost");  // warns once, no crash
}

}  // namespace
