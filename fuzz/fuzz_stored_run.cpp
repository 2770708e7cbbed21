// The stored run document, restored into a game scene that then plays and pauses.
#include <cstddef>
#include <cstdint>
#include <string>

#include "support/FuzzGame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string document(reinterpret_cast<const char*>(data), size);
    FuzzGame::Get().Launch(
        [&](blendrix::PreferenceStore& store) {
            store.SetInt("finishTutorial", 1);
            store.SetInt("mode", size % 2 == 0 ? 0 : 1);
            store.SetString("gameDataClassic", document);
            store.SetString("gameDataTime", document);
        },
        "wait 0.5\ntap 1\nwait 0.4\ntap 1\nwait 0.4\ntap 2\nwait 1\npause\nresume\nwait 0.2\n");
    return 0;
}
