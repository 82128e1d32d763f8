/*
 * Builds the four screens that follow a level entirely in code, as trees of UI objects. Small
 * helpers place rectangles and dress them as panels, icons, pills and advert buttons; section
 * helpers combine those into headlines, bars and button groups; each public builder assembles one
 * screen and stores the widgets in its component's fields. Sibling order matters throughout,
 * because later siblings draw over earlier ones. Several controls share one position on purpose,
 * so a screen's component has to choose which of them is up.
 */
#include "content/prefabs/ResultPrefabs.h"

#include "content/art/OfferStills.h"
#include "content/art/Portraits.h"
#include "content/art/ResultIcons.h"
#include "content/prefabs/MenuWidgets.h"
#include "content/prefabs/ShellPrefabs.h"
#include "content/scenes/kit/Palette.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAnimation.h"
#include "engine/ui/UIClip.h"
#include "game/ads/WatchAdButton.h"
#include "game/ui/result/CoinEarningsArea.h"
#include "game/ui/offers/GameOfferCanvas.h"
#include "game/ui/result/LevelComplete.h"
#include "game/ui/offers/RatingPopup.h"
#include "game/ui/result/SkinProgressCanvas.h"

#include <algorithm>
#include <memory>

namespace vorn {
namespace {

using eng::AnimationCurve;
using eng::Color;
using eng::Vec2;

// The screens' own shades; the rest are the Palette's, so the screens after a level read as the menu does
// (the guards' pink for going on, the contestants' teal for what is won).
const Color kVeil{0.02f, 0.01f, 0.04f, 0.8f};
const Color kAdvert{0.2f, 0.74f, 0.36f, 1};   // what a video buys: a green that no other control uses
const Color kMuted{1, 1, 1, 0.72f};

// Anchors are fractions of the parent, from the bottom left at (0, 0) to the top right at (1, 1).
const Vec2 kCentre{0.5f, 0.5f};
const Vec2 kTopRight{1, 1};

// Where the screens' controls sit, in reference units from the centre: the main choice under the thumb, the
// way out below it.
constexpr float kMainButtonY = -420;
// Leaves 40 units between the rows at their tightest: a 200-high advert button at -420 ends at
// -520, and a 180-high pill at -650 starts at -560. Check this gap when a size or a row changes.
constexpr float kSecondButtonY = -650;
constexpr Vec2 kAdButtonSize{780, 200};
constexpr Vec2 kPillSize{600, 180};
constexpr Vec2 kDeclineSize{520, 120};

// Texture pixels, not layout units: the same 128 coin is shown at 110 on the advert button and at
// 130 in the earnings block.
constexpr int kIconTexture = 128;

// ---- widgets ----

eng::GameObject* Rect(const std::string& name, eng::Transform& parent, Vec2 position, Vec2 size,
                      Vec2 anchor = kCentre) {
    // Both anchors are the same point, so `size` is the real size whatever the parent measures,
    // and `position` runs from that point to the rectangle's centre.
    eng::GameObject* go = eng::GameObject::Create(name, &parent);
    eng::RectTransform::Of(*go).Set(anchor, anchor, kCentre, position, size);
    return go;
}

// Follows the parent's size, inset by `margins`; x is the left inset and z the right one.
eng::GameObject* Fill(const std::string& name, eng::Transform& parent, eng::Vec4 margins = eng::Vec4(0)) {
    eng::GameObject* go = eng::GameObject::Create(name, &parent);
    eng::RectTransform::Of(*go).Stretch(margins);
    return go;
}

// A full-screen object for the result slot.
eng::GameObject* ScreenRoot(std::string_view name, eng::Transform* parent) {
    eng::GameObject* go = eng::GameObject::Create(std::string(name), parent);
    eng::RectTransform::Of(*go).Stretch();
    return go;
}

// A centred menu label in `color`.
eng::Text* Label(eng::GameObject& go, const std::string& text, float size, const Color& color = Palette::kWhite,
                 bool bold = true) {
    eng::Text* label = MenuWidgets::Label(go, text, size, eng::TextAnchor::MiddleCenter, bold);
    label->color = color;
    return label;
}

// For text that may run over several lines: it wraps inside its rectangle, so the caller's size
// sets where lines break.
eng::Text* Paragraph(eng::GameObject& go, const std::string& text, float size) {
    eng::Text* label = Label(go, text, size, kMuted, false);
    label->wrap = true;
    label->outline = false;
    return label;
}

eng::Image* Panel(eng::GameObject& go, const Color& color, float radius) { return MenuWidgets::Panel(go, color, radius); }
eng::Image* Icon(eng::GameObject& go, eng::SpriteHandle sprite, const Color& color) {
    return MenuWidgets::Icon(go, std::move(sprite), color);
}

// The veil over the level takes every touch, so nothing underneath reacts while a screen is up.
eng::GameObject* Veil(eng::Transform& root) {
    // Builders call this before they add cards and buttons; added later, the veil would cover them
    // and take their touches.
    eng::GameObject* go = Fill("Background", root);
    auto* image = go->AddComponent<eng::Image>();
    image->color = kVeil;
    return go;
}

// The pink rim is a child that fills the card, with its sprite swapped for a hollow frame; a solid
// panel there would hide the body. Body and frame share the radius 48, so the rim follows the
// corners. Content is added after this returns and so draws over the rim.
eng::GameObject* Card(eng::Transform& root, Vec2 position, Vec2 size) {
    eng::GameObject* card = Rect("Card", root, position, size);
    Panel(*card, Palette::kPanelBody, 48);
    eng::GameObject* edge = Fill("Edge", card->transform());
    eng::Image* ring = Panel(*edge, Palette::kGuardPink, 48);
    ring->sprite = ResultIcons::RoundedFrame(48, 5);
    return card;
}

// The face is what a touch has to hit, so it is made a raycast target here whatever the helper
// that created it chose. It may be fully transparent, as in Decline.
eng::Button* ButtonOn(eng::GameObject& go, eng::Image* face) {
    face->raycastTarget = true;
    auto* button = go.AddComponent<eng::Button>();
    button->targetGraphic = face;
    return button;
}

// The radius is half the height, capped at 80: a 180-high pill would get 90 and a 200-high one
// 100, so both end up with 80. The height is read from sizeDelta, so the object needs its fixed
// size from Rect first; a stretched rectangle would not report its height there.
eng::Button* Pill(eng::GameObject& go, const Color& color, const std::string& text, float textSize) {
    const float radius = std::min(eng::RectTransform::Of(go).sizeDelta().y * 0.5f, 80.0f);
    eng::Button* button = ButtonOn(go, Panel(go, color, radius));
    Label(*Fill("Label", go.transform()), text, textSize);
    return button;
}

// A quiet way out: words without a body, over a clear rectangle that takes the touch.
eng::Button* Decline(eng::GameObject& go, const std::string& text) {
    auto* hit = go.AddComponent<eng::Image>();
    hit->color = Color(0, 0, 0, 0);
    eng::Text* label = Label(*Fill("Label", go.transform()), text, 56, kMuted, false);
    label->outline = false;
    return ButtonOn(go, hit);
}

// ---- animations ----

// A quick swell and settle that draws the eye to an offer.
eng::UIClipHandle Bubble() {
    // Keys are seconds and scale. The curve starts and ends at 1, so the button is back at its
    // resting size after 0.4 s and the clip can be played again without drift.
    auto clip = std::make_shared<eng::UIClip>(ResultPrefabs::kBubbleClip);
    clip->Scale(AnimationCurve({{0, 1}, {0.12f, 1.12f}, {0.26f, 0.95f}, {0.4f, 1}}));
    return clip;
}

// The points earned pop in from nothing with an overshoot.
eng::UIClipHandle EarnedPop() {
    // Grows from a fifth of the size to 1.3 at 0.18 s, dips to 0.92 at 0.34 s and rests at 1 from
    // 0.5 s.
    auto clip = std::make_shared<eng::UIClip>(ResultPrefabs::kEarnedPopClip);
    clip->Scale(AnimationCurve({{0, 0.2f}, {0.18f, 1.3f}, {0.34f, 0.92f}, {0.5f, 1}}));
    return clip;
}

// `clip` may be null: the object then gets an empty player, for a component that brings its own
// clip.
eng::UIAnimation* AddPlayer(eng::GameObject& go, eng::UIClipHandle clip, bool autoPlay) {
    auto* anim = go.AddComponent<eng::UIAnimation>();
    anim->playAutomatically = autoPlay;
    if (clip) anim->AddClip(std::move(clip));
    return anim;
}

// ---- controls ----

// A green pill with the advert badge at its left and a caption: an eng::Button, its animation player and the
// WatchAdButton, which adds the bubble clip to the player when it first bubbles.
WatchAdButton* AdButton(const std::string& name, eng::Transform& parent, Vec2 position, const std::string& caption,
                        eng::Text** captionOut = nullptr) {
    eng::GameObject* go = Rect(name, parent, position, kAdButtonSize);
    Pill(*go, kAdvert, "", 84);
    eng::GameObject* badge = Rect("AdBadge", go->transform(), {110, 0}, {120, 120}, {0, 0.5f});
    Icon(*badge, ResultIcons::AdvertBadge(), Palette::kWhite);
    // Pill made the label with an empty caption, and the badge holds only an image, so this search
    // finds the pill's label. Any text added under the button before this point could be found in
    // its place.
    eng::Text* label = go->GetComponentInChildren<eng::Text>(true);
    // The badge is 120 wide and centred 110 from the left edge, so it ends at 170, just where the
    // caption's area begins. With 40 kept free on the right, 570 of the 780 units remain for the
    // words.
    eng::RectTransform::Of(label->gameObject()).Stretch({170, 0, 40, 0});  // clear of the badge
    label->text = caption;
    if (captionOut != nullptr) *captionOut = label;
    AddPlayer(*go, nullptr, false);
    auto* ad = go->AddComponent<WatchAdButton>();
    ad->bubbleAnimClip = Bubble();
    // The same Text that captionOut hands to the caller, so whatever is written through one
    // pointer shows through the other.
    ad->countText = label;
    return ad;
}

// The amount an advert adds, then a coin: "+300 (coin)".
void CoinAfter(eng::Text& label) {
    // Replaces the margins AdButton set, so it has to run after it. The left 170 still clears the
    // badge; the right 150 makes room for the coin, which is 110 wide, centred 95 from the right
    // edge, and so covers 40 to 150. The amount keeps 460 units.
    eng::RectTransform::Of(label.gameObject()).Stretch({170, 0, 150, 0});
    // The coin goes beside the label, under the button itself, so its anchor refers to the
    // button's right edge and not to the narrower text area. The label must therefore already have
    // a parent.
    eng::GameObject* coin = Rect("Coin", label.transform().parent()->gameObject().transform(), {-95, 0}, {110, 110},
                                 {1, 0.5f});
    auto* image = Icon(*coin, eng::SpriteFactory::Coin(kIconTexture), Color(1));
    image->preserveAspect = true;
}

eng::Button* PillAt(const std::string& name, eng::Transform& parent, float y, const Color& color,
                    const std::string& text) {
    return Pill(*Rect(name, parent, {0, y}, kPillSize), color, text, 88);
}

eng::Button* DeclineAt(const std::string& name, eng::Transform& parent, float y, const std::string& text) {
    return Decline(*Rect(name, parent, {0, y}, kDeclineSize), text);
}

// A headline block: art on top, a big title and a line under it.
eng::GameObject* Headline(const std::string& name, eng::Transform& root, const std::string& title,
                          const std::string& line, const Color& titleEdge) {
    // The block spans 240 to 800 above the screen's centre, which keeps it clear of the earnings
    // block, whose top is at 185. Title and line take the lower half; callers put their art in the
    // upper part.
    eng::GameObject* go = Rect(name, root, {0, 520}, {1040, 560});
    eng::Text* label = Label(*Rect("Title", go->transform(), {0, -70}, {1040, 160}), title, 100);
    label->outlineColor = titleEdge;
    label->outlineWidth = 9;
    Label(*Rect("Line", go->transform(), {0, -190}, {1000, 80}), line, 52, kMuted, false)->outline = false;
    return go;
}

// ---- LevelComplete ----

eng::GameObject* SuccessArt(eng::Transform& root) {
    eng::GameObject* go = Headline("SuccessParent", root, "LEVEL COMPLETE", "The rules were kept", Palette::kGuardPink);
    // The middle star is larger and sits 40 higher than its neighbours. Its half width of 110 plus
    // a side star's 75 makes 185, so the spacing of 190 leaves 5 units between them; larger stars
    // need wider spacing.
    const float sizes[] = {150, 220, 150};
    for (int i = 0; i < 3; ++i) {
        eng::GameObject* star = Rect("Star", go->transform(), {(i - 1) * 190.0f, 150 - (i == 1 ? 0 : 40.0f)},
                                     Vec2(sizes[i]));
        Icon(*star, eng::SpriteFactory::Star(256), Palette::kGold);
    }
    return go;
}

eng::GameObject* FailArt(eng::Transform& root) {
    // Takes the same place as the win headline, so the two can't be up together.
    eng::GameObject* go =
        Headline("FailParent", root, "LEVEL FAILED", "The game goes on without you", Palette::kGuardPink);
    eng::GameObject* disc = Rect("Badge", go->transform(), {0, 130}, {210, 210});
    Icon(*disc, eng::SpriteFactory::Circle(256), Palette::kGuardPink);
    Icon(*Rect("Cross", disc->transform(), {0, 0}, {150, 150}), ResultIcons::Cross(), Palette::kWhite);
    return go;
}

CoinEarningsArea* EarningsBlock(eng::Transform& root) {
    eng::GameObject* go = Rect("CoinEarningsArea", root, {0, 60}, {640, 250});
    Panel(*go, Palette::kGlass, 40);
    Label(*Rect("Caption", go->transform(), {0, 82}, {600, 60}), "COINS EARNED", 40, kMuted, false)->outline = false;
    Icon(*Rect("Coin", go->transform(), {-190, -28}, {130, 130}), eng::SpriteFactory::Coin(kIconTexture), Color(1));
    eng::GameObject* count = Rect("EarnedText", go->transform(), {60, -28}, {380, 150});
    // The component sits on the block's own object, so switching that object off hides panel,
    // caption, coin and counter in one go.
    auto* earnings = go->AddComponent<CoinEarningsArea>();
    earnings->earnedText = Label(*count, "0", 124, Palette::kGold);
    // Stored as a name, not an object: it has to stay the name the shell's coin icon prefab is
    // registered under.
    earnings->imagePrefab = std::string(ShellPrefabs::kCoinIconName);
    earnings->coinSound = eng::SoundBank::Get("coin");
    return earnings;
}

// ---- SkinProgressCanvas ----

void PortraitFrame(eng::Transform& card, SkinProgressCanvas& panel) {
    eng::GameObject* frame = Rect("Portrait", card, {0, 150}, {440, 440});
    Icon(*frame, eng::SpriteFactory::Circle(256), Color(0.17f, 0.15f, 0.24f, 1));
    Icon(*Fill("Ring", frame->transform()), eng::SpriteFactory::Ring(256, 10), Palette::kTeal);
    // An inset of 30 on each side makes the picture 380 wide in the 440 frame, which leaves the
    // teal ring visible although the picture draws over it.
    eng::GameObject* picture = Fill("SkinImage", frame->transform(), eng::Vec4(30));
    panel.skinImage = Icon(*picture, nullptr, Palette::kWhite);
    eng::GameObject* stamp = Rect("UnlockedText", frame->transform(), {0, -150}, {520, 120});
    stamp->transform().SetLocalEulerAngles({0, 0, 8});
    // Text only, no plate: the panel hides the label's own object, and a plate around it would stay behind.
    panel.unlockedText = Label(*stamp, "Unlocked!", 92, Palette::kGuardPink);
}

void ProgressBar(eng::Transform& card, SkinProgressCanvas& panel) {
    eng::GameObject* track = Rect("ProgressBar", card, {0, -250}, {720, 92});
    // Half the track's height of 92, which gives fully round ends.
    Panel(*track, Color(0.03f, 0.03f, 0.05f, 0.95f), 46);
    eng::GameObject* fill = Fill("Fill", track->transform(), eng::Vec4(10));
    auto* image = Icon(*fill, ResultIcons::BarFill(), Palette::kTeal);
    // The bar has to cover the whole 700 by 72 area inside the track; keeping the sprite's
    // proportions could leave part of it empty.
    image->preserveAspect = false;
    image->type = eng::Image::Type::Filled;
    image->fillMethod = eng::Image::FillMethod::Horizontal;
    image->fillOrigin = eng::Image::OriginLeft;
    // Runs from 0 to 1, growing from the left: 0.5 shows 350 of the 700 units.
    image->fillAmount = 0;
    panel.progressFillImage = image;
    // Added after the fill, so the percentage stays readable on top of it.
    panel.progressText = Label(*Fill("ProgressText", track->transform()), "0%", 56);
    eng::GameObject* earned = Rect("EarnedText", card, {0, -380}, {500, 120});
    panel.earnedText = Label(*earned, "+0", 100, Palette::kGold);
    // Unlike the advert buttons' players, this one has its clip from the start and plays it
    // without being told.
    AddPlayer(*earned, EarnedPop(), true);
}

void SkinButtons(eng::Transform& root, SkinProgressCanvas& panel) {
    eng::Text* caption = nullptr;
    // Two rows serve six controls. Both advert buttons and "NEXT" lie on the main row, "USE" and
    // "No thanks" on the second, so the panel may show at most one from each row at a time; the
    // last one added would otherwise cover the rest.
    panel.watchAdButton_progress = AdButton("WatchAdButton_Progress", root, {0, kMainButtonY}, "+0", &caption);
    panel.watchToEarnText = caption;
    panel.watchAdButton_unlock = AdButton("WatchAdButton_Unlock", root, {0, kMainButtonY}, "UNLOCK");
    panel.nextButton = PillAt("NextButton", root, kMainButtonY, Palette::kGuardPink, "NEXT");
    panel.useButton = PillAt("UseButton", root, kSecondButtonY, Palette::kTeal, "USE");
    panel.noThanksButton = DeclineAt("NoThanksButton", root, kSecondButtonY, "No thanks");
}

// ---- GameOfferCanvas ----

void VideoArea(eng::Transform& card, GameOfferCanvas& offer) {
    eng::GameObject* area = Rect("VideoArea", card, {0, 40}, {760, 540});
    eng::Image* face = Panel(*area, Color(0.03f, 0.03f, 0.05f, 1), 30);
    // The whole area is the button, not just the play sign in its middle.
    offer.videoAreaButton = ButtonOn(*area, face);
    eng::GameObject* player = Fill("VideoPlayer", area->transform(), eng::Vec4(14));
    // An Image without a sprite draws as a plain rectangle, as the veil does, so an enabled one
    // would show a white block here.
    Icon(*player, nullptr, Palette::kWhite)->SetEnabled(false);  // until the offer names its sample still
    eng::GameObject* play = Rect("Play", area->transform(), {0, 0}, {170, 170});
    Icon(*play, eng::SpriteFactory::Circle(256), Color(0, 0, 0, 0.45f));
    // The 6 units to the right balance the triangle, whose weight lies toward its flat side.
    Icon(*Rect("Triangle", play->transform(), {6, 0}, {100, 100}), ResultIcons::PlayTriangle(), Palette::kWhite);
}

// ---- RatingPopup ----

void Stars(eng::Transform& card) {
    // Pictures only: no star carries a button, so a rating is not picked here. With centres 140
    // apart and stars 124 wide, 16 units stay between them, and the row covers 684 of its 760.
    eng::GameObject* row = Rect("Stars", card, {0, 130}, {760, 140});
    for (int i = 0; i < 5; ++i) {
        Icon(*Rect("Star", row->transform(), {(i - 2) * 140.0f, 0}, {124, 124}), eng::SpriteFactory::Star(256),
             Palette::kGold);
    }
}

eng::Button* CloseCross(eng::Transform& card) {
    eng::GameObject* go = Rect("CloseButton", card, {-20, -20}, {110, 110}, kTopRight);
    // Rect leaves the pivot in the centre, and the 110-wide disc would then reach 35 past the
    // card's edge. With the pivot in the corner, (-20, -20) puts the disc's own corner 20 inside
    // the card's.
    eng::RectTransform::Of(*go).SetPivot(kTopRight);
    auto* disc = Icon(*go, eng::SpriteFactory::Circle(256), Palette::kGlass);
    Icon(*Rect("Cross", go->transform(), {0, 0}, {70, 70}), ResultIcons::Cross(), Palette::kWhite);
    return ButtonOn(*go, disc);
}

}  // namespace

eng::GameObject* ResultPrefabs::BuildLevelComplete(eng::Transform* parent) {
    eng::GameObject* root = ScreenRoot(kLevelCompleteName, parent);
    eng::Transform& t = root->transform();
    eng::GameObject* background = Veil(t);
    eng::GameObject* success = SuccessArt(t);
    eng::GameObject* fail = FailArt(t);
    CoinEarningsArea* earnings = EarningsBlock(t);
    eng::Text* extra = nullptr;
    // This button, the skip button and "NEXT" share the main row, while "No thanks" and "RETRY"
    // share the second. Whatever changes LevelComplete's choice of controls must keep each row to
    // one.
    WatchAdButton* extraMoney = AdButton("Rewarded_ExtraMoneyButton", t, {0, kMainButtonY}, "+0", &extra);
    // Needs the label AdButton has just handed out, which is also the one stored below as
    // watchAdExtraText.
    CoinAfter(*extra);
    WatchAdButton* skip = AdButton("Rewarded_SkipButton", t, {0, kMainButtonY}, "SKIP LEVEL");
    auto* screen = root->AddComponent<LevelComplete>();
    screen->background = background;
    screen->successParent = success;
    screen->failParent = fail;
    // The screen gets the block's object, not its component, so it can switch the whole block.
    screen->coinEarningsArea = &earnings->gameObject();
    screen->rewarded_ExtraMoneyButton = extraMoney;
    screen->watchAdExtraText = extra;
    screen->rewarded_skipButton = skip;
    screen->nextButton = PillAt("NextButton", t, kMainButtonY, Palette::kGuardPink, "NEXT");
    screen->noThanksButton = DeclineAt("NoThanksButton", t, kSecondButtonY, "No thanks");
    screen->retryButton = PillAt("RetryButton", t, kSecondButtonY, Palette::kPanelBody, "RETRY");
    // The dark body would be lost against the veil without a rim. The frame's radius of 80 equals
    // the one Pill gives a 180-high button, and being hollow it leaves the label, added earlier,
    // visible.
    Panel(*Fill("Edge", screen->retryButton->transform()), Palette::kGuardPink, 80)->sprite =
        ResultIcons::RoundedFrame(80, 6);
    return root;
}

eng::GameObject* ResultPrefabs::BuildSkinProgress(eng::Transform* parent) {
    eng::GameObject* root = ScreenRoot(kSkinProgressName, parent);
    Veil(root->transform());
    auto* panel = root->AddComponent<SkinProgressCanvas>();
    // The card spans -280 to 780, and the advert buttons' tops are at -320, so 40 units separate
    // them.
    eng::GameObject* card = Card(root->transform(), {0, 250}, {900, 1060});
    Label(*Rect("Title", card->transform(), {0, 450}, {860, 110}), "NEXT SKIN", 80)->outlineColor = Palette::kGuardPink;
    PortraitFrame(card->transform(), *panel);
    panel->skinName = Label(*Rect("SkinName", card->transform(), {0, -130}, {860, 100}), "", 72);
    ProgressBar(card->transform(), *panel);
    // The buttons hang from the root, not the card, because their rows are measured from the
    // screen's centre.
    SkinButtons(root->transform(), *panel);
    panel->earningSFX = eng::SoundBank::Get("clock_tick");
    return root;
}

eng::GameObject* ResultPrefabs::BuildGameOffer(eng::Transform* parent) {
    eng::GameObject* root = ScreenRoot(kGameOfferName, parent);
    Veil(root->transform());
    auto* offer = root->AddComponent<GameOfferCanvas>();
    // Slightly taller than the skin card: its bottom at -290 leaves 30 units above the advert
    // button. Anything that makes it taller eats into that gap.
    eng::GameObject* card = Card(root->transform(), {0, 250}, {900, 1080});
    eng::Transform& c = card->transform();
    Label(*Rect("Title", c, {0, 460}, {860, 80}), "BONUS GAME", 52, Palette::kGuardPink);
    // Name and info line start empty; the offer receives both labels and has to supply their
    // words.
    offer->gameNameText = Label(*Rect("GameName", c, {0, 370}, {860, 110}), "", 84);
    VideoArea(c, *offer);
    offer->additionInfo = Paragraph(*Rect("AdditionInfo", c, {0, -340}, {800, 200}), "", 50);
    offer->watchAdButton = AdButton("WatchAdButton", root->transform(), {0, kMainButtonY}, "PLAY IT");
    offer->noThanksButton = DeclineAt("NoThanksButton", root->transform(), kSecondButtonY, "No thanks");
    return root;
}

eng::GameObject* ResultPrefabs::BuildRatingPopup(eng::Transform* parent) {
    eng::GameObject* root = ScreenRoot(kRatingPopupName, parent);
    Veil(root->transform());
    auto* popup = root->AddComponent<RatingPopup>();
    // Here the buttons belong to the card, so their heights count from its centre: "RATE" at -220
    // lies at -160 on the screen. "Later" ends at -440, inside the card's lower edge at -490.
    eng::GameObject* card = Card(root->transform(), {0, 60}, {900, 980});
    eng::Transform& c = card->transform();
    Label(*Rect("Title", c, {0, 340}, {860, 120}), "ENJOYING VORN?", 84)->outlineColor = Palette::kGuardPink;
    Stars(c);
    Paragraph(*Rect("Line", c, {0, -30}, {780, 140}), "A rating helps the games go on. It takes a second.", 48);
    eng::Button* rate = PillAt("RateButton", c, -220, Palette::kGuardPink, "RATE");
    // This is no advert button, so nothing has given it a player yet. The player starts empty, and
    // the clip goes to the popup instead.
    AddPlayer(rate->gameObject(), nullptr, false);
    popup->rateButton = rate;
    popup->bubbleAnimClip = Bubble();
    popup->laterButton = DeclineAt("LaterButton", c, -380, "Later");
    popup->closeButton = CloseCross(c);
    return root;
}

// Hands over builder functions, not finished screens, and each name has to be registered before a
// screen is asked for by it. A new screen needs its name, its builder and a line here.
void ResultPrefabs::Register() {
    eng::Prefabs::Register(std::string(kLevelCompleteName), &ResultPrefabs::BuildLevelComplete);
    eng::Prefabs::Register(std::string(kSkinProgressName), &ResultPrefabs::BuildSkinProgress);
    eng::Prefabs::Register(std::string(kGameOfferName), &ResultPrefabs::BuildGameOffer);
    eng::Prefabs::Register(std::string(kRatingPopupName), &ResultPrefabs::BuildRatingPopup);
    Portraits::Register();
    OfferStills::Register();
}

}  // namespace vorn
