/*
 * Runs the save manager over files held in memory and checks what it writes, rotates into a
 * backup, reads back and deletes. Records register with the manager under a name; Save gathers
 * their texts into one document per group and scrambles it with the storage's key, and Load hands
 * each text back to its record. The tests plant or read the raw bytes in `files`, so they check
 * the stored form and not just a round trip. A record must be registered before Save or Load for
 * it to take part, and a test that brings its own storage must hand it to Utility first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "data/ISaveData.h"
#include "data/SaveGameManager.h"
#include "data/Utility.h"
#include "platform/MemorySaveFileStorage.h"
#include "support/EngineFixture.h"

using namespace blendrix;

namespace {

// Thirty-two characters, with '0' first and 'f' last; the encryption test below counts on both the
// length and these two ends.
constexpr const char* KEY = "0123456789abcdef0123456789abcdef";
const std::string MAIN = std::string("memory/") + SaveGameManager::MANDATORY_SAVE_NAME;
// The underscore goes before the file name, not before the folder. A second underscore names the
// next older copy.
const std::string BACKUP = std::string("memory/_") + SaveGameManager::MANDATORY_SAVE_NAME;

// A record with one counter; remembers every text it was handed.
class CounterRecord : public ISaveData {
public:
    explicit CounterRecord(bool optional = false) : optional(optional) {}
    nlohmann::ordered_json GetData() override { return {{"count", count}}; }
    void SetData(const std::string& data) override {
        received.push_back(data);
        const auto doc = nlohmann::json::parse(data, nullptr, false);
        // The parser is told not to throw, so empty or broken text gives a value that is no object
        // and the count becomes 0. A "count" that holds text would still throw in get<int>.
        count = doc.is_object() && doc.contains("count") ? doc["count"].get<int>() : 0;
    }
    // Both groups use the name "counter" without a clash, because each group is saved to a file of
    // its own.
    void RegisterSaveData() override {
        if (optional)
            SaveGameManager::I()->RegisterOptionalData("counter", this);
        else
            SaveGameManager::I()->RegisterMandatoryData("counter", this);
    }
    bool DataChanged() const override { return changed; }
    void SetDataChanged(bool value) override { changed = value; }

    // Sets the flag as well as the value: Save skips a group in which no record reports a change.
    // SetData leaves the flag alone.
    void Set(int value) {
        count = value;
        changed = true;
    }

    int count = 0;
    bool changed = false;
    bool optional;
    std::vector<std::string> received;
};

// Breaks a write half-way, as a full disk or a crash would: half the bytes land.
class FailingStorage : public MemorySaveFileStorage {
public:
    using MemorySaveFileStorage::MemorySaveFileStorage;
    bool Write(const std::string& path, const std::vector<uint8_t>& data,
               std::string& error) override {
        if (!failWrites)
            return MemorySaveFileStorage::Write(path, data, error);
        // Replaces whatever the path held, so a save that wrote straight onto the main file would
        // destroy the last good document here.
        files[path].assign(data.begin(), data.begin() + data.size() / 2);
        error = "no space left on device";
        return false;
    }
    bool failWrites = false;
};

// Stands for a process killed part-way through a save: the first `operationsLeft` changes
// to the folder happen, none after them.
class CrashingStorage : public MemorySaveFileStorage {
public:
    using MemorySaveFileStorage::MemorySaveFileStorage;
    bool Write(const std::string& path, const std::vector<uint8_t>& data,
               std::string& error) override {
        return Alive(error) && MemorySaveFileStorage::Write(path, data, error);
    }
    bool Rename(const std::string& from, const std::string& to, std::string& error) override {
        return Alive(error) && MemorySaveFileStorage::Rename(from, to, error);
    }
    bool Remove(const std::string& path, std::string& error) override {
        return Alive(error) && MemorySaveFileStorage::Remove(path, error);
    }
    int operationsLeft = -1;  // -1: no crash

private:
    // Every change to the folder asks here first, and the short circuit in the callers keeps a
    // refused one from reaching the files. With operationsLeft at 2, two changes pass and the
    // third reports "killed"; -1 is never counted down, so it allows any number. A change the base
    // class then refuses has still used up a step.
    bool Alive(std::string& error) {
        if (operationsLeft == 0) {
            error = "killed";
            return false;
        }
        if (operationsLeft > 0)
            --operationsLeft;
        return true;
    }
};

// XORs each byte with the key, starting the key again when it runs out: with 32 key bytes, byte 32
// meets key byte 0. Doing it twice gives the text back, which is how Unscramble works. The key
// must not be empty, as the index is taken modulo its length.
std::vector<uint8_t> Scramble(const std::string& text, const std::string& key = KEY) {
    std::vector<uint8_t> bytes(text.begin(), text.end());
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] ^= static_cast<uint8_t>(key[i % key.size()]);
    return bytes;
}

std::string Unscramble(const std::vector<uint8_t>& bytes, const std::string& key = KEY) {
    const std::vector<uint8_t> plain = Scramble(std::string(bytes.begin(), bytes.end()), key);
    return std::string(plain.begin(), plain.end());
}

std::vector<uint8_t> Bytes(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

// Each record is a JSON text stored as a string inside the outer JSON, hence the escaped quotes.
// Document(3) gives {"_keys":["counter"],"_values":["{\"count\":3}"]}. Tests compare it character
// by character, so spacing and key order matter.
std::string Document(int count) {
    return R"({"_keys":["counter"],"_values":["{\"count\":)" + std::to_string(count) + R"(}"]})";
}

class SaveGameManagerTest : public EngineFixture {
protected:
    // The member is already built when this body runs, so the pointer is valid before the test
    // registers or saves anything.
    SaveGameManagerTest() { Utility::UseStorage(&storage); }

    SaveGameManager& manager() { return *SaveGameManager::I(); }

    FailingStorage storage{KEY};
};

TEST_F(SaveGameManagerTest, NoFilesGiveTheEmptyTextAndAnUnchangedSaveWritesNothing) {
    CounterRecord mandatory, optional(true);
    mandatory.RegisterSaveData();
    optional.RegisterSaveData();
    manager().Load();
    // A record without a file is still called once, with the empty text, so it can reset itself
    // instead of keeping old values.
    EXPECT_EQ(mandatory.received, std::vector<std::string>{""});
    EXPECT_EQ(optional.received, std::vector<std::string>{""});

    manager().Save();
    EXPECT_TRUE(storage.files.empty());

    // Existing files are left exactly as they are, too.
    storage.files[MAIN] = Scramble(Document(3));
    manager().Save();
    EXPECT_EQ(storage.files.size(), 1u);
    EXPECT_EQ(Unscramble(storage.files[MAIN]), Document(3));
}

TEST_F(SaveGameManagerTest, TwoSavesRotateTheOlderDocumentIntoTheBackup) {
    CounterRecord record, optional(true);
    record.RegisterSaveData();
    optional.RegisterSaveData();
    record.Set(1);
    manager().Save();
    record.Set(2);
    manager().Save();

    // The first save finds nothing to rotate; the second moves document 1 to the backup before
    // document 2 takes its place.
    EXPECT_EQ(Unscramble(storage.files[MAIN]), Document(2));
    EXPECT_EQ(Unscramble(storage.files[BACKUP]), Document(1));
    EXPECT_FALSE(record.DataChanged());
    // The optional record never changed: its group has no file, and no temporary is left.
    EXPECT_EQ(storage.files.size(), 2u);

    // Registers under the same name and so takes over from `record`, which makes this a read into
    // a fresh object.
    CounterRecord reader;
    reader.RegisterSaveData();
    manager().Load(true, false);
    EXPECT_EQ(reader.count, 2);
}

TEST_F(SaveGameManagerTest, BackupIsReadOnlyWhenTheMainFileIsMissingOrUnreadable) {
    std::string deep;
    for (int i = 0; i < 10000; ++i)
        deep += "[";
    // What decides is whether the main file can be read, not whether its content makes sense. A
    // damaged main resets the count to 0 even though a good backup with 4 exists, while a missing
    // or oversized main falls through to the backup and gives 4.
    const struct {
        const char* name;
        // nullopt means the file is not put into the storage at all.
        std::optional<std::vector<uint8_t>> main;
        std::optional<std::vector<uint8_t>> backup;
        int count;
    } cases[] = {
        {"main and backup", Scramble(Document(5)), Scramble(Document(4)), 5},
        {"main deleted by hand", std::nullopt, Scramble(Document(4)), 4},
        {"backup of the backup", std::nullopt, std::nullopt, 7},
        {"damaged main", Scramble(R"({"_keys":["counter"],"_val)"), Scramble(Document(4)), 0},
        {"another device's main", Scramble(Document(5), "ffffffffffffffffffffffffffffffff"),
         Scramble(Document(4)), 0},
        {"names without records", Scramble(R"({"_keys":["counter"],"_values":[]})"), std::nullopt,
         0},
        {"record is not text", Scramble(R"({"_keys":["counter"],"_values":[5]})"), std::nullopt, 0},
        {"null record", Scramble(R"({"_keys":["counter"],"_values":[null]})"), std::nullopt, 0},
        {"nested too deep", Scramble(deep), Scramble(Document(4)), 0},
        {"larger than the cap is a read error",
         std::vector<uint8_t>(SaveGameManager::MAX_FILE_BYTES + 1, 'x'), Scramble(Document(4)), 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        storage.files.clear();
        if (c.main)
            storage.files[MAIN] = *c.main;
        if (c.backup)
            storage.files[BACKUP] = *c.backup;
        // Only the "backup of the backup" case has neither file, so it alone gets this third copy,
        // holding 7.
        if (!c.main && !c.backup)
            storage.files["memory/__" + std::string(SaveGameManager::MANDATORY_SAVE_NAME)] =
                Scramble(Document(7));
        CounterRecord record;
        // Starts from 99 so that an expected 0 proves the record was reset and not merely left
        // alone.
        record.Set(99);
        record.RegisterSaveData();
        manager().Load(true, false);
        EXPECT_EQ(record.count, c.count);
        // However many files were tried, the record hears the outcome exactly once.
        EXPECT_EQ(record.received.size(), 1u);
    }
}

TEST_F(SaveGameManagerTest, SimpleEncryptIsItsOwnInverseAndWrapsTheKey) {
    // XOR with zero bytes lays the key itself bare, and the 33rd byte is the first one past the
    // key's end.
    const std::vector<uint8_t> start(33, 0);
    std::vector<uint8_t> data = start;
    ASSERT_TRUE(SaveGameManager::SimpleEncrypt(data));
    EXPECT_EQ(data[0], '0');
    EXPECT_EQ(data[32], '0');  // byte n meets key byte 0 again
    EXPECT_EQ(data[31], 'f');
    ASSERT_TRUE(SaveGameManager::SimpleEncrypt(data));
    EXPECT_EQ(data, start);

    // The accented letter takes more than one byte in UTF-8, so the round trip has to work on
    // bytes and not on characters.
    const std::string text = "{\"RewardAdsViewed\":3} é";
    const std::string packed = SaveGameManager::StringToEncryptBase64(text);
    EXPECT_EQ(packed.size() % 4, 0u);
    EXPECT_EQ(SaveGameManager::EncryptBase64ToString(packed), text);
    // In turn: a length that is no multiple of four, padding in the middle, characters outside the
    // Base64 alphabet, and a letter after the padding. Each gives the empty text.
    for (const char* bad : {"abc", "a=bc", "!!!!", "ab=c"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(SaveGameManager::EncryptBase64ToString(bad), "");
    }
}

TEST_F(SaveGameManagerTest, ASecondRegistrationReplacesTheFirstInItsPlace) {
    CounterRecord first, other, second;
    manager().RegisterMandatoryData("counter", &first);
    manager().RegisterMandatoryData("other", &other);
    manager().RegisterMandatoryData("counter", &second);
    second.Set(8);
    manager().Save();
    // "counter" still stands before "other" although its present record registered last, and the 8
    // comes from `second`.
    EXPECT_EQ(Unscramble(storage.files[MAIN]),
              R"({"_keys":["counter","other"],"_values":["{\"count\":8}","{\"count\":0}"]})");

    manager().Load();
    EXPECT_TRUE(first.received.empty());
    EXPECT_EQ(second.received, std::vector<std::string>{R"({"count":8})"});
}

TEST_F(SaveGameManagerTest, AWriteThatFailsHalfWayLeavesTheLastSaveWholeAndIsRetried) {
    CounterRecord record;
    record.RegisterSaveData();
    record.Set(1);
    manager().Save();
    record.Set(2);
    manager().Save();

    record.Set(3);
    storage.failWrites = true;
    // The direct call shows the failure as a return value; the Save after it meets the same
    // failure and must leave the record marked as changed.
    EXPECT_FALSE(manager().SaveToFile(SaveGameManager::MANDATORY_SAVE_NAME, Bytes(Document(3))));
    manager().Save();
    storage.failWrites = false;
    EXPECT_EQ(Unscramble(storage.files[MAIN]), Document(2));
    EXPECT_EQ(Unscramble(storage.files[BACKUP]), Document(1));
    EXPECT_EQ(storage.files.size(), 2u);  // the half-written temporary is gone
    EXPECT_TRUE(record.DataChanged());

    // Takes the name "counter" over from `record` for this load. Otherwise the load would
    // overwrite the unsaved 3 with the stored 2, and there would be nothing left to retry.
    CounterRecord reader;
    reader.RegisterSaveData();
    manager().Load();
    EXPECT_EQ(reader.count, 2);

    // The change the failed save could not keep goes out with the next one.
    record.RegisterSaveData();
    // No Set is needed before this call, since the flag from the failed save is still up.
    manager().Save();
    EXPECT_EQ(Unscramble(storage.files[MAIN]), Document(3));
}

// A save killed at any step leaves a readable copy, also right after an earlier killed
// save has left only the backup.
TEST_F(SaveGameManagerTest, ASaveKilledAtAnyStepLeavesTheLastOrTheNewDocument) {
    const struct {
        const char* name;
        std::optional<int> main;
        int backup;
    } starts[] = {
        {"file and backup", 2, 1},
        {"only the backup, after an earlier crash", std::nullopt, 1},
    };
    for (const auto& start : starts) {
        // Step 0 lets no change through, and each later step lets one more happen before the kill.
        for (int step = 0; step <= 4; ++step) {
            SCOPED_TRACE(std::string(start.name) + ", killed after step " + std::to_string(step));
            // Fresh storage for each step, so no files carry over from the round before.
            CrashingStorage crashing(KEY);
            Utility::UseStorage(&crashing);
            if (start.main)
                crashing.files[MAIN] = Scramble(Document(*start.main));
            crashing.files[BACKUP] = Scramble(Document(start.backup));
            crashing.operationsLeft = step;
            // The result is not checked, because it depends on the step; what counts is what the
            // next load finds.
            manager().SaveToFile(SaveGameManager::MANDATORY_SAVE_NAME, Bytes(Document(3)));

            crashing.operationsLeft = -1;  // the next launch
            CounterRecord record;
            record.RegisterSaveData();
            manager().Load();
            // The document a load would have found before the save: 2 when the main file exists,
            // otherwise the backup's 1.
            const int newest = start.main.value_or(start.backup);
            EXPECT_TRUE(record.count == newest || record.count == 3)
                << "found " << record.count << ", nothing lost would be " << newest << " or 3";
            // Asked only after Load, when a temporary left by the killed save must have been
            // cleared away.
            EXPECT_EQ(crashing.files.count(MAIN + ".tmp"), 0u) << "the stray temporary is gone";
        }
    }
}

// Files of the version that scrambled with the raw machine id still load, and are
// written again with the game's own id; files of neither key reset as before.
TEST_F(SaveGameManagerTest, FilesScrambledWithTheFormerKeyLoadAndAreRewritten) {
    const std::string former = "ffffffffffffffffffffffffffffffff";
    const struct {
        const char* name;
        std::vector<uint8_t> main;
        int count;
        bool rewritten;
    } cases[] = {
        {"the current key", Scramble(Document(5)), 5, false},
        {"the former key", Scramble(Document(6), former), 6, true},
        {"neither key", Scramble(Document(7), "0000000000000000ffffffffffffffff"), 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The second argument is the former key, which the storage offers beside the current one.
        MemorySaveFileStorage upgraded(KEY, former);
        Utility::UseStorage(&upgraded);
        upgraded.files[MAIN] = c.main;
        CounterRecord record;
        record.RegisterSaveData();
        manager().Load();
        EXPECT_EQ(record.count, c.count);
        // Load alone does the rewriting; no Save is called. The main file now opens with the
        // current key, while the backup keeps the old bytes, still scrambled with the former one.
        if (c.rewritten) {
            EXPECT_EQ(Unscramble(upgraded.files[MAIN]), Document(c.count));
            EXPECT_EQ(upgraded.files[BACKUP], c.main) << "the old file is the backup";
        } else {
            // Covers two cases: a file already in the current key needs no rewriting, and one that
            // neither key opens resets the record without being overwritten.
            EXPECT_EQ(upgraded.files[MAIN], c.main) << "left as it was";
        }
    }
}

TEST_F(SaveGameManagerTest, WithoutADeviceIdentifierNothingIsWrittenOrRead) {
    MemorySaveFileStorage noId("");
    Utility::UseStorage(&noId);
    CounterRecord record;
    record.RegisterSaveData();
    record.Set(4);
    // The record has changed, so only the lack of an identifier can hold this save back.
    manager().Save();
    EXPECT_TRUE(noId.files.empty());
    EXPECT_TRUE(Logged("The device has no identifier; save files cannot be scrambled"));

    // Unscrambled with an empty key the bytes would come back as written.
    noId.files[std::string("memory/") + SaveGameManager::MANDATORY_SAVE_NAME] = Bytes(Document(6));
    manager().Load();
    // The 4 set earlier is gone too: the record was handed the empty text, not the planted 6.
    EXPECT_EQ(record.count, 0);
    EXPECT_EQ(record.received, std::vector<std::string>{""});
}

TEST_F(SaveGameManagerTest, ADestroyedRecordLeavesItsGroup) {
    auto gone = std::make_unique<CounterRecord>();
    gone->RegisterSaveData();
    CounterRecord stays(true);
    stays.RegisterSaveData();
    // Destroying the record is enough to take it out of the manager, which holds plain pointers;
    // no separate call is made.
    gone.reset();
    EXPECT_TRUE(manager().Mandatory().empty());
    manager().Load();  // would touch the destroyed record
    EXPECT_EQ(manager().Optional().size(), 1u);
}

TEST_F(SaveGameManagerTest, DeleteAllRemovesBothFilesAndBackupsAndEmptiesTheGroups) {
    CounterRecord record, optional(true);
    record.RegisterSaveData();
    optional.RegisterSaveData();
    // Two rounds are needed because the first save has nothing to back up. After the second, two
    // groups with a file and a backup each make the 4 files.
    for (int i = 1; i <= 2; ++i) {
        record.Set(i);
        optional.Set(i);
        manager().Save();
    }
    EXPECT_EQ(storage.files.size(), 4u);
    // Drops the registrations along with the files, so a later Save finds no records to write.
    manager().DeleteAll();
    EXPECT_TRUE(storage.files.empty());
    EXPECT_TRUE(manager().Mandatory().empty());
    EXPECT_TRUE(manager().Optional().empty());
}

}  // namespace
