/*
 * Checks how scenes are loaded, replaced, added and unloaded, and how lookups by component type
 * keep up with objects that come and go. Registered builders fill a scene when it loads, and a
 * queued load or unload takes effect when a frame is run, so tests look at the state on both sides
 * of Frame. LoadSceneNow skips that wait and gives them their starting scene.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"

using namespace engine;
using enginetest::Recorder;

namespace {

class Scenes : public ::testing::Test {
 protected:
  void SetUp() override {
    eng = std::make_unique<Engine>();
    // The lambda copies the pointer, not the text; the names are string literals, so it stays
    // valid for builders that run long after this loop.
    for (const char* name : {"Title", "Main", "Ending"})
      eng->RegisterScene(name, [this, name](Scene& s) {
        s.CreateRoot(std::string(name) + "Root")->AddComponent<Recorder>(&log, name);
      });
  }
  std::unique_ptr<Engine> eng;
  std::vector<std::string> log;
};

TEST_F(Scenes, SingleLoadReplacesAtTheEndOfTheFrame) {
  eng->LoadSceneNow("Title");
  // Created in Title but moved out before the load, so the same pointer must still be found once
  // Title is gone.
  Object* keep = eng->activeScene()->CreateRoot("System");
  eng->DontDestroyOnLoad(keep);
  eng->LoadScene("Main");
  EXPECT_EQ(eng->GetSceneByName("Main"), nullptr);  // not before the frame ends
  eng->Frame(0.1f);
  EXPECT_EQ(eng->sceneCount(), 1);
  EXPECT_NE(eng->GetSceneByName("Main"), nullptr);
  EXPECT_EQ(eng->Find("TitleRoot"), nullptr);
  EXPECT_EQ(eng->Find("System"), keep);
  EXPECT_NE(std::find(log.begin(), log.end(), "Title.OnDestroy"), log.end());
}

TEST_F(Scenes, AdditiveLoadAndUnload) {
  eng->LoadSceneNow("Main");
  eng->LoadScene("Ending", LoadSceneMode::kAdditive);
  eng->Frame(0.1f);
  EXPECT_EQ(eng->sceneCount(), 2);
  // An additive load leaves the active scene as it was, so new roots would still go to Main.
  EXPECT_EQ(eng->activeScene()->name(), "Main");
  eng->UnloadScene("Ending");
  eng->Frame(0.1f);
  EXPECT_EQ(eng->sceneCount(), 1);
  EXPECT_EQ(eng->Find("EndingRoot"), nullptr);
  EXPECT_NE(eng->Find("MainRoot"), nullptr);
}

TEST_F(Scenes, BackgroundLoadWaitsForActivation) {
  eng->LoadSceneNow("Title");
  auto op = eng->LoadSceneAsync("Main");
  // Set before any frame runs, so the load is held just short of activation: progress rests at 0.9
  // and the old scene stays. Once allowed, a single frame finishes it.
  op->allowSceneActivation = false;
  for (int i = 0; i < 5; ++i) eng->Frame(0.1f);
  EXPECT_FALSE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_EQ(eng->GetSceneByName("Main"), nullptr);
  op->allowSceneActivation = true;
  eng->Frame(0.1f);
  EXPECT_TRUE(op->isDone);
  EXPECT_NE(eng->GetSceneByName("Main"), nullptr);
  EXPECT_EQ(eng->GetSceneByName("Title"), nullptr);
}

TEST_F(Scenes, ObjectsOfABuilderWakeAfterItReturns) {
  // A builder sets references between its objects before anything wakes.
  struct Holder : Component {
    Object* target = nullptr;
    bool sawTarget = false;
    void Awake() override { sawTarget = target != nullptr; }
  };
  Holder* h = nullptr;
  eng->RegisterScene("Refs", [&](Scene& s) {
    // Were the component woken inside AddComponent, as in a scene already live, Awake would see a
    // null target, since it is set on the next line.
    h = s.CreateRoot("holder")->AddComponent<Holder>();
    h->target = s.CreateRoot("target");
  });
  eng->LoadSceneNow("Refs");
  EXPECT_TRUE(h->sawTarget);
}

struct Base : Component {};
struct Derived : Base {};
struct Other : Component {};

// Lookups by type are kept from the first one on: they follow what wakes,
// sleeps and goes after it, see derived types and keep the wake order.
TEST_F(Scenes, LookupsByTypeFollowWhatComesAndGoes) {
  eng->LoadSceneNow("Main");
  Scene& s = *eng->activeScene();
  // Asked before any match exists, so that the kept lookup starts empty and has to pick up what
  // wakes later.
  EXPECT_EQ(eng->FindFirst<Base>(), nullptr);
  Object* a = s.CreateRoot("A");
  auto* derived = a->AddComponent<Derived>();
  auto* other = a->AddComponent<Other>();
  EXPECT_EQ(eng->FindFirst<Base>(), derived);
  EXPECT_EQ(a->GetComponent<Base>(), derived);
  EXPECT_EQ(a->GetComponent<Other>(), other);
  Object* b = s.CreateRoot("B");
  auto* base = b->AddComponent<Base>();
  EXPECT_EQ(eng->FindFirst<Base>(), derived) << "the first to wake";
  EXPECT_EQ(b->GetComponent<Derived>(), nullptr);
  a->SetActive(false);
  EXPECT_EQ(eng->FindFirst<Base>(), base) << "an inactive object's are passed over";
  EXPECT_EQ(eng->FindFirst<Derived>(), nullptr);
  a->SetActive(true);
  // a is active again here, so its component is passed over because it is destroyed, not because
  // it sleeps.
  eng->Destroy(derived);
  EXPECT_EQ(eng->FindFirst<Base>(), base) << "a destroyed one at once";
  eng->Frame(0.1f);
  EXPECT_EQ(eng->FindFirst<Base>(), base);
  EXPECT_EQ(a->GetComponent<Base>(), nullptr);
  EXPECT_EQ(eng->FindFirst<Other>(), other);
}

// A type seen before a lookup of it began still lands in that lookup when
// more of it wake later.
TEST_F(Scenes, ALookupBegunLaterTakesTheTypesAlreadySeen) {
  eng->LoadSceneNow("Main");
  Scene& s = *eng->activeScene();
  auto* first = s.CreateRoot("A")->AddComponent<Other>();
  EXPECT_EQ(eng->FindFirst<Other>(), first);
  eng->Destroy(first);
  eng->Frame(0.1f);
  auto* second = s.CreateRoot("B")->AddComponent<Other>();
  auto* derived = s.CreateRoot("C")->AddComponent<Derived>();
  EXPECT_EQ(eng->FindFirst<Other>(), second);
  // The first lookup of Base comes after a Derived has already woken. It must find that one and
  // also take in the Derived added next, which becomes the answer once the first is destroyed.
  EXPECT_EQ(eng->FindFirst<Base>(), derived);
  auto* more = s.CreateRoot("D")->AddComponent<Derived>();
  eng->Destroy(derived);
  EXPECT_EQ(eng->FindFirst<Base>(), more);
  EXPECT_EQ(eng->FindFirst<Derived>(), more);
}

TEST_F(Scenes, UnknownSceneIsAnErrorNotACrash) {
  eng->LoadSceneNow("Title");
  // No builder has this name. The failure comes when the frame handles the load, and Title must
  // not have been unloaded for it.
  eng->LoadScene("Nowhere");
  eng->Frame(0.1f);
  EXPECT_EQ(eng->sceneCount(), 1);
  EXPECT_EQ(eng->activeScene()->name(), "Title");
}

}  // namespace
