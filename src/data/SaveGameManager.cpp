/*
 * Carries the two groups of registered records to their files and back. Save walks a group, turns
 * each record into JSON text, packs names and texts into one document, scrambles it with the
 * device identifier and swaps the file in by renames. Load runs that path backwards and ends by
 * giving each record its text, so records must be registered before it runs. Paths, identifier and
 * storage come from Utility, and one XOR routine serves both directions.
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

std::string ToBase64(const std::vector<uint8_t>& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        uint32_t triple = uint32_t(bytes[i]) << 16;
        if (n > 1)
            triple |= uint32_t(bytes[i + 1]) << 8;
        if (n > 2)
            triple |= bytes[i + 2];
        // With n bytes in the group, n + 1 characters carry data and the rest are '='. The single
        // byte 0x4D gives the triple 0x4D0000, whose six-bit pieces 19 and 16 write "TQ", then
        // "==" follows.
        for (std::size_t k = 0; k < 4; ++k)
            out += k <= n ? BASE64[(triple >> (18 - 6 * k)) & 0x3F] : '=';
    }
    return out;
}

// Standard alphabet, padded; anything else is refused.
bool FromBase64(const std::string& text, std::vector<uint8_t>& bytes) {
    if (text.size() % 4 != 0)
        return false;
    std::array<int, 256> value{};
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
            // Padded places count as 0 bits. A '=' elsewhere finds -1 in the table and refuses the
            // text, so "T===" fails at its second character, while "TQ==" yields 0x4D0000 and,
            // with pad 2, the one byte 0x4D.
            const int v = int(k) >= 4 - pad ? 0 : value[static_cast<unsigned char>(text[i + k])];
            if (v < 0)
                return false;
            quad = quad << 6 | uint32_t(v);
        }
        bytes.push_back(uint8_t(quad >> 16));
        if (pad < 2)
            bytes.push_back(uint8_t(quad >> 8));
        if (pad < 1)
            bytes.push_back(uint8_t(quad));
    }
    return true;
}

// The library's default error handler throws on invalid UTF-8; the replacing one writes U+FFFD for
// the bad bytes, so such text does not come back byte for byte.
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
    static const nlohmann::ordered_json EMPTY = nlohmann::ordered_json::array();
    // A member that is absent reads as an empty array, so "{}" is a valid group with no entries;
    // LoadGroup relies on this when there is no file to read.
    const auto member = [&](const char* name) -> const nlohmann::ordered_json& {
        auto it = doc.find(name);
        return it == doc.end() ? EMPTY : *it;
    };
    const nlohmann::ordered_json& keys = member("_keys");
    const nlohmann::ordered_json& values = member("_values");
    if (!keys.is_array() || !values.is_array() || keys.size() != values.size()) {
        error = what + " does not pair its names with their records";
        return false;
    }
    out.clear();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (!keys[i].is_string() || !(values[i].is_string() || values[i].is_null())) {
            error = what + " holds an entry that is not text";
            return false;
        }
        std::optional<std::string> text;
        if (values[i].is_string())
            text = values[i].get<std::string>();
        out.emplace_back(keys[i].get<std::string>(), std::move(text));
    }
    return true;
}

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

// Searches by pointer, not name, so a record registered under several names or in both groups
// loses each entry, and no later save or load touches a destroyed object.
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

// One changed record rewrites the whole group, since the file is a single document. The changed
// records are noted first because the loop that builds the document clears the marks.
void SaveGameManager::SaveGroup(SaveGameDictionary& group, const std::string& fileName,
                                bool hasBackup) {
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
        for (const auto& [name, record] : group) {
            keys.push_back(name);
            // The record's JSON goes in as a string, so it is escaped again when the document is
            // dumped: {"a":1} is stored as "{\"a\":1}".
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

// Expects unscrambled bytes. `data` is a copy, so scrambling it in place leaves the caller's bytes
// alone, and a missing identifier ends the save before a file is touched.
bool SaveGameManager::SaveToFile(const std::string& fileName, std::vector<uint8_t> data,
                                 bool hasBackup) {
    SaveFileStorage& storage = Utility::Storage();
    const std::string main = Utility::GetSavePath() + fileName;
    const std::string backup = Utility::GetSavePath() + "_" + fileName;
    const std::string temp = TemporaryName(main);
    if (!SimpleEncrypt(data)) {
        engine::Log::Error("Save file " + fileName + " was not written");
        return false;
    }
    // Some readable copy stands at every step. Nothing old is touched until the new file
    // is whole on the disk; the main file then replaces the backup in one rename (the
    // older backup is never deleted first), so between the two renames the backup holds
    // the last save, which loading takes while the main file is missing. A missing main
    // file (an earlier save was cut short) leaves the backup as it is.
    std::string error;
    bool ok = storage.Write(temp, data, error);
    // On the first save there is no main file to turn into a backup, so this step is passed over.
    // If the rename fails, the one after it is not tried.
    if (ok && hasBackup && storage.Exists(main))
        ok = storage.Rename(main, backup, error);
    ok = ok && storage.Rename(temp, main, error);
    if (!ok) {
        engine::Log::Error("Save file " + fileName + " was not written: " + error);
        std::string ignored;
        storage.Remove(temp, ignored);
    }
    return ok;
}

std::string SaveGameManager::TemporaryName(const std::string& path) {
    return path + ".tmp";
}

// Falls back to the backup only when the main file does not exist; one that exists but cannot be
// read returns false. `data` is assigned last, so it keeps its old content on failure.
bool SaveGameManager::ReadScrambled(const std::string& fileName, std::vector<uint8_t>& data) {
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
    data = std::move(bytes);
    return true;
}

bool SaveGameManager::LoadFromFile(const std::string& fileName, std::vector<uint8_t>& data,
                                   bool /*hasBackup*/) {
    std::vector<uint8_t> bytes;
    if (!ReadScrambled(fileName, bytes) || !SimpleEncrypt(bytes))
        return false;
    data = std::move(bytes);
    return true;
}

