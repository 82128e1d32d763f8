#pragma once
// The preference store the game uses. The app (or a test world) installs one; without it the first call
// logs an error and every call behaves as on an empty store: reads give the default, writes are dropped.
#include "engine/prefs/PrefStore.h"

#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Prefs {
public:
    static void Use(PrefStore* store);  // not owned; nullptr uninstalls
    static PrefStore* Current();

    static int GetInt(std::string_view key, int def = 0);
    static float GetFloat(std::string_view key, float def = 0);
    static std::string GetString(std::string_view key, std::string_view def = "");
    static void SetInt(std::string_view key, int v);
    static void SetFloat(std::string_view key, float v);
    static void SetString(std::string_view key, std::string_view v);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static std::vector<PrefStore::Entry> All();

private:
    static PrefStore* Store();  // the installed store, or nullptr after logging once
};

}  // namespace eng
