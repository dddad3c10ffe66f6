#pragma once
// Rendered texts by content and shape: white glyphs on transparency, so a
// colour is a texture tint and costs no rendering. A text unchanged since
// the last frame is a lookup; texts unused for a while are dropped.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/Canvas.h"

namespace engine::render {

class Fonts;

struct TextShape {
  int pixelSize = 0;
  bool bold = false;
  int wrapWidth = 0;  // pixels; 0: no wrapping
  int maxHeight = 0;  // pixels; 0: no limit, else only whole lines that fit
  float lineSpacing = 1;
  int align = 0;  // 0 left, 1 centre, 2 right (lines within the block)
  friend bool operator==(const TextShape&, const TextShape&) = default;
};

struct RenderedText {
  CanvasImage* image = nullptr;  // null for a text that shows nothing
  int width = 0, height = 0;
};

class TextCache {
 public:
  TextCache(Canvas& canvas, Fonts& fonts);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  const RenderedText& Get(std::string_view text, const TextShape& shape);
  // Ends a frame: texts unused for keepFrames frames are released.
  void EndFrame();
  void Clear();

  int keepFrames = 300;
  // Texts rendered so far (cache misses).
  std::uint64_t renders() const { return renders_; }
  size_t size() const { return entries_.size(); }

 private:
  struct Key {
    std::string text;
    TextShape shape;
  };
  struct KeyView {
    std::string_view text;
    const TextShape& shape;
  };
  struct Hash {
    using is_transparent = void;
    size_t operator()(const Key& k) const { return Of(k.text, k.shape); }
    size_t operator()(const KeyView& k) const { return Of(k.text, k.shape); }
    static size_t Of(std::string_view text, const TextShape& s);
  };
  struct Eq {
    using is_transparent = void;
    bool operator()(const Key& a, const Key& b) const {
      return a.shape == b.shape && a.text == b.text;
    }
    bool operator()(const KeyView& a, const Key& b) const {
      return a.shape == b.shape && a.text == b.text;
    }
    bool operator()(const Key& a, const KeyView& b) const { return (*this)(b, a); }
  };
  struct Entry {
    std::unique_ptr<CanvasImage> owned;
    RenderedText image;
    std::uint64_t lastUsed = 0;
  };

  Entry Render(std::string_view text, const TextShape& shape);

  Canvas& canvas_;
  Fonts& fonts_;
  std::unordered_map<Key, Entry, Hash, Eq> entries_;
  std::uint64_t frame_ = 0;
  std::uint64_t renders_ = 0;
};

}  // namespace engine::render
