/*
 * Small builders for layouts made in code: Child creates and places an object, then Picture or
 * Label puts an image or a text on it.
 */
#include "widgets/Layout.h"

#include "engine/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace layout {

engine::Object* Child(engine::Object* parent, const std::string& name, engine::Vec3 pos,
                      engine::Vec2 size) {
  // parent is used unchecked, so it must not be null.
  engine::Object* o = parent->CreateChild(name);
  o->transform().localPosition = pos;
  o->transform().size = size;
  return o;
}

engine::ui::Image* Picture(engine::Object* o, const std::string& path, bool touch) {
  auto* img = o->AddComponent<engine::ui::Image>();
  img->sprite = engine::Sprite::Load(path);
  img->raycastTarget = touch;
  return img;
}

engine::ui::Text* Label(engine::Object* o, const std::string& text, float size, engine::Color color,
                        engine::ui::TextAnchor align) {
  auto* t = o->AddComponent<engine::ui::Text>();
  t->text = text;
  t->fontSize = size;
  t->color = color;
  t->alignment = align;
  // Off, so that a caption on a button does not catch the touch meant for the button.
  t->raycastTarget = false;
  return t;
}

}  // namespace layout
