#pragma once
// Small builders shared by the scenes laid out in code: a positioned child
// and a text label that lets touches through.

#include <string>

#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"

namespace app::parts {

inline engine::Object* Node(engine::Object* parent, const char* name, float x, float y, float w,
                            float h) {
  engine::Object* o = parent->CreateChild(name);
  o->transform().localPosition = {x, y, 0};
  o->transform().size = {w, h};
  return o;
}

inline engine::ui::Text* Label(
    engine::Object* o, const std::string& text, float size, engine::Color color,
    engine::ui::TextAnchor align = engine::ui::TextAnchor::kMiddleCenter) {
  auto* t = o->AddComponent<engine::ui::Text>();
  t->text = text;
  t->fontSize = size;
  t->color = color;
  t->alignment = align;
  t->raycastTarget = false;
  return t;
}

}  // namespace app::parts
