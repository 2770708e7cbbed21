/*
 * Takes a record out of its manager on destruction, if there is one.
 */
#include "data/ISaveData.h"

#include "data/SaveGameManager.h"

namespace blendrix {

ISaveData::~ISaveData() {
    if (SaveGameManager* manager = SaveGameManager::instance())
        manager->Forget(this);
}

}  // namespace blendrix
