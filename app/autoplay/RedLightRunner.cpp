#include "app/autoplay/RedLightRunner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/characters/Gamer.h"
#include "game/characters/Player_Gamer.h"
#include "game/levels/redlight/GreenLine.h"
#include "game/levels/redlight/LightBar.h"

#include <glm/glm.hpp>

#include <cmath>
#include <limits>

namespace vorn::app {
namespace {

// A fill that drops by this much at once is the bar emptied for a new green.
constexpr float kEmptied = 0.2f;
constexpr float kRising = 1e-6f;

}  // namespace

bool RedLightRunner::Plays(SceneScan& scan, const eng::Scene& scene) {
    return scan.FirstActive<Player_Gamer>(scene) != nullptr;
}

void RedLightRunner::Reset() { *this = RedLightRunner(); }

void RedLightRunner::Observe(bool shown, float fill, double now) {
    if (!shown) {
        green_ = false;
        lastFill_ = -1;
        return;
    }
    if (lastFill_ >= 0 && now > lastTime_) {
        if (fill < lastFill_ - kEmptied) {
            green_ = true;  // a new green: how fast it fills is not known yet
            letGo_ = false;
            rate_ = 0;
        } else if (fill > lastFill_ + kRising) {
            if (!green_) letGo_ = false;
            green_ = true;
            rate_ = (fill - lastFill_) / (now - lastTime_);
        } else {
            green_ = false;  // the bar stands: red
        }
    }
    // Game time stands still while an advert shows: nothing is learnt from those frames.
    if (lastFill_ < 0 || now > lastTime_) {
        lastFill_ = fill;
        lastTime_ = now;
    }
}

double RedLightRunner::SecondsLeft() const {
    if (rate_ <= 0 || lastFill_ < 0) return std::numeric_limits<double>::max();
    return (1.0 - lastFill_) / rate_;
}

bool RedLightRunner::Hold(bool innocent) {
    if (innocent) {
        holding_ = holding_ || (green_ && rate_ > 0);  // it starts on green like anyone, and never lets go
        return holding_;
    }
    const bool run = green_ && rate_ > 0 && !letGo_ && SecondsLeft() > kSafetySeconds;
    if (holding_ && !run) letGo_ = true;
    holding_ = run;
    return run;
}

JoystickPilot::Wish RedLightRunner::Decide(SceneScan& scan, const eng::Scene& scene, bool innocent) {
    const LightBar* bar = scan.FirstActive<LightBar>(scene);
    const eng::Image* fill = bar != nullptr ? bar->redBar.get() : nullptr;
    Observe(fill != nullptr, fill != nullptr ? fill->fillAmount : 0.0f, eng::Time::time());
    const Player_Gamer* player = scan.FirstActive<Player_Gamer>(scene);
    if (player == nullptr || player->isDeath() || player->isCompleted) return {};
    JoystickPilot::Wish wish;
    wish.hold = Hold(innocent);
    if (!wish.hold) return wish;
    const eng::Vec3 at = player->transform().position();
    const GreenLine* line = scan.FirstActive<GreenLine>(scene);
    const float lineZ = line != nullptr ? line->transform().position().z : at.z + 100;
    eng::Vec2 way(-at.x, lineZ + kPastTheLine - at.z);  // toward the middle of the line, down the field
    way = glm::length(way) > 0 ? glm::normalize(way) : eng::Vec2(0, 1);
    if (const float side = PassSide(scan, scene, at); side != 0) way = glm::normalize(eng::Vec2(side * kSidestep, 1));
    wish.stick = way * kStick;
    return wish;
}

float RedLightRunner::PassSide(SceneScan& scan, const eng::Scene& scene, const eng::Vec3& at) {
    float nearest = kLookAhead, side = 0;
    for (const Gamer* g : scan.Active<Gamer>(scene)) {
        if (g->isDeath()) continue;
        const eng::Vec3 d = g->transform().position() - at;
        if (d.z <= 0 || d.z >= nearest || std::abs(d.x) >= kPassWidth) continue;
        nearest = d.z;
        side = d.x > 0 ? -1.0f : 1.0f;
    }
    return side;
}

}  // namespace vorn::app
