/*
 * Gives each test a fresh engine with a 640 by 1136 renderer attached, plus a temporary directory
 * for pictures. Tests add coloured rectangles to the scene, step the engine with Draw, then check
 * colours by layout position. Draw keeps a copy of the finished picture, and the pixel lookups
 * read that copy, not the renderer's current state.
 */
#pragma once
// A headless engine drawn by an offscreen renderer: no window, no video driver.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "../../TempDir.h"
#include "EngineFixture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"

namespace rendertest {

class RenderFixture : public enginetest::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The backend is read here, so a derived fixture that wants another one must set it before
    // calling this SetUp.
    renderer = engine::render::Renderer::Offscreen(640, 1136, backend);
    ASSERT_TRUE(renderer);
    renderer->clearColor = {0, 0, 0, 1};
    renderer->Attach(*eng);
    tmp = std::make_unique<testutil::TempDir>("yatai-render");
    dir = tmp->path();
  }
  void TearDown() override {
    // The renderer is attached to the engine, so it goes before the base class tears down.
    renderer.reset();
    EngineFixture::TearDown();
    tmp.reset();
  }

  engine::ui::Image* Rect(const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                          engine::Color c, engine::Object* parent = nullptr) {
    engine::Object* o = parent ? parent->CreateChild(name) : Root(name);
    o->transform().localPosition = {pos.x, pos.y, 0};
    o->transform().size = size;
    auto* img = o->AddComponent<engine::ui::Image>();
    img->color = c;
    return img;
  }

  // The pixel at a layout point of the last frame.
  std::array<int, 3> PixelAt(engine::Vec2 layout) {
    // Reads back only while no frame is held. After stepping with Frames alone, a held picture is
    // still the old one.
    if (frame.empty()) frame = renderer->ReadPixels();
    const engine::Vec2 p = renderer->mapping().ToPixels(layout);
    const auto* px = frame.At(static_cast<int>(p.x), static_cast<int>(p.y));
    return {px[0], px[1], px[2]};
  }
  void Draw() {
    Frames(1);
    frame = renderer->ReadPixels();
  }

  // A square SVG of `side` units, one colour.
  std::filesystem::path Svg(const std::string& name, int side, const char* fill) {
    const auto file = dir / (name + ".svg");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before its path is returned. The viewBox stays 10 units wide: at side 50, one of its units
    // covers 5.
    std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << side
                        << "\" height=\"" << side << "\" viewBox=\"0 0 10 10\"><rect width=\"10\" "
                        << "height=\"10\" fill=\"" << fill << "\"/></svg>";
    return file;
  }

  engine::render::Renderer::Backend backend = engine::render::Renderer::Backend::kSoftware;
  std::unique_ptr<engine::render::Renderer> renderer;
  engine::render::RgbImage frame;
  std::unique_ptr<testutil::TempDir> tmp;
  std::filesystem::path dir;
};

}  // namespace rendertest
