#pragma once
// Chooses which map variant a level scene shows. The variants are the children of two authored parents (the
// main and the iOS maps); the count of successful completions of the scene, stored under the scene's name,
// picks child (count mod children) when the remote variable LEVEL_MAP_CHANGE is on, else the first.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/LevelCompleteInfo.h"

#include <string>

namespace eng {
class GameObject;
}

namespace vorn {

class GameMapManager : public eng::Component {
public:
    eng::Ref<eng::GameObject> androidMapsParent;
    eng::Ref<eng::GameObject> iosMapsParent;
    int completeCount = 0;

protected:
    void Awake() override;

private:
    void OnLevelCompleted(LevelCompleteInfo info);

    std::string sceneKey_;
};

}  // namespace vorn
