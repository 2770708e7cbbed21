/*
 * Turns registered records into two scrambled group files and hands their texts back on loading.
 * Saving goes from Save through SaveGroup, which builds the JSON text, to SaveToFile, which
 * scrambles it and swaps files; loading goes from Load through LoadGroup to LoadFromFile and then
 * ParseGroup. Both directions share the two group lists, which hold plain pointers the manager
 * does not own, and the device identifier used as the XOR key. Records must be registered before
 * Load to receive anything. The Base64 pair uses the same scrambling for strings and touches no
 * file.
 */
#include "data/SaveGameManager.h"

#include <algorithm>
#include <array>
#include <exception>
#include <nlohmann/json.hpp>

#include "data/ISaveData.h"
#include "data/Utility.h"
#include "engine/Log.h"
#include "framework/JsonReader.h"
#include "platform/SaveFileStorage.h"

namespace blendrix {

namespace {

constexpr char BASE64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Packs three bytes into 24 bits and cuts them into four 6-bit indexes. The single byte 0x41
// becomes 0x410000, whose first two indexes are both 16, giving "QQ==".
std::string ToBase64(const std::vector<uint8_t>& bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        uint32_t triple = uint32_t(bytes[i]) << 16;
        if (n > 1)
            triple |= uint32_t(bytes[i + 1]) << 8;
        if (n > 2)
            triple |= bytes[i + 2];
        // A group of n bytes fills n + 1 characters; the rest are padding.
        for (std::size_t k = 0; k < 4; ++k)
            out += k <= n ? BASE64[(triple >> (18 - 6 * k)) & 0x3F] : '=';
    }
    return out;
}

// Standard alphabet, padded; anything else is refused.
bool FromBase64(const std::string& text, std::vector<uint8_t>& bytes) {
    // Empty text passes this test and decodes to no bytes, which counts as success.
    if (text.size() % 4 != 0)
        return false;
    std::array<int, 256> value{};
    // Zero is the valid value of 'A', so unknown characters need -1 to be told apart.
    value.fill(-1);
    for (int i = 0; i < 64; ++i)
        value[static_cast<unsigned char>(BASE64[i])] = i;
    bytes.clear();
    for (std::size_t i = 0; i < text.size(); i += 4) {
        // Padding may only close the text: "xx==" or "xxx=".
        int pad = 0;
        if (i + 4 == text.size() && text[i + 3] == '=')
            pad = text[i + 2] == '=' ? 2 : 1;
        uint32_t quad = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            // Only the padding counted above is read as zero bits. An '=' elsewhere has the value
            // -1 and is refused, so "x===" fails at its second character.
            const int v = int(k) >= 4 - pad ? 0 : value[static_cast<unsigned char>(text[i + k])];
            if (v < 0)
                return false;
            quad = quad << 6 | uint32_t(v);
        }
        // "QQ==" gives 0x410000 with pad 2, so only 0x41 is kept. On a later refusal the bytes
        // decoded so far stay in the output.
        bytes.push_back(uint8_t(quad >> 16));
        if (pad < 2)
            bytes.push_back(uint8_t(quad >> 8));
        if (pad < 1)
            bytes.push_back(uint8_t(quad));
    }
    return true;
}

// Writes compact JSON on one line and leaves non-ASCII text unescaped. Invalid bytes come out as
// the Unicode replacement character, where the library's default handler would throw.
std::string Dump(const nlohmann::ordered_json& value) {
    // A record's text may hold bytes that are not UTF-8; they must not stop the save.
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// The two-array document; false with `error` set when it is not one.
bool ParseGroup(const std::string& json, const std::string& what, LoadGameDictionary& out,
                std::string& error) {
    const nlohmann::ordered_json doc = JsonReader::ParseOrdered(json, what);
    if (doc.is_discarded() || !doc.is_object()) {
        error = what + " is not a JSON object";
        return false;
    }
    // Static, because the lambda below returns a reference to it. A missing member counts as an
    // empty array, so "{}" is a valid group with no entries.
    static const nlohmann::ordered_json EMPTY = nlohmann::ordered_json::array();
    const auto member = [&](const char* name) -> const nlohmann::ordered_json& {
        auto it = doc.find(name);
        return it == doc.end() ? EMPTY : *it;
    };
    const nlohmann::ordered_json& keys = member("_keys");
    const nlohmann::ordered_json& values = member("_values");
    // Names and records are matched by index alone, so two names with one record cannot be paired
    // and the whole document is refused.
    if (!keys.is_array() || !values.is_array() || keys.size() != values.size()) {
        error = what + " does not pair its names with their records";
        return false;
    }
    out.clear();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (!keys[i].is_string() || !(values[i].is_string() || values[i].is_null())) {
            error = what + " holds an entry that is not text";
            // Entries read before this one remain in the output, so the caller must check the
            // result before using them.
            return false;
        }
        std::optional<std::string> text;
        if (values[i].is_string())
            text = values[i].get<std::string>();
        out.emplace_back(keys[i].get<std::string>(), std::move(text));
    }
    return true;
}

