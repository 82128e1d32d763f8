#pragma once
// Leaves one impact effect where every attack lands: blood on flesh while the blood option is on, a bullet
// impact otherwise. The copies end by their own settings; one that only deactivates itself when done is kept
// and played again by a later attack, so a machine gun firing does not build and free an object tree per shot.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Static.h"
#include "engine/math/Types.h"
#include "game/core/AttackDef.h"
#include "game/core/ToggleType.h"

#include <string>
#include <vector>

namespace eng {
class GameObject;
}

namespace vorn {

class FXManager : public eng::Component {
public:
    static inline eng::Static<FXManager*> Instance{nullptr};

    bool bloodActive = true;
    // Prefab names of the effect templates.
    std::string bulletImpactFX;
    std::string bloodImpactFX;
    // Authored with the others; nothing spawns it from code.
    std::string bloodSplatFX;
    eng::AudioClipPtr shootSound;

    const eng::AudioClipPtr& ShootSound() const { return shootSound; }
    // The copy spawned by the latest attack (null when its template is unknown).
    eng::GameObject* lastSpawned() const { return lastSpawned_.get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnAttack(const AttackDef& attackDef);
    void OnToggle(ToggleType toggleType, bool state);
    const std::string& TemplateFor(const AttackDef& attackDef) const;
    eng::GameObject* Spawn(const std::string& templateName, const eng::Vec3& position, const eng::Quat& rotation);

    // The copies of one template spawned so far; the inactive ones are finished and free to play again.
    struct Pool {
        std::string templateName;
        std::vector<eng::Ref<eng::GameObject>> copies;
    };
    Pool& PoolFor(const std::string& templateName);

    std::vector<Pool> pools_;
    eng::Ref<eng::GameObject> lastSpawned_;
};

}  // namespace vorn
