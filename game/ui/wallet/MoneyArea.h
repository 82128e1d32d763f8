#pragma once
// The coin counter of the wallet. The number follows every change of the balance at once; the bump plays when a
// coin flight ends and the flight's sender fires onCoinLerpAnimate.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Static.h"

namespace eng {
class Text;
class UIAnimation;
}  // namespace eng

namespace vorn {

class MoneyArea : public eng::Component {
public:
    // The counter most recently shown (set each time one is enabled).
    static inline eng::Static<eng::Ref<MoneyArea>> Instance;

    eng::Ref<eng::Text> countText;
    // Its default clip is the coins-received bump.
    eng::Ref<eng::UIAnimation> getAnimation;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void OnCoinChanged(int delta, int finalCount);
    void OnCoinLerpAnimate(int finalCount);
    void ShowCount(int count);
};

}  // namespace vorn
