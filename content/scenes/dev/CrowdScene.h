#pragma once
// The crowd stress scene: `count` contestants (1..2000) running back and forth
// between random points of a field with obstacles, a few of them dying into
// ragdolls every second, and one crosshair ray per physics step. The field gets
// a plot for every 57 or so runners, so every crowd runs at the same density
// around the same obstacles (CrowdField).
// Every choice is drawn from eng::Random, so a seed replays the same run.
namespace eng {
class Scene;
}

namespace vorn {

inline constexpr int kCrowdMin = 1;
inline constexpr int kCrowdMax = 2000;
inline constexpr int kCrowdDefault = 456;

// Builds into `scene` (the scene being loaded, which is the active one); the
// walkable mesh is built last. `count` is clamped to [kCrowdMin, kCrowdMax].
void BuildCrowdScene(eng::Scene& scene, int count);

}  // namespace vorn
