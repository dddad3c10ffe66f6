/*
 * Resolves a family name or path to one font file and keeps up to two faces open from it, regular
 * and bold. The constructor only picks the file; Get opens a face on first use and afterwards
 * resizes that same face. A pointer from Get therefore changes size with the next Get of that
 * weight at another size, and dies when SetFamily succeeds.
 */
#include "engine/render/Fonts.h"

#include <SDL_ttf.h>
#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <cstdlib>
#include <filesystem>

#include "engine/Log.h"

namespace engine::render {

std::optional<FontFile> Fonts::Find(const std::string& familyOrFile) {
  std::error_code ec;
  // Without a slash the text is taken as a family name, even if such a file exists in the working
  // directory.
  if (familyOrFile.find('/') != std::string::npos &&
      std::filesystem::is_regular_file(familyOrFile, ec))
    return FontFile{familyOrFile, 0};
#ifdef __EMSCRIPTEN__
  // The page has no font configuration: its bundled font comes as a file (YATAI_FONT).
  return std::nullopt;
#else
  // A private configuration, released at once: nothing of fontconfig stays loaded.
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return std::nullopt;
  std::optional<FontFile> out;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(familyOrFile.c_str()));
  if (pattern) {
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
      FcChar8* file = nullptr;
      int index = 0;
      if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        // The path is copied here because file points into match, which is destroyed next.
        out = FontFile{reinterpret_cast<const char*>(file), index};
      }
      FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
  }
  FcConfigDestroy(config);
  return out;
#endif
}

Fonts::Fonts() {
  const char* env = std::getenv("YATAI_FONT");
  // The default is tried a second time only if the variable named something else to try first.
  if (!SetFamily(env && *env ? env : kDefaultFamily) && env && *env) SetFamily(kDefaultFamily);
}

Fonts::~Fonts() {
  CloseAll();
}

void Fonts::CloseAll() {
  for (Face& face : faces_) {
    if (face.font) TTF_CloseFont(face.font);
    // Clearing failed as well gives the faces of a new family a fresh attempt.
    face = {};
  }
}

bool Fonts::SetFamily(const std::string& familyOrFile) {
  // Looked up before anything is closed, so a failed search leaves the current font in use.
  auto found = Find(familyOrFile);
  if (!found) {
    Log::Error("no font found for \"{}\"", familyOrFile);
    return false;
  }
  CloseAll();
  file_ = std::move(found);
  return true;
}

TTF_Font* Fonts::Get(int pixelSize, bool bold) {
  if (!file_ || pixelSize <= 0 || !TTF_WasInit()) return nullptr;
  Face& face = faces_[bold ? 1 : 0];
  // One failed opening blocks this weight at every size until CloseAll, so the error is not logged
  // on each call.
  if (face.failed) return nullptr;
  if (!face.font) {
    face.font = TTF_OpenFontIndex(file_->path.c_str(), pixelSize, file_->index);
    if (!face.font) {
      Log::Error("cannot open font {}: {}", file_->path, TTF_GetError());
      face.failed = true;
      return nullptr;
    }
    if (bold) TTF_SetFontStyle(face.font, TTF_STYLE_BOLD);
    TTF_SetFontHinting(face.font, TTF_HINTING_LIGHT);
    face.pixelSize = pixelSize;
  } else if (face.pixelSize != pixelSize) {
    // Sets the face as opening it at that size would; its glyph cache starts again.
    if (TTF_SetFontSize(face.font, pixelSize) != 0) {
      Log::Error("cannot set font {} to {} px: {}", file_->path, pixelSize, TTF_GetError());
      // No accepted request has size 0, so the next call sets the size again.
      face.pixelSize = 0;
      return nullptr;
    }
    face.pixelSize = pixelSize;
  }
  return face.font;
}

}  // namespace engine::render
