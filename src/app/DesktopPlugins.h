#pragma once
// The desktop build's plug-in classes, registered with the bridge at start-up.

#include <filesystem>

namespace app {

// dataDir: where pending notifications are recorded; assetRoot: where the icon is looked for.
void RegisterDesktopPlugins(const std::filesystem::path& dataDir,
                            const std::filesystem::path& assetRoot);

}  // namespace app
