/*
 * Holds the current level record and a completion counter per level in the preferences.
 */
#include "game/core/LevelData.h"

#include "engine/core/Static.h"
#include "engine/prefs/Prefs.h"

namespace vorn {
namespace {

eng::Static<std::optional<LevelData>> gCurrent;

}  // namespace

std::optional<LevelData>& LevelData::Current() { return gCurrent; }

int LevelData::Sequence() const { return eng::Prefs::GetInt(kSequencePrefix + LevelID(), 1); }

// With nothing stored, the first call writes 2 and the next 3, so call it once per completion.
void LevelData::Completed() const { eng::Prefs::SetInt(kSequencePrefix + LevelID(), Sequence() + 1); }

}  // namespace vorn
