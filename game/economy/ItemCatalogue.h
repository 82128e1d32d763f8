#pragma once
// The catalogue operations the three item kinds share: a lazily loaded list per run, the active item of the
// kind, and the items still worth progressing.
#include "engine/core/Log.h"
#include "engine/core/Static.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "game/core/GameSettings.h"

#include <memory>
#include <string>
#include <vector>

namespace vorn {

template <class T>
class ItemCatalogue {
public:
    using List = std::vector<std::shared_ptr<T>>;

    // Loaded once per run from the platform's folder, sorted by asset name. An empty result is not kept, so
    // the next call tries again.
    static const List& All(List& cache, const char* iosFolder, const char* androidFolder) {
        if (!cache.empty()) return cache;
        const char* folder = GameSettings::UseIOSVariants() ? iosFolder : androidFolder;
        for (T& item : eng::Resources::LoadAll<T>(folder)) cache.push_back(std::make_shared<T>(std::move(item)));
        return cache;
    }

    // The key holds the id name; an integer id under the same key is honoured too. A name that matches no
    // item of this catalogue falls back to the default item.
    static int ActiveId(const List& all, const char* activeKey) {
        if (eng::Prefs::GetString(activeKey, "none") == "none") return eng::Prefs::GetInt(activeKey, 0);
        const std::string stored = eng::Prefs::GetString(activeKey, T::IdNames().Name({}));
        for (const std::shared_ptr<T>& item : all)
            if (item->GetIdString() == stored) return item->GetId();
        return 0;
    }

    static T* Active(const List& all, int id, const char* missingText) {
        for (const std::shared_ptr<T>& item : all)
            if (item->GetId() == id) return item.get();
        eng::Log::Error("{}", missingText);
        return nullptr;
    }

    // Locked items still progressing first, then the full ones; unlocked items never.
    static List Upgradable(const List& all) {
        List result;
        for (const std::shared_ptr<T>& item : all)
            if (!item->IsUnlocked() && !item->ReadyToUnlock()) result.push_back(item);
        for (const std::shared_ptr<T>& item : all)
            if (item->ReadyToUnlock()) result.push_back(item);
        return result;
    }
};

}  // namespace vorn
