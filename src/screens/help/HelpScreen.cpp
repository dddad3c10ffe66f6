/*
 * Lays out the help as a pager with one page per entry of Pages() and a closing page after them.
 * The close button does not destroy anything itself: it sends the pager to the closing page, where
 * the arrows' last-page setting destroys the root. HelpManager sits on that root, so its OnDestroy
 * runs the first-launch set-up on this way out too.
 */
#include "screens/help/HelpScreen.h"

#include "data/master/InterfaceText.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "screens/help/HelpManager.h"
#include "screens/help/UIController.h"
#include "screens/navigation/ScreenLayout.h"
#include "widgets/HorizontalDottedArrow.h"
#include "widgets/ScrollRectSnap.h"
#include "widgets/TextBoxes.h"

namespace Vesk::Scene::Help {

using engine::Object;
using namespace layout;

namespace {

constexpr engine::Vec2 kPage = {500, 700};

// Title and text are owned strings because they are looked up at run time; the picture is a
// literal path.
struct Page {
  std::string title;
  const char* picture;
  std::string text;
};

// Read when the help opens, in the language of that moment.
std::vector<Page> Pages() {
  // The order here is the page order. The five entries take pages 0 to 4 and the closing page is
  // 5, which has to match UIController::LAST_PAGE: another entry here means raising that constant.
  return {
      {InterfaceText("HELP_STALL_TITLE", "THE STALL"), "Textures/ui/lantern",
       InterfaceText("HELP_STALL_TEXT",
                     "Welcome to the stall.\n\nThe pot is on and the lantern is lit. Guests sit "
                     "down when the pot holds something they like.")},
      {InterfaceText("HELP_GRUMBLES_TITLE", "GRUMBLES"), "Textures/balloon/balloon00",
       InterfaceText("HELP_GRUMBLES_TEXT",
                     "A guest who has had a drink starts to grumble.\n\nTap the grumbles as they "
                     "drift up over the counter: each one goes on the guest's bill, and into your "
                     "notes.")},
      {InterfaceText("HELP_BILL_TITLE", "THE BILL"), "Textures/ui/coin",
       InterfaceText("HELP_BILL_TEXT",
                     "When a guest is done, the bill shows over the seat.\n\nTap it to be paid. "
                     "New foods come in as the money grows.")},
      {InterfaceText("HELP_POT_TITLE", "THE POT"), "Textures/ui/tab_purchase",
       InterfaceText("HELP_POT_TEXT",
                     "The pot keeps for three hours.\n\nBuy foods with the first tab under the "
                     "counter: pick them, then buy. The pot is filled with just what you picked.")},
      {InterfaceText("HELP_AWAY_TITLE", "AWAY"), "Textures/ui/tab_settings",
       InterfaceText("HELP_AWAY_TEXT",
                     "The stall keeps going while you are away: guests come, grumble and wait for "
                     "you.\n\nMusic, sound and notices are in the settings.")},
  };
}

}  // namespace

// Gives the body texts in page order, without the titles and the closing page's line. It reads the
// same list as the layout, so the two cannot drift apart.
std::vector<std::string> HelpPageTexts() {
  std::vector<std::string> out;
  for (const Page& p : Pages()) out.push_back(p.text);
  return out;
}

// The texts are looked up when the returned function runs, not when the template is made.
engine::Template MakeHelpTemplate() {
  return [] {
    auto root = Object::Create("Help");
    root->transform().size = {640, 1136};
    root->AddComponent<engine::ui::CanvasGroup>();
    root->AddComponent<HelpManager>();
    Picture(root.get(), "Textures/ui/dim", true)->color = {1, 1, 1, 0.75f};
    Picture(Child(root.get(), "Panel", {0, 0, 0}, {560, 860}), "Textures/ui/panel");

    ScrollRectSnap* pager = Pager(root.get(), "Pages", {0, 10, 0}, kPage);
    engine::Object* content = pager->content.get();
    for (const Page& p : Pages()) {
      Object* page = Child(content, "Page", {0, 0, 0}, kPage);
      Label(Child(page, "Title", {0, 290, 0}, {460, 60}), p.title, 40, kInk);
      Picture(Child(page, "Picture", {0, 150, 0}, {180, 180}), p.picture)->preserveAspect = true;
      BoxedLabel(page, "Text", text_boxes::kHelpText, kInk, p.text);
    }
    // Paging onto this one closes the help.
    Object* last = Child(content, "Page", {0, 0, 0}, kPage);
    Label(Child(last, "Text", {0, 0, 0}, {440, 120}),
          InterfaceText("HELP_GOOD_NIGHT", "Good night at the stall."), 32, kCream);

    // It goes on the pager's own object, where its Awake looks for the ScrollRectSnap, and is
    // added after all six pages because Awake counts the content's children.
    auto* help = pager->object().AddComponent<UIController>();
    // The offset is -700 / 2 - 36 = -386, or 36 units beyond half a page's height.
    auto* arrows = PagerArrows(pager, -kPage.y / 2 - 36);
    arrows->isLastPageDestroy = true;
    // The target is the root and not the pager, so the dimmed layer, the panel and HelpManager go
    // together.
    arrows->destroyTargetObj = root.get();
    PictureButton(root.get(), "CloseButton", {230, 390, 0}, {80, 80}, "Textures/ui/btn_close",
                  Call(help, &UIController::OnClickClose));
    return root;
  };
}

}  // namespace Vesk::Scene::Help
