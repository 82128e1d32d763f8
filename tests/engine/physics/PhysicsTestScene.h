/*
 * Test objects are built in two stages: a maker gives an object its place and one collider, and
 * AddBody then adds the mass and chooses dynamic or kinematic. Without that second call the object
 * has no Rigidbody of its own, as with the ground. TriggerLog goes on an object as a component and
 * keeps what it hears as plain text for a test to compare.
 */
#pragma once
// Small builders for physics tests: objects with one collider, and a listener
// that writes every trigger callback it gets into a log.
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <string>
#include <vector>

namespace vorn::test {

inline eng::GameObject* MakeBox(const std::string& name, const eng::Vec3& position, const eng::Vec3& size,
                                eng::Transform* parent = nullptr) {
    eng::GameObject* go = eng::GameObject::Create(name, parent);
    // The position is in world space even under a parent: a child placed at height 2 below a
    // parent at height 1 stands at height 2.
    go->transform().SetPosition(position);
    go->AddComponent<eng::BoxCollider>()->SetSize(size);
    return go;
}

inline eng::GameObject* MakeBall(const std::string& name, const eng::Vec3& position, float radius) {
    eng::GameObject* go = eng::GameObject::Create(name);
    go->transform().SetPosition(position);
    go->AddComponent<eng::SphereCollider>()->SetRadius(radius);
    return go;
}

inline eng::Rigidbody* AddBody(eng::GameObject* go, bool kinematic = false, float mass = 1) {
    auto* rb = go->AddComponent<eng::Rigidbody>();
    rb->SetMass(mass);
    rb->SetKinematic(kinematic);
    return rb;
}

// A static floor whose top face is at y = 0.
inline eng::GameObject* MakeGround() {
    eng::GameObject* ground = MakeBox("Ground", eng::Vec3(0, -0.5f, 0), eng::Vec3(40, 1, 40));
    ground->SetLayer(eng::LayerMask::NameToLayer("Ground"));
    return ground;
}

class TriggerLog : public eng::Component {
public:
    // In callback order, as "enter Bone0"; objects that share a name cannot be told apart here.
    std::vector<std::string> events;

    void OnTriggerEnter(eng::Collider& other) override { events.push_back("enter " + other.gameObject().name()); }
    void OnTriggerExit(eng::Collider& other) override { events.push_back("exit " + other.gameObject().name()); }
};

}  // namespace vorn::test
