/*
 * Turns the stored reminders into a tab-separated listing. The command derives the file path from
 * the data folder, lets the scheduler's reader fill a Contents, sorts the entries and passes their
 * fields through UtcTime and OneLine. Rows go to `out` and complaints to `err`, so a script can
 * read the listing alone.
 */
#include "app/NotificationsCommand.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <ostream>

#include "platform/FileNotificationScheduler.h"

namespace blendrix {

namespace {

std::string UtcTime(int64_t unixSeconds) {
    const auto t = static_cast<std::time_t>(unixSeconds);
    std::tm parts{};
    // Null means the year does not fit in std::tm; the placeholder keeps the row's columns in
    // place.
    if (gmtime_r(&t, &parts) == nullptr)
        return "?";
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return buf;
}

// A tab or line break in a stored text would split the listing's columns.
std::string OneLine(std::string text) {
    for (char& c : text) {
        if (std::iscntrl(static_cast<unsigned char>(c)))
            c = ' ';
    }
    return text;
}

}  // namespace

int RunNotificationsCommand(const std::string& dataDir, std::ostream& out, std::ostream& err) {
    if (dataDir.empty()) {
        err << "blendrix notifications: the data folder has no name\n";
        return 2;
    }
    FileNotificationScheduler::Contents contents;
    std::string error;
    const std::string path = FileNotificationScheduler::FilePath(dataDir);
    // Only Damaged stops the command. Any other result goes on to the listing, where empty entries
    // print nothing and return 0.
    if (FileNotificationScheduler::Read(path, contents, error) ==
        FileNotificationScheduler::ReadResult::Damaged) {
        err << "blendrix notifications: " << path << " cannot be used: " << error << "\n";
        return 1;
    }
    std::stable_sort(contents.entries.begin(), contents.entries.end(),
                     [](const auto& a, const auto& b) { return a.fireAt < b.fireAt; });
    for (const auto& e : contents.entries) {
        out << UtcTime(e.fireAt) << '\t' << e.notification.delayDays << '\t'
            << OneLine(e.notification.title) << '\t' << OneLine(e.notification.text) << '\n';
    }
    return 0;
}

}  // namespace blendrix
