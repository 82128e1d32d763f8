#pragma once
// A component that writes every callback it receives into a shared journal,
// so a test can compare the exact order against a table.
#include "engine/core/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace vorn::test {

inline std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

class Probe : public eng::Component {
public:
    std::function<void(Probe&)> onAwake, onStart, onUpdate;
    bool logUpdates = true;

    ~Probe() override { Note("freed"); }
    void Note(const std::string& what) { Journal().push_back(gameObject().name() + "." + what); }

protected:
    void Awake() override { Note("Awake"); if (onAwake) onAwake(*this); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); if (onStart) onStart(*this); }
    void Update() override {
        if (logUpdates) Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void FixedUpdate() override { if (logUpdates) Note("FixedUpdate"); }
    void LateUpdate() override { if (logUpdates) Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

}  // namespace vorn::test
