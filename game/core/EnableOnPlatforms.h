#pragma once
// Shows its object only on the listed platforms (or, with `inverse`, everywhere else). Inside the editor
// (development mode) with the iOS test switch on, a list naming the iPhone counts as matching.
#include "engine/core/Component.h"
#include "game/core/Platform.h"

#include <vector>

namespace vorn {

class EnableOnPlatforms : public eng::Component {
public:
    std::vector<Platform> platforms;
    bool inverse = false;

    // Whether the list matches where the game runs now.
    bool Matches() const;

protected:
    void Awake() override;
};

}  // namespace vorn
