#pragma once

#include <cstddef>

#include <iosfwd>
#include <string>

#include "engine/Math.h"

namespace engine {
class Button;
class Engine;
}  // namespace engine

namespace blendrix {

// Runs script commands against a running game on the manual clock, one a line:
//   tap COL | pick COL ROW | press X Y | move X Y | release X Y | wait SECONDS | key NAME |
//   pause | resume | dump | click NAME | ad watch|close|fail
// `key` takes the names of Input::KeyByName ("back", "left", "space", "1", "p", ...).
// Positions are in the 1080 x 1920 reference frame. Blank lines and lines
// starting with '#' are skipped. Each `dump` prints one JSON line and flushes.
class HeadlessDriver {
public:
    HeadlessDriver(engine::Engine& engine, std::ostream& out, std::ostream& err);

    // 0 at the end of input; 2 at the first bad line (named on `err`). Before the first
    // command the launch settles (AwaitLaunch).
    int Run(std::istream& script);
    // One line; false (with the reason on `err`) when it cannot be understood.
    bool Execute(const std::string& line, int lineNumber);

    // Settles a launch scene without running a frame: no hold, but the remote
    // configuration (and a store check it asks for) must have answered; then the game
    // scene, if allowed, becomes the active one. False when nothing answered in time.
    static bool AwaitLaunch(engine::Engine& engine);

    // Where `tap COL` presses: the centre of column COL, in the reference frame.
    static engine::Vec2 ColumnPoint(int col);

    static constexpr int FPS = 60;
    // Longer than the fetch's and the store check's own time limits together.
    static constexpr double MAX_LAUNCH_WAIT_SECONDS = 30;
    // A script line longer than this is refused: no command needs more.
    static constexpr size_t MAX_LINE_BYTES = 4096;

private:
    void Frame();
    void Pointer(int phase, float x, float y);
    // With `within` set, only a button that has an object of that name above it (a card of
    // a list, named after what it shows).
    const engine::Button* FindVisibleButton(const std::string& name,
                                            const std::string& within = {}) const;

    engine::Engine& engine;
    std::ostream& out;
    std::ostream& err;
};

}  // namespace blendrix
