#include "app/ProgressNotice.h"

#include "data/GameData.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "platform/PreferenceStore.h"
#include "ui/ScreenKit.h"

namespace blendrix {

ProgressNotice* ProgressNotice::Build(engine::Scene& scene, const char* detailText) {
    // Above every screen and the input shield: it must be read whatever is showing.
    engine::Canvas* canvas = engine::CreateCanvas(scene, "ProgressNotice", 1100);
    // Under the top bar, clear of the board's bottom where the next blocks wait.
    engine::UIImage* panel =
        kit::Panel(scene, &canvas->transform(), "NoticePanel",
                   {{0.5f, 1.0f}, {0, -330}, {940, 190}}, engine::Color::FromHex("#000000E0"), 40);
    kit::Label(scene, &panel->transform(), "NoticeTitle", TITLE, 50, engine::Color::White(),
               {{0.5f, 0.5f}, {0, 32}, {880, 70}});
    engine::UILabel* detail =
        kit::Label(scene, &panel->transform(), "NoticeDetail", detailText, 38,
                   engine::Color::White().WithAlpha(0.8f), {{0.5f, 0.5f}, {0, -40}, {880, 56}});
    detail->bold = false;
    panel->gameObject().SetActive(false);
    auto* notice = canvas->gameObject().AddComponent<ProgressNotice>();
    notice->panel = &panel->gameObject();
    return notice;
}

int64_t ProgressNotice::WakeInMicros(const engine::TimeState& /*time*/) const {
    if (!shown && GameData::Store().CannotKeepProgress())
        return 0;
    return remaining > 0 ? engine::DeadlineWakeMicros(remaining) : engine::NO_WAKE;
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
