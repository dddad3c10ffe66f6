// Dump: the state of the game as one JSON object, built by one short step per part.
#include <cmath>
#include <type_traits>
#include <variant>

#include "data/GameDef.h"
#include "data/entity/JsonRecord.h"
#include "data/entity/StoredCollections.h"
#include "data/save/SaveFields.h"
#include "data/save/SaveManager.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/sound/SoundManager.h"
#include "screens/navigation/BackKeyMenu.h"
#include "screens/review/UIController.h"
#include "screens/title/TitleUIController.h"
#include "services/ads/GoogleAdsMob.h"
#include "services/ads/HouseAdManager.h"
#include "services/ads/LocalAdNetwork.h"
#include "services/ads/RemoteConfigService.h"
#include "services/share/SnsButtonManager.h"
#include "services/share/SnsModalController.h"
#include "sim/Simulator.h"
#include "sim/SimulatorParts.h"
#include "stall/Balloon.h"
#include "stall/GameManager.h"
#include "stall/Guest.h"
#include "stall/StoreNotice.h"
#include "stall/popups/EventPopup.h"
#include "stall/popups/WelcomeBack.h"
#include "stall/reward/RewardButton.h"
#include "tabs/diary/UIController.h"
#include "tabs/guest/UIController.h"
#include "widgets/TextFitter.h"

