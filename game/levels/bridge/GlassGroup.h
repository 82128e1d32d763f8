#pragma once
// One row of the glass bridge: two panels side by side, one tempered and one false, drawn at random when the
// scene begins. A row that any contestant has landed on is revealed and hands out only its tempered panel, as
// does a row whose false panel was shot out.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vorn {

class Glass;

class GlassGroup : public eng::Component {
public:
    // Which of the two panels (in child order) is the false one.
    int failGlassIndex = 0;
    // Its false panel was shot.
    bool isBreaked = false;
    // A contestant has landed on one of its panels.
    bool isRevealed = false;
    // The currentPhase of the contestant that revealed it.
    int revealPhase = 0;
    eng::Ref<Glass> failGlass;
    eng::Ref<Glass> trueGlass;

    // The false panel for a contestant that will fail, while the row is unrevealed and that panel whole;
    // otherwise the tempered one.
    Glass* GetGlass(bool willFail) const;

protected:
    void Start() override;
};

}  // namespace vorn
