// The in-level HUD: the headers over targets, the words in the middle, the magazine, the score and the kills
// still required. Each only listens; the tests fire the events the game would.
#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAnimation.h"
#include "engine/ui/UIClip.h"
#include "game/characters/Agent.h"
#include "game/core/EventManager.h"
#include "game/ui/hud/ActionTextPanel.h"
#include "game/ui/hud/AmmoCounter.h"
#include "game/ui/hud/HeadersCanvas.h"
#include "game/ui/hud/KillCountArea.h"
#include "game/ui/hud/KillCounter.h"
#include "tests/support/TestWorld.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace vorn::test {
namespace {

using eng::Vec2;
using eng::Vec3;

// Builds small scenes by hand, fires EventManager events at the HUD components and reads back
// labels, animation state and active flags. The fixtures derive from HudTest, whose world exists
// before their constructors create objects in it. A handler runs inside the Fire call, so label
// texts are read straight after firing; a header's position, and its hiding once its agent
// changes, are read only after the world has stepped. Components that need references or clips are
// wired on an inactive object and woken by SetActive(true).
constexpr const char* kTestHeader = "TestHeader";

// A clip long enough to still play when the test looks.
eng::UIClipHandle Clip(const char* name, float seconds = 1.0f) {
    // The curve falls from 1.3 at time 0 to 1 at the given number of seconds, so its last key sets
    // how long the clip plays.
    auto clip = std::make_shared<eng::UIClip>(name);
    clip->Scale(eng::AnimationCurve::Linear(0, 1.3f, seconds, 1));
    return clip;
}

// Automatic play is switched off so that a later isPlaying() can be true only because the
// component under test started the clip.
eng::UIAnimation* AddPlayer(eng::GameObject* go, const char* clip) {
    auto* anim = go->AddComponent<eng::UIAnimation>();
    anim->playAutomatically = false;
    anim->AddClip(Clip(clip));
    return anim;
}

class HudTest : public testing::Test {
protected:
    // As a base-class member it is built before the body of a derived fixture's constructor runs,
    // and destroyed after the derived members are gone.
    TestWorld world;
};

// Headers follow agents seen by a main camera at the origin looking down +z.
class HeadersTest : public HudTest {
protected:
    HeadersTest() {
        // The prefab is registered under the same name that headerPrefab receives below, and this
        // has to happen before the first target event asks for a header.
        eng::Prefabs::Register(kTestHeader, [](eng::Transform* parent) {
            // The root carries the prefab's name because Headers() recognises its spawned copies
            // by that name alone.
            eng::GameObject* go = eng::GameObject::Create(kTestHeader, parent);
            eng::RectTransform::Of(*go).SetSizeDelta({100, 60});
            // The text sits on a child, so the tests reach it with GetComponentInChildren rather
            // than on the header itself.
            eng::GameObject* label = eng::GameObject::Create("Label", &go->transform());
            label->AddComponent<eng::Text>();
            return go;
        });
        // The position is left at its default, which puts the camera at the origin; agents
        // therefore need a positive z to be in front of it.
        eng::GameObject* cam = eng::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<eng::Camera>();
        eng::GameObject* canvasGo = eng::GameObject::Create("HUD");
        canvasGo->AddComponent<eng::Canvas>();
        headers = canvasGo->AddComponent<HeadersCanvas>();
        headers->headerPrefab = kTestHeader;
    }

    // Sets the target flag without firing the event, so each test decides when, and how many
    // times, the agent is announced.
    Agent& MakeAgent(int id, Vec3 position) {
        eng::GameObject* go = eng::GameObject::Create("Contestant " + std::to_string(id));
        go->transform().SetPosition(position);
        auto* agent = go->AddComponent<Agent>();
        agent->ID = id;
        agent->isTarget = true;
        return *agent;
    }

    // Collects the canvas's direct children with the prefab's name, hidden ones included, in child
    // order. The tests rely on that order: the last entry is the header spawned most recently.
    std::vector<eng::GameObject*> Headers() const {
        std::vector<eng::GameObject*> out;
        const eng::Transform& t = headers->transform();
        for (int i = 0; i < t.childCount(); ++i) {
            if (t.GetChild(i)->gameObject().name() == kTestHeader) out.push_back(&t.GetChild(i)->gameObject());
        }
        return out;
    }

