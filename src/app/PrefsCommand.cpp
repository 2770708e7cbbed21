#include "app/PrefsCommand.h"

#include <charconv>
#include <climits>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>

#include "data/PreferenceKeys.h"
#include "platform/SqlitePreferenceStore.h"

namespace blendrix {

namespace {

constexpr int COMMAND_BUSY_TIMEOUT_MS = 1000;

constexpr const char* USAGE = "usage: blendrix prefs list | get KEY | set KEY VALUE | delete KEY\n";

// "150" and "-1" become ints the game can read; anything else ("1.5", "+3", " 7",
// a number beyond int) stays text.
std::optional<int> WholeNumber(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

bool ArgumentsFit(const std::vector<std::string>& args) {
    if (args.empty())
        return false;
    const std::string& verb = args[0];
    if (verb == "list")
        return args.size() == 1;
    if (verb == "get" || verb == "delete")
        return args.size() == 2;
    if (verb == "set")
        return args.size() == 3;
    return false;
}

// The value of `key` as text, whichever type it holds.
std::optional<std::string> Find(PreferenceStore& store, const std::string& key) {
    for (auto& [k, v] : store.List()) {
        if (k == key)
            return std::move(v);
    }
    return std::nullopt;
}

}  // namespace

std::string PreferenceFilePath(const std::string& dataDir) {
    return (std::filesystem::path(dataDir) / "prefs.sqlite3").string();
}

int RunPrefsCommand(const std::vector<std::string>& args, const std::string& dataDir,
                    std::ostream& out, std::ostream& err) {
    if (!ArgumentsFit(args)) {
        err << USAGE;
        return 2;
    }
    if (dataDir.empty()) {
        err << "blendrix prefs: the data folder has no name\n";
        return 2;
    }
    const std::string& verb = args[0];
    // Plain int and flag rather than std::optional: GCC 12 cannot see the optional is
    // set wherever it is read and warns.
    int number = 0;
    bool isNumber = false;
    if (verb == "set") {
        if (const std::optional<int> whole = WholeNumber(args[2])) {
            number = *whole;
            isNumber = true;
        }
        // A known key stores the type the game reads; the value's shape decides otherwise.
        const auto type = PreferenceKeys::TypeOf(args[1]);
        if (type == PreferenceKeys::Type::Int && !isNumber) {
            err << "blendrix prefs: '" << args[1] << "' holds a whole number from " << INT_MIN
                << " to " << INT_MAX << ", not '" << args[2] << "'\n";
            return 2;
        }
        if (type == PreferenceKeys::Type::Text)
            isNumber = false;
    }
    const std::string path = PreferenceFilePath(dataDir);
    std::error_code ec;
    // Reading must leave no trace: no folder, no file.
    if (verb != "set" && !std::filesystem::exists(path, ec)) {
        if (verb == "list")
            return 0;
        err << "blendrix prefs: no preference named '" << args[1] << "'\n";
        return 1;
    }
    if (verb == "set")
        std::filesystem::create_directories(dataDir, ec);
    std::string error;
    std::unique_ptr<SqlitePreferenceStore> store = SqlitePreferenceStore::Open(path, error);
    if (!store) {
        err << "blendrix prefs: " << error << "\n";
        return 1;
    }
    // A command line may wait for the game to let go of the file.
    store->SetBusyTimeout(COMMAND_BUSY_TIMEOUT_MS);
    if (verb == "list") {
        for (const auto& [key, value] : store->List())
            out << key << '\t' << value << '\n';
    } else if (verb == "get" || verb == "delete") {
        const std::string& key = args[1];
        const std::optional<std::string> value = Find(*store, key);
        if (!value && !store->LastCallFailed()) {
            err << "blendrix prefs: no preference named '" << key << "'\n";
            return 1;
        }
        if (verb == "get" && value)
            out << *value << '\n';
        else if (verb == "delete")
            store->DeleteKey(key);
    } else {
        if (isNumber)
            store->SetInt(args[1], number);
        else
            store->SetString(args[1], args[2]);
    }
    const bool writes = verb == "set" || verb == "delete";
    if (store->LastCallFailed() || !store->Flush() || (writes && store->IsReadOnly())) {
        err << "blendrix prefs: the preference file could not be read or written\n";
        return 1;
    }
    return 0;
}

}  // namespace blendrix
