/*
 * Builds a single page that shows the UI widgets in their various states, on a root of 640 by
 * 1136. BuildWidgetGallery makes the root and title bar, then calls one function per section, from
 * Images at the top down to Scrolling. The sections share the small helpers, which create a child
 * object, give it an Image or Text, and return the component for further set-up. Positions count
 * from the middle of the parent with y upwards: the title bar at y 518, 100 high, reaches 568,
 * half the root's height.
 */
#include "app/WidgetGallery.h"

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InvisibleTouchArea.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace app {

using engine::Color;
using engine::Object;
using engine::Vec2;
namespace ui = engine::ui;

namespace {

const Color kPanel = {0.16f, 0.16f, 0.21f, 1};
const Color kCard = {0.22f, 0.22f, 0.29f, 1};
const Color kInk = {0.95f, 0.94f, 0.9f, 1};
const Color kMuted = {0.62f, 0.62f, 0.7f, 1};
const Color kAccent = {0.91f, 0.36f, 0.22f, 1};
const Color kBlue = {0.27f, 0.52f, 0.9f, 1};
const Color kGreen = {0.3f, 0.66f, 0.42f, 1};

Object* Node(Object* parent, const std::string& name, Vec2 pos, Vec2 size) {
  Object* o = parent->CreateChild(name);
  o->transform().localPosition = {pos.x, pos.y, 0};
  o->transform().size = size;
  return o;
}

// With no sprite set this is a plain coloured box; where a caller adds a sprite, the same colour
// acts as its tint, and white leaves it as it is.
ui::Image* Flat(Object* o, Color c) {
  auto* img = o->AddComponent<ui::Image>();
  img->color = c;
  return img;
}

ui::Text* Label(Object* parent, const std::string& name, const std::string& text, Vec2 pos,
                Vec2 size, float fontSize, Color color, ui::TextAnchor anchor) {
  Object* o = Node(parent, name, pos, size);
  auto* t = o->AddComponent<ui::Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  t->alignment = anchor;
  // Labels let touches through, so a finger on a button's text reaches the button itself.
  t->raycastTarget = false;
  return t;
}

void Heading(Object* parent, const std::string& text, float y) {
  Label(parent, "Heading " + text, text, {0, y}, {600, 30}, 20, kMuted,
        ui::TextAnchor::kMiddleLeft);
}

// Reading the image size also serves as the test that the file is usable. When it fails, file is
// cleared and nativeSize keeps its default, so the sprite carries only its path.
engine::Sprite Picture(const std::filesystem::path& dir, const char* file) {
  engine::Sprite s;
  s.path = std::string("gallery/") + file;
  s.file = dir / file;
  if (auto size = engine::Resources::ReadImageSize(s.file))
    s.nativeSize = *size;
  else
    s.file.clear();
  return s;
}

ui::Button* MakeButton(Object* parent, const std::string& label, Vec2 pos, Color color) {
  Object* o = Node(parent, "Button " + label, pos, {170, 64});
  Flat(o, color);
  auto* b = o->AddComponent<ui::Button>();
  Label(o, "Label", label, {0, 0}, {170, 64}, 26, kInk, ui::TextAnchor::kMiddleCenter);
  return b;
}

// The row is 190 wide: the box, 48 wide around -67, covers -91 to -43, and the label, 130 wide
// around 28, covers -37 to 93, so the two do not overlap.
ui::Toggle* MakeToggle(Object* parent, const std::string& label, Vec2 pos, bool on) {
  Object* o = Node(parent, "Toggle " + label, pos, {190, 56});
  Object* box = Node(o, "Box", {-67, 0}, {48, 48});
  Flat(box, kInk);
  Object* mark = Node(box, "Checkmark", {0, 0}, {30, 30});
  auto* markImage = Flat(mark, kGreen);
  markImage->raycastTarget = false;
  Label(o, "Label", label, {28, 0}, {130, 56}, 24, kInk, ui::TextAnchor::kMiddleLeft);
  o->AddComponent<ui::InvisibleTouchArea>();  // the whole row takes the touch
  auto* t = o->AddComponent<ui::Toggle>();
  // The box is the part that shows the touch states; the mark inside it is the part tied to the on
  // state.
  t->targetGraphic = box->GetComponent<ui::Image>();
  t->graphic = markImage;
  // Comes after graphic is assigned, so the mark is known when the first state is set, and raises
  // no change event.
  t->SetIsOnWithoutNotify(on);
  return t;
}

// Serves two purposes: an interactive slider with a handle and a blue fill, or a gauge, which has
// no handle, an accent-coloured fill and takes no input.
ui::Slider* MakeSlider(Object* parent, const std::string& name, Vec2 pos, float width, float value,
                       bool interactive) {
  Object* o = Node(parent, name, pos, {width, 28});
  Flat(o, {0.1f, 0.1f, 0.13f, 1});
  // Eight narrower than the track, which leaves a margin of 4 at each end: a track of 260 has a
  // fill area of 252.
  Object* area = Node(o, "Fill Area", {0, 0}, {width - 8, 20});
  // Created with no width; the slider gets it as fillRect and sizes it from the value.
  Object* fill = Node(area, "Fill", {0, 0}, {0, 20});
  Flat(fill, interactive ? kBlue : kAccent)->raycastTarget = false;
  auto* s = o->AddComponent<ui::Slider>();
  s->fillRect = fill;
  if (interactive) {
    Object* handleArea = Node(o, "Handle Slide Area", {0, 0}, {width - 8, 28});
    Object* handle = Node(handleArea, "Handle", {0, 0}, {22, 40});
    Flat(handle, kInk)->raycastTarget = false;
    s->handleRect = handle;
  } else {
    s->SetInteractable(false);
    // With no transition a gauge keeps its normal colours instead of taking on the disabled look.
    s->transition = ui::Selectable::Transition::kNone;
  }
  // Set last, when the fill and any handle have been assigned, so that they take the starting
  // value.
  s->SetValueWithoutNotify(value);
  return s;
}

void Images(Object* root, const std::filesystem::path& dir) {
  Heading(root, "Image", 440);
  const engine::Sprite lantern = Picture(dir, "lantern.svg");
  const engine::Sprite badge = Picture(dir, "badge.svg");
  const engine::Sprite tile = Picture(dir, "tile.png");
  Flat(Node(root, "Flat colour", {-265, 360}, {70, 70}), kAccent);
  // Created without a size: SetNativeSize takes it from the sprite, so the sprite must be assigned
  // first. The same order holds for the other images here made with an empty size.
  auto* a = Flat(Node(root, "SVG", {-180, 360}, {}), {1, 1, 1, 1});
  a->sprite = lantern;
  a->SetNativeSize();
  a->transform().localScale = {0.75f, 0.75f, 1};
  auto* b = Flat(Node(root, "SVG tinted", {-90, 360}, {}), {0.55f, 1, 0.6f, 0.55f});
  b->sprite = lantern;
  b->SetNativeSize();
  b->transform().localScale = {0.75f, 0.75f, 1};
  auto* c = Flat(Node(root, "SVG rotated", {5, 360}, {}), {1, 1, 1, 1});
  c->sprite = badge;
  c->SetNativeSize();
  c->transform().rotationZ = 20;
  auto* d = Flat(Node(root, "PNG", {100, 360}, {72, 72}), {1, 1, 1, 1});
  d->sprite = tile;
  auto* e = Flat(Node(root, "Filled", {195, 360}, {}), {1, 1, 1, 1});
  e->sprite = badge;
  e->SetNativeSize();
  e->type = ui::Image::Type::kFilled;
  e->fillAmount = 0.6f;
  // Asks for its sprite by path, whereas the pictures above are given a Sprite built by Picture.
  Flat(Node(root, "Missing", {275, 360}, {60, 60}), {1, 1, 1, 1})->SetSprite("gallery/none");
}

void Buttons(Object* root) {
  Heading(root, "Button", 285);
  auto* counter = Label(root, "Click count", "clicks: 0", {205, 225}, {200, 40}, 22, kMuted,
                        ui::TextAnchor::kMiddleCenter);
  auto* normal = MakeButton(root, "Button", {-215, 225}, kBlue);
  // The count belongs to the listener through the shared pointer, as this function returns long
  // before a click. The label is captured as a bare pointer and must live as long as the button;
  // both are children of root.
  auto clicks = std::make_shared<int>(0);
  normal->onClick.AddListener(
      [counter, clicks] { counter->text = "clicks: " + std::to_string(++*clicks); });
  // The pointer queued next goes down at the same {-35, 225} and is not released here, so moving
  // this button means moving the pointer too.
  MakeButton(root, "Pressed", {-35, 225}, kBlue);
  // A finger that stays down on it shows the pressed look.
  engine::engine().input().QueuePointer({engine::RawPointer::Kind::kDown, 99, {-35, 225}});
  auto* off = MakeButton(root, "Disabled", {-215, 150}, kBlue);
  off->SetInteractable(false);
  // The group sits where the button would be, and the button is at its middle, so the alpha set on
  // the group reaches the button from its parent.
  Object* groupBox = Node(root, "Group alpha", {-35, 150}, {170, 64});
  groupBox->AddComponent<ui::CanvasGroup>()->alpha = 0.4f;
  MakeButton(groupBox, "Faded", {0, 0}, kAccent);
  // Here the button itself stays interactable; it is the group around it that turns input off.
  Object* inert = Node(root, "Group inert", {145, 150}, {170, 64});
  inert->AddComponent<ui::CanvasGroup>()->interactable = false;
  MakeButton(inert, "Inert", {0, 0}, kAccent);
}

void Toggles(Object* root) {
  Heading(root, "Toggle", 95);
  MakeToggle(root, "On", {-220, 45}, true);
  MakeToggle(root, "Off", {-20, 45}, false);
  MakeToggle(root, "Disabled", {180, 45}, true)->SetInteractable(false);
}

void Sliders(Object* root) {
  Heading(root, "Slider", -5);
  MakeSlider(root, "Gauge 25", {-165, -45}, 260, 0.25f, false);
  MakeSlider(root, "Gauge 80", {145, -45}, 260, 0.8f, false);
  auto* s = MakeSlider(root, "Slider", {-40, -95}, 500, 0.5f, true);
  // The text is written by hand to match the starting 0.5, because the slider's value was set
  // without a change event.
  auto* value = Label(root, "Slider value", "0.50", {265, -95}, {80, 40}, 22, kMuted,
                      ui::TextAnchor::kMiddleRight);
  s->onValueChanged.AddListener([value](float v) {
    // Rounds to whole hundredths and builds the text from integers: 0.256 gives 26 and "0.26",
    // 0.07 gives 7 and, with the added zero, "0.07", and 1 gives 100 and "1.00".
    const int hundredths = static_cast<int>(v * 100 + 0.5f);
    value->text = std::to_string(hundredths / 100) + "." + (hundredths % 100 < 10 ? "0" : "") +
                  std::to_string(hundredths % 100);
  });
}

void Texts(Object* root) {
  Heading(root, "Text", -145);
  const float y = -195;
  // The boxes are 205 apart and 190 wide, which leaves gaps of 15. Each label is 14 narrower than
  // its box, so left- and right-aligned text stays 7 off the edge.
  const struct {
    const char* name;
    ui::TextAnchor anchor;
    float x;
  } boxes[] = {{"Left", ui::TextAnchor::kMiddleLeft, -215},
               {"Centre", ui::TextAnchor::kMiddleCenter, -10},
               {"Right", ui::TextAnchor::kMiddleRight, 195}};
  for (const auto& b : boxes) {
    Flat(Node(root, std::string("Box ") + b.name, {b.x, y}, {190, 48}), kCard);
    Label(root, b.name, b.name, {b.x, y}, {176, 48}, 24, kInk, b.anchor);
  }
  Flat(Node(root, "Paragraph box", {-90, -285}, {430, 110}), kCard);
  // Mixes Latin words with Japanese, which has no spaces to break at, so both kinds of line
  // wrapping can be seen in one box.
  Label(root, "Paragraph",
        "屋台の夜は長い。Texts wrap inside their rectangle, "
        "日本語も英語も同じ行に並びます。",
        {-90, -285}, {414, 104}, 22, kInk, ui::TextAnchor::kUpperLeft);
  Flat(Node(root, "Bold box", {225, -285}, {170, 110}), kCard);
  auto* bold = Label(root, "Bold", "Bold\n太字", {225, -285}, {160, 104}, 30, kAccent,
                     ui::TextAnchor::kMiddleCenter);
  bold->fontStyle = ui::Text::FontStyle::kBold;
}

void Scrolling(Object* root) {
  Heading(root, "ScrollRect · layout groups · Dropdown", -360);
  // A horizontal strip of numbered cells.
  Object* view = Node(root, "Strip", {-90, -420}, {430, 80});
  Flat(view, kCard);
  // Clips the cells to the view; the content is wider than the view and would otherwise be drawn
  // across the page.
  view->AddComponent<ui::RectMask>();
  auto* strip = view->AddComponent<ui::ScrollRect>();
  strip->vertical = false;
  // With its pivot on the left edge, -215 (half the view's 430) puts the content's left edge on
  // the view's, and the content grows to the right from there.
  Object* content = Node(view, "Content", {-215, 0}, {0, 80});
  content->transform().pivot = {0, 0.5f};
  auto* grid = content->AddComponent<ui::GridLayoutGroup>();
  grid->cellSize = {64, 64};
  grid->spacing = {8, 0};
  grid->padding = {8, 8, 8, 8};
  grid->constraint = ui::GridLayoutGroup::Constraint::kFixedRowCount;
  grid->constraintCount = 1;
  // Makes the content as wide as its cells: 12 of 64, 11 gaps of 8 and 16 of padding come to 872,
  // against a view of 430, so there are 442 to scroll.
  grid->fitWidth = true;
  for (int i = 0; i < 12; ++i) {
    Object* cell = Node(content, "Cell " + std::to_string(i), {}, {64, 64});
    // Runs from 0 at the first cell to 1 at the last, shifting the colour from blue to red. The 11
    // is the number of cells less one and has to change with it.
    const float k = static_cast<float>(i) / 11;
    Flat(cell, {0.3f + 0.6f * k, 0.45f, 0.9f - 0.6f * k, 1});
    Label(cell, "Number", std::to_string(i + 1), {0, 0}, {64, 64}, 26, kInk,
          ui::TextAnchor::kMiddleCenter);
  }
  // Laid out at once because the scroll position set below is a fraction of the content's
  // overflow, and the content was created with width 0.
  grid->SetLayout();
  strip->content = content;
  strip->SetHorizontalNormalizedPosition(0.3f);

  // A money-style digit row, right aligned.
  Object* row = Node(root, "Digits", {225, -420}, {170, 80});
  Flat(row, kCard);
  // Five digits of 26 with four gaps of 2 take 138 of the 150 left inside the padding, so right
  // alignment shows as 12 spare on the left.
  auto* h = row->AddComponent<ui::HorizontalLayoutGroup>();
  h->childAlignment = ui::TextAnchor::kMiddleRight;
  h->spacing = 2;
  h->padding = {10, 10, 0, 0};
  for (const char* d : {"1", "2", "3", "4", "5"}) {
    Object* digit = Node(row, std::string("Digit ") + d, {}, {26, 44});
    Flat(digit, {0.1f, 0.1f, 0.13f, 1});
    Label(digit, "Glyph", d, {0, 0}, {26, 44}, 30, {1, 0.85f, 0.4f, 1},
          ui::TextAnchor::kMiddleCenter);
  }

  // A vertical list, scrolled part way.
  Object* listView = Node(root, "List", {-200, -515}, {210, 80});
  Flat(listView, kCard);
  listView->AddComponent<ui::RectMask>();
  auto* list = listView->AddComponent<ui::ScrollRect>();
  list->horizontal = false;
  // The upright counterpart of the strip: the pivot is on the top edge, and 40 is half the view's
  // height of 80, so the list starts at the view's top and grows down.
  Object* rows = Node(listView, "Content", {0, 40}, {210, 0});
  rows->transform().pivot = {0.5f, 1};
  auto* column = rows->AddComponent<ui::GridLayoutGroup>();
  column->cellSize = {210, 32};
  column->constraint = ui::GridLayoutGroup::Constraint::kFixedColumnCount;
  column->constraintCount = 1;
  column->fitHeight = true;
  for (int i = 0; i < 20; ++i)
    Label(rows, "Row", "Row " + std::to_string(i + 1), {}, {210, 32}, 22, i % 2 ? kMuted : kInk,
          ui::TextAnchor::kMiddleCenter);
  // Gives the content its height, 20 rows of 32 or 640, before the scroll position is set as a
  // fraction of it.
  column->SetLayout();
  list->content = rows;
  list->SetVerticalNormalizedPosition(0.75f);

  // The dropdown, closed.
  Object* dd = Node(root, "Dropdown", {30, -515}, {220, 56});
  Flat(dd, kInk);
  auto* dropdown = dd->AddComponent<ui::Dropdown>();
  // The caption starts empty and gets its text from the dropdown, so it is assigned before an
  // option is chosen.
  dropdown->captionText = Label(dd, "Caption", "", {-14, 0}, {180, 56}, 24, {0.1f, 0.1f, 0.12f, 1},
                                ui::TextAnchor::kMiddleLeft);
  Label(dd, "Arrow", "▼", {90, 0}, {30, 56}, 20, {0.3f, 0.3f, 0.35f, 1},
        ui::TextAnchor::kMiddleCenter);
  std::vector<std::string> options;
  for (int i = 1; i <= 12; ++i) options.push_back("Guest " + std::to_string(i));
  dropdown->AddOptions(options);
  // The index counts from 0, so 1 picks "Guest 2". The options have to be added first, or there
  // would be nothing to pick.
  dropdown->SetValueWithoutNotify(1);

  // An invisible touch area: only its counter shows.
  Object* area = Node(root, "Touch area", {235, -515}, {150, 80});
  area->AddComponent<ui::InvisibleTouchArea>();
  auto* taps = Label(area, "Taps", "touch area\n0 taps", {0, 0}, {150, 80}, 20, kMuted,
                     ui::TextAnchor::kMiddleCenter);
  auto count = std::make_shared<int>(0);
  auto* b = area->AddComponent<ui::Button>();
  // There is no image here whose colour could change, so the button's state look is switched off
  // and the counter alone shows a tap.
  b->transition = ui::Selectable::Transition::kNone;
  b->onClick.AddListener(
      [taps, count] { taps->text = "touch area\n" + std::to_string(++*count) + " taps"; });
}

}  // namespace

// The caller supplies the scene and the folder that holds the sample pictures. Each section uses
// fixed heights, so making one taller means moving those below it by hand.
void BuildWidgetGallery(engine::Scene& scene, const std::filesystem::path& pictureDir) {
  Object* root = scene.CreateRoot("WidgetGallery");
  root->transform().size = {640, 1136};
  // The background takes no touches, so they go only to the widgets on top of it.
  Flat(root, kPanel)->raycastTarget = false;
  Object* bar = Node(root, "Title bar", {0, 518}, {640, 100});
  Flat(bar, {0.1f, 0.1f, 0.14f, 1});
  Label(bar, "Title", "Widget gallery", {-20, 12}, {560, 50}, 36, kInk,
        ui::TextAnchor::kMiddleLeft);
  Label(bar, "Subtitle", "ウィジェット見本", {-20, -26}, {560, 30}, 22, kMuted,
        ui::TextAnchor::kMiddleLeft);
  Images(root, pictureDir);
  Buttons(root);
  Toggles(root);
  Sliders(root);
  Texts(root);
  Scrolling(root);
}

}  // namespace app
