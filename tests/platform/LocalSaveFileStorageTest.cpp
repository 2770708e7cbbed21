/*
 * Exercises LocalSaveFileStorage on temporary folders: which device id it reports, how it reads,
 * writes, renames and removes files, and how SaveGameManager's saves and backups fare on top of
 * it. Each test has two folders, one posing as the machine's id files and one as the game's data.
 * The id tests build a storage from a MachineSource and compare its current and former identifiers
 * with the planted files. The save tests install a storage through Utility::UseStorage, register a
 * Counter and then compare the folder and the loaded text.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "data/ISaveData.h"
#include "data/SaveGameManager.h"
#include "data/Utility.h"
#include "platform/DeviceIdentifier.h"
#include "platform/LocalSaveFileStorage.h"
#include "support/ChildProcess.h"
#include "support/EngineFixture.h"

using namespace blendrix;
namespace fs = std::filesystem;

namespace {

// Two different ids of the same shape, 32 lowercase hex digits, so a check can tell which of them
// came back.
constexpr const char* MACHINE_ID = "3d1219c7c4c5404aaa1f6d2a48adfda4";
constexpr const char* DERIVED = "5b0c3e0a9d6f4e2c8a7b1d2e3f405162";

struct SaveDir {
    SaveDir() {
        // mkdtemp replaces the six X's in place, so this must be a writable array and not a
        // pointer to a literal. The pointer it gives back refers to this local array, which is why
        // the name is copied into path.
        char pattern[] = "/tmp/blendrix-save-XXXXXX";
        const char* made = mkdtemp(pattern);
        EXPECT_NE(made, nullptr);
        path = made != nullptr ? made : "/tmp";
    }
    ~SaveDir() {
        std::error_code ec;
        // The overload with an error code is used because a destructor must not let an exception
        // escape.
        fs::remove_all(path, ec);
    }
    std::string File(const std::string& name) const { return path + "/" + name; }
    // Replaces whatever the file held. The stream is a temporary that closes at the end of the
    // statement, so the text can be read back at once.
    void Put(const std::string& name, const std::string& text) const {
        std::ofstream(File(name), std::ios::binary) << text;
    }
    // Lists files, links and folders alike, in a set because directory order is unspecified.
    // Comparing it whole also reveals leftovers.
    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(path))
            names.insert(e.path().filename().string());
        return names;
    }
    std::string path;
};

class LocalSaveFileStorageTest : public EngineFixture {
protected:
    SaveDir etc, data;
};

// What the files of `etc` hold, through a stand-in for libsystemd's derivation.
DeviceIdentifier::MachineSource Machine(const SaveDir& etc, std::string derived = DERIVED) {
    return {{etc.File("machine-id"), etc.File("dbus")}, [derived] { return derived; }};
}

TEST_F(LocalSaveFileStorageTest, MachineIdIsTrimmedAndCheckedBeforeUse) {
    const struct {
        const char* name;
        // A name that is not listed does not exist in that case, which differs from one listed
        // with empty text.
        std::vector<std::pair<std::string, std::string>> files;  // machine-id files in order
        // Also decides which branch below applies: with a former id the derived id is expected,
        // without one the install id.
        std::string former;  // the raw id earlier versions used; empty: the install id
    } cases[] = {
        {"systemd's file",
         {{"machine-id", std::string(MACHINE_ID) + "\n"}, {"dbus", ""}},
         MACHINE_ID},
        {"first file missing", {{"dbus", std::string("  ") + MACHINE_ID + "\r\n"}}, MACHINE_ID},
        {"not yet initialised",
         {{"machine-id", "uninitialized\n"}, {"dbus", MACHINE_ID}},
         MACHINE_ID},
        {"empty file", {{"machine-id", "\n"}}, ""},
        {"wrong characters", {{"machine-id", "3d1219c7c4c5404aaa1f6d2a48adfdz4"}}, ""},
        {"far too long", {{"machine-id", std::string(100000, 'a')}}, ""},
        {"no files at all", {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Names returns a finished set, so removing files does not disturb the loop over it.
        for (const auto& name : etc.Names())
            fs::remove(etc.File(name));
        for (const auto& name : data.Names())
            fs::remove(data.File(name));
        for (const auto& [name, text] : c.files)
            etc.Put(name, text);
        LocalSaveFileStorage storage(data.path, Machine(etc));
        const std::string id = storage.DeviceUniqueIdentifier();
        EXPECT_EQ(storage.FormerDeviceIdentifier(), c.former);
        if (!c.former.empty()) {
            EXPECT_EQ(id, DERIVED) << "the game's own id, never the machine's";
            // A machine id must not cause an install id to be written.
            EXPECT_TRUE(data.Names().empty());
        } else {
            // Validate returns a good id unchanged and an empty string for a bad one. An empty id
            // would therefore pass this line, so the next one rules it out.
            EXPECT_EQ(DeviceIdentifier::Validate(id), id);
            EXPECT_FALSE(id.empty());
            // A second storage on the same folder can only know the id from the file, so this
            // proves it was saved and not just held in memory.
            LocalSaveFileStorage again(data.path, Machine(etc));
            EXPECT_EQ(again.DeviceUniqueIdentifier(), id) << "the install id is kept";
        }
    }
}

// Without an id of the game's own the install id stands in; earlier files still read.
TEST_F(LocalSaveFileStorageTest, AMachineIdThatGivesNoDerivedIdFallsBackToTheInstallId) {
    etc.Put("machine-id", MACHINE_ID);
    LocalSaveFileStorage storage(data.path, Machine(etc, ""));
    const std::string id = storage.DeviceUniqueIdentifier();
    EXPECT_EQ(DeviceIdentifier::Validate(id), id);
    EXPECT_NE(id, MACHINE_ID);
    // The raw machine id is still offered as the former one although no id could be derived from
    // it.
    EXPECT_EQ(storage.FormerDeviceIdentifier(), MACHINE_ID);
    EXPECT_TRUE(data.Names().count(DeviceIdentifier::INSTALL_ID_FILE));
}

// The real derivation on this machine: stable, of the id form, and not the machine id.
TEST_F(LocalSaveFileStorageTest, TheSystemsIdIsDerivedForTheGameAlone) {
    std::ifstream in("/etc/machine-id");
    std::string raw;
    // Extraction stops at white space, so the line end is not part of raw. The skip returns from
    // the test, so the checks below run only with a valid machine id.
    if (!(in >> raw) || DeviceIdentifier::Validate(raw).empty())
        GTEST_SKIP() << "this machine has no machine id";
    const std::string derived = DeviceIdentifier::MachineAppSpecificId();
    EXPECT_EQ(DeviceIdentifier::Validate(derived), derived);
    EXPECT_NE(derived, raw);
    EXPECT_EQ(DeviceIdentifier::MachineAppSpecificId(), derived);
    LocalSaveFileStorage storage(data.path, DeviceIdentifier::System());
    EXPECT_EQ(storage.DeviceUniqueIdentifier(), derived);
    EXPECT_EQ(storage.FormerDeviceIdentifier(), raw);
}

TEST_F(LocalSaveFileStorageTest, DamagedInstallIdIsReplacedAndAnUnwritableFolderGivesNone) {
    data.Put(DeviceIdentifier::INSTALL_ID_FILE, "not an id");
    // An empty source names no machine-id files, so the identifier can only come from the data
    // folder and the former one is empty.
    LocalSaveFileStorage storage(data.path, {});
    const std::string id = storage.DeviceUniqueIdentifier();
    EXPECT_EQ(id.size(), DeviceIdentifier::ID_LENGTH);
    EXPECT_EQ(storage.DeviceUniqueIdentifier(), id);
    EXPECT_EQ(storage.FormerDeviceIdentifier(), "");

    // The parent folders are missing and are not created. The result is an empty id rather than
    // one that could not be kept and would differ at the next start.
    LocalSaveFileStorage nowhere(data.File("no/such/folder"), {});
    EXPECT_EQ(nowhere.DeviceUniqueIdentifier(), "");
}

TEST_F(LocalSaveFileStorageTest, ReadsUpToTheCapAndRenamesOverTheTarget) {
    LocalSaveFileStorage storage(data.path, {});
    std::string error;
    // The zero in the middle shows that the content is treated as bytes and does not end there
    // like a C string.
    const std::vector<uint8_t> bytes = {1, 2, 3, 0, 5};
    ASSERT_TRUE(storage.Write(data.File("a"), bytes, error)) << error;
    std::vector<uint8_t> read;
    ASSERT_TRUE(storage.Read(data.File("a"), 5, read, error)) << error;
    EXPECT_EQ(read, bytes);
    // The cap is inclusive: five bytes pass with a cap of 5 and are refused with a cap of 4.
    EXPECT_FALSE(storage.Read(data.File("a"), 4, read, error));
    EXPECT_NE(error.find("larger than 4 bytes"), std::string::npos) << error;
    EXPECT_FALSE(storage.Read(data.path, 100, read, error)) << "a folder is no file";

    data.Put("b", "old");
    ASSERT_TRUE(storage.Rename(data.File("a"), data.File("b"), error)) << error;
    EXPECT_EQ(data.Names(), std::set<std::string>{"b"});
    EXPECT_TRUE(storage.Remove(data.File("b"), error));
    EXPECT_TRUE(storage.Remove(data.File("b"), error)) << "already gone is no error";
    // Write does not create missing folders, so it fails here.
    EXPECT_FALSE(storage.Write(data.File("no/such/file"), bytes, error));
}

// A minimal record for the save manager. SetData keeps the loaded JSON as raw text and leaves
// count alone, so a test can tell what was loaded from what it set itself.
class Counter : public ISaveData {
public:
    nlohmann::ordered_json GetData() override { return {{"RewardAdsViewed", count}}; }
    void SetData(const std::string& data) override { text = data; }
    // The manager is given this object's address, so the record must stay alive for as long as
    // Save or Load may use it.
    void RegisterSaveData() override { SaveGameManager::I()->RegisterMandatoryData("ads", this); }
    bool DataChanged() const override { return changed; }
    void SetDataChanged(bool value) override { changed = value; }
    int count = 0;
    bool changed = true;
    std::string text;
};

TEST_F(LocalSaveFileStorageTest, SavesLeaveExactlyTheFileAndItsBackupInTheFolder) {
    etc.Put("machine-id", MACHINE_ID);
    LocalSaveFileStorage storage(data.path, Machine(etc));
    // Must come before Save and Load, which take no storage argument: this call is what directs
    // them to the test's folder.
    Utility::UseStorage(&storage);
    EXPECT_EQ(Utility::GetSavePath(), data.path + "/");
    Counter record;
    record.RegisterSaveData();
    // The first save makes the file, the second also a backup, and the third has to replace a
    // backup that already exists.
    for (int i = 1; i <= 3; ++i) {
        record.count = i;
        record.changed = true;
        SaveGameManager::I()->Save();
    }
    const std::string name = SaveGameManager::MANDATORY_SAVE_NAME;
    // An exact match, so a temporary file left behind would fail it too.
    EXPECT_EQ(data.Names(), (std::set<std::string>{name, "_" + name}));
    record.RegisterSaveData();
    SaveGameManager::I()->Load();
    EXPECT_EQ(record.text, R"({"RewardAdsViewed":3})");
}

TEST_F(LocalSaveFileStorageTest, PlantedLinksAndPipesAreNeitherWrittenThroughNorWaitedFor) {
    const std::string name = SaveGameManager::MANDATORY_SAVE_NAME;
    etc.Put("machine-id", MACHINE_ID);
    // Lies outside the data folder, so clearing that folder between cases leaves it alone and only
    // a write through a link could change it.
    const std::string victim = etc.File("victim");
    const std::string file = data.File(name);
    // In place of the file, each of these is refused and the backup read.
    const struct {
        const char* name;
        std::function<void()> plant;
        // It is 4 when the file itself is intact, as with the link at the temporary name, and 3
        // when only the backup can be read.
        int loads;  // what the record finds
    } cases[] = {
        {"link at the temporary name", [&] { fs::create_symlink(victim, file + ".tmp"); }, 4},
        {"link at the file",
         [&] {
             fs::remove(file);
             fs::create_symlink(victim, file);
         },
         3},
        {"pipe at the file",
         [&] {
             fs::remove(file);
             mkfifo(file.c_str(), 0644);
         },
         3},
        {"folder at the file",
         [&] {
             fs::remove(file);
             fs::create_directory(file);
         },
         3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // remove_all deletes a link itself and not its target, and it also removes the folder
        // planted by the last case.
        for (const auto& entry : data.Names())
            fs::remove_all(data.File(entry));
        etc.Put("victim", "not ours");
        LocalSaveFileStorage storage(data.path, Machine(etc));
        Utility::UseStorage(&storage);
        Counter record;
        record.RegisterSaveData();
        record.count = 3;
        SaveGameManager::I()->Save();
        record.count = 4;
        record.changed = true;
        SaveGameManager::I()->Save();  // the file holds 4, its backup 3
        c.plant();
        logged.clear();
        // Opening a pipe to read normally waits for a writer, and none ever comes, so a plain open
        // would hang until the 10 seconds run out.
        EXPECT_TRUE(PassesWithin(10, [&] {
            SaveGameManager::I()->Load();
            return record.text == R"({"RewardAdsViewed":)" + std::to_string(c.loads) + "}";
        })) << "loaded within the time, from the file or its backup";
        // Saves once more with the planted entry still in place. This is when a link at the
        // temporary name or at the file could be written through.
        record.count = 5;
        record.changed = true;
        SaveGameManager::I()->Save();
        std::ifstream in(victim);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not ours");
    }
}

}  // namespace
