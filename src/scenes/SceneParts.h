#pragma once
// Small builders shared by the dialogs laid out in code: a child placed by
// its centre and size, and the shared label.

#include "engine/Object.h"
#include "widgets/Layout.h"

namespace app::parts {

inline engine::Object* Node(engine::Object* parent, const char* name, float x, float y, float w,
                            float h) {
  return layout::Child(parent, name, {x, y, 0}, {w, h});
}

using layout::Label;

}  // namespace app::parts
