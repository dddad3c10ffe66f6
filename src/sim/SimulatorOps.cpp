// The ops that act on the game as a player does: touches, purchases, ads,
// the share button and rewrites of the save state.
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <type_traits>
#include <variant>

#include "data/GameDef.h"
#include "data/entity/SaveEntity.h"
#include "data/master/JsonManager.h"
#include "data/save/SaveFields.h"
#include "data/save/SaveManager.h"
#include "engine/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "scenes/ShareDialog.h"
#include "screens/ending/UIController.h"
#include "screens/help/HelpManager.h"
#include "services/ads/HouseAdManager.h"
#include "services/ads/LocalAdNetwork.h"
#include "services/ads/RemoteConfigService.h"
#include "services/share/SnsModalController.h"
#include "sim/Simulator.h"
#include "sim/SimulatorParts.h"
#include "stall/Balloon.h"
#include "stall/GameManager.h"
#include "stall/Guest.h"
#include "stall/popups/EventPopup.h"
#include "stall/popups/WelcomeBack.h"
#include "tabs/purchase/FoodButtonController.h"
#include "tabs/purchase/FoodsContainerController.h"
#include "tabs/purchase/PurchaseUIController.h"

namespace sim {
namespace {

using Json = nlohmann::ordered_json;
using Vesk::SaveData::SaveManager;

// A touch on the control of a window or a button: what the player's finger does.
bool Click(engine::Object* o) {
  // Returns false, with no click sent, when the object is null or hidden, has no button, or its
  // button is disabled or not interactable. Callers pass lookups straight in and turn false into
  // their own error.
  if (!o || !o->activeInHierarchy()) return false;
  auto* b = o->GetComponent<engine::ui::Button>();
  if (!b || !b->isActiveAndEnabled() || !b->IsInteractable()) return false;
  // The handler is called directly with a default event, so whatever lies over the control does
  // not stop the click. The ops must check for covering popups and screens themselves.
  b->OnPointerClick(engine::PointerEvent{});
  return true;
}

// Touches the first popup of type P on the layer that is shown and takes the touch.
template <class P, class Touch>
bool TouchShown(engine::Object* layer, Touch&& touch) {
  // A shown popup that refuses the touch does not end the search; the next one is tried. A null
  // layer gives false.
  for (size_t i = 0; layer && i < layer->childCount(); ++i)
    if (auto* p = layer->child(i)->GetComponent<P>(); p && p->shown() && touch(*p)) return true;
  return false;
}

// Maps the screen names Open takes to the object names under TabBar; a new tab needs a line here.
const char* TabOf(const std::string& screen) {
  if (screen == "purchase") return "PurchaseTab";
  if (screen == "guest") return "GuestTab";
  if (screen == "diary") return "DiaryTab";
  if (screen == "food") return "FoodTab";
  if (screen == "setting") return "SettingTab";
  return "";
}

// An interactable title bar marks the end of the slide. Open waits for true, while Buy reads false
// right after its click as the start of the slide-out. A screen without the bar or its group
// counts as in place.
bool SlidIn(engine::Object* screen) {
  engine::Object* bar = screen ? screen->Find("TitleBar") : nullptr;
  auto* group = bar ? bar->GetComponent<engine::ui::CanvasGroup>() : nullptr;
  return !group || group->interactable;
}

// Sets the record's fields named in v; other keys are ignored.
template <class Record>
void MergeRecord(Record& r, const Json& v) {
  // Fields not named in v keep their value. get throws on a value it cannot convert, and fields
  // merged before that stay changed.
  for (const auto& item : v.items()) {
    Vesk::SaveData::Entity::ForEachField<Record>([&](const auto& field) {
      using T = Vesk::SaveData::Entity::FieldType<decltype(field)>;
      if (item.key() == field.name) r.*field.member = item.value().template get<T>();
    });
  }
}

}  // namespace

// ---- touches -----------------------------------------------------------------

void Simulator::FirstLaunch() {
  Require();
  auto* help = engine_->FindFirst<HelpManager>();
  if (!help) throw SimError("no first help is on screen (the store holds a started game)");
  help->Close();
}

// Returns the number of balloons touched. Naming a guest makes the call strict: a covered counter
// or no match throws. Without a guest, even with a grumble id, those cases return 0.
int Simulator::Catch(std::optional<int> guestId, std::optional<int> guchiId) {
  Require();
  // Guest 3 and grumble 12 give "no visible balloon of guest 3 with grumble 12".
  std::string what = "no visible balloon";
  if (guestId) what += " of guest " + std::to_string(*guestId);
  if (guchiId) what += " with grumble " + std::to_string(*guchiId);
  if (covered()) {
    if (guestId)
      throw SimError(what + ": the counter is covered by a popup, the help or an ending");
    return 0;
  }
  engine::Object& layer = balloonLayer();
  auto* group = layer.GetComponent<engine::ui::CanvasGroup>();
  std::vector<Balloon*> targets;
  // While parting words or an advice run the whole layer is hidden.
  if (!group || group->alpha > 0)
    for (Balloon* b : balloons()) {
      // A balloon without a zone passes the last test; one whose zone is switched off does not.
      if (b->caught() || b->IsExitEventGuchi || (b->zone && !b->zone->activeSelf())) continue;
      if (guestId && b->GuestId != *guestId) continue;
      if (guchiId && b->GuchiId != *guchiId) continue;
      // Collected first and touched afterwards, so that what a touch changes in the layer cannot
      // disturb this loop.
      targets.push_back(b);
    }
  if (targets.empty() && guestId) throw SimError(what);
  // A finger sliding over them: each is touched once, in the layer's order.
  for (Balloon* b : targets) b->OnPointerDown(engine::PointerEvent{});
  return static_cast<int>(targets.size());
}

// With a seat given, success returns 1 and a window that cannot be touched throws. Without one,
// the seats are tried in turn and the touches that landed are counted, 0 when the counter is
// covered.
int Simulator::Pay(std::optional<int> seat) {
  Require();
  // The status picks the window: the bill in FADEOUT, the advice in EVENT. A guest who has paid or
  // is in another status gives null, which Click turns into false.
  auto window = [this](int s) -> engine::Object* {
    Guest& g = guest(s);
    if (g.paid()) return nullptr;
    if (g.status == Guest::Status::FADEOUT) return g.conversation(Guest::Conversation::Bill);
    if (g.status == Guest::Status::EVENT) return g.conversation(Guest::Conversation::Advice);
    return nullptr;
  };
  if (seat) {
    if (covered())
      throw SimError("seat " + std::to_string(*seat) +
                     ": the counter is covered by a popup, the help or an ending");
    if (!Click(window(*seat)))
      throw SimError("seat " + std::to_string(*seat) + " shows no bill or advice");
    return 1;
  }
  if (covered()) return 0;
  int n = 0;
  for (int s = 0; s < GameDef::SEAT_NUM; ++s) n += Click(window(s)) ? 1 : 0;
  return n;
}

// Works like Pay for the parting words, but without the paid check: the status EXIT_EVENT alone
// decides.
int Simulator::Talk(std::optional<int> seat) {
  Require();
  auto window = [this](int s) -> engine::Object* {
    Guest& g = guest(s);
    return g.status == Guest::Status::EXIT_EVENT ? g.conversation(Guest::Conversation::ExitEvent)
                                                 : nullptr;
  };
  if (seat) {
    if (covered())
      throw SimError("seat " + std::to_string(*seat) +
                     ": the counter is covered by a popup, the help or an ending");
    if (!Click(window(*seat)))
      throw SimError("seat " + std::to_string(*seat) + " shows no parting words");
    return 1;
  }
  if (covered()) return 0;
  int n = 0;
  for (int s = 0; s < GameDef::SEAT_NUM; ++s) n += Click(window(s)) ? 1 : 0;
  return n;
}

// Null while an ending is shown, so ClosePopup and RestockFromCard find nothing to touch under it,
// and null before the counter exists.
engine::Object* Simulator::popupLayer() const {
  if (endingShown()) return nullptr;
  GameManager* gm = gameManager();
  return gm ? gm->_popupLayerObj : nullptr;
}

bool Simulator::ClosePopup() {
  Require();
  // Click's result says whether the popup took the touch, so one whose close button is hidden or
  // disabled is passed over.
  return TouchShown<EventPopup>(popupLayer(),
                                [&](EventPopup& p) { return Click(p._closeButtonObj); });
}

bool Simulator::RestockFromCard() {
  Require();
  return TouchShown<WelcomeBack>(popupLayer(), [&](WelcomeBack& p) {
    return p._restockButtonObj && p._restockButtonObj->activeSelf() && Click(p._restockButtonObj);
  });
}

bool Simulator::LeaveEnding() {
  Require();
  // No ending is a plain false here, not an error.
  auto* ending = EndingOnScreen(engine_.get());
  if (!ending) return false;
  ending->Leave();
  return true;
}

// Plays frames of 1/45 s until done() holds or the time is used up; 2 seconds is about 90 frames.
// The condition is asked before a frame, so one that already holds costs none.
bool Simulator::PlayUntil(const std::function<bool()>& done, double seconds) {
  for (double t = 0; t < seconds && engine_; t += 1.0 / 45.0) {
    if (done()) return true;
    Frame(1.0 / 45.0);
  }
  // A last look after the final frame. engine_ is tested first, here and in the loop, so that
  // done() does not run once a frame has taken the engine away; the result is then false.
  return engine_ && done();
}

void Simulator::Open(const std::string& screen) {
  Require();
  // The order of the checks decides the message: a covered counter is reported before an open
  // screen, and that before the quit dialog.
  if (covered())
    throw SimError("the " + screen +
                   " tab: the counter is covered by a popup, the help or an ending");
  if (!screens().empty())
    throw SimError("the " + screen + " tab: the " + ScreenName(*screens().back()) +
                   " screen is open over it");
  if (GameManager* gm = gameManager(); gm && gm->backKeyMenu())
    throw SimError("the " + screen + " tab: the quit dialog is over it");
  engine::Object* bar = engine_->Find("TabBar");
  engine::Object* tab = bar ? bar->Find(TabOf(screen)) : nullptr;
  if (!tab) throw SimError("the main scene has no " + screen + " tab");
  if (!Click(tab))
    throw SimError("the " + screen + " tab does nothing yet (its screen is not built)");
  // Read before another frame is played, so the click itself has to put the new screen on the
  // list. If the list is empty, the wait below ends at its first check.
  engine::Object* opened = screens().empty() ? nullptr : screens().back();
  // The reference goes empty once the screen is destroyed, so the frames played while waiting
  // leave no dangling pointer for SlidIn.
  engine::Ref<engine::Object> ref(opened);
  if (!PlayUntil([&] { return !ref || SlidIn(ref.get()); }, 2))
    throw SimError("the " + screen + " screen did not finish opening");
}

void Simulator::Close() {
  Require();
  const auto open = screens();
  if (open.empty()) throw SimError("no screen is open");
  engine::Object* top = open.back();
  // Two layouts are tried: the back button in the title bar, then a CloseButton. With neither,
  // Click gets null and the error follows.
  engine::Object* button = top->Find("TitleBar/BackButton");
  if (!button) button = top->Find("CloseButton");
  if (!Click(button))
    throw SimError("the " + ScreenName(*top) + " screen's close button does not answer");
  engine::Ref<engine::Object> ref(top);
  // Closed means destroyed: the wait ends when the reference is empty, or fails after about 225
  // frames.
  if (!PlayUntil([&] { return !ref; }, 5)) throw SimError("the screen did not close");
}

void Simulator::Back() {
  Require();
  // The press is put into the input, and one frame is played for the game to react to it.
  engine_->input().PressBackKey();
  Frame(1.0 / 45.0);
}

void Simulator::Toggle(const std::string& setting) {
  Require();
  const auto open = screens();
  if (open.empty() || ScreenName(*open.back()) != "Setting")
    throw SimError("the settings screen is not the open screen");
  // Click would still reach a switch behind an open panel, so the panels are looked for by name.
  for (const char* panel : {"StaffPanel", "LicensePanel"})
    if (engine::Object* p = open.back()->Find(panel); p && p->activeSelf())
      throw SimError(std::string("the switches are behind the ") + panel);
  // Whatever is neither bgm nor se ends up at the push button; an unknown name is not caught here.
  const std::string name = setting == "bgm"  ? "BgmButton"
                           : setting == "se" ? "SeButton"
                                             : "PushButton";
  if (!Click(open.back()->Find("Layer1/" + name)))
    throw SimError("the " + setting + " switch does not answer");
}

void Simulator::Screenshot(const std::filesystem::path& file) const {
  Require(false);
  auto renderer = engine::render::Renderer::Offscreen();
  if (!renderer) throw SimError("no software canvas to draw with");
  renderer->Draw(*engine_);
  if (!engine::render::SavePng(renderer->ReadPixels(), file))
    throw SimError("cannot write the screenshot " + file.string());
}

bool Simulator::Buy(const std::vector<int>& foods) {
  Require();
  SaveManager& s = save();
  const auto& table = Vesk::Json::JsonManager::Instance()->Foods();
  std::int64_t price = 0;
  // The list is checked before the screen opens, so an unknown or unreleased food throws with the
  // game untouched. The price summed here only serves the refusal note; the screen decides on the
  // purchase.
  for (int id : foods) {
    const auto* food = table.Find(id);
    if (!food) throw SimError("there is no food " + std::to_string(id));
    if (std::find(s.ReleasedFoodIds.begin(), s.ReleasedFoodIds.end(), id) ==
        s.ReleasedFoodIds.end())
      throw SimError("food " + std::to_string(id) + " is not released yet");
    price += food->cost_price;
  }
  Open("purchase");
  engine::Object* screen = screens().back();
  auto* ui = screen->GetComponent<Vesk::Scene::Purchase::PurchaseUIController>();
  if (!ui || !ui->foodsContainer) throw SimError("the purchase screen has no food grid");
  auto& buttons = ui->foodsContainer->buttonMatrix;
  auto touchFood = [&](int id) {
    // The button map is keyed from zero: food 1 has key 0.
    auto it = buttons.find(id - 1);
    if (it == buttons.end() || !Click(&it->second->object()))
      throw SimError("the button of food " + std::to_string(id) + " does not answer");
  };
  // The pot's foods open selected: a finger unselects them first (one
  // without a button, not released, cannot be and stays in the selection).
  const std::vector<std::int32_t> preselected = ui->selectedFoodIds();
  // The loop runs over a copy, because the touches change the selection itself.
  for (auto it = preselected.rbegin(); it != preselected.rend(); ++it)
    if (buttons.count(*it - 1)) touchFood(*it);
  for (int id : foods) touchFood(id);
  if (!Click(screen->Find("Layer1/BuyButton"))) throw SimError("the buy button does not answer");
  engine::Ref<engine::Object> ref(screen);
  const bool bought = !SlidIn(screen);  // a purchase starts the slide-out at once
  if (!bought) {
    if (notes)
      *notes << "purchase refused: money " << s.Money << " is below the price " << price << "\n";
    // A refusal leaves the screen open, and Open would then throw on the next call, so it is
    // closed here.
    Close();
    return false;
  }
  if (!PlayUntil([&] { return !ref; }, 5)) throw SimError("the purchase screen did not close");
  return true;
}

// ---- ads and sharing --------------------------------------------------------

void Simulator::WatchAd(double closeAfter) {
  Require();
  auto* net = engine_->FindFirst<ads::LocalAdNetwork>();
  if (!net || !net->videoOnScreen()) throw SimError("no rewarded video is on screen");
  RunFor(closeAfter);
  // The video may end or the engine go while RunFor plays. engine_ is asked first because net was
  // found in it and must not be used without it.
  if (!engine_ || !net->videoOnScreen()) throw SimError("the rewarded video went away by itself");
  net->CloseVideo();
}

void Simulator::CloseAd() {
  Require();
  auto* net = engine_->FindFirst<ads::LocalAdNetwork>();
  // With an interstitial up the call does not go on to the in-house ad, so one call closes one ad.
  if (net && net->interstitialOnScreen()) {
    if (!net->CloseInterstitial())
      throw SimError("the interstitial's close button is not active yet (2 s after it shows)");
    return;
  }
  if (auto* house = engine_->FindFirst<Tolva::Ads::HouseAdManager>();
      house && house->_dialog && house->_dialog->activeInHierarchy()) {
    house->OnClickClosed();
    return;
  }
  throw SimError("no interstitial or in-house ad is on screen");
}

void Simulator::WaitNetwork(double timeout) {
  Require(false);
  auto* rc = engine_->FindFirst<ads::RemoteConfigService>();
  if (!rc) return;
  // Seconds become whole milliseconds by rounding: 1.5 gives 1500.
  const auto ms = std::chrono::milliseconds(std::llround(timeout * 1000));
  if (!rc->WaitForFetch(ms))
    throw SimError(
        fmt::format("the remote configuration's fetch is still pending after {} s", timeout));
}

void Simulator::Share() {
  Require();
  if (engine_->FindFirst<Vesk::SnsModal::SnsModalController>())
    throw SimError("the share dialog is already open");
  // The button belongs to the counter and hides while anything covers it.
  auto* guard = engine_->FindFirst<app::ShareButtonGuard>();
  // As the last frame's end would show it: an op between frames may have
  // closed what covered it.
  if (guard) guard->Refresh();
  // The guard gives the reason for a hidden button; without a guard, Click's own checks decide.
  if (guard && guard->CounterCovered())
    throw SimError(
        "the share button is hidden: a screen, a dialog, a popup, an ad or an ending covers the "
        "counter");
  if (!Click(engine_->Find("ShareButton"))) throw SimError("there is no share button to touch");
}

// ---- set ---------------------------------------------------------------------

void Simulator::Set(const SetPath& path, const Json& value) {
  Require(false);
  SaveManager& s = save();
  const auto* json = Vesk::Json::JsonManager::Instance();
  // These checks run before the store is written, so a bad id leaves it as it was. They ask the
  // game's tables, not the store.
  auto needGuest = [&](int id) {
    if (!json->Characters().ContainsKey(id))
      throw SimError("there is no guest " + std::to_string(id));
  };
  auto needFoods = [&](const std::vector<std::int32_t>& ids) {
    for (int id : ids)
      if (!json->Foods().ContainsKey(id)) throw SimError("there is no food " + std::to_string(id));
  };
  // The guest is checked first, since the grumble is looked up in that guest's list. A missing
  // list fails like a missing id.
  auto needGuchi = [&](int guestId, int guchiId) {
    needGuest(guestId);
    const auto* list = json->Guchies().Find(guestId);
    if (!list || !list->ContainsKey(guchiId))
      throw SimError("guest " + std::to_string(guestId) + " has no grumble " +
                     std::to_string(guchiId));
  };
  using K = SetPath::Kind;
  // The kind says how deep the write goes. Whole records are reset before the merge; single fields
  // are merged into what is there.
  switch (path.kind) {
    case K::kField: {
      const auto* f = Vesk::SaveData::FindSaveFieldNamed(path.field);
      // An unknown field name is ignored without an error, and so is a field that is neither a
      // list nor a number, as no branch below takes it.
      if (!f) return;
      std::visit(
          [&](auto member) {
            using M = decltype(member);
            if constexpr (!std::is_same_v<M, std::monostate>) {
              auto& field = member(s);
              using T = std::remove_reference_t<decltype(field)>;
              if constexpr (std::is_same_v<T, Vesk::SaveData::IntList>) {
                auto ids = value.get<Vesk::SaveData::IntList>();
                if (f->ids == Vesk::SaveData::StoredIds::kFoods) needFoods(ids);
                // A seat list may hold SEAT_EXIT in place of a guest's id, so that value skips the
                // check.
                if (f->ids == Vesk::SaveData::StoredIds::kSeatGuests)
                  for (int id : ids)
                    if (id != GameDef::SEAT_EXIT) needGuest(id);
                field = std::move(ids);
              } else if constexpr (std::is_arithmetic_v<T>) {
                field = value.get<T>();
              }
            }
          },
          f->member);
      return;
    }
    case K::kGuest:
      needGuest(path.guestId);
      // Null takes the guest out of the store. Another value replaces the record, so a field it
      // leaves out goes back to its default.
      if (value.is_null()) {
        s.Guests.Remove(path.guestId);
        return;
      }
      s.Guests[path.guestId] = {};
      MergeRecord(s.Guests[path.guestId], value);
      return;
    case K::kGuestField:
      needGuest(path.guestId);
      // Wrapped as a one-key object so that MergeRecord can be used; the record's other fields
      // stay.
      MergeRecord(s.Guests[path.guestId], Json{{path.field, value}});
      return;
    case K::kGuchies: {
      needGuest(path.guestId);
      // Filled aside and moved in at the end: an error in a later grumble leaves the old progress
      // in place, and on success grumbles not named are dropped.
      Vesk::SaveData::GuchiProgress progress;
      for (const auto& [k, rec] : value.items()) {
        // JSON keys are text: "12" becomes grumble 12, and stoi throws for a key that does not
        // begin with a number.
        const int id = std::stoi(k);
        needGuchi(path.guestId, id);
        MergeRecord(progress[id], rec);
      }
      s.Guchies[path.guestId] = std::move(progress);
      return;
    }
    case K::kGuchi:
      needGuchi(path.guestId, path.guchiId);
      if (value.is_null()) {
        // A guest without progress has nothing to remove, so a failed Find is not an error.
        if (auto* p = s.Guchies.Find(path.guestId)) p->Remove(path.guchiId);
        return;
      }
      s.Guchies[path.guestId][path.guchiId] = {};
      MergeRecord(s.Guchies[path.guestId][path.guchiId], value);
      return;
    case K::kGuchiField:
      needGuchi(path.guestId, path.guchiId);
      // No reset here, and null does not remove the grumble: it goes to the field's conversion
      // like another value.
      MergeRecord(s.Guchies[path.guestId][path.guchiId], Json{{path.field, value}});
      return;
  }
}

}  // namespace sim
