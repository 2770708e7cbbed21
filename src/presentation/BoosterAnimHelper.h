#pragma once

namespace blendrix {

// Shows and hides the booster buttons around the preview blocks. The buttons
// arrive with the boosters; the board calls these already.
class BoosterAnimHelper {
public:
    static void Show(bool isAnim);
    static void Hide(bool isAnim);
    static void OnFinishTutorial() {}
    // True while the booster overlay's full-screen cover is up.
    static bool fullCoverCanVas();
};

}  // namespace blendrix
