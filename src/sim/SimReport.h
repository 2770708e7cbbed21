#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "sim/SimRunner.h"
#include "sim/SimSummary.h"

namespace blendrix {

// A sim's report in a folder: every run in runs.csv, the summaries in summary.csv and
// adbreaks.csv, the charts drawn by gnuplot from data files and a script written beside
// them (CHARTS, as PNG), and index.html showing the charts with the summary table. Without
// gnuplot the numbers and the page are written and the page says the charts are missing.
class SimReport {
public:
    static constexpr const char* CHARTS[] = {"scores", "length", "diamonds", "adbreaks"};

    // False when something could not be written or drawn (said on `err`).
    static bool Write(const std::filesystem::path& dir, const SimPlan& plan,
                      const std::vector<RunRecord>& records,
                      const std::vector<SimSummary>& summaries, std::ostream& out,
                      std::ostream& err);

    // The charts' picture files for `modes` (one set a mode), as the page names them.
    static std::vector<std::string> ChartFiles(const std::vector<Gamemode>& modes);
};

}  // namespace blendrix
