/*
 * Decides when cached searches go stale: each typed search calls it first, then refills whichever
 * type's list is absent from the map.
 */
#include "app/autoplay/SceneScan.h"

#include "engine/core/Time.h"

namespace vorn::app {

void SceneScan::Check(const eng::Scene& scene) {
    const int64_t frame = eng::Time::frameCount();
    // A swap that leaves the object count equal passes here until the refresh frame.
    if (&scene == scene_ && scene.objectCount() == objectCount_ && frame < refreshFrame_) return;
    found_.clear();
    scene_ = &scene;
    objectCount_ = scene.objectCount();
    refreshFrame_ = frame + kRefreshFrames;
}

}  // namespace vorn::app
