#pragma once
// A folder of the test's own under the temporary directory: made with
// mkdtemp (a fresh, unguessable name, mode 0700), removed with everything in
// it when the object goes.

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace testutil {

class TempDir {
 public:
  // `prefix` starts the folder's name (letters, digits, dashes).
  explicit TempDir(const std::string& prefix = "yatai-test") {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The folder; it exists until the object goes.
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace testutil
