#pragma once

namespace engine {
class Prefab;
class Scene;
}  // namespace engine

namespace blendrix {

class StateRecord;

// The "Record" screen's layout: a card with the two ranks, the scrolling list of blocks
// made and the rainbow count. Its rows come from the pool (InitRecordUI).
StateRecord* BuildRecordScreen(engine::Scene& scene);
// The template of one row, the same for every scene.
const engine::Prefab& RecordRowTemplate();

}  // namespace blendrix
