/*
 * Keeps the list of planned reminders in memory and mirrors it to a JSON file. The constructor
 * loads the file through Read into onDisk and copies that to contents. Each change then edits
 * contents and calls Commit, which writes only when the two differ or the file was damaged. ToJson
 * and EntryFrom are the two directions of one format, so a key or limit changed in one must be
 * changed in the other. Reading is all or nothing: one bad entry rejects the whole file.
 */
#include "platform/FileNotificationScheduler.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "framework/JsonReader.h"
#include "platform/DataFile.h"

namespace blendrix {

namespace fs = std::filesystem;

namespace {

// Far enough for any date a reminder could be set to, small enough that no sum overflows.
constexpr int64_t MAX_TIME = int64_t(1) << 40;

std::string ColorHex(engine::Color c) {
    auto byte = [](float v) {
        return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    // Exactly '#', eight digits and the ending zero.
    char buf[10];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return buf;
}

// Accepts just the form ColorHex writes, alpha included: '#' and eight digits, in either letter
// case.
bool IsColorHex(const std::string& text) {
    if (text.size() != 9 || text[0] != '#')
        return false;
    for (size_t i = 1; i < text.size(); ++i) {
        if (!std::isxdigit(static_cast<unsigned char>(text[i])))
            return false;
    }
    return true;
}

nlohmann::json ToJson(const FileNotificationScheduler::Contents& contents) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& e : contents.entries) {
        list.push_back({{"title", e.notification.title},
                        {"text", e.notification.text},
                        {"delayDays", e.notification.delayDays},
                        {"smallIcon", e.notification.smallIcon},
                        {"smallIconColor", ColorHex(e.notification.smallIconColor)},
                        {"scheduledAt", e.scheduledAt},
                        {"fireAt", e.fireAt}});
    }
    return {{"tokenRegistrationOnStart", contents.tokenRegistrationOnStart},
            {"notifications", std::move(list)}};
}

// False for a missing key, a value that is not a string, or one over the limit, which counts bytes
// and not characters. An overlong text has already been copied to `out` by then, so callers must
// drop it on false.
bool Text(const nlohmann::json& entry, const char* key, std::string& out) {
    const auto it = entry.find(key);
    if (it == entry.end() || !it->is_string())
        return false;
    out = it->get<std::string>();
    return out.size() <= FileNotificationScheduler::MAX_TEXT_BYTES;
}

// Reads an integer within low..high, both ends included. A number written as 5.0 is a float to the
// parser and is refused. `high` must not be negative, since it is cast to unsigned for the
// comparison below.
bool Whole(const nlohmann::json& entry, const char* key, int64_t low, int64_t high, int64_t& out) {
    const auto it = entry.find(key);
    if (it == entry.end() || !it->is_number_integer())
        return false;
    // Unsigned values beyond int64 would wrap on the way in.
    if (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(high))
        return false;
    out = it->get<int64_t>();
    return out >= low && out <= high;
}

bool EntryFrom(const nlohmann::json& j, FileNotificationScheduler::Entry& e, std::string& why) {
    if (!j.is_object()) {
        why = "an entry is not an object";
        return false;
    }
    std::string color;
    int64_t days = 0;
    if (!Text(j, "title", e.notification.title) || !Text(j, "text", e.notification.text) ||
        !Text(j, "smallIcon", e.notification.smallIcon) || !Text(j, "smallIconColor", color) ||
        !IsColorHex(color)) {
        why = "an entry's title, text or icon is missing or malformed";
        return false;
    }
    if (!Whole(j, "delayDays", 0, FileNotificationScheduler::MAX_DELAY_DAYS, days) ||
        !Whole(j, "scheduledAt", 0, MAX_TIME, e.scheduledAt) ||
        !Whole(j, "fireAt", 0, MAX_TIME, e.fireAt)) {
        why = "an entry's delay or times are missing or out of range";
        return false;
    }
    // The range check above keeps days within 0..3650, so narrowing to int loses nothing.
    e.notification.delayDays = static_cast<int>(days);
    e.notification.smallIconColor = engine::Color::FromHex(color.c_str());
    return true;
}

// Written whole under a temporary name, synced, then renamed over the old file, so a
// crash leaves either the old schedule or the new one.
bool WriteAtomically(const std::string& path, const std::string& text, std::string& error) {
    // Next to the target, so the rename stays within one folder and can replace the old file in a
    // single step.
    const std::string temp = path + ".tmp";
    DataFile file = DataFile::CreateNew(temp, error);
    if (!file.IsOpen())
        return false;
    std::size_t written = 0;
    // The order matters: the bytes must be on disk before the rename gives them the real name. The
    // first failure stops the chain, and the temporary file is removed.
    if (!file.WriteAll(text.data(), text.size(), written, error) || !file.Sync(error) ||
        !file.Close(error)) {
        ::unlink(temp.c_str());
        return false;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        error = "cannot replace " + path;
        return false;
    }
    return true;
}

}  // namespace

