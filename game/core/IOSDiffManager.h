#pragma once
// Keeps either the main or the iOS version of part of a scene: where the iOS variants apply the iOS object is
// shown and the main one destroyed, elsewhere the other way round.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class GameObject;
}

namespace vorn {

class IOSDiffManager : public eng::Component {
public:
    eng::Ref<eng::GameObject> mainParent;
    eng::Ref<eng::GameObject> iosParent;

protected:
    void Awake() override;
};

}  // namespace vorn
