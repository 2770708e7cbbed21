#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/PrefsCommand.h"

// Scripted headless runs whose dumps must stay byte-identical: the net under every change
// that means to keep behaviour. Each case is tests/golden/cases/NAME.script:
//   @prefs KEY VALUE   sets a preference before the next run (VALUE is the rest of the line)
//   @run SEED          starts the game with that seed; the lines up to the next @ are its script
// Runs of one case share a data folder, so a later run finds what an earlier one stored.
// The expected output is NAME.dumps next to it. BLENDRIX_GOLDEN_UPDATE=1 rewrites those files
// (scripts/update-golden.sh does it) when a change means to alter what the game does.

namespace fs = std::filesystem;

namespace {

struct Step {
    std::vector<std::pair<std::string, std::string>> prefs;
    std::string seed;
    std::string script;
};

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Run(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return "(popen failed)\n";
    std::string out;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), pipe))
        out.append(buf.data(), n);
    const int status = pclose(pipe);
    return out + "## exit " + std::to_string(WEXITSTATUS(status)) + "\n";
}

std::string Quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::vector<Step> Parse(const std::string& text) {
    std::vector<Step> steps(1);
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("@prefs ", 0) == 0) {
            const std::string rest = line.substr(7);
            const size_t space = rest.find(' ');
            if (!steps.back().seed.empty())
                steps.emplace_back();
            steps.back().prefs.emplace_back(
                rest.substr(0, space), space == std::string::npos ? "" : rest.substr(space + 1));
        } else if (line.rfind("@run ", 0) == 0) {
            if (!steps.back().seed.empty())
                steps.emplace_back();
            steps.back().seed = line.substr(5);
        } else if (!steps.back().seed.empty()) {
            steps.back().script += line + "\n";
        }
    }
    return steps;
}

std::string Play(const fs::path& scriptFile) {
    const fs::path dir =
        fs::temp_directory_path() /
        ("blendrix-golden-" + std::to_string(getpid()) + "-" + scriptFile.stem().string());
    fs::remove_all(dir);
    fs::create_directories(dir);
    // No outside tuning or services: the built-in values hold.
    // Appended, not concatenated: GCC 12 misreads the inlined `+` (-Warray-bounds).
    std::string exe = "env -u BLENDRIX_REMOTE_CONFIG -u BLENDRIX_SERVICES ";
    exe.append(BLENDRIX_EXE);
    const std::string flags = " --data-dir " + Quoted(dir.string());
    std::string out;
    int runIndex = 0;
    for (const Step& step : Parse(ReadAll(scriptFile))) {
        // What `blendrix prefs set` does, without a process for each key.
        for (const auto& [key, value] : step.prefs) {
            std::ostringstream said;
            if (blendrix::RunPrefsCommand({"set", key, value}, dir.string(), said, said) != 0)
                ADD_FAILURE() << "@prefs " << key << ": " << said.str();
        }
        if (step.seed.empty())
            continue;
        const fs::path script = dir / ("run" + std::to_string(runIndex++) + ".txt");
        std::ofstream(script, std::ios::binary) << step.script;
        out += "## run seed " + step.seed + "\n";
        out += Run(exe + " --headless --seed " + step.seed + " --script " +
                   Quoted(script.string()) + flags + " 2>/dev/null");
    }
    fs::remove_all(dir);
    return out;
}

std::vector<std::string> Cases() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(BLENDRIX_GOLDEN_DIR)) {
        if (entry.path().extension() == ".script")
            names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class GoldenRunTest : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenRunTest, DumpsStayByteIdentical) {
    const fs::path base = fs::path(BLENDRIX_GOLDEN_DIR) / GetParam();
    const std::string actual = Play(base.string() + ".script");
    const fs::path expectedFile = base.string() + ".dumps";
    const char* update = std::getenv("BLENDRIX_GOLDEN_UPDATE");
    if (update != nullptr && std::string(update) == "1") {
        std::ofstream(expectedFile, std::ios::binary) << actual;
        return;
    }
    ASSERT_TRUE(fs::exists(expectedFile))
        << expectedFile << " is missing: run scripts/update-golden.sh";
    const std::string expected = ReadAll(expectedFile);
    if (actual == expected)
        return;
    // Name the first line that differs; the whole dump is too long to read in a failure.
    std::istringstream a(actual), e(expected);
    std::string la, le;
    for (int line = 1;; ++line) {
        const bool moreA = static_cast<bool>(std::getline(a, la));
        const bool moreE = static_cast<bool>(std::getline(e, le));
        if (!moreA && !moreE)
            break;
        if (la != le || moreA != moreE) {
            ADD_FAILURE() << GetParam() << " line " << line << "\nexpected: " << le
                          << "\nactual:   " << la;
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenRunTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param; });

}  // namespace
