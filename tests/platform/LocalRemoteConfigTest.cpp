/*
 * Follows remote settings from their source to the caller: a document is fetched from a file or
 * over loopback HTTP, held back until Activate, and then read through RemoteValue on top of the
 * defaults. Fetch turns the asynchronous call into a blocking one, so most config tests read as
 * fetch, activate, compare. TempDir supplies the files and LoopbackServer the HTTP answers. The
 * last test goes to HttpClient directly and checks its limits on size, redirects and schemes.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <future>
#include <limits>
#include <map>
#include <optional>
#include <thread>
#include <vector>

#include "platform/HttpClient.h"
#include "platform/LocalRemoteConfig.h"
#include "platform/RemoteValue.h"
#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"

using namespace blendrix;

namespace {

// The process id keeps test programs running side by side apart, and the counter keeps apart the
// folders made within one process.
class TempDir {
public:
    TempDir() {
        path = std::filesystem::temp_directory_path() /
               ("blendrix-remote-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        // The error_code form reports a failed removal through ec; a filesystem_error thrown out
        // of a destructor would end the program.
        std::filesystem::remove_all(path, ec);
    }
    std::string Write(const std::string& name, const std::string& content) const {
        const auto file = path / name;
        // Binary mode keeps the bytes exactly as given. The temporary stream closes at the end of
        // the statement, so the file is complete before its path is returned.
        std::ofstream(file, std::ios::binary) << content;
        return file.string();
    }
    std::filesystem::path path;

private:
    // A plain int, so two threads must not build a TempDir at the same time.
    static inline int counter = 0;
};

struct FetchOutcome {
    // Empty when no completion arrived in time; it then compares unequal to any real status, and
    // the caller's check fails.
    std::optional<FetchStatus> status;
    bool onWorker = false;
};

// Blocks until the completion has run and returns its status, together with whether it ran on a
// thread other than the caller's.
FetchOutcome Fetch(LocalRemoteConfig& config) {
    // Shared with the callback, which may still fire after the wait below has given up and this
    // function has returned.
    auto done = std::make_shared<std::promise<FetchOutcome>>();
    auto result = done->get_future();
    const auto caller = std::this_thread::get_id();
    config.FetchAsync(0, [done, caller](FetchStatus status) {
        // A promise takes one value and throws on a second, so the completion must not run twice.
        done->set_value({status, std::this_thread::get_id() != caller});
    });
    // The limit turns a lost completion into a failed check instead of a test run that hangs.
    if (result.wait_for(std::chrono::seconds(30)) != std::future_status::ready)
        return {};
    return result.get();
}

class LocalRemoteConfigTest : public EngineFixture {
protected:
    // Destroyed after the test body's locals, so a config that is still fetching goes away before
    // the files it reads.
    TempDir dir;
};

TEST(RemoteValueTest, ViewsConvertTheStoredText) {
    const int64_t maxLong = std::numeric_limits<int64_t>::max();
    struct Case {
        const char* text;
        int64_t asLong;
        bool asBool;
        double asDouble;
    };
    // A number must fill the whole text apart from blanks around it: " 42\n" is 42, but "12abc" is
    // 0. LongValue cuts towards zero, so -3.9 gives -3. The largest 64-bit integer comes back
    // exactly, which a detour through double would spoil by rounding it up to 2^63. BooleanValue
    // accepts 1, true, yes and on in either case; other numbers such as 120 are false.
    const Case cases[] = {
        {"120", 120, false, 120},
        {"0.25", 0, false, 0.25},
        {" 42\n", 42, false, 42},
        {"+7", 7, false, 7},
        {"-3.9", -3, false, -3.9},
        {"1e3", 1000, false, 1000},
        {"1", 1, true, 1},
        {"0", 0, false, 0},
        {"true", 0, true, 0},
        {"TRUE", 0, true, 0},
        {"Yes", 0, true, 0},
        {" on ", 0, true, 0},
        {"false", 0, false, 0},
        {"no", 0, false, 0},
        {"off", 0, false, 0},
        {"", 0, false, 0},
        {"abc", 0, false, 0},
        {"12abc", 0, false, 0},
        {"++1", 0, false, 0},
        {"0x10", 0, false, 0},
        {"9223372036854775807", maxLong, false, 9223372036854775807.0},
        {"1e300", 0, false, 1e300},  // too large for an integer
        {"1e400", 0, false, 0},      // too large for a double
        {"nan", 0, false, 0},
        {"-inf", 0, false, 0},
        {"{\"Default\":-1}", 0, false, 0},
    };
    for (const Case& c : cases) {
        const RemoteValue value(c.text);
        EXPECT_EQ(value.LongValue(), c.asLong) << '"' << c.text << '"';
        EXPECT_EQ(value.BooleanValue(), c.asBool) << '"' << c.text << '"';
        EXPECT_DOUBLE_EQ(value.DoubleValue(), c.asDouble) << '"' << c.text << '"';
        // Reading a value as a number leaves the text alone, so " 42\n" keeps its blanks here.
        EXPECT_EQ(value.StringValue(), c.text);
    }
}

TEST(RemoteValueTest, TypedDefaultsAreStoredAsText) {
    // Doubles become their short form: 300 has no decimal point, and 0.2 is not spelled out to the
    // digits of its binary value.
    EXPECT_EQ(RemoteValue::FromDouble(300).StringValue(), "300");
    EXPECT_EQ(RemoteValue::FromDouble(0.2).StringValue(), "0.2");
    EXPECT_EQ(RemoteValue::FromDouble(0).StringValue(), "0");
    EXPECT_EQ(RemoteValue::FromLong(-250).StringValue(), "-250");
    EXPECT_EQ(RemoteValue::FromBool(false).StringValue(), "false");
    EXPECT_EQ(RemoteValue::FromBool(true).StringValue(), "true");
    EXPECT_EQ(RemoteValue().Source(), ValueSource::Static);
}

TEST_F(LocalRemoteConfigTest, ActivatedValuesWinOverDefaults) {
    LocalRemoteConfig config(dir.Write("c.json", R"({"A": 5, "C": true})"));
    // A is listed twice, and the later entry wins.
    config.SetDefaults({{"A", RemoteValue("1")}, {"B", RemoteValue("x")}, {"A", RemoteValue("2")}});

    EXPECT_EQ(config.GetValue("A").StringValue(), "2");
    EXPECT_EQ(config.GetValue("A").Source(), ValueSource::Default);
    ASSERT_EQ(Fetch(config).status, FetchStatus::Completed);
    EXPECT_EQ(config.GetValue("A").StringValue(), "2") << "fetched values wait for Activate";

    // Returns true because the fetch left values waiting; B is not among them and so keeps its
    // default after the switch.
    EXPECT_TRUE(config.Activate());
    EXPECT_EQ(config.GetValue("A").StringValue(), "5");
    EXPECT_EQ(config.GetValue("A").Source(), ValueSource::Remote);
    EXPECT_EQ(config.GetValue("B").StringValue(), "x");
    EXPECT_EQ(config.GetValue("B").Source(), ValueSource::Default);
    EXPECT_TRUE(config.GetValue("C").BooleanValue());
    EXPECT_FALSE(config.Activate()) << "nothing new since the last activation";
    EXPECT_EQ(config.GetValue("A").StringValue(), "5");

    // An unknown key gives an empty value marked Static rather than an error, and its numeric view
    // is 0.
    const RemoteValue unknown = config.GetValue("Z");
    EXPECT_EQ(unknown.Source(), ValueSource::Static);
    EXPECT_EQ(unknown.StringValue(), "");
    EXPECT_EQ(unknown.LongValue(), 0);
}

TEST_F(LocalRemoteConfigTest, StoresTheTextOfEachJsonValue) {
    const std::string file = dir.Write("c.json", R"({
        "n": 120, "r": 0.25, "neg": -3, "b": false, "s": "{\"Default\":-1}",
        "o": {"k": 1}, "a": [1, 2], "z": null, "u": "\u00e9"})");
    // The same file is read by plain path and as a file URL; both have to give identical values.
    for (const std::string& source : {file, "file://" + file}) {
        LocalRemoteConfig config(source);
        // The document sets z to null, which counts as not set, so this default must survive the
        // activation.
        config.SetDefaults({{"z", RemoteValue("kept")}});
        const FetchOutcome outcome = Fetch(config);
        ASSERT_EQ(outcome.status, FetchStatus::Completed) << source;
        EXPECT_TRUE(outcome.onWorker);
        config.Activate();
        // Strings lose their quotes and escapes, objects and arrays are written without blanks,
        // and the escaped é becomes its two UTF-8 bytes.
        const std::map<std::string, std::string> expected = {{"n", "120"},
                                                             {"r", "0.25"},
                                                             {"neg", "-3"},
                                                             {"b", "false"},
                                                             {"s", "{\"Default\":-1}"},
                                                             {"o", "{\"k\":1}"},
                                                             {"a", "[1,2]"},
                                                             {"z", "kept"},
                                                             {"u", "\xc3\xa9"}};
        for (const auto& [key, text] : expected)
            EXPECT_EQ(config.GetValue(key).StringValue(), text) << key;
    }
}

TEST_F(LocalRemoteConfigTest, BadSourcesFault) {
    // Still a valid empty object, since trailing blanks are allowed in JSON, so only its size can
    // make it fail: it is two bytes over the limit.
    const std::string tooLarge =
        dir.Write("big.json", "{}" + std::string(LocalRemoteConfig::kMaxDocumentBytes, ' '));
    // The array and the text are valid JSON too; they fault because the top level has to be an
    // object.
    const std::string sources[] = {
        "",
        (dir.path / "missing.json").string(),
        "file://" + (dir.path / "missing.json").string(),
        dir.path.string(),  // a folder
        dir.Write("broken.json", R"({"A": 1)"),
        dir.Write("array.json", "[1, 2]"),
        dir.Write("text.json", R"("A")"),
        dir.Write("empty.json", ""),
        // Under the size cap, but deep enough to overflow the fetch thread's stack.
        dir.Write("deep.json",
                  R"({"A":)" + std::string(97000, '[') + std::string(97000, ']') + "}"),
        tooLarge,
        "ftp://127.0.0.1:1/config.json",
    };
    for (const std::string& source : sources) {
        LocalRemoteConfig config(source);
        config.SetDefaults({{"A", RemoteValue("7")}});
        EXPECT_EQ(Fetch(config).status, FetchStatus::Faulted) << source;
        // A faulted fetch leaves nothing to activate, so the defaults stay in force.
        EXPECT_FALSE(config.Activate()) << source;
        EXPECT_EQ(config.GetValue("A").StringValue(), "7") << source;
    }
}

TEST_F(LocalRemoteConfigTest, SourceComesFromTheOptionThenTheEnvironment) {
    const char* saved = std::getenv("BLENDRIX_REMOTE_CONFIG");
    // Copied into a string, because the pointer from getenv may no longer be valid once the
    // environment is changed below.
    const std::optional<std::string> previous =
        saved != nullptr ? std::optional<std::string>(saved) : std::nullopt;

    unsetenv("BLENDRIX_REMOTE_CONFIG");
    EXPECT_EQ(LocalRemoteConfig::ResolveSource(""), "");
    EXPECT_EQ(LocalRemoteConfig::ResolveSource("cfg.json"), "cfg.json");
    setenv("BLENDRIX_REMOTE_CONFIG", "env.json", 1);
    EXPECT_EQ(LocalRemoteConfig::ResolveSource(""), "env.json");
    EXPECT_EQ(LocalRemoteConfig::ResolveSource("cfg.json"), "cfg.json");

    // Put back for later tests in the same process. The checks above are EXPECT and not ASSERT, so
    // a failed one still gets here.
    if (previous)
        setenv("BLENDRIX_REMOTE_CONFIG", previous->c_str(), 1);
    else
        unsetenv("BLENDRIX_REMOTE_CONFIG");
}

TEST_F(LocalRemoteConfigTest, FetchesOverHttp) {
    LoopbackServer server({{"/config.json", HttpAnswer(200, R"({"AdBreakCooldownTime": 120})")},
                           {"/moved", Redirect("/config.json")}});
    // The second path reaches the same document through a redirect.
    for (const char* path : {"/config.json", "/moved"}) {
        LocalRemoteConfig config(server.Url(path));
        ASSERT_EQ(Fetch(config).status, FetchStatus::Completed) << path;
        config.Activate();
        EXPECT_EQ(config.GetValue("AdBreakCooldownTime").LongValue(), 120) << path;
    }
    LocalRemoteConfig missing(server.Url("/nothing"));
    EXPECT_EQ(Fetch(missing).status, FetchStatus::Faulted);
}

TEST_F(LocalRemoteConfigTest, DestroyingDuringAFetchCancelsIt) {
    LoopbackServer server(std::map<std::string, std::string>{{"/slow", "hold"}});
    // The callback refers to this promise, so it is declared outside the block below and outlives
    // the config that runs the callback.
    std::promise<FetchStatus> done;
    auto result = done.get_future();
    const auto started = std::chrono::steady_clock::now();
    {
        LocalRemoteConfig config(server.Url("/slow"));
        config.FetchAsync(0, [&done](FetchStatus status) { done.set_value(status); });
        // Waits until the server has seen the request, so the destructor meets a transfer under
        // way and not a fetch that has yet to start. The three-second limit keeps a missing
        // request from hanging the test.
        while (server.requests == 0 &&
               std::chrono::steady_clock::now() - started < std::chrono::seconds(3))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A wait of zero seconds only looks: the completion must have run by the time the block ended.
    ASSERT_EQ(result.wait_for(std::chrono::seconds(0)), std::future_status::ready)
        << "the destructor waits for the completion";
    EXPECT_EQ(result.get(), FetchStatus::Cancelled);
}

TEST(HttpClientTest, AnswersOnlyWithinTheLimits) {
    LoopbackServer server({
        {"/ok", HttpAnswer(200, "hello")},
        {"/big", HttpAnswer(200, std::string(64, 'x'))},
        {"/error", HttpAnswer(500, "oops")},
        {"/hop1", Redirect("/ok")},
        {"/hop2", Redirect("/hop1")},
        {"/hop3", Redirect("/hop2")},
        {"/hop4", Redirect("/hop3")},
        {"/to-file", Redirect("file:///dev/null")},
    });
    HttpClient::Limits limits;
    // The 5 bytes of "hello" fit into 16, the 64 bytes of /big do not. The redirect limit is left
    // at its default.
    limits.maxBodyBytes = 16;
    const HttpClient client(limits);
    struct Case {
        std::string url;
        HttpClient::Outcome outcome;
        std::string body;
    };
    // From /hop3 the client follows three redirects to /ok, and /hop4 would need a fourth. File
    // URLs are refused both as the address asked for and as the target of a redirect.
    const Case cases[] = {
        {server.Url("/ok"), HttpClient::Outcome::Ok, "hello"},
        {server.Url("/hop3"), HttpClient::Outcome::Ok, "hello"},
        {server.Url("/hop4"), HttpClient::Outcome::Failed, ""},  // one redirect too many
        {server.Url("/big"), HttpClient::Outcome::Failed, ""},
        {server.Url("/error"), HttpClient::Outcome::Failed, ""},
        {server.Url("/missing"), HttpClient::Outcome::Failed, ""},
        {server.Url("/to-file"), HttpClient::Outcome::Failed, ""},
        {"file:///dev/null", HttpClient::Outcome::Failed, ""},
    };
    for (const Case& c : cases) {
        const HttpClient::Response response = client.Get(c.url);
        EXPECT_EQ(response.outcome, c.outcome) << c.url << ": " << response.error;
        // A failed request hands out no body, neither the start of one that is too large nor the
        // "oops" of the error page.
        EXPECT_EQ(response.body, c.body) << c.url;
        if (c.outcome == HttpClient::Outcome::Failed) {
            EXPECT_FALSE(response.error.empty()) << c.url;
        }
    }
}

}  // namespace
