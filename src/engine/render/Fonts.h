#pragma once
// The UI font, found through fontconfig, opened at each pixel size in use.
// The default covers Latin and Japanese; YATAI_FONT (a family name or a font
// file) or SetFamily chooses another.

#include <map>
#include <optional>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace engine::render {

struct FontFile {
  std::string path;
  int index = 0;  // face within a collection
};

class Fonts {
 public:
  static constexpr const char* kDefaultFamily = "Noto Sans CJK JP:lang=ja";

  // The family (a fontconfig pattern) or a font file path.
  static std::optional<FontFile> Find(const std::string& familyOrFile);

  Fonts();  // YATAI_FONT, else the default family
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  // Closes the open sizes; the texts are rendered again with the new face.
  bool SetFamily(const std::string& familyOrFile);
  const std::optional<FontFile>& file() const { return file_; }
  // Null when no font could be found or opened.
  TTF_Font* Get(int pixelSize, bool bold);

 private:
  void CloseAll();
  std::optional<FontFile> file_;
  std::map<std::pair<int, bool>, TTF_Font*> open_;
};

}  // namespace engine::render