namespace sim {
namespace {

using Json = nlohmann::ordered_json;
using Vesk::SaveData::SaveManager;
namespace SC = Vesk::SaveData::StoredCollections;

// The float as its shortest decimal, so dumps read 0.1 and not 0.100000001.
double F(float value) {
  return Vesk::SaveData::JsonFloat(value);
}

// No default case, so a compiler that warns about unhandled enumerators can point at a status
// added later; until it gets a case it dumps as "?".
const char* GuestStatusName(Guest::Status s) {
  switch (s) {
    case Guest::Status::READY:
      return "READY";
    case Guest::Status::ACTIVE:
      return "ACTIVE";
    case Guest::Status::FADEOUT:
      return "FADEOUT";
    case Guest::Status::TERM:
      return "TERM";
    case Guest::Status::EVENT:
      return "EVENT";
    case Guest::Status::EXIT_EVENT:
      return "EXIT_EVENT";
  }
  return "?";
}

const char* BalloonStatusName(Balloon::Status s) {
  switch (s) {
    case Balloon::Status::MOVING:
      return "MOVING";
    case Balloon::Status::STOPING:
      return "STOPING";
    case Balloon::Status::TOUCHED:
      return "TOUCHED";
    case Balloon::Status::FADEOUTING:
      return "FADEOUTING";
  }
  return "?";
}

// The views open inside a screen, outermost first, as "<screen>/<view>".
std::vector<std::string> NestedViews(const engine::Object& o, const std::string& screen) {
  std::vector<std::string> out;
  // A view counts as open when its own switch is on; its parents are not looked at. A null view
  // adds nothing.
  auto shown = [&](engine::Object* v, const char* name) {
    if (v && v->activeSelf()) out.push_back(screen + "/" + name);
  };
  if (auto* g = o.GetComponent<Vesk::Scene::Guest::UIController>()) {
    shown(g->_detailView, "Detail");
    shown(g->_guchiView, "Grumble");
    shown(o.Find("EventCanvas"), "Replay");
  }
  if (auto* d = o.GetComponent<Vesk::Scene::Diary::UIController>()) shown(d->detailView, "Detail");
  return out;
}

// The store's state fields, then its guests and grumbles.
void AddSave(Json& d, SaveManager& s) {
  // kStateFields sets both the choice and the order of the keys. Its names must be known to
  // FindSaveFieldNamed, whose result is dereferenced below without a check.
  for (const char* name : kStateFields) {
    std::visit(
        [&](auto member) {
          using M = decltype(member);
          // The monostate alternative has no member to call, so this code must drop out at compile
          // time for it; such a name leaves no key.
          if constexpr (!std::is_same_v<M, std::monostate>) {
            const auto& field = member(s);
            using T = std::remove_cvref_t<decltype(field)>;
            // Float is tested first because it is arithmetic too and would otherwise take the next
            // branch, past F. A field of a type outside both branches is left out.
            if constexpr (std::is_same_v<T, float>)
              d[name] = F(field);
            else if constexpr (std::is_arithmetic_v<T> ||
                               std::is_same_v<T, Vesk::SaveData::IntList>)
              d[name] = field;
          }
        },
        Vesk::SaveData::FindSaveFieldNamed(name)->member);
  }
  d["Guests"] = SC::ToJson(Vesk::SaveData::GuestDict(s.Guests.entries()));
  // Begun as an object so that a store with no grumbles dumps {} and not null. The outer key is
  // the guest id as text: guest 3 becomes "3".
  Json guchies = Json::object();
  for (const auto& [id, progress] : s.Guchies)
    guchies[std::to_string(id)] = SC::ToJson(Vesk::SaveData::GuchiDict(progress.entries()));
  d["Guchies"] = std::move(guchies);
}

// Each seat's guest record with its status; null for an empty seat.
Json Seats(const Simulator& sim, bool counter) {
  Json seatList = Json::array();
  // Without the counter the body does not run and the result is [], unlike a counter of empty
  // seats, which gives SEAT_NUM nulls.
  for (int i = 0; counter && i < GameDef::SEAT_NUM; ++i) {
    Guest& g = sim.guest(i);
    const auto* seta = g.GetGuestSeta();
    // The null keeps list positions equal to seat numbers: with seat 0 empty and seat 1 taken, the
    // guest is still at index 1.
    if (!seta) {
      seatList.push_back(nullptr);
      continue;
    }
    Json seat = Json::object();
    seat["status"] = GuestStatusName(g.status);
    // Held in a local because items() refers to the object it is called on; looping over a
    // temporary's items could read a destroyed value.
    const Json fields = Vesk::SaveData::RecordJson(*seta);
    for (const auto& [k, v] : fields.items()) seat[k] = v;
    seatList.push_back(std::move(seat));
  }
  return seatList;
}

Json Balloons(const Simulator& sim, bool counter) {
  Json list = Json::array();
  // balloons() is called only with a counter; otherwise the loop runs over an empty vector and the
  // result is [].
  for (const Balloon* b : counter ? sim.balloons() : std::vector<Balloon*>{}) {
    // The stored record, with the live state before the position.
    const Json fields = Vesk::SaveData::RecordJson(b->GetSaveData());
    Json balloon = Json::object();
    for (const auto& [k, v] : fields.items()) {
      // The live keys hang on posX: a record without that key would be dumped without them.
      if (k == "posX") {
        balloon["status"] = BalloonStatusName(b->_status);
        balloon["special"] = b->IsExitEventGuchi;
        balloon["spoiled"] = b->spoiled();
      }
      balloon[k] = v;
    }
    list.push_back(std::move(balloon));
  }
  return list;
}

// The stall's class-wide flags.
Json Flags() {
  // These are static members, so they can be read before a GameManager exists.
  return {{"IsExitEventId", GameManager::IsExitEventId},
          {"GuchiDuration", F(GameManager::GuchiDuration)},
          {"IsNewGuchiEvent", GameManager::IsNewGuchiEvent},
          {"IsNewGuestEvent", GameManager::IsNewGuestEvent},
          {"IsNewFoodEvent", GameManager::IsNewFoodEvent},
          {"IsLevelupEvent", GameManager::IsLevelupEvent},
          {"WaitingPopupCount", GameManager::WaitingPopupCount},
          {"IsExitEvent", GameManager::IsExitEvent},
          {"IsGuestExitMessage", GameManager::IsGuestExitMessage},
          {"DebugSpeed", F(GameManager::DebugSpeed)},
          {"IsFever", GameManager::IsFever}};
}

// The popups shown or waiting on the popup layer, bottom first; closing ones are left out.
Json Popups(GameManager* gm) {
  Json popups = Json::array();
  if (!gm || !gm->_popupLayerObj) return popups;
  engine::Object* layer = gm->_popupLayerObj;
  for (size_t i = 0; i < layer->childCount(); ++i) {
    auto* p = layer->child(i)->GetComponent<EventPopup>();
    if (!p) continue;
    // Two facts give three states: shown, waiting when the object is switched off, and closing
    // when it is neither shown nor switched off.
    const bool pending = !p->object().activeSelf();
    if (!p->shown() && !pending) continue;  // closing
    const std::string kind = p->kind();
    if (auto* w = dynamic_cast<WelcomeBack*>(p)) {
      const WelcomeBack::Report& r = w->report();
      // potEmptiedAfter goes in as null so that the key is there in each card's entry; a number
      // replaces it when the report's optional holds one.
      Json entry = {{"kind", kind},
                    {"state", p->shown() ? "shown" : "pending"},
                    {"awaySeconds", r.awaySeconds},
                    {"guests", r.guests},
                    {"balloons", r.balloons},
                    {"potEmptiedAfter", nullptr}};
      if (r.potEmptiedAfter) entry["potEmptiedAfter"] = F(*r.potEmptiedAfter);
      popups.push_back(std::move(entry));
      continue;
    }
    // The kind chooses the key too: new_food gives foodId, whatever else gives guestId, both
    // filled from subjectId(). A popup about something else needs its own case.
    popups.push_back({{"kind", kind},
                      {"state", p->shown() ? "shown" : "pending"},
                      {kind == "new_food" ? "foodId" : "guestId", p->subjectId()}});
  }
  return popups;
}

// The loaded scenes, the screens over the counter with their nested views,
// the quit dialog, the diary's badge and the review prompt.
void AddScreens(Json& d, const Simulator& sim, GameManager* gm) {
  engine::Engine& eng = sim.engine();
  Json scenes = Json::array();
  for (int i = 0; i < eng.sceneCount(); ++i) scenes.push_back(eng.GetSceneAt(i)->name());
  d["scenes"] = std::move(scenes);
  Json open = Json::array();
  for (engine::Object* o : sim.screens()) {
    const std::string name = ScreenName(*o);
    open.push_back(name);
    for (const std::string& v : NestedViews(*o, name)) open.push_back(v);
  }
  d["screens"] = std::move(open);
  auto* title = eng.FindFirst<Vesk::Scene::Title::TitleUIController>();
  // With a counter its menu decides, even when that is null; the title's menu is asked only when
  // there is no GameManager.
  engine::Object* menuObj = gm ? gm->backKeyMenu() : title ? title->backKeyMenu() : nullptr;
  auto* menu = menuObj ? menuObj->GetComponent<BackKeyMenu>() : nullptr;
  d["dialog"] = menu ? Json(menu->text()) : Json(nullptr);
  engine::Object* badge = gm ? gm->_oyajiDiaryNewImage : nullptr;
  auto* badgeGroup = badge ? badge->GetComponent<engine::ui::CanvasGroup>() : nullptr;
  // The badge is judged by its group's opacity, not by whether the object is active. No badge or
  // no group gives false.
  d["diaryBadge"] = badgeGroup && badgeGroup->alpha > 0;
  auto* review = eng.FindFirst<Vesk::Scene::Review::UIController>();
  // The message as written, before its fit into lines.
  const auto* reviewFit =
      review && review->_message ? review->_message->object().GetComponent<TextFitter>() : nullptr;
  // The fallbacks in turn: the fitter's source, the plain text without a fitter, an empty string
  // without a message. No review screen makes the whole value null.
  d["review"] = review ? Json{{"message", reviewFit          ? reviewFit->source()
                                          : review->_message ? review->_message->text
                                                             : ""},
                              {"picture", review->_chara ? review->_chara->sprite.path : ""}}
                       : Json(nullptr);
}

// The music playing and the player's sound and notification switches.
void AddSound(Json& d, const SaveManager& s) {
  // A missing sound manager and silence both come out as null.
  const auto bgm = SoundManager::Instance() ? SoundManager::Instance()->playingBgm() : std::nullopt;
  d["bgm"] = bgm ? Json(SoundManager::Name(*bgm)) : Json(nullptr);
  // The store keeps disabled flags, so they are negated: isBgmDisabled true is dumped as bgm
  // false.
  d["settings"] = {{"bgm", !s.SystemMenu.isBgmDisabled},
                   {"se", !s.SystemMenu.isSeDisabled},
                   {"notification", !s.SystemMenu.isNotificationDisabled}};
}

// The services may be missing from the scene, so the pointers are checked one by one. The keys are
// written regardless, with false, 0, "none", null or {} for a missing service.
Json Ads(const Simulator& sim) {
  engine::Engine& eng = sim.engine();
  Json a = Json::object();
  auto* ads = eng.FindFirst<GoogleAdsMob>();
  auto* net = eng.FindFirst<ads::LocalAdNetwork>();
  a["banner"] = ads && ads->bannerShown();
  a["interstitialCounter"] = ads ? ads->interstitialCounter() : 0;
  a["interstitialsShown"] = net ? net->interstitialsShown() : 0;
  a["rewardLoaded"] = ads && ads->IsRewardVideoLoaded();
  a["onScreen"] = net && net->interstitialOnScreen() ? "interstitial"
                  : net && net->videoOnScreen()      ? "video"
                                                     : "none";
  GameManager* gm = sim.gameManager();
  auto* button = gm && gm->_rewardButtonTemplate ? gm->_rewardButtonTemplate : nullptr;
  a["rewardButton"] = button ? Json{{"visible", button->visible()},
                                    {"totalTime", F(button->totalTime())},
                                    {"totalViewTime", F(button->totalViewTime())}}
                             : Json(nullptr);
  auto* house = eng.FindFirst<Tolva::Ads::HouseAdManager>();
  // activeInHierarchy takes in the parents, so a dialog left on under a hidden parent does not
  // count. CloseAd tests the same condition.
  a["houseAd"] = house && house->_dialog && house->_dialog->activeInHierarchy();
  Json values = Json::object();
  if (auto* rc = eng.FindFirst<ads::RemoteConfigService>())
    for (const auto& [k, v] : rc->Snapshot()) values[k] = v;
  a["remoteConfig"] = std::move(values);
  return a;
}

// The share dialog while it is open, else null.
Json ShareDialog(const Simulator& sim) {
  auto* dialog = sim.engine().FindFirst<Vesk::SnsModal::SnsModalController>();
  if (!dialog) return nullptr;
  auto* group = dialog->object().GetComponent<engine::ui::CanvasGroup>();
  auto* buttons = dialog->object().GetComponent<Vesk::SnsModal::SnsButtonManager>();
  // Opacity tells the two states apart: opening until alpha rises above 0. The share button must
  // be present, switched on and interactable to count as enabled.
  return {{"state", group && group->alpha > 0 ? "shown" : "opening"},
          {"picture", !dialog->_shotPath.empty()},
          {"saved", dialog->_isShotSaved},
          {"shareEnabled", buttons && buttons->_shareButton &&
                               buttons->_shareButton->object().activeSelf() &&
                               buttons->_shareButton->IsInteractable()}};
}

}  // namespace

// The keys in the order the documented outputs show them.
Json Simulator::Dump(const std::string& label) const {
  Require(false);
  const SaveManager& s = save();
  Json d = Json::object();
  d["label"] = label;
  d["frame"] = frames_;
  // Rounded to six decimals so that the tail of the double does not show: 0.06666666 is dumped as
  // 0.066667.
  d["time"] = std::round(time_ * 1e6) / 1e6;
  AddSave(d, save());
  // Before the counter (the splash, the title) there are no seats or balloons.
  GameManager* gm = gameManager();
  // The manager's presence stands for the counter. Without it the steps below write empty values,
  // but their keys stay in the dump.
  const bool counter = gm != nullptr;
  d["seats"] = Seats(*this, counter);
  d["balloons"] = Balloons(*this, counter);
  d["flags"] = Flags();
  d["popups"] = Popups(gm);
  AddScreens(d, *this, gm);
  AddSound(d, s);
  d["ads"] = Ads(*this);
  d["touchables"] = Touchables();
  d["texts"] = Texts();
  // Only while a damaged store's notice is up.
  if (engine::Object* o = engine_->Find("StoreNotice"))
    if (auto* notice = o->GetComponent<StoreNotice>(); notice && notice->shown())
      d["notice"] = notice->text();
  // From here the keys are unconditional again, whereas notice is left out when there is none, so
  // a reader must test for it.
  d["notifications"] = notifications_->Dump();
  d["share"] = ShareDialog(*this);
  d["shared"] = {{"gallery", sharing_->saved.size()}, {"posts", sharing_->shared.size()}};
  return d;
}

}  // namespace sim
