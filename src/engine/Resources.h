#pragma once
// Resources by path without extension, under the asset root. The active
// locale's overlay (assets/locale/<lang>/) is searched first.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/Math.h"
#include "engine/SharedPath.h"

namespace engine {

struct ImageInfo {
  std::filesystem::path file;
  Vec2 nativeSize;    // layout units
  SharedPath shared;  // file again, one copy for all the sprites of the picture
};

// Pictures found (or found missing) by root, locale and path. An engine
// keeps its own; a simulated device hands one to each of its processes in
// turn, as its assets do not change while it runs.
struct ImageShelf {
  using Images = std::map<std::string, std::optional<ImageInfo>, std::less<>>;
  std::map<std::string, Images> byPlace;  // root and locale, then path
};

class Resources {
 public:
  // shelf: pictures found by earlier users of the same assets; none: a new one.
  explicit Resources(std::filesystem::path root = {}, std::string locale = {},
                     std::shared_ptr<ImageShelf> shelf = nullptr);
  void SetRoot(std::filesystem::path root) {
    root_ = std::move(root);
    realRoot_.clear();
    realDirs_.clear();
    if (!sharedShelf_) shelf_->byPlace.clear();
    SetOverlay();
  }
  void SetLocale(std::string locale) {
    locale_ = std::move(locale);
    if (!sharedShelf_) shelf_->byPlace.clear();
    SetOverlay();
  }
  const std::filesystem::path& root() const { return root_; }
  const std::string& locale() const { return locale_; }

  // The file of a resource path with one of the extensions, overlay first.
  // Paths that are absolute or climb out of the root name no resource, and
  // neither does a file whose links lead out of the root.
  std::optional<std::filesystem::path> Find(std::string_view path,
                                            std::initializer_list<const char*> extensions) const;

  // Whether the active locale's overlay holds its own version of the resource.
  bool Translated(std::string_view path, std::initializer_list<const char*> extensions) const;

  // A text resource (.json, .txt); none when there is no such asset.
  std::optional<std::string> LoadText(std::string_view path) const;
  // A picture (.svg, .png) with its native size; none when there is no such asset.
  std::optional<ImageInfo> LoadImage(std::string_view path) const;
  // The same, found once and kept while the root and locale stay: null when none.
  const ImageInfo* Image(std::string_view path) const;

  // Native size of a picture file: an SVG's declared width and height, a PNG's pixels.
  static std::optional<Vec2> ReadImageSize(const std::filesystem::path& file);

 private:
  // A folder with every link resolved (none when it does not exist), and
  // whether that lies in the real root or is the root itself.
  struct RealFolder {
    std::optional<std::filesystem::path> real;
    bool inRoot = false;
  };

  void SetOverlay();
  // The root with its links resolved, found once; empty when it does not exist.
  const std::filesystem::path& RealRoot() const;
  // A folder's real path, found once.
  const RealFolder& RealDir(const std::filesystem::path& dir) const;

  std::filesystem::path root_;
  std::filesystem::path overlay_;  // root_/locale/<lang>; empty without a locale
  mutable std::filesystem::path realRoot_;
  mutable std::unordered_map<std::string, RealFolder> realDirs_;
  std::string locale_;
  std::shared_ptr<ImageShelf> shelf_;
  bool sharedShelf_ = false;
  ImageShelf::Images* images_ = nullptr;  // the shelf's part for this root and locale
};

}  // namespace engine