// Replacing in place keeps the name's position and so the order in the file. The pointer is later
// called through without a null check, so it must not be null.
void Register(SaveGameDictionary& group, const std::string& name, ISaveData* data) {
    auto it =
        std::find_if(group.begin(), group.end(), [&](const auto& e) { return e.first == name; });
    if (it != group.end())
        it->second = data;
    else
        group.emplace_back(name, data);
}

}  // namespace

void SaveGameManager::RegisterMandatoryData(const std::string& name, ISaveData* data) {
    Register(mMandatory, name, data);
}

void SaveGameManager::RegisterOptionalData(const std::string& name, ISaveData* data) {
    Register(mOptional, name, data);
}

// Must run before a registered record is destroyed, since the groups would keep its pointer. It
// matches by pointer, so a record held under several names loses all of them.
void SaveGameManager::Forget(ISaveData* data) {
    for (SaveGameDictionary* group : {&mMandatory, &mOptional})
        std::erase_if(*group, [&](const auto& e) { return e.second == data; });
}

void SaveGameManager::Save(bool mandatory, bool optional, bool hasBackup) {
    if (mandatory)
        SaveGroup(mMandatory, MANDATORY_SAVE_NAME, hasBackup);
    if (optional)
        SaveGroup(mOptional, OPTIONAL_SAVE_NAME, hasBackup);
}

// Builds the document from the whole group once one record has changed. Records are encoded twice:
// {"a":1} is dumped to text, and that text is then stored as a string inside "_values".
void SaveGameManager::SaveGroup(SaveGameDictionary& group, const std::string& fileName,
                                bool hasBackup) {
    // Remembers who was marked, because the loop below clears the marks of the whole group.
    std::vector<ISaveData*> changed;
    for (const auto& [name, record] : group) {
        if (record->DataChanged())
            changed.push_back(record);
    }
    if (changed.empty())
        return;
    try {
        nlohmann::ordered_json keys = nlohmann::ordered_json::array();
        nlohmann::ordered_json values = nlohmann::ordered_json::array();
        // The new file replaces the old one entirely, so unchanged records have to be written too
        // or they would be lost.
        for (const auto& [name, record] : group) {
            keys.push_back(name);
            values.push_back(Dump(record->GetData()));
            record->SetDataChanged(false);
        }
        nlohmann::ordered_json doc = nlohmann::ordered_json::object();
        doc["_keys"] = std::move(keys);
        doc["_values"] = std::move(values);
        const std::string text = Dump(doc);
        // A failed write keeps the marks, so the next save tries again.
        if (!SaveToFile(fileName, std::vector<uint8_t>(text.begin(), text.end()), hasBackup)) {
            for (ISaveData* record : changed)
                record->SetDataChanged(true);
        }
    } catch (const std::exception& e) {
        engine::Log::Error("Save file " + fileName + " was not written: " + e.what());
    }
}

// Takes the data by value because scrambling changes it in place. For the name "abc" the files are
// "abc", the backup "_abc" and the temporary "abc.tmp".
bool SaveGameManager::SaveToFile(const std::string& fileName, std::vector<uint8_t> data,
                                 bool hasBackup) {
    SaveFileStorage& storage = Utility::Storage();
    const std::string main = Utility::GetSavePath() + fileName;
    const std::string backup = Utility::GetSavePath() + "_" + fileName;
    const std::string temp = main + ".tmp";
    // Comes before the first write, so a device without an identifier leaves the files on disk as
    // they were.
    if (!SimpleEncrypt(data)) {
        engine::Log::Error("Save file " + fileName + " was not written");
        return false;
    }
    // Nothing old is touched until the new file is whole on the disk; should the last
    // rename fail, the main file is missing and loading takes the backup.
    std::string error;
    bool ok = storage.Write(temp, data, error);
    if (ok && hasBackup) {
        // Frees the backup name first, then moves the main file onto it. A failure at either step
        // skips the renames that follow, and the current main file stays in place.
        if (storage.Exists(backup))
            ok = storage.Remove(backup, error);
        if (ok && storage.Exists(main))
            ok = storage.Rename(main, backup, error);
    }
    // Without a backup the old main file may still be here, so this rename then has to replace an
    // existing file.
    ok = ok && storage.Rename(temp, main, error);
    if (!ok) {
        engine::Log::Error("Save file " + fileName + " was not written: " + error);
        std::string ignored;
        // The cause is already logged, so the outcome of this clean-up is not reported.
        storage.Remove(temp, ignored);
    }
    return ok;
}