    // Counts by each header's own active flag, so the state of the canvas above it does not
    // matter.
    static int Shown(const std::vector<eng::GameObject*>& list) {
        int n = 0;
        for (const eng::GameObject* go : list) n += go->activeSelf() ? 1 : 0;
        return n;
    }

    eng::Camera* camera = nullptr;
    HeadersCanvas* headers = nullptr;
};

// Three events for the same agent must give three headers, not one that is reused, and a single
// death must hide all of them.
TEST_F(HeadersTest, EveryTargetEventSpawnsItsOwnHeaderShowingTheNumber) {
    Agent& agent = MakeAgent(456, {0, 1, 10});
    EXPECT_EQ(HeadersCanvas::Instance.get().get(), headers);
    for (int i = 0; i < 3; ++i) EventManager::Fire_onAgentBecomeTarget(&agent);
    world.Step();
    const std::vector<eng::GameObject*> list = Headers();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(Shown(list), 3);
    for (const eng::GameObject* h : list) EXPECT_EQ(h->GetComponentInChildren<eng::Text>(true)->text, "456");

    agent.Death();
    world.Step();
    EXPECT_EQ(Shown(Headers()), 0) << "all three go when the agent dies";
    EXPECT_EQ(Headers().size(), 3u) << "hidden headers stay in the canvas";
}

// The expected place is worked out from the same camera with WorldToScreenPoint, so the test holds
// for whatever screen size and field of view are in force.
TEST_F(HeadersTest, AHeaderFollowsItsAgentOnScreenEveryFrame) {
    Agent& agent = MakeAgent(7, {-2, 1, 12});
    EventManager::Fire_onAgentBecomeTarget(&agent);
    // The header can be fetched before any step because it is spawned inside the Fire call.
    eng::GameObject* header = Headers().at(0);
    for (const Vec3& p : {Vec3(-2, 1, 12), Vec3(3, 0.5f, 8), Vec3(0, 2, 20)}) {
        // The agent moves first and the world steps after, so the header has to take up the new
        // position within that same frame.
        agent.transform().SetPosition(p);
        world.Step();
        const Vec3 screen = camera->WorldToScreenPoint(p);
        // Only x and y are compared, since the z of a screen point is a depth; the tolerance is a
        // hundredth of a pixel.
        EXPECT_LT(glm::distance(Vec2(header->transform().position()), Vec2(screen)), 0.01f);
    }
}

// Each case changes one condition on a fresh agent, so a header that stays visible points at the
// condition that went unnoticed.
TEST_F(HeadersTest, HeadersGoAwayWhenTheirAgentStopsShowingOne) {
    struct Case { const char* why; void (*change)(Agent&); };
    const std::vector<Case> cases{
        {"untargeted (crossed the line)", [](Agent& a) { a.isTarget = false; }},
        {"header switched off", [](Agent& a) { a.headerActive = false; }},
        {"dead", [](Agent& a) { a.Death(); }},
        {"destroyed", [](Agent& a) { eng::Destroy(&a.gameObject()); }},
    };
    int id = 1;
    // The cases share one world and hidden headers pile up in the canvas, which is why the loop
    // takes the last header and gives each agent a new id.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Agent& agent = MakeAgent(id++, {0, 1, 10});
        EventManager::Fire_onAgentBecomeTarget(&agent);
        world.Step(2);
        // The pointer is kept across the change. It has to stay valid even in the last case, where
        // the agent's object is destroyed but its header is only hidden.
        eng::GameObject* header = Headers().back();
        EXPECT_TRUE(header->activeSelf());
        c.change(agent);
        world.Step();
        EXPECT_FALSE(header->activeSelf());
    }
}

// The header is still spawned, but it must already be inactive when Fire returns: no step runs
// here, so not even one frame may show it.
TEST_F(HeadersTest, AnAgentWhoseHeaderIsOffNeverShowsOne) {
    Agent& agent = MakeAgent(3, {0, 1, 10});
    agent.headerActive = false;
    EventManager::Fire_onAgentBecomeTarget(&agent);
    ASSERT_EQ(Headers().size(), 1u);
    EXPECT_FALSE(Headers()[0]->activeSelf());
}

