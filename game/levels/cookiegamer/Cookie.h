#pragma once
// The sugar cookie being carved: its centre (the shape, which must stay whole) and the pieces of its outline.
// It is carved once every piece has broken off; a cookie without pieces counts as carved.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace vorn {

class CookieCenter;
class CookiePiece;

class Cookie : public eng::Component {
public:
    // Authored.
    eng::Ref<CookieCenter> cookieCenter;
    std::vector<eng::Ref<CookiePiece>> cookiePieces;

    bool IsBroken() const;
    float NeedleTimeOverCenter() const;
    bool IsFinished() const;
    void BreakCenter();
};

}  // namespace vorn
