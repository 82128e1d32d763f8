#pragma once
// Where each system runs inside its frame stage: the `order` of World::AddSystem. The stages themselves are
// fixed by World::Frame; inside one, systems run by ascending order, and systems of equal order in the order
// they were added. Every registration takes its number from here, so the order inside a stage reads in one
// place.
namespace eng::SystemOrder {

namespace Input {
// A run that ends at a goal (the app's --until-level) looks at the frame before anything else moves.
inline constexpr int kRunGoal = -200;
// The autoplay bot's pointer events are queued before input takes the frame's events, as a window's are.
inline constexpr int kAutoplayBot = -100;
// Moves the queued pointer and key events into this frame.
inline constexpr int kInput = 0;
// Audio sources' play time advances before any Update of the frame reads it.
inline constexpr int kAudioSources = 0;
}  // namespace Input

namespace Pointer {
// Lays every canvas out, then sends the frame's pointer events to its targets.
inline constexpr int kUi = 0;
}  // namespace Pointer

namespace Overlay {
// The simulated advert network: delivers its notifications and runs the advert on screen.
inline constexpr int kAdvertNetwork = 0;
}  // namespace Overlay

namespace PhysicsStep {
// One scene's physics world per system: bodies follow transforms, the step, write-back, triggers.
inline constexpr int kPhysicsWorld = 0;
}  // namespace PhysicsStep

namespace Tweens {
inline constexpr int kTweens = 0;
}  // namespace Tweens

namespace Animate {
// Agents move after Update and routines set their destinations, and before animators pose the bones, so
// animators and LateUpdate see this frame's positions.
inline constexpr int kNavCrowd = -100;
// Animators pose skeletons from the positions of this frame.
inline constexpr int kAnimators = 0;
// UI clips; they touch no skeleton, so they need no place relative to the animators.
inline constexpr int kUiAnimation = 0;
}  // namespace Animate

namespace Render {
// The 3D view first.
inline constexpr int kRenderer = 0;
// Canvases draw over the 3D view.
inline constexpr int kUiCanvases = 100;
// Screenshots, then the swap: after everything of the frame is drawn.
inline constexpr int kPresent = 1000;
}  // namespace Render

static_assert(Input::kAutoplayBot < Input::kInput, "the bot's events must reach the frame they are made in");
static_assert(Animate::kNavCrowd < Animate::kAnimators, "animators pose where the crowd put the agents");
static_assert(Render::kRenderer < Render::kUiCanvases && Render::kUiCanvases < Render::kPresent,
              "canvases draw over the 3D view, and the frame is presented once both are drawn");

}  // namespace eng::SystemOrder