void SaveGameManager::Load(bool mandatory, bool optional) {
    if (mandatory)
        LoadGroup(mMandatory, MANDATORY_SAVE_NAME, false);
    if (optional)
        LoadGroup(mOptional, OPTIONAL_SAVE_NAME, true);
}

void SaveGameManager::LoadGroup(SaveGameDictionary& group, const std::string& fileName,
                                bool logErrors) {
    // A save cut short leaves its temporary behind; it is never read.
    SaveFileStorage& storage = Utility::Storage();
    const std::string stray = TemporaryName(Utility::GetSavePath() + fileName);
    if (std::string error; storage.Exists(stray) && !storage.Remove(stray, error))
        engine::Log::Warning("Save file " + fileName + ": " + error);

    std::vector<uint8_t> scrambled;
    // The second call covers a main file that exists but cannot be read, by asking for the backup
    // under its own name.
    bool read = ReadScrambled(fileName, scrambled) || ReadScrambled("_" + fileName, scrambled);
    const std::string key = Utility::GetUDID();
    // Checked here because Scrambled takes an index modulo the key's length, which an empty key
    // would turn into a division by zero.
    if (read && key.empty()) {
        engine::Log::Error("The device has no identifier; save files cannot be scrambled");
        read = false;
    }
    LoadGameDictionary entries;
    std::string error;
    bool parsed = false;
    std::string migrated;  // the document as an earlier version scrambled it
    if (!read) {
        // With nothing read, an empty document parses without error, so each record below gets the
        // empty text and no parse message is logged.
        parsed = ParseGroup("{}", "Save file " + fileName, entries, error);
    } else {
        // The file has no checksum, so parsing doubles as the test of the key: text that does not
        // parse is taken as a sign to try the former identifier.
        parsed = ParseGroup(Scrambled(scrambled, key), "Save file " + fileName, entries, error);
        // Files written before the game had an id of its own carry the machine id's key.
        if (const std::string former = Utility::GetFormerUDID(); !parsed && !former.empty()) {
            std::string ignored;
            const std::string text = Scrambled(scrambled, former);
            if (ParseGroup(text, "Save file " + fileName, entries, ignored)) {
                parsed = true;
                migrated = text;
            }
        }
    }
    if (!parsed && logErrors)
        engine::Log::Error(error);

    // SetData may register or forget records; walk a copy.
    const SaveGameDictionary records = group;
    for (const auto& [name, record] : records) {
        std::string text;
        if (parsed) {
            const std::string& wanted = name;
            auto it = std::find_if(entries.begin(), entries.end(),
                                   [&wanted](const auto& e) { return e.first == wanted; });
            if (it != entries.end() && it->second)
                text = *it->second;
        }
        record->SetData(text);
    }
    // Runs after the records have their data. `migrated` is the plain document, which SaveToFile
    // scrambles with the current key; an old main file becomes the backup. If this write fails,
    // the next load can find the old file again and repeat the step.
    if (!migrated.empty() &&
        SaveToFile(fileName, std::vector<uint8_t>(migrated.begin(), migrated.end()))) {
        engine::Log::Info("Save file " + fileName + " is now scrambled with the game's own id");
    }
}

// The key repeats over the data: with a key of 4 bytes, byte 5 meets key[1]. Applying it twice
// restores the input, as 0x41 ^ 0x31 is 0x70 and 0x70 ^ 0x31 is 0x41.
std::string SaveGameManager::Scrambled(const std::vector<uint8_t>& data, const std::string& key) {
    std::string out(data.begin(), data.end());
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<char>(out[i] ^ key[i % key.size()]);
    return out;
}

bool SaveGameManager::SimpleEncrypt(std::vector<uint8_t>& data) {
    const std::string key = Utility::GetUDID();
    if (key.empty()) {
        engine::Log::Error("The device has no identifier; save files cannot be scrambled");
        return false;
    }
    const std::string scrambled = Scrambled(data, key);
    data.assign(scrambled.begin(), scrambled.end());
    return true;
}

// Base64 follows the scramble because the XORed bytes can take any value and need not be valid
// text. An empty result means either empty input or a missing identifier.
std::string SaveGameManager::StringToEncryptBase64(const std::string& data) {
    std::vector<uint8_t> bytes(data.begin(), data.end());
    if (!SimpleEncrypt(bytes))
        return {};
    return ToBase64(bytes);
}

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

// A file that is not there counts as deleted. The main file goes first, and a failure there
// returns before the backup is tried.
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

// Also empties both groups, so records must be registered again before a later Save or Load
// reaches them.
void SaveGameManager::DeleteAll() {
    DeleteSave(MANDATORY_SAVE_NAME);
    DeleteSave(OPTIONAL_SAVE_NAME);
    mMandatory.clear();
    mOptional.clear();
}

}  // namespace blendrix
