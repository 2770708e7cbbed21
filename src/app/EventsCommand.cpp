#include "app/EventsCommand.h"

#include <nlohmann/json.hpp>
#include <ostream>

#include "platform/DataFile.h"
#include "platform/FileAnalytics.h"

namespace blendrix {

namespace {
// No line the game writes comes near this; a longer one is damage.
constexpr std::size_t MAX_LINE_BYTES = 1 << 20;

// One event a line: a line that is no JSON object (cut off by a crash or a full disk) is
// skipped with a word on `err`, so every whole event around it is still printed.
void PrintLine(const std::string& line, bool overlong, const std::string& path, int number,
               std::ostream& out, std::ostream& err, bool& any) {
    if (line.empty() && !overlong)
        return;
    if (!overlong) {
        const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
        if (event.is_object()) {
            out << line << '\n';
            any = true;
            return;
        }
    }
    err << "blendrix: skipped line " << number << " of " << path << ": not a whole event\n";
}

// False when the file exists but cannot be read; a missing file is simply empty.
bool Print(const std::string& path, std::ostream& out, std::ostream& err, bool& any) {
    if (!DataFile::Exists(path))
        return true;
    std::string error;
    DataFile file = DataFile::OpenToRead(path, error);
    if (!file.IsOpen()) {
        err << "blendrix: cannot read " << error << "\n";
        return false;
    }
    std::string line;
    bool overlong = false;
    int number = 0;
    std::vector<uint8_t> chunk;
    do {
        if (!file.ReadUpTo(1 << 16, chunk, error)) {
            err << "blendrix: " << error << "\n";
            return false;
        }
        for (const uint8_t byte : chunk) {
            if (byte != '\n') {
                if (line.size() < MAX_LINE_BYTES)
                    line += static_cast<char>(byte);
                else
                    overlong = true;
                continue;
            }
            PrintLine(line, overlong, path, ++number, out, err, any);
            line.clear();
            overlong = false;
        }
    } while (!chunk.empty());
    if (!line.empty() || overlong)
        PrintLine(line, overlong, path, ++number, out, err, any);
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
