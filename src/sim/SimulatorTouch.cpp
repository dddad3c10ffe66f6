// Tap, Touchables and Texts: what a touch would reach, and what covers a label.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/Engine.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InvisibleTouchArea.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextMetrics.h"
#include "engine/ui/Toggle.h"
#include "sim/Simulator.h"
#include "widgets/TextFitter.h"

namespace sim {

namespace {

// The button or toggle a touch on o would work, or null.
engine::ui::Selectable* TouchControl(engine::Object* o) {
  // The first button or toggle that passes all three checks wins. A disabled or non-interactable
  // one is skipped, not returned as null, so a second working control on the same object still
  // counts.
  for (const auto& c : o->components()) {
    auto* sel = dynamic_cast<engine::ui::Selectable*>(c.get());
    if (!sel ||
        (!dynamic_cast<engine::ui::Button*>(sel) && !dynamic_cast<engine::ui::Toggle*>(sel)))
      continue;
    if (!sel->destroyed() && sel->isActiveAndEnabled() && sel->IsInteractable()) return sel;
  }
  return nullptr;
}

// o's name, with "[k]" when siblings share it: the k-th of them, from 0.
std::string NameOf(const engine::Object* o) {
  const engine::Object* parent = o->parent();
  if (!parent) return o->name();
  int k = 0, same = 0;
  for (const auto& c : parent->children()) {
    // Destroyed siblings are left out here exactly as ChildByStep leaves them out, so an index
    // written into a path finds the same object when that path is read back. Change the two
    // together.
    if (c->destroyed() || c->name() != o->name()) continue;
    if (c.get() == o) k = same;
    ++same;
  }
  // With live children "Row", "Gap", "Row" the names come out as "Row[0]", "Gap" and "Row[1]". A
  // root has no parent to count in, so it keeps its plain name even if another root shares it.
  return same > 1 ? o->name() + "[" + std::to_string(k) + "]" : o->name();
}

std::string PathOf(const engine::Object* o) {
  std::string path = NameOf(o);
  for (const engine::Object* p = o->parent(); p; p = p->parent()) path = NameOf(p) + "/" + path;
  return path;
}

// The child named by one step of a path: "Name", or "Name[k]", the k-th
// live child of that name (from 0).
engine::Object* ChildByStep(const engine::Object& parent, std::string_view step) {
  std::string_view name = step;
  size_t k = 0;
  // For "Row[12]" open is 3 and the size is 7, so the digits are the 7 - 3 - 2 = 2 characters from
  // position 4. Back() is valid because find has already shown the step is not empty.
  if (const size_t open = step.find('['); open != std::string_view::npos && step.back() == ']') {
    name = step.substr(0, open);
    const std::string digits(step.substr(open + 1, step.size() - open - 2));
    // Checking for plain digits first keeps stoul from throwing on text such as "[x]" or "[]";
    // such a step simply names no child.
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos)
      return nullptr;
    k = std::stoul(digits);
  }
  for (const auto& c : parent.children()) {
    if (c->destroyed() || c->name() != name) continue;
    // The comparison uses k before it is lowered, so k counts the namesakes still to be passed
    // over. A step without an index starts at 0 and takes the first one.
    if (k-- == 0) return c.get();
  }
  return nullptr;
}

// The object at a path below o ("a/b[2]/c").
engine::Object* FindByPath(engine::Object* o, std::string_view path) {
  // A failed step makes o null and ends the walk, so the caller gets null and not the last object
  // found. An empty path returns o itself, and a trailing slash adds no step.
  while (o && !path.empty()) {
    const size_t slash = path.find('/');
    o = ChildByStep(*o, path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return o;
}

bool IsSelfOrAncestor(const engine::Object* ancestor, const engine::Object* o) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

// Whether a touch at the middle of o's own picture (else of the first one
// under it) reaches o; sets coveredBy to what takes it instead.
bool Reachable(const engine::ui::DrawList& list, const engine::Object* o,
               const engine::Object** coveredBy) {
  const engine::ui::DrawItem* mine = nullptr;
  // o's own picture ends the search even when a descendant's was noted before it. Among
  // descendants the first in the list is kept, since mine is set only while it is null.
  for (const auto& item : list.items()) {
    const engine::Object* g = &item.graphic->object();
    if (g == o) {
      mine = &item;
      break;
    }
    if (!mine && IsSelfOrAncestor(o, g)) mine = &item;
  }
  *coveredBy = nullptr;
  // An object that draws nothing has no point to touch. The result is then false with coveredBy
  // null, the same as when the ray hits nothing.
  if (!mine) return false;
  const engine::Transform& t = mine->graphic->transform();
  // The middle is worked out from the left and bottom edges in the graphic's local space, then
  // moved to world space by the item's matrix, so a scaled or turned picture is still probed at
  // its centre.
  const engine::Vec2 mid =
      mine->world.Apply({t.Left() + 0.5f * t.size.x, t.Bottom() + 0.5f * t.size.y});
  const engine::ui::DrawItem* hit = list.Raycast(mid);
  // A hit on a descendant counts as reaching o, so a label or icon lying on a button does not
  // cover it.
  if (hit && IsSelfOrAncestor(o, &hit->graphic->object())) return true;
  *coveredBy = hit ? &hit->graphic->object() : nullptr;
  return false;
}

// The height of n lines stacked as the renderer stacks them.
float BlockHeight(const engine::ui::Text& label, size_t n, const engine::ui::TextMetrics& metrics) {
  // n must be at least 1, because n - 1 is unsigned. Only the gaps use the spaced step and the
  // last line adds its full height: with step 20, spacing 0.85 and line height 22, three lines
  // take 20 * 0.85 * 2 + 22 = 56.
  return metrics.LineStep(label.fontSize) * label.lineSpacing * static_cast<float>(n - 1) +
         metrics.LineHeight(label.fontSize);
}

// Each drawn line's middle, in world space, from its first to its last
// character: the block placed in the box by the alignment, each line by the
// same alignment within it. Without metrics, the box's middle alone.
std::vector<engine::ui::Rect> LineMiddles(const engine::ui::Text& label,
                                          const engine::ui::DrawItem& item,
                                          const std::vector<std::string>& lines,
                                          const engine::ui::TextMetrics* metrics) {
  const engine::Transform& t = label.transform();
  std::vector<engine::ui::Rect> out;
  if (!metrics || lines.empty()) {
    const engine::Vec2 mid =
        item.world.Apply({t.Left() + 0.5f * t.size.x, t.Bottom() + 0.5f * t.size.y});
    out.push_back({mid.x, mid.y, mid.x, mid.y});
    return out;
  }
  const float step = metrics->LineStep(label.fontSize) * label.lineSpacing;
  const float height = metrics->LineHeight(label.fontSize);
  const float block = BlockHeight(label, lines.size(), *metrics);
  // The fraction shares out the free height: 0 sets the block against the box's top, 1 against its
  // bottom. A 56-high block in a 100-high box from 0, at 0.5, gets its top at 100 - 44 * 0.5 = 78.
  // A block taller than the box makes the free height negative and spills out.
  const float top =
      t.Bottom() + t.size.y - (t.size.y - block) * engine::ui::AnchorFromTop(label.alignment);
  for (size_t k = 0; k < lines.size(); ++k) {
    const float w = metrics->Width(lines[k], label.fontSize);
    // A line without width gives no span, but k still moves on, so the lines below a blank one
    // keep their places.
    if (w <= 0) continue;
    const float x = t.Left() + (t.size.x - w) * engine::ui::AnchorX(label.alignment);
    const float y = top - step * static_cast<float>(k) - 0.5f * height;
    // A truncating label draws no line that would end below its box.
    if (label.verticalOverflow == engine::ui::Text::VerticalOverflow::kTruncate &&
        y - 0.5f * height < t.Bottom() - 0.5f)
      break;
    // The span has no height: it runs along the line's middle, so a picture that only brushes the
    // tops or feet of the letters does not count as a cover.
    out.push_back(engine::ui::Rect::Bounds(item.world, x, y, w, 0));
  }
  return out;
}

// The top-most picture or label drawn after items[i] that visibly crosses
// any of the given spans (only where items[i] itself shows), or null.
const engine::Object* CoverOf(const std::vector<engine::ui::DrawItem>& items, size_t i,
                              const std::vector<engine::ui::Rect>& spans) {
  // The comparisons include equality, which the flat spans rely on: a rectangle of zero height or
  // width can still cross another.
  auto crosses = [](const engine::ui::Rect& a, const engine::ui::Rect& b) {
    return a.xMin <= b.xMax && b.xMin <= a.xMax && a.yMin <= b.yMax && b.yMin <= a.yMax;
  };
  std::vector<engine::ui::Rect> shown;
  // Parts of a label outside its own clip are dropped first, so nothing can cover text that is not
  // drawn. If no span is left, the result is null.
  for (const auto& s : spans)
    if (!items[i].clipped || crosses(s, items[i].clip))
      shown.push_back(items[i].clipped ? s.Intersect(items[i].clip) : s);
  // The test comes before the decrement, so j runs from the last item down to i + 1 and never
  // reaches the label itself. Going from the top makes the first match the top-most cover.
  for (size_t j = items.size(); j-- > i + 1;) {
    const auto& above = items[j];
    if (dynamic_cast<const engine::ui::InvisibleTouchArea*>(above.graphic)) continue;
    // The item's alpha and its colour's alpha multiply, so 0.2 * 0.2 = 0.04 is too faint to count,
    // although neither value is below the limit alone.
    if (above.alpha * above.graphic->DrawColor().a < 0.05f) continue;
    const engine::Transform& at = above.graphic->transform();
    engine::ui::Rect r =
        engine::ui::Rect::Bounds(above.world, at.Left(), at.Bottom(), at.size.x, at.size.y);
    if (above.clipped) {
      if (!crosses(r, above.clip)) continue;
      r = r.Intersect(above.clip);
    }
    for (const auto& s : shown)
      if (crosses(r, s)) return &above.graphic->object();
  }
  return nullptr;
}

}  // namespace

void Simulator::Tap(const std::string& path) {
  Require();
  const std::string what = "tap \"" + path + "\": ";
  const size_t slash = path.find('/');
  const std::string rootName = path.substr(0, slash);
  engine::Object* o = nullptr;
  auto search = [&](engine::Scene& scene) {
    for (const auto& r : scene.roots()) {
      // The search stops at the first object found, not at the first root of that name: if the
      // rest of the path fails under one root, the next namesake is tried.
      if (o || r->destroyed() || r->name() != rootName) continue;
      o = slash == std::string::npos
              ? r.get()
              : FindByPath(r.get(), std::string_view(path).substr(slash + 1));
    }
  };
  for (int i = 0; i < engine_->sceneCount(); ++i) search(*engine_->GetSceneAt(i));
  search(engine_->persistentScene());
  if (!o) throw SimError(what + "there is no such object");
  if (!o->activeInHierarchy()) throw SimError(what + "the object is not active");
  // Only o's own components are asked, so the path must name the control itself. Touchables climbs
  // from a picture to its control, but a tap on a button's label is refused here.
  if (!TouchControl(o)) throw SimError(what + "the object is not touchable");
  engine::ui::DrawList list;
  list.Build(*engine_);
  const engine::Object* by = nullptr;
  if (!Reachable(list, o, &by))
    throw SimError(what + "the object is covered" + (by ? " by \"" + PathOf(by) + "\"" : ""));
  const engine::PointerEvent e{};
  // The pointers are gathered before any handler runs, so a handler that adds a component does not
  // disturb the loops. Each phase then finishes for all of them before the next begins: down, up,
  // click.
  auto comps = std::vector<engine::Component*>();
  for (const auto& c : o->components()) comps.push_back(c.get());
  for (auto* c : comps) c->OnPointerDown(e);
  for (auto* c : comps) c->OnPointerUp(e);
  for (auto* c : comps) c->OnPointerClick(e);
}

std::vector<std::string> Simulator::Touchables() const {
  Require(false);
  engine::ui::DrawList list;
  list.Build(*engine_);
  std::vector<std::string> out;
  std::vector<const engine::Object*> seen;
  const auto& items = list.items();
  // Walking the draw list backwards reports the top-most controls first.
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    engine::Object* o = &it->graphic->object();
    while (o && !TouchControl(o)) o = o->parent();
    if (!o || !o->activeInHierarchy() || std::find(seen.begin(), seen.end(), o) != seen.end())
      continue;
    // The control is marked before it is tested, so one with several pictures is judged once,
    // whether or not it proves reachable.
    seen.push_back(o);
    const engine::Object* by = nullptr;
    if (Reachable(list, o, &by)) out.push_back(PathOf(o));
  }
  return out;
}

nlohmann::ordered_json Simulator::Texts() const {
  Require(false);
  engine::ui::DrawList list;
  list.Build(*engine_);
  const auto& items = list.items();
  const engine::ui::TextMetrics* metrics = engine::ui::TextMetrics::Current();
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  for (size_t i = 0; i < items.size(); ++i) {
    const auto* label = dynamic_cast<const engine::ui::Text*>(items[i].graphic);
    if (!label || label->text.empty()) continue;
    const engine::Object& o = label->object();
    const engine::Transform& t = o.transform();
    // The lines as the renderer stacks them: a fitted label's own, else wrapped.
    std::string drawn;
    std::vector<std::string> lines;
    const bool wraps = label->horizontalOverflow == engine::ui::Text::HorizontalOverflow::kWrap;
    // The offsets in each piece refer to label->text itself, which is why the lines are cut from
    // it below, and only then stripped of break marks.
    const auto broken = engine::render::BreakLines(
        label->text, wraps && metrics ? t.size.x : 0, [&](std::string_view piece) {
          return metrics ? metrics->Width(piece, label->fontSize) : 0;
        });
    for (const auto& l : broken) {
      lines.push_back(engine::render::StripBreakMarks(
          std::string_view(label->text).substr(l.begin, l.end - l.begin)));
      drawn += (lines.size() > 1 ? "\n" : "") + lines.back();
    }
    bool cut = false;
    if (const auto* fit = o.GetComponent<TextFitter>()) cut = fit->cut();
    // Half a unit of slack absorbs rounding: a block of 50.4 in a box of 50 is not cut, one of 56
    // is. This also catches labels that have no fitter to report it.
    if (metrics && !lines.empty() && BlockHeight(*label, lines.size(), *metrics) > t.size.y + 0.5f)
      cut = true;  // lines fall outside the box
    const engine::Object* by = CoverOf(items, i, LineMiddles(*label, items[i], lines, metrics));
    // Opacity joins the item's alpha with the label's own colour and is written to three decimals,
    // so 0.12345 becomes 0.123.
    const double opacity =
        std::clamp(static_cast<double>(items[i].alpha) * label->DrawColor().a, 0.0, 1.0);
    out.push_back(
        {{"path", PathOf(&o)},
         {"text", drawn},
         {"opacity", std::round(opacity * 1000) / 1000},
         {"cut", cut},
         {"coveredBy", by ? nlohmann::ordered_json(PathOf(by)) : nlohmann::ordered_json()}});
  }
  return out;
}

}  // namespace sim
