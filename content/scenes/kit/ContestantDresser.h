#pragma once
// A contestant's look as a scene asks for it, and the component that puts it on. A contestant draws its number
// when it wakes, and inside a scene build that happens after the spawn returns; the dresser sits after the
// contestant on its object, so it wakes after it and its look wins.
#include "engine/core/Component.h"
#include "engine/math/Types.h"

#include <optional>

namespace vorn {

// Unset fields keep what the contestant drew when it woke.
struct ContestantLook {
    int number = -1;                 // the tracksuit number and the contestant's ID (0..Gamer::kMaxID)
    std::optional<eng::Color> suit;  // tracksuit top and trousers, in place of the teal

    bool Changes() const { return number >= 0 || suit.has_value(); }
};

class ContestantDresser final : public eng::Component {
public:
    ContestantDresser() = default;
    // Given when added, since adding it to an awake contestant wakes it at once.
    explicit ContestantDresser(const ContestantLook& l) : look(l) {}

    ContestantLook look;

protected:
    void Awake() override;
};

}  // namespace vorn
