#pragma once
// The builders every layout written in code starts from: a placed child, a
// picture, a text that lets touches through; and the game's two text colours.

#include <string>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/TextAnchor.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace layout {

inline const engine::Color kInk = {0.17f, 0.11f, 0.14f, 1};   // on paper and light panels
inline const engine::Color kCream = {1.0f, 0.95f, 0.84f, 1};  // on dark plates

// A child of parent at pos (its local position) of size, in layout units.
engine::Object* Child(engine::Object* parent, const std::string& name, engine::Vec3 pos,
                      engine::Vec2 size);
// An image of the picture at path; touch makes it a touch target.
engine::ui::Image* Picture(engine::Object* o, const std::string& path, bool touch = false);
// A text that is never a touch target.
engine::ui::Text* Label(engine::Object* o, const std::string& text, float size, engine::Color color,
                        engine::ui::TextAnchor align = engine::ui::TextAnchor::kMiddleCenter);

}  // namespace layout
