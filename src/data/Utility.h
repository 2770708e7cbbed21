#pragma once

#include <string>

namespace blendrix {

class SaveFileStorage;

// The platform facts the save files need: where they live and the device's identifier.
class Utility {
public:
    // Set by the app before the scene is built. Without one, files are kept in memory.
    static void UseStorage(SaveFileStorage* storage);
    static SaveFileStorage& Storage();

    // The data folder followed by "/"; computed on first use, again while empty.
    static std::string GetSavePath();
    // The device's identifier; fetched on first use, again while empty.
    static std::string GetUDID();
    // The identifier an earlier version scrambled with, where it differs; empty otherwise.
    static std::string GetFormerUDID();
};

}  // namespace blendrix
