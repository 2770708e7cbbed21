/*
 * Plays a text script against the engine, turning each line into queued input, a state change or a
 * printed dump. Run first settles the launch and runs one frame, then reads the script line by
 * line and hands each line to Execute, which splits it into words and checks the arguments before
 * it acts. Commands that queue input also run the frame that follows, so the next line finds the
 * game after that input. The first bad line is reported with its number and ends the run.
 */
#include "app/HeadlessDriver.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <istream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <thread>
#include <vector>

#include "app/BoardDump.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/Block.h"
#include "game/GameManager.h"
#include "platform/AdStage.h"
#include "screens/StateManager.h"
#include "screens/ad/AdOverlay.h"
#include "services/SceneLoader.h"

namespace blendrix {

namespace {
// Splits on white space with no quoting, so an argument cannot contain a space. "  tap   2 " gives
// "tap" and "2", a blank line gives no words, and a carriage return at the end of a line is
// dropped with the other white space.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// The whole word must be a number: "1.5x" stops at the x and is refused. from_chars also reads
// "inf" and "nan", which isfinite turns down. `out` may already have been written when the result
// is false, so callers must not use it then.
bool ToFloat(const std::string& s, float& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

// As in ToFloat, the whole word must be consumed, so "2.0" is refused at the dot. A number too
// large for an int comes back as an error, not wrapped.
bool ToInt(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// The longest single wait a script may ask for: an hour of game at 60 fps.
constexpr float MAX_WAIT_SECONDS = 3600;
// The most lines one scroll turns the wheel.
constexpr float MAX_SCROLL_LINES = 100;

// How much of a bad line an error quotes.
constexpr size_t QUOTE_CHARS = 80;

std::string Quoted(const std::string& line) {
    if (line.size() <= QUOTE_CHARS)
        return line;
    return line.substr(0, QUOTE_CHARS).append("...");
}

// One line of at most HeadlessDriver::MAX_LINE_BYTES; the rest of a longer line is
// skipped, never held. False at the end of the script.
bool ReadLine(std::istream& in, std::string& line, bool& tooLong) {
    // Both outputs are reset here because Run passes the same variables for each line.
    line.clear();
    tooLong = false;
    // Reading the buffer directly allows a byte limit while reading, but leaves the stream's own
    // state flags unset, so callers must go by the return value.
    std::streambuf* buffer = in.rdbuf();
    // sgetc peeks without consuming, which tells the end of the script from an empty line:
    // "dump\n" is one line, not two.
    if (buffer == nullptr || buffer->sgetc() == std::char_traits<char>::eof())
        return false;
    for (int c; (c = buffer->sbumpc()) != std::char_traits<char>::eof();) {
        if (c == '\n')
            return true;
        // A line of exactly 4096 bytes is accepted. The next byte sets tooLong, and the loop still
        // runs on to the newline.
        if (line.size() < HeadlessDriver::MAX_LINE_BYTES)
            line.push_back(static_cast<char>(c));
        else
            tooLong = true;
    }
    // The last line counts even when no newline ends it.
    return true;
}
}  // namespace

// Returns the first match in the order VisibleButtons gives, or null when there is none. An empty
// `within` accepts a button anywhere.
const engine::Button* HeadlessDriver::FindVisibleButton(const std::string& name,
                                                        const std::string& within) const {
    for (const engine::Button* b : VisibleButtons(engine.scene())) {
        if (b->gameObject().name != name)
            continue;
        if (within.empty())
            return b;
        // The climb starts at the parent, so the button's own name does not satisfy `within`,
        // while a holder at any height does.
        for (const engine::Transform* t = b->transform().parent(); t != nullptr; t = t->parent()) {
            if (t->gameObject().name == within)
                return b;
        }
    }
    return nullptr;
}

// Without a main camera the 1080 width is cut into four strips of 270: column 0 gives x = 135 and
// column 3 gives x = 945, at half of the 1920 height.
engine::Vec2 HeadlessDriver::ColumnPoint(int col) {
    engine::Camera* cam = engine::Camera::main();
    return cam ? cam->WorldToScreenPoint({GameManager::GetBlockX(col), 0, 0})
               : engine::Vec2{(col + 0.5f) * 1080 / 4, 960};
}

// Only references are kept, so the engine and both streams must outlive the driver.
HeadlessDriver::HeadlessDriver(engine::Engine& e, std::ostream& o, std::ostream& r)
    : engine(e), out(o), err(r) {}

// True means that the launch was decided or that there is no loader to wait for, not that the game
// scene was installed.
bool HeadlessDriver::AwaitLaunch(engine::Engine& engine) {
    auto* loader = engine.scene().FindObjectOfType<SceneLoader>();
    if (loader == nullptr)
        return true;
    loader->holdSeconds = 0;
    // Real time on purpose: this waits for worker threads, not for game time, and runs no
    // frame, so a script's first frame is the game scene's first frame.
    const auto until =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(MAX_LAUNCH_WAIT_SECONDS);
    // The loader is stepped by hand with zero game time, once before the first check and then
    // about every 2 ms until it has decided.
    for (loader->Step(0); !loader->Decided(); loader->Step(0)) {
        // Giving up here leaves the launch scene active. Run ignores the result and goes on with
        // the script.
        if (std::chrono::steady_clock::now() > until) {
            engine::Log::Warning("The launch did not settle in time; the script starts anyway");
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // With no game scene to take, the launch scene stays. The loader belongs to the scene being
    // replaced, so it must not be used after SetScene.
    if (std::unique_ptr<engine::Scene> game = loader->TakeGameScene())
        engine.SetScene(std::move(game));
    return true;
}

// An engine that has already run a frame skips the launch step, so a later Run carries on from the
// current state. Blank and comment lines count in lineNumber, which starts at 1.
int HeadlessDriver::Run(std::istream& script) {
    // The scene starts before the first command, so a first `dump` shows it running.
    if (engine.time.frameCount == 0) {
        AwaitLaunch(engine);
        Frame();
    }
    int lineNumber = 0;
    std::string line;
    for (bool tooLong = false; ReadLine(script, line, tooLong);) {
        ++lineNumber;
        // Checked before Execute, so the kept start of an overlong line is never run as a command.
        if (tooLong) {
            err << "script line " << lineNumber << ": longer than " << MAX_LINE_BYTES
                << " bytes (\"" << Quoted(line) << "\")\n";
            err.flush();
            return 2;
        }
        if (!Execute(line, lineNumber))
            return 2;
    }
    return 0;
}

void HeadlessDriver::Frame() {
    engine.RunFrame();
}

// Each event gets its own frame, so a press and its release fall in different frames. `phase` must
// hold a PointerPhase value; it is an int because the header does not declare that enum.
void HeadlessDriver::Pointer(int phase, float x, float y) {
    engine.input.QueuePointer(static_cast<engine::PointerPhase>(phase), {x, y});
    Frame();
}

bool HeadlessDriver::Execute(const std::string& raw, int lineNumber) {
    const std::vector<std::string> w = Words(raw);
    // Always returns false, so a branch can report the error and leave in one statement.
    auto fail = [&](const std::string& why) {
        err << "script line " << lineNumber << ": " << why << " (\"" << Quoted(raw) << "\")\n";
        err.flush();
        return false;
    };
    // The empty test must come first, since w[0] does not exist on a blank line.
    if (w.empty() || w[0][0] == '#')
        return true;
    const std::string& cmd = w[0];
    // Counts the arguments after the command: "tap 2" has two words, so expect(1) holds. It stands
    // first in the conditions because it guards the reads of w[1] and beyond.
    auto expect = [&](size_t n) { return w.size() == n + 1; };

    if (cmd == "tap") {
        int col = 0;
        if (!expect(1) || !ToInt(w[1], col) || col < 0 || col >= Constant::MAX_COLLUMN) {
            return fail("tap takes a column from 0 to 3");
        }
        const engine::Vec2 at = ColumnPoint(col);
        Pointer(static_cast<int>(engine::PointerPhase::Down), at.x, at.y);
        Pointer(static_cast<int>(engine::PointerPhase::Up), at.x, at.y);
        return true;
    }
    if (cmd == "pick") {
        // A press and release on a block where it stands now, as a booster's pick wants.
        int col = 0, row = 0;
        if (!expect(2) || !ToInt(w[1], col) || !ToInt(w[2], row) || !Board::InBounds(col, row))
            return fail("pick takes a column from 0 to 3 and a row from 0 to 19");
        const GameManager* gm = GameManager::instance();
        const Block* block = gm != nullptr ? gm->BlockAt(col, row) : nullptr;
        engine::Camera* cam = engine::Camera::main();
        if (block == nullptr || cam == nullptr)
            return fail("no block stands in that cell");
        // The point is worked out before any frame runs, because the frame of the press may move
        // or remove the block. The block is not read again.
        const engine::Vec2 at = cam->WorldToScreenPoint(block->transform().position());
        Pointer(static_cast<int>(engine::PointerPhase::Down), at.x, at.y);
        Pointer(static_cast<int>(engine::PointerPhase::Up), at.x, at.y);
        return true;
    }
    if (cmd == "press" || cmd == "move" || cmd == "release") {
        float x = 0, y = 0;
        if (!expect(2) || !ToFloat(w[1], x) || !ToFloat(w[2], y))
            return fail(cmd + " takes X Y");
        // A drag is built from separate lines, one frame each: press, any number of moves, then
        // release.
        const auto phase = cmd == "press"  ? engine::PointerPhase::Down
                           : cmd == "move" ? engine::PointerPhase::Move
                                           : engine::PointerPhase::Up;
        Pointer(static_cast<int>(phase), x, y);
        return true;
    }
    if (cmd == "scroll") {
        float x = 0, y = 0, lines = 0;
        if (!expect(3) || !ToFloat(w[1], x) || !ToFloat(w[2], y) || !ToFloat(w[3], lines) ||
            std::fabs(lines) > MAX_SCROLL_LINES)
            return fail("scroll takes X Y and the lines to turn the wheel (-100 to 100)");
        engine.input.QueueScroll({x, y}, lines);
        Frame();
        return true;
    }
    if (cmd == "wait") {
        float seconds = 0;
        if (!expect(1) || !ToFloat(w[1], seconds) || seconds < 0 || seconds > MAX_WAIT_SECONDS) {
            return fail("wait takes seconds from 0 to 3600");
        }
        // Rounds to whole frames: 0.5 seconds is 30 frames, 0.01 is one and 0.004 is none. The
        // longest wait gives 216000, well within an int.
        const int frames = static_cast<int>(std::lround(seconds * FPS));
        for (int i = 0; i < frames; ++i)
            Frame();
        return true;
    }
    if (cmd == "click") {
        if (!expect(1) && !expect(2))
            return fail("click takes the name of a button, and maybe the name of what holds it");
        const std::string within = w.size() > 2 ? w[2] : std::string();
        const engine::Button* button = FindVisibleButton(w[1], within);
        if (button == nullptr) {
            return fail("no button named '" + w[1] + "'" +
                        (within.empty() ? "" : " under '" + within + "'") + " is visible");
        }
        // The click goes through the pointer queue at the button's centre instead of calling its
        // handler. The button's object must have a RectTransform.
        const engine::Vec2 at =
            button->GetComponent<engine::RectTransform>()->GetScreenRect().Center();
        Pointer(static_cast<int>(engine::PointerPhase::Down), at.x, at.y);
        Pointer(static_cast<int>(engine::PointerPhase::Up), at.x, at.y);
        return true;
    }
    if (cmd == "key") {
        engine::KeyCode key{};
        if (!expect(1) || !engine::Input::KeyByName(w[1], key))
            return fail(
                "key takes a key name: back, left, right, up, down, space, enter, tab, "
                "1 to 4, p, h, s or m");
        engine.input.QueueKey(key);
        Frame();
        return true;
    }
    if (cmd == "pause" || cmd == "resume") {
        if (!expect(0))
            return fail(cmd + " takes nothing");
        engine.SetAppPaused(cmd == "pause");
        Frame();
        return true;
    }
    if (cmd == "ad") {
        static const std::pair<const char*, AdAnswer> ANSWERS[] = {
            {"watch", AdAnswer::Watched}, {"close", AdAnswer::Closed}, {"fail", AdAnswer::Failed}};
        // The count is tested inside the search, so a bare "ad" matches nothing and gets the same
        // error as an unknown answer, without reading w[1].
        const auto* found =
            std::find_if(std::begin(ANSWERS), std::end(ANSWERS),
                         [&](const auto& a) { return expect(1) && w[1] == a.first; });
        if (found == std::end(ANSWERS))
            return fail("ad takes watch, close or fail");
        AdStage* stage = AdOverlay::Stage();
        if (stage == nullptr || stage->Showing() == nullptr)
            return fail("no ad is showing");
        stage->Answer(found->second);
        Frame();
        return true;
    }
    if (cmd == "screen") {
        // Opens a screen by name, also one that no control of the game opens.
        StateManager* sm = StateManager::instance();
        if (!expect(1))
            return fail("screen takes the name of a screen");
        // The name is looked up first, so an unknown screen becomes a script error before any
        // state changes.
        if (sm == nullptr || sm->FindStateByName(w[1]) == nullptr)
            return fail("no screen named '" + w[1] + "'");
        sm->LoadNextState(w[1]);
        Frame();
        return true;
    }
    if (cmd == "dump") {
        if (!expect(0))
            return fail("dump takes nothing");
        // Runs no frame, so the dump shows the state the previous command left.
        out << DumpGame() << '\n';
        out.flush();
        return true;
    }
    return fail("unknown command '" + cmd + "'");
}

}  // namespace blendrix
