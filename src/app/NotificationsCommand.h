#pragma once

#include <iosfwd>
#include <string>

namespace blendrix {

// `blendrix notifications`: lists the reminders kept in `dataDir`, soonest first, one a
// line: when it fires (UTC), its delay in days, its title and its text, tab-separated.
// Returns the process status: 0 listed (nothing when none is scheduled), 1 the schedule
// cannot be read, 2 wrong arguments.
int RunNotificationsCommand(const std::string& dataDir, std::ostream& out, std::ostream& err);

}  // namespace blendrix
