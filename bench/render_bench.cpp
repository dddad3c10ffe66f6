// Offscreen drawing: one frame of 300 sprites and 50 texts at 640 x 1136,
// and the memory the process holds after loading 200 SVG pictures.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace fs = std::filesystem;

namespace {

// The first two fields of statm are the total and resident sizes in pages, hence the page size:
// 25600 resident pages of 4096 bytes give 100. If the file can't be read, the result is 0.
double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

// Pictures with a few shapes and a gradient, minSize to minSize + spread units.
std::vector<fs::path> MakeSvgs(const fs::path& dir, int n, int minSize, int spread) {
  fs::create_directories(dir);
  std::vector<fs::path> out;
  for (int i = 0; i < n; ++i) {
    // The multipliers spread widths and heights differently but repeatably, and the + 1 makes the
    // upper bound reachable. With minSize 32 and spread 64, picture 1 is 69 x 85 and picture 2 is
    // 41 x 73.
    const int w = minSize + (i * 37) % (spread + 1), h = minSize + (i * 53) % (spread + 1);
    const fs::path f = dir / ("pic" + std::to_string(i) + ".svg");
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned. The colour starts at 0x200000 to keep six hex digits for the up to 200
    // pictures made here, and std::dec must follow it or the radius and curve numbers would come
    // out in hex.
    std::ofstream(f)
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h
        << "\" viewBox=\"0 0 100 100\" preserveAspectRatio=\"none\"><defs>"
        << "<linearGradient id=\"g\" x1=\"0%\" y1=\"0%\" x2=\"0%\" y2=\"100%\">"
        << "<stop offset=\"0\" stop-color=\"#f2c14e\"/><stop offset=\"1\" stop-color=\"#"
        << std::hex << (0x200000 + i * 0x010203) % 0xffffff << std::dec << "\"/>"
        << "</linearGradient></defs><rect x=\"4\" y=\"4\" width=\"92\" height=\"92\" "
        << "rx=\"14\" fill=\"url(#g)\" stroke=\"#333\" stroke-width=\"3\"/>"
        << "<circle cx=\"50\" cy=\"45\" r=\"" << 10 + i % 25 << "\" fill=\"#fff\"/>"
        << "<path d=\"M20 80 Q50 " << 50 + i % 40 << " 80 80\" stroke=\"#222\" "
        << "stroke-width=\"5\" fill=\"none\"/></svg>";
    out.push_back(f);
  }
  return out;
}

// One folder per process, shared by the benchmarks here through the subfolders "frame" and "load";
// removing it clears both.
fs::path BenchDir() {
  return fs::temp_directory_path() / ("yatai-bench-render-" + std::to_string(::getpid()));
}

void BM_OffscreenFrame300Sprites50Texts(benchmark::State& state) {
  // Icons, digits, balloons and buttons: 32 to 96 units, ten of them turned.
  const auto pictures = MakeSvgs(BenchDir() / "frame", 20, 32, 64);
  engine::Engine eng;
  // Declared after the engine, so it is destroyed first, while the engine it is attached to still
  // exists.
  auto renderer = engine::render::Renderer::Offscreen(640, 1136);
  renderer->Attach(eng);
  eng.RegisterScene("Bench", [&](engine::Scene& s) {
    // The fixed seed gives the same layout on each run, so timings can be compared.
    engine::Random r(7);
    for (int i = 0; i < 300; ++i) {
      engine::Object* o = s.CreateRoot("sprite" + std::to_string(i));
      auto* img = o->AddComponent<engine::ui::Image>();
      // 300 sprites share 20 files, 15 sprites to each picture.
      const fs::path& f = pictures[static_cast<size_t>(i) % pictures.size()];
      img->sprite = {f.stem().string(), f, *engine::Resources::ReadImageSize(f)};
      img->SetNativeSize();
      o->transform().localPosition = {r.Range(-300.0f, 300.0f), r.Range(-540.0f, 540.0f), 0};
      // Every tenth sprite, 30 in all, gets a random turn, and every seventh below is translucent,
      // so the frame is not made of upright opaque pictures alone.
      if (i % 10 == 0) o->transform().rotationZ = r.Range(-30.0f, 30.0f);
      if (i % 7 == 0) img->color = {1, 1, 1, 0.6f};
    }
    for (int i = 0; i < 50; ++i) {
      engine::Object* o = s.CreateRoot("text" + std::to_string(i));
      o->transform().size = {240, 40};
      o->transform().localPosition = {r.Range(-200.0f, 200.0f), r.Range(-540.0f, 540.0f), 0};
      auto* t = o->AddComponent<engine::ui::Text>();
      // Japanese and Latin labels alternate, and the numbers run from 100 to 590, so no two of the
      // 50 strings are equal.
      t->text = (i % 2 ? "お代 " : "Price ") + std::to_string(100 + i * 10);
      t->fontSize = 24;
      t->color = {1, 1, 1, 1};
    }
  });
  eng.LoadSceneNow("Bench");
  eng.Frame(1.0f / 45);  // pictures and texts rendered once
  for (auto _ : state) eng.Frame(1.0f / 45);
  state.counters["sprites"] = renderer->lastFrame().sprites;
  state.counters["texts"] = renderer->lastFrame().texts;
  // Read after the loop: a figure far above the 50 texts would mean that unchanged texts were
  // rendered again.
  state.counters["text_renders"] = static_cast<double>(renderer->texts().renders());
  fs::remove_all(BenchDir());
}
BENCHMARK(BM_OffscreenFrame300Sprites50Texts)->Unit(benchmark::kMillisecond);

// The game's own pictures when there are 200 of them, else made-up ones of 64 to 160 units.
std::vector<fs::path> TwoHundredSvgs() {
  std::vector<fs::path> found;
  // With an error code, a missing Textures folder gives an empty walk instead of an exception, and
  // the made-up pictures are used.
  std::error_code ec;
  for (const auto& e :
       fs::recursive_directory_iterator(fs::path(YATAI_TEST_ASSET_DIR) / "Textures", ec))
    if (e.path().extension() == ".svg") found.push_back(e.path());
  // Directory order is unspecified; sorting makes the cut to 200 pick the same files each time.
  std::sort(found.begin(), found.end());
  if (found.size() >= 200) {
    found.resize(200);
    return found;
  }
  return MakeSvgs(BenchDir() / "load", 200, 64, 96);
}

void BM_Load200SvgPictures(benchmark::State& state) {
  const auto pictures = TwoHundredSvgs();
  for (auto _ : state) {
    // Creating the renderer is kept out of the time. Memory is read before and after it, so
    // pictures_MB counts only the growth while loading.
    state.PauseTiming();
    const double before = ResidentMegabytes();
    auto renderer = engine::render::Renderer::Offscreen(640, 1136);
    const double withRenderer = ResidentMegabytes();
    state.ResumeTiming();
    for (const fs::path& f : pictures)
      renderer->textures().Get(f, *engine::Resources::ReadImageSize(f), renderer->mapping().scale);
    state.PauseTiming();
    state.counters["rss_MB"] = ResidentMegabytes();
    state.counters["rss_before_MB"] = before;
    state.counters["pictures_MB"] = ResidentMegabytes() - withRenderer;
    state.counters["texture_MB"] = static_cast<double>(renderer->textures().bytes()) / (1 << 20);
    // Torn down while the clock is stopped, so freeing the textures is not timed. The clock must
    // run again before the iteration ends, since the next one would begin by pausing it.
    renderer.reset();
    state.ResumeTiming();
  }
  fs::remove_all(BenchDir());
}
// A single iteration, because memory freed by one round may stay with the process and would raise
// the next round's baseline.
BENCHMARK(BM_Load200SvgPictures)->Iterations(1)->Unit(benchmark::kMillisecond);

// Line breaking of an ending-sized Japanese text (about 300 characters) into
// lines of 21, with a measure that costs nothing: what the break rules cost.
void BM_BreakJapaneseEnding(benchmark::State& state) {
  std::string text;
  for (int i = 0; i < 10; ++i) text += "席は三つ。残りはどんぶりを手に路地に立ち、湯気が暗がりへ。";
  const auto count = [](std::string_view s) {
    float n = 0;
    // Counts characters, not bytes: UTF-8 continuation bytes have the form 10xxxxxx and are
    // skipped, so the three bytes of 席 add 1 and the limit of 21 means 21 characters.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
  };
  for (auto _ : state) benchmark::DoNotOptimize(engine::render::BreakLines(text, 21, count));
}
BENCHMARK(BM_BreakJapaneseEnding)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
