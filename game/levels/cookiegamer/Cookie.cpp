#include "game/levels/cookiegamer/Cookie.h"

#include "game/levels/cookiegamer/CookieCenter.h"
#include "game/levels/cookiegamer/CookiePiece.h"

#include <algorithm>

namespace vorn {

bool Cookie::IsBroken() const {
    const CookieCenter* center = cookieCenter.get();
    return center != nullptr && center->IsBroken();
}

float Cookie::NeedleTimeOverCenter() const {
    const CookieCenter* center = cookieCenter.get();
    return center != nullptr ? center->NeedleTimeOverCenter() : 0.0f;
}

// A piece that is gone from the scene cannot be carved any more: it counts as still there.
bool Cookie::IsFinished() const {
    return std::all_of(cookiePieces.begin(), cookiePieces.end(),
                       [](const eng::Ref<CookiePiece>& piece) { return piece != nullptr && piece->IsFinished(); });
}

void Cookie::BreakCenter() {
    if (CookieCenter* center = cookieCenter.get()) center->Break();
}

}  // namespace vorn
