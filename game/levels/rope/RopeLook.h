#pragma once
// The look of a stretch of rope kept apart from its links: each piece follows its link every frame. The losing
// team's part needs it so: its contestants hang below its links, and an outline drawn round the links' object
// would ring them too, while the outline on this object rings the rope alone.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace eng {
class Transform;
}

namespace vorn {

class RopeLook : public eng::Component {
public:
    struct Piece {
        eng::Ref<eng::Transform> link;
        eng::Ref<eng::Transform> look;
    };

    std::vector<Piece> pieces;

protected:
    void LateUpdate() override;
};

}  // namespace vorn
