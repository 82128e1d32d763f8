// Component lookups answer exactly what dynamic_cast would, also for interfaces at an offset and types that are
// no component at all, the first time and every time after (the answer is remembered per dynamic type).
#include "engine/core/GameObject.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

struct Shootable {
    virtual ~Shootable() = default;
    int hits = 0;  // data ahead of the component in the layout, so the cast moves the pointer
};
struct Runner : eng::Component {};
struct Sprinter : Runner {};
struct Target : Shootable, eng::Component {};
struct MovingTarget : Sprinter, Shootable {};

template <class T> std::function<bool(eng::Component*)> SameAsDynamicCast() {
    return [](eng::Component* c) {
        T* expected = dynamic_cast<T*>(c);
        return eng::ComponentCast<T>(c) == expected && eng::ComponentCast<T>(c) == expected;
    };
}

TEST(ComponentLookup, EveryCastAgreesWithDynamicCastFirstAndSecondTime) {
    vorn::test::TestWorld world;
    eng::GameObject* go = eng::GameObject::Create("Crowd");
    std::vector<eng::Component*> components = {go->AddComponent<Runner>(), go->AddComponent<Sprinter>(),
                                               go->AddComponent<Target>(), go->AddComponent<MovingTarget>()};
    const std::vector<std::pair<std::string, std::function<bool(eng::Component*)>>> casts = {
        {"Runner", SameAsDynamicCast<Runner>()},         {"Sprinter", SameAsDynamicCast<Sprinter>()},
        {"Target", SameAsDynamicCast<Target>()},         {"MovingTarget", SameAsDynamicCast<MovingTarget>()},
        {"Shootable", SameAsDynamicCast<Shootable>()},   {"const Runner", SameAsDynamicCast<const Runner>()},
        {"Component", SameAsDynamicCast<eng::Component>()},
    };
    for (eng::Component* c : components) {
        for (const auto& [name, agrees] : casts) EXPECT_TRUE(agrees(c)) << name << " on " << typeid(*c).name();
    }
    EXPECT_EQ(eng::ComponentCast<Runner>(nullptr), nullptr);
}

TEST(ComponentLookup, LookupsFindInterfacesAtAnOffsetAndSkipOtherTypes) {
    vorn::test::TestWorld world;
    eng::GameObject* go = eng::GameObject::Create("Post");
    go->AddComponent<Runner>();
    auto* target = go->AddComponent<MovingTarget>();
    Shootable* shootable = go->GetComponent<Shootable>();
    ASSERT_NE(shootable, nullptr);
    EXPECT_EQ(shootable, static_cast<Shootable*>(target));
    EXPECT_NE(static_cast<void*>(shootable), static_cast<void*>(static_cast<eng::Component*>(target)));
    EXPECT_EQ(go->GetComponent<Target>(), nullptr);
    std::vector<Runner*> runners;
    go->GetComponents(runners);
    EXPECT_EQ(runners.size(), 2u);
    EXPECT_EQ(go->GetComponent<Sprinter>(), target);
}

}  // namespace
