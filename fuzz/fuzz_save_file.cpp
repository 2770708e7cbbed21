// A save file's content, read back through the save-file manager: whatever the bytes,
// every record hears exactly one text, and what is saved next loads back unchanged.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/ISaveData.h"
#include "data/SaveGameManager.h"
#include "data/Utility.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "framework/JsonReader.h"
#include "platform/MemorySaveFileStorage.h"

using namespace blendrix;

namespace {

// Given to the storage and used by Scramble as well; the two must agree or the fuzzed text would
// not come through as intended.
constexpr const char* KEY = "3d1219c7c4c5404aaa1f6d2a48adfda4";

// A stand-alone save record that counts its SetData calls and keeps the last text, which is what
// the checks in the fuzz target look at.
class Record : public ISaveData {
public:
    Record(std::string name, bool optional) : name(std::move(name)), optional(optional) {}
    nlohmann::ordered_json GetData() override { return data; }
    void SetData(const std::string& text) override {
        ++calls;
        last = text;
        data = JsonReader::ParseOrdered(text, "record");
        // Unparsable text becomes an empty object, so the record still has valid JSON to write in
        // the save that follows.
        if (data.is_discarded())
            data = nlohmann::ordered_json::object();
    }
    void RegisterSaveData() override {
        if (optional)
            SaveGameManager::I()->RegisterOptionalData(name, this);
        else
            SaveGameManager::I()->RegisterMandatoryData(name, this);
    }
    bool DataChanged() const override { return changed; }
    void SetDataChanged(bool value) override { changed = value; }

    std::string name;
    bool optional;
    nlohmann::ordered_json data;
    bool changed = false;
    int calls = 0;
    std::string last;
};

struct Harness {
    Harness() {
        engine::Log::SetEnabled(false);
        eng = std::make_unique<engine::Engine>(std::make_unique<engine::ManualClock>(60), 1);
        Utility::UseStorage(&storage);
        for (auto* r : {&ads, &other, &extra})
            r->RegisterSaveData();
    }
    // Declared before eng and so destroyed after it: Utility is handed a pointer to this member.
    MemorySaveFileStorage storage{KEY};
    std::unique_ptr<engine::Engine> eng;
    Record ads{"ads", false}, other{"other", false}, extra{"extra", true};
};

// XOR with the repeating key, where byte 33 uses key[1] of the 32 characters. XOR undoes itself,
// so a reader applying the same key gets the raw fuzz bytes back and the input reaches the parser
// directly.
std::vector<uint8_t> Scramble(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    const std::string key = KEY;
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] ^= static_cast<uint8_t>(key[i % key.size()]);
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Built once and kept between inputs, so the stored files and the call counts have to be reset
    // below.
    static Harness h;
    const std::string dir = Utility::GetSavePath();
    h.storage.files.clear();
    // The first byte picks which files hold the input, so the backup paths are reached.
    const uint8_t where = size > 0 ? data[0] : 0;
    // The selecting byte stays part of the content. A first byte of 5 (binary 101) writes the
    // mandatory and the optional file but no backup; an empty input writes no file at all.
    const std::vector<uint8_t> file = Scramble(data, size);
    if (where & 1)
        h.storage.files[dir + SaveGameManager::MANDATORY_SAVE_NAME] = file;
    if (where & 2)
        h.storage.files[dir + "_" + SaveGameManager::MANDATORY_SAVE_NAME] = file;
    if (where & 4)
        h.storage.files[dir + SaveGameManager::OPTIONAL_SAVE_NAME] = file;

    Record* records[] = {&h.ads, &h.other, &h.extra};
    for (Record* r : records)
        r->calls = 0;
    SaveGameManager::I()->Load();
    for (Record* r : records) {
        if (r->calls != 1)
            __builtin_trap();
    }

    // What a save writes must load back as written.
    h.ads.changed = h.extra.changed = true;
    // One mandatory and one optional record are marked as changed. The other mandatory record
    // keeps its flag, yet its text is compared too.
    SaveGameManager::I()->Save();
    std::string expected[3];
    // Taken before the second Load, because SetData replaces data. The dump is compact, and the
    // replace handler substitutes invalid UTF-8 where the default one would throw.
    for (int i = 0; i < 3; ++i)
        expected[i] =
            records[i]->data.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    SaveGameManager::I()->Load();
    for (int i = 0; i < 3; ++i) {
        if (records[i]->last != expected[i])
            __builtin_trap();
    }
    return 0;
}
