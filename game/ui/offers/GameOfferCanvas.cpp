/*
 * Stores the offer announced for the level and, when the offer panel is requested, fills in its
 * texts and picture, shows itself and starts a timed routine. That routine activates the watch-ad
 * button first and reveals the refusal button later. Play moves on through the bonus-scene event,
 * fired by the callback given to the ad button, or through the next-level event. The offer must be
 * announced before the panel is requested, because opening only reads the stored pointer.
 */
#include "game/ui/offers/GameOfferCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAnimation.h"
#include "game/ads/WatchAdButton.h"
#include "game/core/EventManager.h"
#include "game/core/GameOffer.h"
#include "game/ui/common/Visibility.h"

namespace vorn {

using ui::ShowOwner;

void GameOfferCanvas::Awake() {
    Keep(EventManager::onOpenGameOfferPanel.Subscribe(this, &GameOfferCanvas::OnOpenGameOfferPanel));
    Keep(EventManager::gameOfferAfterGame.Subscribe(this, &GameOfferCanvas::OnGameOfferAfterGame));
    if (eng::Button* b = videoAreaButton.get()) Keep(b->onClick.Subscribe(this, &GameOfferCanvas::VideoAreaClick));
    ShowOwner(watchAdButton, false);
    if (eng::Button* b = noThanksButton.get()) Keep(b->onClick.Subscribe(this, &GameOfferCanvas::NoThanksClick));
    ShowOwner(noThanksButton, false);
    gameObject().SetActive(false);
}

void GameOfferCanvas::OnGameOfferAfterGame(GameOffer* offer) { gameOffer = offer; }

void GameOfferCanvas::OnOpenGameOfferPanel(LevelCompleteInfo) {
    // With no offer stored the canvas stays hidden, and the next-level event goes out from here
    // since no button will be there to fire it.
    if (gameOffer == nullptr) {
        EventManager::Fire_onNextLevel();
        return;
    }
    if (eng::Text* text = gameNameText.get()) text->text = gameOffer->GameName();
    if (eng::Text* text = additionInfo.get()) text->text = gameOffer->AdditionInfo();
    ShowSampleVideo();
    // Hiding an object ends its routines, so this one has to be active before the routine starts.
    gameObject().SetActive(true);
    // The offer belongs to the level's controller: take what the routine needs now.
    StartRoutine(OfferRoutine(kPlacementPrefix + gameOffer->GameID(), gameOffer->LoadingScene()));
}

// We have no video playback: the player under the video area shows the sample's still instead, when one exists.
void GameOfferCanvas::ShowSampleVideo() {
    eng::Button* area = videoAreaButton.get();
    // Without a still, the image under the area keeps whatever it already had.
    if (area == nullptr || !eng::SpriteLibrary::Has(gameOffer->SampleVideo())) return;
    // The search includes inactive children and the area's own object; the first image below the
    // area gets the still and the rest are left alone.
    for (eng::Image* image : area->gameObject().GetComponentsInChildren<eng::Image>(true)) {
        if (&image->gameObject() == &area->gameObject()) continue;  // the area's own backdrop
        image->sprite = eng::SpriteLibrary::Get(gameOffer->SampleVideo());
        image->SetEnabled(true);
        return;
    }
}

// Both parameters are taken by value because the routine outlives the call that started it. The ad
// button activates after 0.5 seconds and the refusal appears 1.5 seconds later, 2 seconds after
// opening.
eng::Routine GameOfferCanvas::OfferRoutine(std::string placement, SceneIndex bonusScene) {
    co_await eng::Seconds(kBeforeWatchAd);
    if (WatchAdButton* button = watchAdButton.get())
        button->Activate(placement, [bonusScene] { EventManager::Fire_onLoadBonusScene(bonusScene); });
    co_await eng::Seconds(kBeforeNoThanks);
    ShowOwner(noThanksButton, true);
}

void GameOfferCanvas::VideoAreaClick() {
    if (WatchAdButton* button = watchAdButton.get()) button->Click();
}

void GameOfferCanvas::NoThanksClick() { EventManager::Fire_onNextLevel(); }

}  // namespace vorn
