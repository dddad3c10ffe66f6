/*
 * Holds the one installed measure as a borrowed pointer and numbers each measure as it is
 * constructed.
 */
#include "engine/ui/TextMetrics.h"

#include <atomic>

namespace engine::ui {

namespace {
const TextMetrics* g_current = nullptr;
std::atomic<std::uint64_t> g_serials{0};
}  // namespace

// Incremented before use, so the first serial is 1.
TextMetrics::TextMetrics() : serial_(++g_serials) {}

const TextMetrics* TextMetrics::Current() {
  return g_current;
}

void TextMetrics::Install(const TextMetrics* metrics) {
  g_current = metrics;
}

}  // namespace engine::ui
