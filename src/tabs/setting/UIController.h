#pragma once
// The settings screen: music, sound and notification switches (stored as
// the save state's "disabled" flags, written by the next save), the version,
// the staff and licence panels, the help pages, and the save's export and
// import. It hides the banner
// while open and shows it again when it has closed.

#include "engine/Component.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "screens/navigation/ScreenClose.h"

class TabCanvasChild;
namespace engine::ui {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine::ui
namespace Vesk {
class TitlebarSlider;
}
namespace Vesk::SaveData {
class SaveManager;
}

namespace Vesk::Scene::Setting {

class UIController : public engine::Component {
 public:
  TitlebarSlider* titleSlider = nullptr;
  engine::ui::Image *bgmButton = nullptr, *bgmDot = nullptr;
  engine::ui::Image *seButton = nullptr, *seDot = nullptr;
  engine::ui::Image *pushButton = nullptr, *pushDot = nullptr;
  engine::ui::CanvasGroup* layer1CanvasGroup = nullptr;
  engine::ui::Text* versionText = nullptr;  // its text holds {0} for the version
  engine::Sprite BUTTON_ON, BUTTON_OFF, DOT_ON, DOT_OFF;
  engine::Object* _staffObj = nullptr;
  engine::Object* _licenseObj = nullptr;
  engine::Template _helpTemplate;

  void OnClickBgm();
  void OnClickSe();
  void OnClickPush();
  void OnClickHelp();
  void OnClickShowStaff();
  void OnClickDismissStaff();
  void OnClickShowLicense();
  void OnClickDismissLicense();
  // The save as a file for another device (the platform's way), and one taken in.
  void OnClickExport();
  void OnClickImport();
  void onClickBackBtn();
  void OnCompleteHandler();
  // This screen's steps of the common close.
  ScreenClose Close();
  void ReplaceButtonSprites(bool sw, engine::ui::Image* button, engine::ui::Image* dot);
  void InitializeButtonSprites();

 protected:
  void Start() override;
  void Update() override;

 private:
  SaveData::SaveManager* _save = nullptr;
  TabCanvasChild* _tabCanvasChild = nullptr;
};

}  // namespace Vesk::Scene::Setting
