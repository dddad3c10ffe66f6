#pragma once
// A file that never replaces another: what the player keeps (an exported save,
// a shared picture) lands under a dated name of its own.

#include <sys/types.h>

#include <filesystem>
#include <string_view>

namespace platform {

// Writes bytes to "<prefix><date>-<time><extension>" in folder (made if
// missing), or to "...-2", "-3"... when that name is taken; opened with
// O_EXCL, so no existing file is ever opened, and with the given mode. A
// short write removes the file. Returns the file; throws std::runtime_error
// naming it (or the folder, when no name up to "-999" is free).
std::filesystem::path WriteNewDatedFile(const std::filesystem::path& folder,
                                        std::string_view prefix, std::string_view extension,
                                        std::string_view bytes, mode_t mode);

}  // namespace platform
