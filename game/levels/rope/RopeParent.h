#pragma once
// Links the rope's segments into one chain when it is created: its links are the rigid bodies below it, in
// hierarchy order, that no other body carries (the bones of a contestant holding a link are not links). The hinge
// on every link from the second on is connected to the link before it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace eng {
class Rigidbody;
class Transform;
}  // namespace eng

namespace vorn {

class RopeParent : public eng::Component {
public:
    eng::Ref<eng::Transform> mT;

    // The chain, first link first.
    const std::vector<eng::Ref<eng::Rigidbody>>& links() const { return links_; }
    // Whether `body`, somewhere below `root`, is a link: no other body lies between them.
    static bool IsLinkOf(const eng::Rigidbody& body, const eng::Transform& root);

protected:
    void Awake() override;

private:
    std::vector<eng::Ref<eng::Rigidbody>> links_;
};

}  // namespace vorn