class WordsTest : public HudTest {
protected:
    WordsTest() {
        eng::GameObject* go = eng::GameObject::Create("ActionTextPanel");
        // The panel stays inactive while its labels are attached, so it wakes only at the
        // SetActive(true) below, with both references in place.
        go->SetActive(false);
        panel = go->AddComponent<ActionTextPanel>();
        eng::GameObject* a = eng::GameObject::Create("ActionText", &go->transform());
        action = a->AddComponent<eng::Text>();
        // The animation goes on the same object as the text, where the panel is expected to find
        // it by itself; only the texts are handed over.
        actionAnim = AddPlayer(a, "Pop");
        eng::GameObject* i = eng::GameObject::Create("InfoText", &go->transform());
        info = i->AddComponent<eng::Text>();
        infoAnim = AddPlayer(i, "Fade");
        panel->actionText = action;
        panel->infoText = info;
        go->SetActive(true);
    }

    ActionTextPanel* panel = nullptr;
    eng::Text* action = nullptr;
    eng::Text* info = nullptr;
    eng::UIAnimation* actionAnim = nullptr;
    eng::UIAnimation* infoAnim = nullptr;
};

// The text components are disabled rather than their objects deactivated, so the check reads
// enabled().
TEST_F(WordsTest, BothLabelsStartOffAndTheirAnimationsAreFound) {
    EXPECT_FALSE(action->enabled());
    EXPECT_FALSE(info->enabled());
    EXPECT_EQ(panel->actionTextAnimComp.get(), actionAnim);
    EXPECT_EQ(panel->infoTextAnimComp.get(), infoAnim);
}

