#pragma once

#include <string>
#include <vector>

namespace engine {
class Button;
class Scene;
}  // namespace engine

namespace blendrix {

// What `dump` prints: the run as a player and a test see it, one JSON object on
// one line (no newline).
std::string DumpGame();

// Buttons a player could press now: on an active object, interactable, on a screen
// that is showing (or on the always-drawn bar), not faded out.
std::vector<const engine::Button*> VisibleButtons(const engine::Scene& scene);

}  // namespace blendrix
