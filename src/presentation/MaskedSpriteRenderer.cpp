#include "presentation/MaskedSpriteRenderer.h"

#include <optional>

#include "engine/GameObject.h"
#include "presentation/SpriteMask.h"

namespace blendrix {

bool MaskedSpriteRenderer::IsMasked() const {
    return mask != nullptr && mask->isActiveAndEnabled() && mask->Covers(sortingOrder);
}

void MaskedSpriteRenderer::Draw(const engine::WorldView& view, engine::RenderBackend& backend) {
    if (!IsMasked()) {
        SpriteRenderer::Draw(view, backend);
        return;
    }
    // World sprites draw before any canvas, so no other clip is in force here.
    backend.SetClip(mask->ScreenRect(view));
    SpriteRenderer::Draw(view, backend);
    backend.SetClip(std::nullopt);
}

}  // namespace blendrix