TEST_F(WordsTest, EachWordEventSetsItsLabelAndPlaysItsAnimation) {
    // Lambdas without captures convert to plain function pointers, so the label and animation
    // travel as separate fields of the case.
    struct Case { const char* event; void (*fire)(); eng::Text* label; eng::UIAnimation* anim; std::string expected; };
    const std::vector<Case> cases{
        {"onActionText", [] { EventManager::Fire_onActionText("KILL THEM ALL!"); }, action, actionAnim,
         "KILL THEM ALL!"},
        {"onInfoText", [] { EventManager::Fire_onInfoText("Player 067 Eliminated"); }, info, infoAnim,
         "Player 067 Eliminated"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        c.fire();
        EXPECT_EQ(c.label->text, c.expected);
        EXPECT_TRUE(c.anim->isPlaying());
    }
    // The head shot is called directly on the panel instead of through an event, and it writes to
    // the action label.
    panel->OnHeadShot();
    EXPECT_EQ(action->text, "Head Shot!");
}

TEST_F(WordsTest, ASecondWordRestartsTheRunningAnimation) {
    EventManager::Fire_onActionText("first");
    // Twenty frames bring the clip past 0.2 seconds but not to the end of its one second, so the
    // next word meets a clip that is still running.
    world.Step(20);
    ASSERT_TRUE(actionAnim->isPlaying());
    const float midway = actionAnim->time();
    EXPECT_GT(midway, 0.2f);
    EventManager::Fire_onActionText("second");
    EXPECT_EQ(action->text, "second");
    EXPECT_TRUE(actionAnim->isPlaying());
    // A clip that merely went on would report a time of at least midway; only a restart gives a
    // smaller one.
    EXPECT_LT(actionAnim->time(), midway) << "played again from the start";
}

// If the four words are equally likely, 60 draws miss one of them with a chance of about 4 ×
// 0.75^60, roughly one in ten million, so the test can demand them all.
TEST_F(WordsTest, SuccessShowsPraiseDrawnAtRandomAndMayRepeat) {
    const std::set<std::string> praise{"Excellent!", "Great!", "Perfect!", "Awesome!"};
    std::map<std::string, int> seen;
    bool repeated = false;
    std::string last;
    for (int i = 0; i < 60; ++i) {
        EventManager::Fire_onSuccess();
        EXPECT_TRUE(praise.count(action->text)) << action->text;
        repeated = repeated || action->text == last;
        last = action->text;
        ++seen[action->text];
    }
    EXPECT_EQ(seen.size(), praise.size()) << "every word comes up";
    EXPECT_TRUE(repeated) << "a draw does not avoid the previous word";
}

TEST_F(HudTest, TheAmmoCounterShowsTheMagazine) {
    eng::GameObject* go = eng::GameObject::Create("AmmoCounter");
    auto* text = go->AddComponent<eng::Text>();
    go->AddComponent<AmmoCounter>();
    // The values go down, reach zero and jump up again, so the counter has to show the number it
    // is given rather than count shots itself.
    for (int count : {7, 6, 0, 30}) {
        EventManager::Fire_onAmmoCountChange(count);
        EXPECT_EQ(text->text, std::to_string(count));
    }
}

class ScoreTest : public HudTest {
protected:
    ScoreTest() {
        go = eng::GameObject::Create("KillCounter");
        // Inactive until the label, the animation and the counter are all attached, so the counter
        // does not wake before its neighbours exist.
        go->SetActive(false);
        label = go->AddComponent<eng::Text>();
        anim = AddPlayer(go, "Bump");
        counter = go->AddComponent<KillCounter>();
        go->SetActive(true);  // wakes as a loaded scene object would
    }

    eng::GameObject* go = nullptr;
    eng::Text* label = nullptr;
    eng::UIAnimation* anim = nullptr;
    KillCounter* counter = nullptr;
};

// The fixture has just activated the object, so the inactive flag seen here means the counter
// switched itself off on waking.
TEST_F(ScoreTest, TheScoreStartsHiddenAtZero) {
    EXPECT_EQ(label->text, "Score: 0");
    EXPECT_FALSE(go->activeSelf());
    EventManager::Fire_onKillCounterActivate();
    EXPECT_TRUE(go->activeSelf());
}

TEST_F(ScoreTest, EveryContestantDeathCountsEvenWhileHidden) {
    // A null agent is enough, since the score counts the deaths and not who died. The object is
    // still hidden, so its handler must stay registered while inactive.
    EventManager::Fire_onGamerDeath(nullptr);
    EventManager::Fire_onGamerDeath(nullptr);
    EXPECT_EQ(counter->counter, 2);
    EXPECT_EQ(label->text, "Score: 2");
    EventManager::Fire_onKillCounterActivate();
    // Lets the animation advance so that the time read next lies above zero; otherwise a restart
    // could not show as a smaller value.
    world.Step(20);
    const float before = anim->time();
    EventManager::Fire_onGamerDeath(nullptr);
    EXPECT_EQ(label->text, "Score: 3");
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_LT(anim->time(), before) << "each kill restarts the bump";
}

TEST_F(HudTest, KillsRequiredShowTheCountUntilTheLevelEnds) {
    eng::GameObject* go = eng::GameObject::Create("KillCountArea");
    // The area finds its number label among its children when it wakes, so both children have to
    // exist before it is activated.
    go->SetActive(false);
    eng::GameObject* count = eng::GameObject::Create("Count", &go->transform());
    auto* number = count->AddComponent<eng::Text>();
    // Created after the count, so it comes second in child order; swapping the two would make the
    // area write the number over the caption.
    eng::GameObject* caption = eng::GameObject::Create("Caption", &go->transform());
    caption->AddComponent<eng::Text>()->text = "KILLS LEFT";
    eng::UIAnimation* anim = AddPlayer(go, "Bump");
    go->AddComponent<KillCountArea>();
    go->SetActive(true);

    for (int left : {12, 11, 1}) {
        EventManager::Fire_onTargetKillCountChange(left);
        EXPECT_EQ(number->text, std::to_string(left)) << "the first label among the children is the count";
        EXPECT_TRUE(anim->isPlaying());
    }
    EXPECT_EQ(caption->GetComponent<eng::Text>()->text, "KILLS LEFT");
    // The level is reported as won here, and the area still has to hide.
    EventManager::Fire_onLevelCompleted({true, true});
    EXPECT_FALSE(go->activeSelf());
}

}  // namespace
}  // namespace vorn::test
