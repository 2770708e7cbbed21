#include "presentation/BoosterAnimHelper.h"

namespace blendrix {

void BoosterAnimHelper::Show(bool) {}
void BoosterAnimHelper::Hide(bool) {}
bool BoosterAnimHelper::fullCoverCanVas() {
    return false;
}

}  // namespace blendrix
