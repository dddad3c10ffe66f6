/*
 * Runs the commands of the debug screen and reports them on its log panel. A typical command
 * clears the old records, rebuilds them through DebugDBDAO, then saves, all inside Guarded so that
 * an exception becomes a panel line. Clearing has to come first because the rebuild refuses a
 * guest that already has a record, and saving has to come last because a failure must skip it.
 */
#include "debug/DebugUIController.h"

#include <fmt/format.h>

#include "data/master/JsonManager.h"
#include "data/save/SaveManager.h"
#include "debug/DebugDBDAO.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "platform/sound/SoundManager.h"

namespace Vesk::Debug {
namespace {

using SaveData::SaveManager;

void Play(SoundManager::SE se) {
  if (auto* s = SoundManager::Instance()) s->PlaySE(se);
}

void SaveNow() {
  SaveManager::Instance()->Save(false);
}

// Throws on an unknown id, so callers belong inside Guarded.
const Json::Entity::Character& Chara(std::int32_t id) {
  const auto* c = Json::JsonManager::Instance()->Characters().Find(id);
  if (!c) throw DebugDataError("there is no character " + std::to_string(id));
  return *c;
}

}  // namespace

void DebugUIController::Start() {
  charas.clear();
  std::vector<std::string> names;
  for (const auto& [id, c] : Json::JsonManager::Instance()->Characters()) {
    charas.emplace(id, c);
    names.push_back(c.name);
  }
  if (auto* d = targetCharaDropdown) {
    d->ClearOptions();
    d->AddOptions(names);
    d->RefreshShownValue();
    // The list position is used directly as the character id, here and in SetTargetCharaId, which
    // holds only while the table's ids run 0, 1, 2 and so on in order.
    targetCharaId = d->value();
  }
}

void DebugUIController::PlaySelect() {
  Play(SoundManager::SE::Select);
}

void DebugUIController::UpdateLogText(const std::string& message) {
  _logText = message + "\n" + _logText;
  if (debugLogText) debugLogText->text = _logText;
  if (onLogLine) onLogLine(message);
}

// Nothing is rolled back on a failure: the steps before the throw stay in the running save state,
// and only the rest, with the save at the end, is skipped.
void DebugUIController::Guarded(const std::function<void()>& steps) {
  try {
    steps();
  } catch (const std::exception& e) {
    engine::Log::Error("debug command stopped: {}", e.what());
    UpdateLogText(std::string("error: ") + e.what());
  }
}

void DebugUIController::SetDependencySwitch(bool on) {
  shouldSolveDependency = on;
}

void DebugUIController::SetTargetCharaId(std::int32_t index) {
  targetCharaId = index;
}

void DebugUIController::SetCharaFlag(std::int32_t charaId, const Json::Entity::Character& charaData,
                                     bool soudanFinished) {
  UpdateLogText(
      fmt::format("Flag Updated: {}が相談{}", charaData.name, soudanFinished ? "後" : "直前"));
  DebugDBDAO::SetCharacterFlag(charaId, soudanFinished);
}

void DebugUIController::RemoveAllUserData() {
  PlaySelect();
  engine::Log::Debug("全データ削除");
  auto& eng = engine::engine();
  eng.prefs().DeleteAll();
  eng.prefs().Save();
  eng.Quit();
}

void DebugUIController::ReleaseAllFlags() {
  PlaySelect();
  UpdateLogText("== 全解禁開始 ==");
  Guarded([this] { ReleaseAllFlagsTypeSelect(ReleaseAllFlagsType::All); });
  UpdateLogText("== 全解禁終了 ==");
}

void DebugUIController::ReleaseAllFlagsBeforeEnding() {
  PlaySelect();
  UpdateLogText("== 全体エンディング直前まで解禁開始 ==");
  Guarded([this] { ReleaseAllFlagsTypeSelect(ReleaseAllFlagsType::EndingBefore); });
  UpdateLogText("== 全体エンディング直前まで解禁終了 ==");
}

void DebugUIController::ReleaseAllFlagsTypeSelect(ReleaseAllFlagsType type) {
  // All three wipes come before the rebuild. Leftover guest records would stop it, and since
  // ReleaseAllFoods appends, leftover food ids would appear twice.
  DebugDBDAO::DeleteCharaData();
  DebugDBDAO::DeleteFoodData();
  DebugDBDAO::DeleteCurrentSeatData();
  const auto& all = Json::JsonManager::Instance()->Characters().entries();
  for (size_t i = 0; i < all.size(); ++i) {
    // For EndingBefore the first character waits until all the others are complete. It is then
    // built with false, which leaves its last grumble in flight and seats it in the middle.
    if (type == ReleaseAllFlagsType::EndingBefore && i == 0) continue;
    SetCharaFlag(all[i].first, all[i].second, true);
  }
  if (type == ReleaseAllFlagsType::All) DebugDBDAO::SetGameClear();
  if (type == ReleaseAllFlagsType::EndingBefore && !all.empty())
    SetCharaFlag(all[0].first, all[0].second, false);
  DebugDBDAO::ReleaseAllFoods();
  UpdateLogText("おでん図鑑解放終了");
  SaveNow();
}

void DebugUIController::ReleaseCharacterFlag() {
  PlaySelect();
  UpdateLogText("== 解禁開始 ==");
  Guarded([this] {
    // Looked up before any deletion, so an unknown id stops the command with the save state
    // untouched.
    const auto& target = Chara(targetCharaId);
    DebugDBDAO::DeleteCharaData(targetCharaId);
    DebugDBDAO::DeleteCurrentSeatData();
    DebugDBDAO::ReleaseAllFoods();
    if (shouldSolveDependency) {
      for (std::int32_t id : target.ending_flag_character_id) {
        // A character may list itself. Completing it here would give it a record, and the final
        // SetCharaFlag for the target would then throw.
        if (id == targetCharaId) continue;
        // A started game holds progress for every guest: clear it before
        // completing, or the rewrite would stop on the second record.
        DebugDBDAO::DeleteCharaData(id);
        SetCharaFlag(id, Chara(id), true);
      }
    }
    SetCharaFlag(targetCharaId, target, false);
    DebugDBDAO::ReleaseAllFoods();
    DebugDBDAO::SetOden(target.favorite_food_ids);
    SaveNow();
  });
  UpdateLogText("== 解禁終了 ==");
}

void DebugUIController::DexDebugButton() {
  PlaySelect();
  UpdateLogText("== 解禁開始 ==");
  UpdateLogText("デラックスを「帰りの一言」直前まで解禁");
  Guarded([] {
    DebugDBDAO::DeleteCharaData(3);
    DebugDBDAO::DeleteCurrentSeatData();
    DebugDBDAO::ReleaseAllFoods();
    // Records run through grumble 22, and the two -1 values mean no balloon and no seat.
    DebugDBDAO::SetUnlimitedGuchiDebug(3, 22, -1, -1);
    DebugDBDAO::ReleaseAllFoods();
    DebugDBDAO::SetOden(Chara(3).favorite_food_ids);
    DebugDBDAO::SetMoney(300000);
    SaveNow();
  });
  UpdateLogText("== 解禁終了 ==");
}

void DebugUIController::ExitEventRows(const char* line, const std::vector<Row>& rows) {
  PlaySelect();
  UpdateLogText("== 解禁開始 ==");
  UpdateLogText(line);
  Guarded([&rows] {
    // Balloons are cleared once, before the loop, because each row appends its own and the earlier
    // rows' must stay.
    DebugDBDAO::DeleteCurrentSeatData();
    DebugDBDAO::ReleaseAllFoods();
    DebugDBDAO::SetMoney(300000);
    for (const Row& r : rows) {
      DebugDBDAO::DeleteCharaData(r.id);
      DebugDBDAO::SetUnlimitedGuchiDebug(r.id, r.target, r.pop, r.seat);
      DebugDBDAO::SetOden(Chara(r.id).favorite_food_ids);
    }
    SaveNow();
  });
  UpdateLogText("== 解禁終了 ==");
}

void DebugUIController::TwoExitEventDebugButton() {
  // The first row gives guest 7 records through grumble 25, puts grumble 26 in flight and seats
  // the guest on 0.
  ExitEventRows("「帰りの一言」イベント直前が2人居る状態に解禁", {{7, 25, 26, 0}, {8, 33, 34, 2}});
}

void DebugUIController::ThreeExitEventDebugButton() {
  ExitEventRows("「帰りの一言」イベント直前が3人居る状態に解禁",
                {{7, 25, 26, 0}, {6, 25, 26, 1}, {8, 33, 34, 2}});
}

void DebugUIController::ThreeEndingDebugButton() {
  ExitEventRows("個別エンディング直前が3人居る状態に解禁",
                {{0, 33, 34, 0}, {1, 28, 29, 1}, {4, 28, 29, 2}});
}

void DebugUIController::OnClickClose() {
  Play(SoundManager::SE::Back);
  auto& eng = engine::engine();
  // The persistent system object: made again from the store by the next scene.
  if (auto* save = SaveManager::Instance()) eng.Destroy(&save->object());
  eng.LoadScene(eng.HasScene("Title") ? "Title" : "Main");
}

}  // namespace Vesk::Debug
