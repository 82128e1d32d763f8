#pragma once
// The shots left in the magazine.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Text;
}

namespace vorn {

class AmmoCounter : public eng::Component {
public:
    // Its own label when unset.
    eng::Ref<eng::Text> ammoText;

protected:
    void Awake() override;

private:
    void OnAmmoCountChange(int count);
};

}  // namespace vorn
