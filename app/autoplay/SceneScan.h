#pragma once
// The bot's searches of the scene, kept from frame to frame. Walking a crowd scene's whole hierarchy for every
// screen row and aim component each frame was most of what the bot cost. Objects come and go seldom, so a type's
// search is redone when the scene is another or its object count moves, and at least every kRefreshFrames frames
// (a component added to an object already there moves no count). A search lists inactive objects too: whether
// one is shown changes often and is checked when it is used.
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

#include <cstdint>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace vorn::app {

class SceneScan {
public:
    static constexpr int64_t kRefreshFrames = 30;

    // Every live component of type T in the scene, shown or not, in hierarchy order.
    template <class T> std::vector<T*> All(const eng::Scene& scene);
    // What Scene::FindObjectsOfType<T>() finds: those on active objects.
    template <class T> std::vector<T*> Active(const eng::Scene& scene);
    // What Scene::FindObjectOfType<T>() finds: the first on an active object.
    template <class T> T* FirstActive(const eng::Scene& scene);

private:
    using Found = std::vector<eng::Ref<eng::Component>>;
    // Drops every search when the scene is another, its object count moved or the refresh is due.
    void Check(const eng::Scene& scene);
    template <class T> const Found& Search(const eng::Scene& scene);

    const eng::Scene* scene_ = nullptr;
    size_t objectCount_ = 0;
    int64_t refreshFrame_ = 0;
    std::unordered_map<std::type_index, Found> found_;
};

template <class T> const SceneScan::Found& SceneScan::Search(const eng::Scene& scene) {
    Check(scene);
    auto [it, added] = found_.try_emplace(std::type_index(typeid(T)));
    if (added) {
        for (T* c : scene.FindObjectsOfType<T>(true)) it->second.emplace_back(c);
    }
    return it->second;
}

template <class T> std::vector<T*> SceneScan::All(const eng::Scene& scene) {
    std::vector<T*> out;
    for (const eng::Ref<eng::Component>& ref : Search<T>(scene)) {
        if (eng::Component* c = ref.get()) out.push_back(static_cast<T*>(c));
    }
    return out;
}

template <class T> std::vector<T*> SceneScan::Active(const eng::Scene& scene) {
    std::vector<T*> out;
    for (T* c : All<T>(scene)) {
        if (c->gameObject().activeInHierarchy()) out.push_back(c);
    }
    return out;
}

template <class T> T* SceneScan::FirstActive(const eng::Scene& scene) {
    for (const eng::Ref<eng::Component>& ref : Search<T>(scene)) {
        eng::Component* c = ref.get();
        if (c != nullptr && c->gameObject().activeInHierarchy()) return static_cast<T*>(c);
    }
    return nullptr;
}

}  // namespace vorn::app
