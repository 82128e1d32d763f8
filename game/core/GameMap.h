#pragma once
// One map variant of a level scene. When its scene begins it switches the scene's fog on or off.
#include "engine/core/Component.h"

namespace vorn {

class GameMap : public eng::Component {
public:
    bool fogEnable = false;

protected:
    void Start() override;
};

}  // namespace vorn
