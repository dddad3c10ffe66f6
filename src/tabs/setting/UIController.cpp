/*
 * Runs the settings screen: Start fills in the version, draws the three switches from the save
 * state and hides the banner, and the click handlers then work on that same state. Each switch
 * handler flips a "disabled" flag in SystemMenu and redraws its own button, so flag and picture
 * change together. Update sends the back key to the handler of whatever is open, a panel before
 * the screen itself. Leaving takes two steps, begun in onClickBackBtn and finished in
 * OnCompleteHandler, which both work from the description built by Close.
 */
#include "tabs/setting/UIController.h"

#include <string>

#include "data/Utility.h"
#include "data/master/JsonManager.h"
#include "data/save/SaveManager.h"
#include "engine/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/sound/SoundManager.h"
#include "screens/navigation/ScreenClose.h"
#include "screens/navigation/TabCanvasChild.h"
#include "services/ads/GoogleAdsMob.h"
#include "services/save/SaveTransfer.h"
#include "services/share/ShareToast.h"
#include "widgets/TitlebarSlider.h"

namespace Vesk::Scene::Setting {

namespace {
void Play(SoundManager::SE se) {
  SoundManager::Instance()->PlaySE(se);
}
}  // namespace

void UIController::Start() {
  _save = SaveData::SaveManager::Instance();
  _tabCanvasChild = object().GetComponent<TabCanvasChild>();
  if (titleSlider) titleSlider->SlideIn();
  if (versionText) {
    std::string& t = versionText->text;
    // Only the first placeholder is replaced, and 3 is its length. A text without it stays as it
    // is.
    if (auto at = t.find("{0}"); at != std::string::npos) t.replace(at, 3, YATAI_VERSION);
  }
  InitializeButtonSprites();
  if (auto* ads = GoogleAdsMob::Instance()) ads->HideBanner();
}

void UIController::Update() {
  // Help pages on top (a third child of the layer) take the key instead.
  engine::Object* parent = object().parent();
  // OnClickHelp instantiates under this same parent, which is what raises the count. The test is
  // for exactly two, so adding or removing a lasting sibling means changing this number, or the
  // back key stops working here.
  if (!parent || parent->childCount() != 2 || !Vesk::Utility::IsDownBackKey()) return;
  // One press closes one thing: with both panels active it would take three presses to leave the
  // screen.
  if (_staffObj && _staffObj->activeSelf())
    OnClickDismissStaff();
  else if (_licenseObj && _licenseObj->activeSelf())
    OnClickDismissLicense();
  else
    onClickBackBtn();
}

void UIController::ReplaceButtonSprites(bool sw, engine::ui::Image* button,
                                        engine::ui::Image* dot) {
  // sw means "on", the opposite of the stored flags, so callers pass the flag negated:
  // isBgmDisabled false gives sw true and the ON sprites.
  if (button) button->sprite = sw ? BUTTON_ON : BUTTON_OFF;
  if (dot) dot->sprite = sw ? DOT_ON : DOT_OFF;
}

void UIController::InitializeButtonSprites() {
  const auto& menu = SaveData::SaveManager::Instance()->SystemMenu;
  ReplaceButtonSprites(!menu.isBgmDisabled, bgmButton, bgmDot);
  ReplaceButtonSprites(!menu.isSeDisabled, seButton, seDot);
  ReplaceButtonSprites(!menu.isNotificationDisabled, pushButton, pushDot);
}

void UIController::OnClickBgm() {
  Play(SoundManager::SE::Select);
  auto& menu = SaveData::SaveManager::Instance()->SystemMenu;
  menu.isBgmDisabled = !menu.isBgmDisabled;
  // The flag is already flipped here, so the branch reads the new state: going from false to true
  // stops the music.
  if (menu.isBgmDisabled)
    SoundManager::Instance()->StopBGM();
  else
    SoundManager::Instance()->PlayBGM(SoundManager::BGM::Main);
  ReplaceButtonSprites(!menu.isBgmDisabled, bgmButton, bgmDot);
}

void UIController::OnClickSe() {
  // Played before the switch: turning effects off is heard, turning them on is not.
  Play(SoundManager::SE::Select);
  auto& menu = SaveData::SaveManager::Instance()->SystemMenu;
  menu.isSeDisabled = !menu.isSeDisabled;
  ReplaceButtonSprites(!menu.isSeDisabled, seButton, seDot);
}

void UIController::OnClickPush() {
  Play(SoundManager::SE::Select);
  auto& menu = SaveData::SaveManager::Instance()->SystemMenu;
  menu.isNotificationDisabled = !menu.isNotificationDisabled;
  ReplaceButtonSprites(!menu.isNotificationDisabled, pushButton, pushDot);
}

void UIController::OnClickHelp() {
  Play(SoundManager::SE::Select);
  // The page goes beside this screen, not under it, so that the child count in Update notices it.
  if (_helpTemplate) engine::Instantiate(_helpTemplate, object().parent());
}

void UIController::OnClickShowStaff() {
  Play(SoundManager::SE::Select);
  if (_staffObj) _staffObj->SetActive(true);
}

void UIController::OnClickDismissStaff() {
  Play(SoundManager::SE::Back);
  if (_staffObj) _staffObj->SetActive(false);
}

void UIController::OnClickShowLicense() {
  Play(SoundManager::SE::Select);
  if (_licenseObj) _licenseObj->SetActive(true);
}

void UIController::OnClickDismissLicense() {
  Play(SoundManager::SE::Back);
  if (_licenseObj) _licenseObj->SetActive(false);
}

void UIController::OnClickExport() {
  Play(SoundManager::SE::Select);
  // What is on the counter now, not what the last save kept.
  if (auto* save = SaveData::SaveManager::Instance()) save->Save(true);
  SaveTransfer::Export(engine::engine().prefs(), [](const std::string& m) { ShareToast::Show(m); });
}

void UIController::OnClickImport() {
  Play(SoundManager::SE::Select);
  // The callback captures nothing of this controller, so it does not depend on the screen still
  // being there when the message arrives.
  SaveTransfer::BeginImport(engine::engine().prefs(), Json::JsonManager::Instance()->data(),
                            [](const std::string& m) { ShareToast::Show(m); });
}

void UIController::onClickBackBtn() {
  Play(SoundManager::SE::Back);
  Close().BeginFor(*this);
}

void UIController::OnCompleteHandler() {
  Close().Complete(*this);
}

// The banner, hidden while the settings are open, comes back.
ScreenClose UIController::Close() {
  // Built afresh from the current fields on each call. hideContent captures this, so it has to run
  // while the controller is alive.
  return {.child = _tabCanvasChild,
          .slider = titleSlider,
          .hideContent =
              [this] {
                // Both are needed: alpha 0 hides the layer, interactable false turns its controls
                // off.
                if (layer1CanvasGroup) {
                  layer1CanvasGroup->interactable = false;
                  layer1CanvasGroup->alpha = 0;
                }
              },
          .ad = ScreenClose::Ad::Banner};
}

}  // namespace Vesk::Scene::Setting
