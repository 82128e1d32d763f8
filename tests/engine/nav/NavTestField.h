#pragma once
// Small scenes for navigation tests: a ground box with its top at y = 0 and
// obstacle boxes standing on it.
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"

#include <string>

namespace vorn::test {

inline eng::GameObject* NavBox(const std::string& name, const eng::Vec3& position, const eng::Vec3& size,
                               bool walkable) {
    eng::GameObject* go = eng::GameObject::Create(name);
    go->transform().SetPosition(position);
    go->AddComponent<eng::NavMeshSource>()->Set(eng::Vec3(0), size, walkable);
    return go;
}

// Ground of `width` x `depth` metres centred on (x, 0, z), top at y = 0.
inline eng::GameObject* NavGround(float width, float depth, float x = 0, float z = 0) {
    return NavBox("Ground", {x, -0.5f, z}, {width, 1.0f, depth}, true);
}

// A 2 m high wall standing on the ground.
inline eng::GameObject* NavWall(const eng::Vec3& center, float width, float depth) {
    return NavBox("Wall", {center.x, 1.0f, center.z}, {width, 2.0f, depth}, false);
}

inline eng::NavMeshAgent* NavAgentAt(const eng::Vec3& position, const std::string& name = "Agent") {
    eng::GameObject* go = eng::GameObject::Create(name);
    go->transform().SetPosition(position);
    return go->AddComponent<eng::NavMeshAgent>();
}

inline float FlatDistance(const eng::Vec3& a, const eng::Vec3& b) {
    return eng::Vector::Magnitude(eng::Vec3(a.x - b.x, 0, a.z - b.z));
}

}  // namespace vorn::test
