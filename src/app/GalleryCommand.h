#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace blendrix {

// `blendrix gallery OUTDIR [--only NAME,...] [--jobs N]` (`args` without "gallery"):
// every shot of the gallery table as OUTDIR/NAME.png, each from its own game process in a
// fresh data folder, and OUTDIR/index.html showing them with their captions.
// Returns the process status: 0 done, 1 a shot failed, 2 wrong arguments.
int RunGalleryCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace blendrix
