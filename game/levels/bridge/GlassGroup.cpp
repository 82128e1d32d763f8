/*
 * Draws at scene start which of the row's two child panels is false, marks it and links both
 * panels back to the row; GetGlass later chooses between them from the row's state. With any other
 * number of panels, Start logs an error and returns with nothing drawn or linked.
 */
#include "game/levels/bridge/GlassGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/levels/bridge/Glass.h"

#include <vector>

namespace vorn {

void GlassGroup::Start() {
    std::vector<Glass*> panels;
    for (int i = 0, n = gameObject().ChildCount(); i < n; ++i) {
        if (Glass* glass = gameObject().ChildObject(i)->GetComponent<Glass>()) panels.push_back(glass);
    }
    // A row is two panels; anything else is an authoring mistake the bridge cannot play.
    if (panels.size() != 2) {
        eng::Log::Error("GlassGroup '{}' holds {} panels instead of 2", gameObject().name(), panels.size());
        return;
    }
    failGlassIndex = eng::Random::Int(0, 1);
    Glass* fail = panels[static_cast<size_t>(failGlassIndex)];
    // The other index of the pair: a draw of 0 gives 1 - 0 = 1, a draw of 1 gives 0.
    Glass* tempered = panels[static_cast<size_t>(1 - failGlassIndex)];
    fail->SetFalse();
    failGlass = fail;
    trueGlass = tempered;
    fail->group = this;
    tempered->group = this;
}

Glass* GlassGroup::GetGlass(bool willFail) const {
    Glass* fail = failGlass.get();
    if (!isRevealed && willFail && fail != nullptr && !fail->isBroken) return fail;
    return trueGlass.get();
}

}  // namespace vorn
