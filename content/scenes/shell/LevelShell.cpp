/*
 * Builds the objects that surround every level's own content and returns a reference to each one.
 * The event bus comes first, then sound, the in-play canvases, the menu, the wallet and the result
 * screens; a last step links the coin animation of the result to the wallet. The options decide
 * which prefabs and start controls are made, and the reference to a part that was not asked for
 * stays null, so a caller tests it before use.
 */
#include "content/scenes/shell/LevelShell.h"

#include "content/prefabs/ResultPrefabs.h"
#include "content/prefabs/ShellPrefabs.h"
#include "content/scenes/kit/Spawn.h"
#include "content/scenes/shell/MainMenuLayout.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/MusicManager.h"
#include "game/audio/SFXManager.h"
#include "game/audio/UIAudioPlayer.h"
#include "game/core/CanvasRatio.h"
#include "game/core/EventManager.h"
#include "game/ui/menu/CanvasParent.h"
#include "game/ui/result/CoinEarningsArea.h"
#include "game/ui/wallet/MoneyCanvas.h"

#include <string>

namespace vorn {
namespace {

// An empty clip name leaves the source without a clip, for players whose sounds are not fixed
// here. Play on awake is off in either case, so adding the source starts no sound by itself.
eng::AudioSource* AddSource(eng::GameObject& go, std::string_view clip, bool loop) {
    auto* source = go.AddComponent<eng::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetLoop(loop);
    if (!clip.empty()) source->SetClip(eng::SoundBank::Get(clip));
    return source;
}

void BuildAudio(eng::Scene& scene, LevelShellParts& parts) {
    eng::GameObject* music = scene.CreateGameObject("MusicManager");
    AddSource(*music, "music_loop", true);
    // The same track sits on the source and in the manager's list; a change of music has to touch
    // both names.
    music->AddComponent<MusicManager>()->clips = {eng::SoundBank::Get("music_loop")};
    parts.music = music;

    eng::GameObject* sfx = scene.CreateGameObject("SFXManager");
    AddSource(*sfx, "", false);
    sfx->AddComponent<SFXManager>()->clockTick = eng::SoundBank::Get("clock_tick");
    parts.sfx = sfx;

    eng::GameObject* ui = scene.CreateGameObject("UIAudioPlayer");
    AddSource(*ui, "", false);
    ui->AddComponent<UIAudioPlayer>();
    parts.uiAudio = ui;
}

// The HUD and the timer are canvases of their own; the holder above them has none, so they stay root canvases
// with their own drawing order.
void BuildInGame(eng::Scene& scene, const LevelShellOptions& options, LevelShellParts& parts) {
    eng::GameObject* holder = scene.CreateGameObject("InGameCanvases");
    holder->AddComponent<CanvasParent>();
    parts.inGame = holder;
    // Each canvas is spawned only if its option is on. The holder is made regardless, so a level
    // without HUD and timer can still hang its own canvases under it.
    if (options.hud) parts.hud = Spawn::Prefab(ShellPrefabs::kHUDName, &holder->transform());
    if (options.timer) parts.timerText = Spawn::Prefab(ShellPrefabs::kTimerTextName, &holder->transform());
}

// The canvas and its slot exist even when the result screens are switched off; only the four
// screens are left out then, and a level with its own reward screen still finds the slot in the
// returned parts.
void BuildResultSlot(eng::Scene& scene, const LevelShellOptions& options, LevelShellParts& parts) {
    eng::GameObject* canvas = scene.CreateGameObject("ResultCanvas");
    canvas->AddComponent<eng::CanvasScaler>();
    canvas->AddComponent<eng::Canvas>()->sortingOrder = LevelShell::kResultSortingOrder;
    eng::GameObject* slot = scene.CreateGameObject(LevelShell::kResultSlotName, &canvas->transform());
    eng::RectTransform::Of(*slot).Stretch();
    parts.resultCanvas = canvas;
    parts.resultSlot = slot;
    if (!options.resultScreens) return;
    eng::Transform* t = &slot->transform();
    // Siblings draw in the order they are made, so the rating popup has to stay last to lie over
    // the other three.
    parts.levelComplete = Spawn::Prefab(ResultPrefabs::kLevelCompleteName, t);
    parts.skinProgress = Spawn::Prefab(ResultPrefabs::kSkinProgressName, t);
    parts.gameOffer = Spawn::Prefab(ResultPrefabs::kGameOfferName, t);
    parts.ratingPopup = Spawn::Prefab(ResultPrefabs::kRatingPopupName, t);
}

// The result's coins fly into the wallet's icon, which lives on the wallet's own canvas.
void AimCoinsAtWallet(const LevelShellParts& parts) {
    eng::GameObject* wallet = parts.wallet.get();
    eng::GameObject* result = parts.levelComplete.get();
    // The result is missing when its screens are switched off, and either prefab may have failed
    // to spawn; the coins then simply keep the target they had.
    if (wallet == nullptr || result == nullptr) return;
    auto* money = wallet->GetComponent<MoneyCanvas>();
    auto* earnings = result->GetComponentInChildren<CoinEarningsArea>(true);
    if (money != nullptr && earnings != nullptr) earnings->lerpPos = money->moneyIcon;
}

void BuildMenu(eng::Scene& scene, const LevelShellOptions& options, LevelShellParts& parts) {
    const MainMenuLayout::Parts menu = MainMenuLayout::Build(scene, {options.touchToStart, options.playButton});
    parts.menuCanvas = menu.canvas;
    parts.touchToStart = menu.touchToStart;
    parts.playButton = menu.playButton;
    parts.hardcoreEntry = menu.hardcoreEntry;
    parts.menuButtons = menu.buttons;
    parts.settingsButton = menu.settingsButton;
    parts.panels = menu.panels;
    parts.settingsPanel = menu.settingsPanel;
}

}  // namespace

LevelShellParts LevelShell::Build(eng::Scene& scene, const LevelShellOptions& options) {
    LevelShellParts parts;
    eng::GameObject* bus = scene.CreateGameObject("EventManager");
    bus->AddComponent<EventManager>();
    parts.eventManager = bus;
    // On an object of its own: the menu's canvas goes away when play starts, which would stop the measure.
    eng::GameObject* ratio = scene.CreateGameObject("CanvasRatio");
    ratio->AddComponent<CanvasRatio>();
    parts.canvasRatio = ratio;

    BuildAudio(scene, parts);
    BuildInGame(scene, options, parts);
    BuildMenu(scene, options, parts);
    // Spawned with no parent, so the wallet does not vanish with the menu's canvas when play
    // starts.
    parts.wallet = Spawn::Prefab(ShellPrefabs::kMoneyCanvasName, nullptr);
    BuildResultSlot(scene, options, parts);
    // Has to follow both the wallet and the result slot: run earlier, it would find a null
    // reference and return without linking anything.
    AimCoinsAtWallet(parts);
    return parts;
}

}  // namespace vorn
