#pragma once

#include "framework/Singleton.h"

namespace blendrix {

// The scrambled save files; they arrive with the ads record.
class SaveGameManager : public Singleton<SaveGameManager> {
public:
    void Load(bool /*createIfMissing*/, bool /*useBackup*/) {}
};

}  // namespace blendrix
