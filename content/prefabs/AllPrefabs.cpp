/*
 * Forwards one call to the Register method of each prefab class included above, so a new class
 * needs both its include and a line in the list. CameraRigPrefab and CarvingCookiePrefab, for
 * example, only hand eng::Prefabs a name and a builder function there; their objects are made
 * later, when a template is instantiated.
 */
#include "content/prefabs/AllPrefabs.h"

#include "content/prefabs/CameraRigPrefab.h"
#include "content/prefabs/CarvingCookiePrefab.h"
#include "content/prefabs/ContestantPrefab.h"
#include "content/prefabs/CookiePrefab.h"
#include "content/prefabs/DollPrefab.h"
#include "content/prefabs/EffectPrefabs.h"
#include "content/prefabs/GlassPrefab.h"
#include "content/prefabs/GuardPrefab.h"
#include "content/prefabs/NeedleHandPrefab.h"
#include "content/prefabs/PlayerGamerPrefab.h"
#include "content/prefabs/PlayerGamerSugarPrefab.h"
#include "content/prefabs/ResultPrefabs.h"
#include "content/prefabs/ScopePrefabs.h"
#include "content/prefabs/ShellPrefabs.h"
#include "content/prefabs/SoldierPrefab.h"
#include "content/prefabs/WeaponPrefabs.h"

namespace vorn {

void AllPrefabs::Register() {
    ContestantPrefab::Register();
    PlayerGamerPrefab::Register();
    GuardPrefab::Register();
    EffectPrefabs::Register();
    WeaponPrefabs::Register();
    SoldierPrefab::Register();
    CameraRigPrefab::Register();
    ScopePrefabs::Register();
    ShellPrefabs::Register();
    ResultPrefabs::Register();
    DollPrefab::Register();
    CookiePrefab::Register();
    // Adds four names, one per carving shape, not one.
    CarvingCookiePrefab::Register();
    NeedleHandPrefab::Register();
    PlayerGamerSugarPrefab::Register();
    GlassPrefab::Register();
}

}  // namespace vorn
