#pragma once
// The glass bridge's pieces. A panel ("Glass") is a thin transparent pane that shots hit (its collider tagged
// "DamageCollider"), with its outline off, a grid of shards waiting hidden with kinematic bodies (they burst and
// fall when the panel breaks), a hidden burst of glints and the break's sound. Its origin is the middle of the
// pane's top: a contestant landing on the panel lands there. A row ("GlassGroup") is two panels side by side
// along x, tempered and false alike at rest: the row draws which one is false when the scene begins.
#include <string_view>

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace vorn {

class GlassPrefab {
public:
    static constexpr std::string_view kPanelName = "Glass";
    static constexpr std::string_view kRowName = "GlassGroup";
    // A pane a contestant lands on with room to spare, and a hand's width between the two of a row.
    static constexpr float kPanelSize = 1.3f;
    static constexpr float kThickness = 0.06f;
    static constexpr float kPanelGap = 0.3f;
    // Shards: a 3 x 3 grid, nine bodies a panel, few enough for a burst frame to stay cheap.
    static constexpr int kShardGrid = 3;
    // About a ninth of a real pane this size (some 250 kg), so the burst's 10 kN throws them at a few m/s.
    static constexpr float kShardMass = 25;
    // The two panels' centres lie this far either side of the row's centre.
    static constexpr float PanelOffset() { return (kPanelSize + kPanelGap) / 2; }

    static void Register();
    static eng::GameObject* BuildPanel(eng::Transform* parent);
    static eng::GameObject* BuildRow(eng::Transform* parent);
};

}  // namespace vorn
