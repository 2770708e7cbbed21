#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace blendrix {

// `blendrix sim [options]` (`args` without "sim"): bots play runs on the board model and
// the numbers are summed up, optionally as a report with charts, or one run is written as
// a headless driver script that replays it in the game. Returns the process status: 0
// done, 1 the report or script could not be written in full, 2 wrong arguments.
int RunSimCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

std::string SimUsageText();

}  // namespace blendrix
