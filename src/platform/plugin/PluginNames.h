#pragma once
// The plug-in classes and methods the game calls, by the final components of
// their names. A platform puts its own package prefix in front.

namespace Vesk::Plugin::Names {

inline constexpr const char* kLocalNotification = "localnotification.LocalNotification";
inline constexpr const char* kAddLocalNotification = "addLocalNotification";
inline constexpr const char* kCancelLocalNotification = "cancelLocalNotification";

inline constexpr const char* kAndroidUtils = "utility.AndroidUtils";
inline constexpr const char* kMoveTaskToBack = "moveTaskToBack";

inline constexpr const char* kPersistentPicture = "utility.PersistentPicture";
inline constexpr const char* kSetSource = "setSource";
inline constexpr const char* kCopyFileIntoPictureDirectory = "copyFileIntoPictureDirectory";

inline constexpr const char* kAbstractSender = "postsns.AbstractSender";
inline constexpr const char* kExecShareWithImage = "execShareWithImage";

}  // namespace Vesk::Plugin::Names
