#include "game/levels/bridge/GlassBridgeParent.h"