// Works on a local buffer, so the caller's data changes only on success. The content is not
// checked here; ParseGroup does that.
bool SaveGameManager::LoadFromFile(const std::string& fileName, std::vector<uint8_t>& data,
                                   bool /*hasBackup*/) {
    SaveFileStorage& storage = Utility::Storage();
    std::string path = Utility::GetSavePath() + fileName;
    if (!storage.Exists(path)) {
        path = Utility::GetSavePath() + "_" + fileName;
        if (!storage.Exists(path))
            return false;
    }
    std::vector<uint8_t> bytes;
    std::string error;
    if (!storage.Read(path, MAX_FILE_BYTES, bytes, error)) {
        engine::Log::Error("Save file " + fileName + " cannot be read: " + error);
        return false;
    }
    if (!SimpleEncrypt(bytes))
        return false;
    data = std::move(bytes);
    return true;
}

// Document errors are logged for the optional group only; read errors are logged for both, in
// LoadFromFile.
void SaveGameManager::Load(bool mandatory, bool optional) {
    if (mandatory)
        LoadGroup(mMandatory, MANDATORY_SAVE_NAME, false);
    if (optional)
        LoadGroup(mOptional, OPTIONAL_SAVE_NAME, true);
}

void SaveGameManager::LoadGroup(SaveGameDictionary& group, const std::string& fileName,
                                bool logErrors) {
    std::vector<uint8_t> bytes;
    bool read = LoadFromFile(fileName, bytes);
    // A missing main file has already led to the backup inside the first call. This second call
    // matters when the main file exists but could not be read.
    if (!read)
        read = LoadFromFile("_" + fileName, bytes);
    // With nothing read, "{}" parses to no entries and no error, so the records get the empty text
    // without a log line.
    const std::string json = read ? std::string(bytes.begin(), bytes.end()) : "{}";

    LoadGameDictionary entries;
    std::string error;
    const bool parsed = ParseGroup(json, "Save file " + fileName, entries, error);
    if (!parsed && logErrors)
        engine::Log::Error(error);

    // SetData may register or forget records; walk a copy.
    const SaveGameDictionary records = group;
    for (const auto& [name, record] : records) {
        std::string text;
        if (parsed) {
            const std::string& wanted = name;
            // The first entry wins if the file repeats a name. Entries with no registered record
            // are passed over, and the group's next written file will not contain them.
            auto it = std::find_if(entries.begin(), entries.end(),
                                   [&wanted](const auto& e) { return e.first == wanted; });
            // A name that is absent and one stored as null both leave the text empty.
            if (it != entries.end() && it->second)
                text = *it->second;
        }
        record->SetData(text);
    }
}

// XORs the data with the identifier, repeated as often as needed. With the key "AB", bytes 01 02
// 03 become 40 40 42 in hex, and a second pass restores them. Data scrambled under one identifier
// does not come back under a different one.
bool SaveGameManager::SimpleEncrypt(std::vector<uint8_t>& data) {
    const std::string key = Utility::GetUDID();
    // An empty key would also make the modulo below divide by zero.
    if (key.empty()) {
        engine::Log::Error("The device has no identifier; save files cannot be scrambled");
        return false;
    }
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] ^= static_cast<uint8_t>(key[i % key.size()]);
    return true;
}

// The result is empty both for empty input and when there is no identifier; only the second case
// logs an error.
std::string SaveGameManager::StringToEncryptBase64(const std::string& data) {
    std::vector<uint8_t> bytes(data.begin(), data.end());
    if (!SimpleEncrypt(bytes))
        return {};
    return ToBase64(bytes);
}

// Undoes the two steps in reverse order: Base64 first, then the XOR.
std::string SaveGameManager::EncryptBase64ToString(const std::string& data) {
    std::vector<uint8_t> bytes;
    if (!FromBase64(data, bytes)) {
        engine::Log::Error("Not a Base64 text");
        return {};
    }
    if (!SimpleEncrypt(bytes))
        return {};
    return std::string(bytes.begin(), bytes.end());
}

// A file that does not exist counts as deleted. The main file goes first and a failure ends the
// loop, so a backup that cannot be removed remains and would be found by the next load.
bool SaveGameManager::DeleteSave(const std::string& fileName) {
    SaveFileStorage& storage = Utility::Storage();
    std::string error;
    for (const std::string& path :
         {Utility::GetSavePath() + fileName, Utility::GetSavePath() + "_" + fileName}) {
        if (storage.Exists(path) && !storage.Remove(path, error)) {
            engine::Log::Error("Save file " + fileName + " cannot be deleted: " + error);
            return false;
        }
    }
    return true;
}

// Also empties both groups, so later saves write nothing until records are registered again.
void SaveGameManager::DeleteAll() {
    DeleteSave(MANDATORY_SAVE_NAME);
    DeleteSave(OPTIONAL_SAVE_NAME);
    mMandatory.clear();
    mOptional.clear();
}

}  // namespace blendrix
