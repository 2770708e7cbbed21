/*
 * Switches a reward card between its two halves, so that either the diamond part or the skin part
 * is active, and writes the remote-config amount only for diamonds.
 */
#include "screens/chooseskin/SmallSkinUIElement.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/UILabel.h"
#include "services/FirebaseRemoteConfigMgr.h"

namespace blendrix {

void SmallSkinUIElement::UpdateState(bool isFreeCoin) {
    if (freeCoinPart != nullptr)
        freeCoinPart->SetActive(isFreeCoin);
    if (FreeSkinPart != nullptr)
        FreeSkinPart->SetActive(!isFreeCoin);
    if (isFreeCoin && freeDiamondValue != nullptr)
        freeDiamondValue->text = "+" + std::to_string(FirebaseRemoteConfigMgr::shareFreeDiamond());
}

}  // namespace blendrix
