#include "app/ProgressNotice.h"

#include "app/screens/ScreenKit.h"
#include "data/GameData.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "platform/PreferenceStore.h"

namespace blendrix {

ProgressNotice* ProgressNotice::Build(engine::Scene& scene) {
    // Above every screen and the input shield: it must be read whatever is showing.
    engine::Canvas* canvas = engine::CreateCanvas(scene, "ProgressNotice", 1100);
    engine::UIImage* panel =
        kit::Panel(scene, &canvas->transform(), "NoticePanel", {{0.5f, 0.0f}, {0, 300}, {960, 170}},
                   engine::Color::FromHex("#000000D9"), 40);
    kit::Label(scene, &panel->transform(), "NoticeText", TEXT, 40, engine::Color::White(),
               {{0.5f, 0.5f}, {0, 0}, {900, 150}});
    panel->gameObject().SetActive(false);
    auto* notice = canvas->gameObject().AddComponent<ProgressNotice>();
    notice->panel = &panel->gameObject();
    return notice;
}

void ProgressNotice::Update() {
    if (!shown && GameData::Store().CannotKeepProgress()) {
        shown = true;
        remaining = SHOW_SECONDS;
        panel->SetActive(true);
        return;
    }
    if (remaining <= 0)
        return;
    // Real time: the notice must also go away on a paused board.
    remaining -= engine::Time::unscaledDeltaTime();
    if (remaining <= 0)
        panel->SetActive(false);
}

}  // namespace blendrix
