/*
 * Checks when the engine wakes, starts, updates, lays out and destroys components, and how
 * lookups, templates, transforms and singletons behave around that. Tests attach logging
 * components, step frames and compare the log as one exact list, so an extra call fails as surely
 * as a missing one. Waking happens inside the call that adds or activates something, while
 * starting, updating and destruction wait for a frame.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Log.h"
#include "engine/SingletonComponent.h"

using namespace engine;
using enginetest::EngineFixture;
using enginetest::Recorder;
using Log_ = std::vector<std::string>;

namespace {

TEST_F(EngineFixture, LifecycleRunsInOrder) {
  Log_ log;
  Object* o = Root("a");
  o->AddComponent<Recorder>(&log, "a");
  EXPECT_EQ(log, (Log_{"a.Awake", "a.OnEnable"}));
  Frames(2);
  EXPECT_EQ(log, (Log_{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update"}));

  // The component has already woken and started, so switching it back on adds OnEnable without a
  // second Awake or Start. The frame run while it is inactive adds no Update, and no frame runs
  // after it is active again.
  log.clear();
  o->SetActive(false);
  Frames(1);
  o->SetActive(true);
  eng->SetPaused(true);
  eng->SetPaused(false);
  eng->Quit();
  EXPECT_EQ(log, (Log_{"a.OnDisable", "a.OnEnable", "a.Pause", "a.Resume", "a.Quit"}));
}

TEST_F(EngineFixture, InactiveObjectsWakeWhenActivated) {
  Log_ log;
  // The tree is built outside any scene, so adding the Recorder logs nothing yet. Joining the
  // scene under an inactive parent does not wake it either.
  auto tree = Object::Create("parent");
  Object* child = tree->CreateChild("child");
  child->AddComponent<Recorder>(&log, "c");
  tree->SetActive(false);
  Object* parent = eng->activeScene()->Add(std::move(tree));
  Frames(1);
  EXPECT_TRUE(log.empty());
  // The child's own switch was never touched; it is inactive through its parent.
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  EXPECT_EQ(log, (Log_{"c.Awake", "c.OnEnable"}));
}

TEST_F(EngineFixture, DestroyIsDeferredToTheEndOfTheFrame) {
  Log_ log;
  Object* layer = Root("layer");
  Object* a = layer->CreateChild("balloon");
  a->AddComponent<Recorder>(&log, "a");
  Frames(1);
  log.clear();

  Destroy(a);
  // Still a child until the frame ends, but no longer live for lookups.
  EXPECT_EQ(layer->childCount(), 1u);
  EXPECT_EQ(eng->Find("balloon"), nullptr);
  EXPECT_EQ(eng->FindFirst<Recorder>(), nullptr);
  // A Ref taken after Destroy already tests false, although the object stays among its parent's
  // children until the frame ends.
  Ref<Object> ref(a);
  EXPECT_FALSE(ref);
  Frames(1);
  EXPECT_EQ(layer->childCount(), 0u);
  EXPECT_EQ(log, (Log_{"a.OnDisable", "a.OnDestroy"}));  // no Update after Destroy
}

TEST_F(EngineFixture, DestroyingParentAndChildInOneFrameIsSafe) {
  Object* p = Root("p");
  Object* c = p->CreateChild("c");
  Object* g = c->CreateChild("g");
  // Marks the grandchild, then the root, then the one between, so objects are due to go both on
  // their own account and along with an ancestor.
  Destroy(g);
  Destroy(p);
  Destroy(c);
  Frames(1);
  EXPECT_EQ(eng->activeScene()->roots().size(), 0u);
}

class Spawner : public Component {
 public:
  void Update() override {
    // The pointer doubles as the flag that keeps later updates from creating another child.
    if (!spawned) spawned = object().CreateChild("spawned");
  }
  Object* spawned = nullptr;
};

TEST_F(EngineFixture, ObjectsCreatedInUpdateStartNextFrame) {
  Log_ log;
  Object* o = Root("spawner");
  auto* s = o->AddComponent<Spawner>();
  Frames(1);
  ASSERT_NE(s->spawned, nullptr);
  s->spawned->AddComponent<Recorder>(&log, "n");
  // The first frame is over, so the Recorder wakes as it is added, but its Start has to wait for
  // the next frame.
  EXPECT_EQ(log, (Log_{"n.Awake", "n.OnEnable"}));
  Frames(1);
  EXPECT_EQ(log, (Log_{"n.Awake", "n.OnEnable", "n.Start", "n.Update"}));
}

// Lays out only: its Update is the base one, which takes it off the update
// pass, not off the layout pass.
class LateOnly : public Component {
 public:
  LateOnly(Log_* log, std::string tag) : log_(log), tag_(std::move(tag)) {}
  void LateLayout() override { log_->push_back(tag_ + ".Late"); }

 private:
  Log_* log_;
  std::string tag_;
};

TEST_F(EngineFixture, ComponentsThatNeverActLeaveAPassAndTheRestKeepTheirOrder) {
  Log_ log;
  Object* a = Root("a");
  a->AddComponent<Recorder>(&log, "a");
  Root("idle")->AddComponent<Component>();
  Root("l")->AddComponent<LateOnly>(&log, "l");
  Object* b = Root("b");
  b->AddComponent<Recorder>(&log, "b");
  // Gets the Start calls out of the way, so that the cleared log shows two plain frames.
  Frames(1);
  log.clear();
  Frames(2);
  // l was created before b yet logs after it, since layout runs once the updates are done.
  EXPECT_EQ(log, (Log_{"a.Update", "b.Update", "l.Late", "a.Update", "b.Update", "l.Late"}));

  // Switched off and on again, destroyed, or new: each as before.
  log.clear();
  a->SetActive(false);
  Frames(1);
  a->SetActive(true);
  Destroy(b);
  Root("c")->AddComponent<Recorder>(&log, "c");
  Frames(2);
  // b is marked between the two frames, so it misses the second frame's updates, and its OnDisable
  // and OnDestroy come after that frame's layout. Reactivated, a keeps its place ahead of c and
  // does not start again.
  EXPECT_EQ(log, (Log_{"a.OnDisable", "b.Update", "l.Late", "a.OnEnable", "c.Awake", "c.OnEnable",
                       "c.Start", "a.Update", "c.Update", "l.Late", "b.OnDisable", "b.OnDestroy",
                       "a.Update", "c.Update", "l.Late"}));
}

// A scene's first frame: what a Start creates (restored objects) starts in
// that same frame, before any update can touch it.
class StartSpawner : public Component {
 public:
  explicit StartSpawner(Log_* log) : log_(log) {}
  void Start() override {
    log_->push_back("s.Start");
    // The Recorder wakes inside AddComponent, so m.Awake and m.OnEnable are logged before this
    // Start returns.
    object().CreateChild("made")->AddComponent<Recorder>(log_, "m");
  }
  void Update() override { log_->push_back("s.Update"); }

 private:
  Log_* log_;
};

TEST_F(EngineFixture, ObjectsCreatedInStartStartBeforeTheFirstUpdate) {
  Log_ log;
  Root("spawner")->AddComponent<StartSpawner>(&log);
  Frames(1);
  EXPECT_EQ(log, (Log_{"s.Start", "m.Awake", "m.OnEnable", "m.Start", "s.Update", "m.Update"}));
}

TEST_F(EngineFixture, FindIgnoresInactiveAndFindsInPersistentScene) {
  Object* a = Root("GameManager");
  a->SetActive(false);
  EXPECT_EQ(eng->Find("GameManager"), nullptr);
  Object* sys = Root("System");
  // Moves the object out of the active scene into the persistent one, where Find still reaches it.
  eng->DontDestroyOnLoad(sys);
  EXPECT_EQ(eng->Find("System"), sys);
  EXPECT_EQ(sys->scene(), &eng->persistentScene());
}

TEST_F(EngineFixture, TemplatesKeepLocalOrWorldPlacement) {
  Object* parent = Root("parent");
  parent->transform().localPosition = {100, 50, 0};
  // A template is a function that builds a detached tree, so the instances below do not share
  // objects.
  Template tpl = [] {
    auto o = Object::Create("popup");
    o->transform().localPosition = {10, 20, 0};
    o->CreateChild("frame");
    return o;
  };
  Object* local = Instantiate(tpl, parent, false);
  EXPECT_EQ(local->transform().position(), (Vec3{110, 70, 0}));
  // With true, the template's position counts as a world position, so the local one becomes 10 -
  // 100 = -90 and 20 - 50 = -30.
  Object* world = Instantiate(tpl, parent, true);
  EXPECT_EQ(world->transform().position(), (Vec3{10, 20, 0}));
  EXPECT_EQ(world->transform().localPosition, (Vec3{-90, -30, 0}));
  EXPECT_NE(world->Find("frame"), nullptr);
  Object* root = Instantiate(tpl);
  EXPECT_EQ(root->scene(), eng->activeScene());
}

TEST_F(EngineFixture, TransformComposesScaleAndRotation) {
  Object* p = Root("p");
  p->transform().localPosition = {10, 0, 0};
  p->transform().localScale = {2, 2, 1};
  p->transform().rotationZ = 90;
  Object* c = p->CreateChild("c");
  c->transform().localPosition = {5, 0, 0};
  // Scale applies first, then rotation, then the parent's position: (5, 0) becomes (10, 0), turns
  // to (0, 10) and moves to (10, 10).
  const Vec3 w = c->transform().position();
  EXPECT_NEAR(w.x, 10, 1e-4);
  EXPECT_NEAR(w.y, 10, 1e-4);
  // Takes a world position and undoes the parent's steps in reverse: (-10, 0) turns back to (0,
  // 10) and halves to a local (0, 5).
  c->transform().SetPosition({0, 0, 0});
  EXPECT_NEAR(c->transform().position().x, 0, 1e-4);
  EXPECT_NEAR(c->transform().position().y, 0, 1e-4);
}

}  // namespace

namespace Vesk {
// The namespace matters to the test: the logged miss names the type with it, joined by a dot.
class TestManager : public engine::SingletonComponent<TestManager> {};
}  // namespace Vesk

namespace {

TEST_F(EngineFixture, SingletonLooksUpLazilyAndLogsAMiss) {
  {
    LogCapture cap;
    EXPECT_EQ(Vesk::TestManager::Instance(), nullptr);
    const auto lines = cap.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "error: Vesk.TestManagernot initialized.");
  }
  EXPECT_FALSE(Vesk::TestManager::IsInstance());
  Object* a = Root("a");
  auto* first = a->AddComponent<Vesk::TestManager>();
  EXPECT_EQ(Vesk::TestManager::Instance(), first);
  EXPECT_EQ(a->scene(), &eng->persistentScene());  // survives scene loads

  Object* b = Root("b");
  auto* dup = b->AddComponent<Vesk::TestManager>();
  // The duplicate is marked while it is being added, but its pointer can still be read until the
  // frame ends. After that the test asks b instead of using dup.
  EXPECT_TRUE(dup->destroyed());
  Frames(1);
  EXPECT_EQ(b->GetComponent<Vesk::TestManager>(), nullptr);
  EXPECT_EQ(Vesk::TestManager::Instance(), first);
}

}  // namespace
