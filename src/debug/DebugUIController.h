#pragma once
// The debug screen (scene "Debug"): a character list, the dependency toggle,
// one button per save-state rewrite and a log panel with the newest line on
// top. Each command plays its sound, rewrites through DebugDBDAO, saves once
// at its end and reports on the panel; a rewrite that fails stops the
// command before its save, with the reason on the panel.

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "data/master/MasterEntity.h"
#include "engine/Component.h"

namespace engine::ui {
class Text;
class Dropdown;
}  // namespace engine::ui

namespace Vesk::Debug {

class DebugUIController : public engine::Component {
 public:
  static constexpr const char* DEBUG_SCENEFILE = "Debug";
  enum class ReleaseAllFlagsType : std::int32_t { All = 0, EndingBefore = 1 };

  engine::ui::Text* debugLogText = nullptr;
  engine::ui::Dropdown* targetCharaDropdown = nullptr;
  bool shouldSolveDependency = false;
  std::int32_t targetCharaId = 0;
  std::map<std::int32_t, Json::Entity::Character> charas;

  // Told of every panel line as it is written (the command line prints them).
  std::function<void(const std::string&)> onLogLine;

  void SetDependencySwitch(bool on);
  void SetTargetCharaId(std::int32_t index);
  void RemoveAllUserData();
  void ReleaseAllFlags();
  void ReleaseAllFlagsBeforeEnding();
  void ReleaseCharacterFlag();
  void DexDebugButton();
  void TwoExitEventDebugButton();
  void ThreeExitEventDebugButton();
  void ThreeEndingDebugButton();
  void OnClickClose();

  void ReleaseAllFlagsTypeSelect(ReleaseAllFlagsType type);
  void SetCharaFlag(std::int32_t charaId, const Json::Entity::Character& charaData,
                    bool soudanFinished = false);
  // The panel becomes message, a line break, then what it showed before.
  void UpdateLogText(const std::string& message);
  const std::string& logText() const { return _logText; }

  // (character id, target grumble, grumble in flight, seat index)
  struct Row {
    std::int32_t id, target, pop, seat;
  };

 protected:
  void Start() override;

 private:
  // Runs the rewrite; a failure goes on the panel and skips the rest.
  void Guarded(const std::function<void()>& steps);
  void ExitEventRows(const char* line, const std::vector<Row>& rows);
  void PlaySelect();

  std::string _logText;
};

}  // namespace Vesk::Debug
