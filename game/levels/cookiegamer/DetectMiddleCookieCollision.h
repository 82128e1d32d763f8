#pragma once
// One sensor over the cookie's centre. While the needle rests in it, its time over the centre grows by every
// frame's time; the time is never reset. The cookie's centre adds up the times of all its sensors, so a needle
// over two of them at once uses the allowance up twice as fast.
#include "engine/core/Component.h"

namespace vorn {

class DetectMiddleCookieCollision : public eng::Component {
public:
    float TimeOverCenter() const { return timeOverCenter_; }
    bool touchingNeedle() const { return _touchingNeedle; }

protected:
    void Update() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;

private:
    bool _touchingNeedle = false;
    float timeOverCenter_ = 0;
};

}  // namespace vorn
