/*
 * Pins down the order in which a component's handlers run, from being added to being destroyed.
 * Probe appends its label and the handler's name to the shared Calls() list, and the tests clear
 * that list between stages so each comparison covers one stage. Handlers called every frame or
 * step are recorded only with recordFrames set, which keeps the other tests' lists short. Two
 * further tests use small components of their own to add a component or throw in the middle of a
 * frame.
 */
#include <gtest/gtest.h>

#include "probe.h"

namespace enginetest {
namespace {

using Strings = std::vector<std::string>;

class LifecycleTest : public EngineTest {};

TEST_F(LifecycleTest, RunsEachPhaseInOrderOverFramesAndSteps) {
  GameObject* go = engine.Scene().CreateObject("A");
  Probe* p = go->AddComponent<Probe>();
  p->recordFrames = true;
  EXPECT_EQ(Calls(), (Strings{"p.Awake", "p.OnEnable"}));
  Calls().clear();
  // 0.05 s at a 0.02 s step: two physics steps this frame, one left over for the next.
  engine.Frame(0.05);
  EXPECT_EQ(Calls(),
            (Strings{"p.Start", "p.FixedUpdate", "p.FixedUpdate", "p.Update", "p.LateUpdate"}));
  Calls().clear();
  // The 0.01 s left over plus this 0.01 s make one full physics step.
  engine.Frame(0.01);
  EXPECT_EQ(Calls(), (Strings{"p.FixedUpdate", "p.Update", "p.LateUpdate"}));
  Calls().clear();
  Destroy(go);
  EXPECT_TRUE(Calls().empty()) << "Destroy waits for the end of the frame";
  // Too short for a physics step, but the object still gets its Update and LateUpdate before it is
  // removed.
  engine.Frame(0.001);
  EXPECT_EQ(Calls(), (Strings{"p.Update", "p.LateUpdate", "p.OnDisable", "p.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectsWaitForActivationAndDisabledComponentsStillAwake) {
  GameObject* parent = engine.Scene().CreateObject("Parent");
  GameObject* child = engine.Scene().CreateObject("Child", &parent->transform());
  parent->SetActive(false);
  Probe* p = child->AddComponent<Probe>();
  Probe* q = child->AddComponent<Probe>();
  q->label = "q";
  // Disabled while the parent is inactive, so activation wakes q without enabling it.
  q->SetEnabled(false);
  Frames(2);
  EXPECT_TRUE(Calls().empty());
  EXPECT_FALSE(child->ActiveInHierarchy());
  EXPECT_TRUE(child->ActiveSelf());

  parent->SetActive(true);
  EXPECT_EQ(Calls(), (Strings{"p.Awake", "p.OnEnable", "q.Awake"}));
  Calls().clear();
  Frames(1);
  EXPECT_EQ(Calls(), (Strings{"p.Start"})) << "a disabled component does not start";
  Calls().clear();

  // OnEnable comes at once, but the object is switched off again before a frame passes, so q never
  // reaches Start.
  q->SetEnabled(true);
  parent->SetActive(false);
  EXPECT_EQ(Calls(), (Strings{"q.OnEnable", "p.OnDisable", "q.OnDisable"}));
  EXPECT_TRUE(p->HasStarted());
  EXPECT_FALSE(q->HasStarted());
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsBeforeItsFirstUpdate) {
  struct Spawner : Component {
    RC_COMPONENT(Spawner)
    void Update() override {
      if (!spawned) {
        spawned = gameObject().AddComponent<Probe>();
        spawned->recordFrames = true;
        // Set after AddComponent has returned, so Awake and OnEnable were recorded under the
        // default label "p".
        spawned->label = "late";
      }
    }
    Probe* spawned = nullptr;
  };
  GameObject* go = engine.Scene().CreateObject("S");
  go->AddComponent<Spawner>();
  Frames(1);
  EXPECT_EQ(Calls(), (Strings{"p.Awake", "p.OnEnable"})) << "Awake runs inside AddComponent";
  Calls().clear();
  // The probe got no LateUpdate in the frame that added it; its Start comes first here, ahead of
  // the physics step too.
  Frames(1);
  EXPECT_EQ(Calls(), (Strings{"late.Start", "late.FixedUpdate", "late.Update", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyImmediateAndReferencesReadNull) {
  GameObject* a = engine.Scene().CreateObject("A");
  GameObject* b = engine.Scene().CreateObject("B", &a->transform());
  Probe* pb = b->AddComponent<Probe>();
  Ref<GameObject> refB(b);
  Ref<Probe> refP(pb);
  Ref<Transform> refT(&b->transform());
  EXPECT_TRUE(refB && refP && refT);
  // Takes the child and its components along without waiting for a frame. The raw pointers dangle
  // from here on, and only the Refs may still be asked.
  DestroyImmediate(a);
  EXPECT_FALSE(refB);
  EXPECT_FALSE(refP);
  EXPECT_FALSE(refT);
  EXPECT_EQ(engine.Scene().ObjectCount(), 0u);
  EXPECT_EQ(Calls().back(), "p.OnDestroy");
}

TEST_F(LifecycleTest, DestroyOfOneComponentKeepsTheObject) {
  GameObject* go = engine.Scene().CreateObject("A");
  Probe* p = go->AddComponent<Probe>();
  Ref<Probe> ref(p);
  Destroy(p);
  // The component lives until the end of the frame, so the reference is still good here.
  EXPECT_TRUE(ref);
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
  EXPECT_EQ(engine.Scene().ObjectCount(), 1u);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsGameTime) {
  GameObject* go = engine.Scene().CreateObject("A");
  Ref<GameObject> ref(go);
  // 0.5 s is 30 frames at 1/60 s, between the checks after 20 and 40 frames.
  Destroy(go, 0.5f);
  Frames(20);  // 0.33 s
  EXPECT_TRUE(ref);
  Frames(20);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, AnErrorInOneHandlerIsLoggedAndTheFrameGoesOn) {
  struct Thrower : Component {
    RC_COMPONENT(Thrower)
    void Update() override { throw std::runtime_error("boom"); }
  };
  GameObject* go = engine.Scene().CreateObject("A");
  // Added before the probe, so the error comes up while the probe still has its LateUpdate ahead.
  go->AddComponent<Thrower>();
  Probe* p = go->AddComponent<Probe>();
  p->recordFrames = true;
  Frames(1);
  EXPECT_TRUE(Log::Contains("Error in Thrower.Update on A: boom"));
  EXPECT_NE(std::find(Calls().begin(), Calls().end(), "p.LateUpdate"), Calls().end());
}

}  // namespace
}  // namespace enginetest
