#pragma once
// The full-screen surface over the waiting level: a tap, or a drag longer than 100 reference pixels, starts play
// once. It is not shown in the levels where the hardcore challenge takes over the start (from its minimum level
// on, while that mode is on); that challenge brings its own play buttons.
#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/ui/PointerHandlers.h"

namespace vorn {

class MainMenu_TouchToStartArea : public eng::Component,
                                  public eng::IPointerClickHandler,
                                  public eng::IBeginDragHandler,
                                  public eng::IDragHandler {
public:
    // Reference pixels (1080-wide layout) a drag must exceed.
    static constexpr float kDragStartDistance = 100;

    eng::Vec2 dragCache{0, 0};
    bool isEventFired = false;

    // Whether the area shows at all for this remote set-up and level.
    static bool ShowsFor(bool hardcoreModeActive, int regularLevelId, int hardcoreModeMinLevel);

    void OnPointerClick(const eng::PointerEventData& e) override;
    void OnBeginDrag(const eng::PointerEventData& e) override;
    void OnDrag(const eng::PointerEventData& e) override;

protected:
    void Awake() override;
    void Start() override;

private:
    void OnGameStart();
    void StartPlay();

    // A touch in the frame the scene appears comes before the level and the menu have announced themselves.
    bool sceneBegun_ = false;
};

}  // namespace vorn