// An empty clock falls back to SystemNow. A missing file is no cause for a warning: Read leaves
// onDisk empty and the schedule starts from there.
FileNotificationScheduler::FileNotificationScheduler(std::string dataDir, WallClock clock)
    : path(FilePath(dataDir)), now(clock ? std::move(clock) : WallClock(SystemNow)) {
    std::string error;
    if (Read(path, onDisk, error) == ReadResult::Damaged) {
        engine::Log::Warning("Notification schedule " + path + " is damaged (" + error +
                             "); it is replaced at the next change");
        diskDamaged = true;
    }
    // Starting out equal means a Commit that changes nothing writes nothing, unless the file was
    // damaged.
    contents = onDisk;
}

std::string FileNotificationScheduler::FilePath(const std::string& dataDir) {
    return (fs::path(dataDir) / FILE_NAME).string();
}

int64_t FileNotificationScheduler::SystemNow() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// Drops the reminders only; the token registration setting stays as it was.
void FileNotificationScheduler::CancelAll() {
    contents.entries.clear();
    Commit();
}

void FileNotificationScheduler::Schedule(const LocalNotification& notification) {
    if (contents.entries.size() >= MAX_ENTRIES) {
        engine::Log::Warning("Notification schedule is full; \"" + notification.text +
                             "\" is not scheduled");
        return;
    }
    const int days = std::clamp(notification.delayDays, 0, MAX_DELAY_DAYS);
    // The upper bound leaves room for the delay, so fireAt stays within MAX_TIME and Read accepts
    // it later. With a clock at 1000000 and a delay of 3 days, fireAt is 1000000 + 3 * 86400 =
    // 1259200.
    const int64_t at = std::clamp<int64_t>(now(), 0, MAX_TIME - days * SECONDS_PER_DAY);
    Entry entry{notification, at, at + days * SECONDS_PER_DAY};
    // The entry keeps the clamped delay, so it agrees with fireAt and passes the range check in
    // EntryFrom.
    entry.notification.delayDays = days;
    contents.entries.push_back(std::move(entry));
    Commit();
}

void FileNotificationScheduler::SetTokenRegistrationOnStart(bool on) {
    contents.tokenRegistrationOnStart = on;
    Commit();
}

void FileNotificationScheduler::Commit() {
    if (contents == onDisk && !diskDamaged)
        return;  // planning the same empty schedule every launch writes nothing
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    std::string error;
    if (!WriteAtomically(path, ToJson(contents).dump(2) + "\n", error)) {
        engine::Log::Warning("Notification schedule not kept: " + error);
        // onDisk and diskDamaged keep describing the file as it really is, so the next Commit
        // compares against that and can try again.
        return;
    }
    onDisk = contents;
    diskDamaged = false;
}

FileNotificationScheduler::ReadResult FileNotificationScheduler::Read(const std::string& path,
                                                                      Contents& out,
                                                                      std::string& error) {
    // Emptied first and filled only at the very end, so every early return leaves an empty
    // schedule.
    out = {};
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        // No error means the file is truly absent. When the lookup itself fails, the answer is
        // Damaged, so that an unknown state is not taken for an empty schedule.
        if (!ec)
            return ReadResult::Missing;
        error = "cannot look at the file";
        return ReadResult::Damaged;
    }
    // Refused unread: a link, a pipe, anything but a small regular file.
    std::string text;
    if (!DataFile::ReadAll(path, MAX_FILE_BYTES, text, error))
        return ReadResult::Damaged;
    const nlohmann::json doc = JsonReader::Parse(text, "Notification schedule");
    if (doc.is_discarded()) {
        error = "not valid JSON";
        return ReadResult::Damaged;
    }
    if (!doc.is_object()) {
        error = "not a JSON object";
        return ReadResult::Damaged;
    }
    const auto list = doc.find("notifications");
    const auto token = doc.find("tokenRegistrationOnStart");
    // Both keys are required and share one error text; other keys in the object are ignored.
    if (list == doc.end() || !list->is_array() || token == doc.end() || !token->is_boolean()) {
        error = "no notification list";
        return ReadResult::Damaged;
    }
    if (list->size() > MAX_ENTRIES) {
        error = "more than " + std::to_string(MAX_ENTRIES) + " notifications";
        return ReadResult::Damaged;
    }
    // Collected apart from `out`, so entries read before a bad one are not handed to the caller.
    Contents read;
    read.tokenRegistrationOnStart = token->get<bool>();
    for (const nlohmann::json& j : *list) {
        Entry e;
        if (!EntryFrom(j, e, error))
            return ReadResult::Damaged;
        read.entries.push_back(std::move(e));
    }
    out = std::move(read);
    return ReadResult::Read;
}

}  // namespace blendrix
