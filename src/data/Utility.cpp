/*
 * Answers where save files live and which identifiers scramble them, asking the storage once and
 * keeping the answers in the engine's globals. UseStorage drops them, so a new storage is asked
 * afresh.
 */
#include "data/Utility.h"

#include <memory>

#include "engine/Engine.h"
#include "platform/DeviceIdentifier.h"
#include "platform/MemorySaveFileStorage.h"

namespace blendrix {

namespace {
struct UtilityStatics {
    SaveFileStorage* storage = nullptr;
    std::unique_ptr<MemorySaveFileStorage> fallback;
    std::string sSavePath;
    std::string sDeviceUDID;
    std::string sFormerUDID;
};

UtilityStatics& Statics() {
    return engine::Engine::Get().Globals<UtilityStatics>();
}
}  // namespace

void Utility::UseStorage(SaveFileStorage* storage) {
    UtilityStatics& s = Statics();
    s.storage = storage;
    s.sSavePath.clear();
    s.sDeviceUDID.clear();
    s.sFormerUDID.clear();
}

SaveFileStorage& Utility::Storage() {
    UtilityStatics& s = Statics();
    if (s.storage != nullptr)
        return *s.storage;
    // Made once and kept, so later calls see the files that earlier ones wrote to memory.
    if (!s.fallback)
        s.fallback = std::make_unique<MemorySaveFileStorage>(DeviceIdentifier::Generate());
    return *s.fallback;
}

std::string Utility::GetSavePath() {
    UtilityStatics& s = Statics();
    if (s.sSavePath.empty())
        s.sSavePath = Storage().PersistentDataPath() + "/";
    return s.sSavePath;
}

std::string Utility::GetUDID() {
    UtilityStatics& s = Statics();
    if (s.sDeviceUDID.empty()) {
        s.sDeviceUDID = Storage().DeviceUniqueIdentifier();
        s.sFormerUDID = Storage().FormerDeviceIdentifier();
    }
    return s.sDeviceUDID;
}

std::string Utility::GetFormerUDID() {
    // GetUDID fetches both identifiers together; without this call the former one would still be
    // empty if asked for first.
    GetUDID();
    return Statics().sFormerUDID;
}

}  // namespace blendrix
