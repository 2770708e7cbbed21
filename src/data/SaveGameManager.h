#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/Singleton.h"

namespace blendrix {

class ISaveData;

// Record name to record, in registration order.
using SaveGameDictionary = std::vector<std::pair<std::string, ISaveData*>>;
// Record name to its JSON text as read from a file (nullopt: the file held null), in
// file order.
using LoadGameDictionary = std::vector<std::pair<std::string, std::optional<std::string>>>;

// Keeps named records in two scrambled files in the data folder, the mandatory and the
// optional group, each with a "_" backup one save old. A group file is the JSON document
// {"_keys":[names],"_values":[each record's JSON as a string]}, its bytes XORed with the
// device identifier; no header, no checksum. A file scrambled with the identifier of an
// earlier version still loads, and is written again with the current one.
class SaveGameManager : public Singleton<SaveGameManager> {
public:
    static constexpr const char* MANDATORY_SAVE_NAME = "mwovjtpamcjaytifnhyqlbprths";
    static constexpr const char* OPTIONAL_SAVE_NAME = "nalgowuthvnapqyewngoapwvz";
    // Our files hold a few dozen bytes; anything near this is not one of them.
    static constexpr std::size_t MAX_FILE_BYTES = 1 << 20;

    // A second registration under a name replaces the first, in its place.
    void RegisterMandatoryData(const std::string& name, ISaveData* data);
    void RegisterOptionalData(const std::string& name, ISaveData* data);
    // Drops `data` from both groups (a record being destroyed).
    void Forget(ISaveData* data);

    // Writes each selected group, mandatory first, but only when one of its records
    // has changed; every record of such a group is written and its mark cleared.
    void Save(bool mandatory = true, bool optional = true, bool hasBackup = true);
    // Hands every registered record of each selected group its text from the file, or
    // the empty text when the file is missing or unreadable. A temporary left by a save
    // that was cut short is deleted.
    void Load(bool mandatory = true, bool optional = true);

    // Writes the new file under a temporary name first and renames it into place only
    // once it is on the disk; the file it replaces becomes the "_" backup (a missing
    // main file leaves the backup in place).
    bool SaveToFile(const std::string& fileName, std::vector<uint8_t> data, bool hasBackup = true);
    // Reads the file, or its "_" backup when the file is missing, and unscrambles it.
    // The third argument has no effect.
    bool LoadFromFile(const std::string& fileName, std::vector<uint8_t>& data,
                      bool hasBackup = false);

    // Scrambles or unscrambles in place (its own inverse). False, with the data left
    // as it was, when the device has no identifier to scramble with.
    static bool SimpleEncrypt(std::vector<uint8_t>& data);
    static std::string StringToEncryptBase64(const std::string& data);
    // Empty, with an error logged, when `data` is not Base64 or cannot be unscrambled.
    static std::string EncryptBase64ToString(const std::string& data);

    bool DeleteSave(const std::string& fileName);
    void DeleteAll();

    const SaveGameDictionary& Mandatory() const { return mMandatory; }
    const SaveGameDictionary& Optional() const { return mOptional; }

private:
    friend class Singleton<SaveGameManager>;
    SaveGameManager() = default;

    static std::string TemporaryName(const std::string& path);
    // XOR with `key`, which must not be empty.
    static std::string Scrambled(const std::vector<uint8_t>& data, const std::string& key);
    // The bytes of the file, or of its "_" backup when the file is missing, as stored.
    bool ReadScrambled(const std::string& fileName, std::vector<uint8_t>& data);
    void SaveGroup(SaveGameDictionary& group, const std::string& fileName, bool hasBackup);
    void LoadGroup(SaveGameDictionary& group, const std::string& fileName, bool logErrors);

    SaveGameDictionary mMandatory;
    SaveGameDictionary mOptional;
};

}  // namespace blendrix
