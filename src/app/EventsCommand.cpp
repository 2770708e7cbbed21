/*
 * Copies the recorded analytics to the output stream, the older file before the current one, and
 * reports an unreadable file through the exit status.
 */
#include "app/EventsCommand.h"

#include <filesystem>
#include <fstream>
#include <ostream>

#include "platform/FileAnalytics.h"

namespace blendrix {

namespace {
// False when the file exists but cannot be read; a missing file is simply empty.
bool Print(const std::string& path, std::ostream& out, std::ostream& err, bool& any) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        return true;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        err << "blendrix: cannot read " << path << "\n";
        return false;
    }
    // An empty file is skipped because inserting a buffer with no characters sets the output
    // stream's failbit, which would silence whatever is printed next.
    if (in.peek() != std::ifstream::traits_type::eof()) {
        out << in.rdbuf();
        any = true;
    }
    return true;
}
}  // namespace

int RunEventsCommand(const std::string& dataDir, std::ostream& out, std::ostream& err) {
    const std::string path = FileAnalytics::FilePath(dataDir);
    bool any = false;
    const bool older = Print(FileAnalytics::OlderFilePath(path), out, err, any);
    // Runs even when the older file failed, so readable events still come out.
    const bool newer = Print(path, out, err, any);
    if (!any && older && newer)
        err << "No analytics events recorded in " << dataDir << "\n";
    return older && newer ? 0 : 1;
}

}  // namespace blendrix
