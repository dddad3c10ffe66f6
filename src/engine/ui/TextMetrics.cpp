#include "engine/ui/TextMetrics.h"

namespace engine::ui {

namespace {
const TextMetrics* g_current = nullptr;
}

const TextMetrics* TextMetrics::Current() {
  return g_current;
}

void TextMetrics::Install(const TextMetrics* metrics) {
  g_current = metrics;
}

}  // namespace engine::ui
