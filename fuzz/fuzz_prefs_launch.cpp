// The preference values the game reads at launch, each of either type and any value.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "support/FuzzGame.h"

namespace {
// The order is part of the input format: the bytes are consumed key by key, so inserting or moving
// an entry changes what saved inputs mean for the keys after it. Appending at the end leaves the
// earlier keys as they were.
const char* const KEYS[] = {
    "mode",
    "highscoreTime",
    "highscoreClassic",
    "finishTutorial",
    "diamond",
    "Hammer",
    "Spanner",
    "currentSkin",
    "gameDataClassic",
    "gameDataTime",
    "mute",
    "vibrate",
    "session",
    "skinsUnlocked",
    "unlockedSkinDefault",
    "newUnlockedSkinDefault",
    "watchedVideoDefault",
    "10",
    "11",
    "ShouldShowPauseRedCircle",
    "infUpdate",
    "timeModeUnlocked",
    "isLoginLB",
    "rate",
    "activeNoti",
    "bannerClicks",
    "intersClicks",
    "vidClicks",
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    FuzzGame::Get().Launch(
        [&](blendrix::PreferenceStore& store) {
            for (const char* key : KEYS) {
                // A provider with no bytes left would keep returning 0, the absent case, so
                // leaving early gives the same store sooner.
                if (input.remaining_bytes() == 0)
                    break;
                switch (input.ConsumeIntegralInRange<int>(0, 3)) {
                    case 0:
                        break;  // absent
                    case 1:
                        store.SetInt(key, input.ConsumeIntegral<int>());
                        break;
                    case 2:
                        // A full-range int seldom hits small values, so this narrow range makes
                        // flags, small counts and values just below zero come up often.
                        store.SetInt(key, input.ConsumeIntegralInRange<int>(-2, 12));
                        break;
                    default:
                        // Also reaches keys that other inputs fill with an int, so a read can meet
                        // the wrong type.
                        store.SetString(key, input.ConsumeRandomLengthString(256));
                        break;
                }
            }
        },
        "wait 0.4\ntap 1\nwait 0.4\ntap 2\nwait 0.4\ntap 0\nwait 0.6\npause\nresume\nwait 0.2\n");
    return 0;
}
