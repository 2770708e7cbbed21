#pragma once

#include <iosfwd>
#include <string>

namespace blendrix {

// `blendrix events`: the analytics file of `dataDir`, the older generation first.
// Returns the process status: 0 done (also when nothing was recorded), 1 unreadable.
int RunEventsCommand(const std::string& dataDir, std::ostream& out, std::ostream& err);

}  // namespace blendrix
