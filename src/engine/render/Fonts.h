#pragma once
// The UI font, found through fontconfig. One face is opened per style and
// set to each pixel size as it is asked for: a face of a Japanese font holds
// half a megabyte, and the fitted labels use dozens of sizes.
// The default covers Latin and Japanese; YATAI_FONT (a family name or a font
// file) or SetFamily chooses another.

#include <optional>
#include <string>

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
  // The face of that style set to that size, valid at that size until the
  // next Get. Null when no font could be found, opened or set to the size.
  TTF_Font* Get(int pixelSize, bool bold);

 private:
  struct Face {
    TTF_Font* font = nullptr;
    int pixelSize = 0;    // the size it is set to; 0: none
    bool failed = false;  // the file would not open: not tried again
  };
  void CloseAll();
  std::optional<FontFile> file_;
  Face faces_[2];  // regular, bold
};

}  // namespace engine::render
