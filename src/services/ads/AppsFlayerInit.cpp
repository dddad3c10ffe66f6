#include "services/ads/AppsFlayerInit.h"

#include "data/master/JsonManager.h"
#include "engine/Log.h"
#include "services/ads/AdSettings.h"

void AppsFlayerInit::Start() {
  auto* json = Vesk::Json::JsonManager::Instance();
  const std::string* appId = json ? json->Ids().Find("APPS_FLYER_APP_ID_ANDROID") : nullptr;
  // The developer key is a setting; it is never written to the log.
  const bool haveKey = !ads::AdSettings::Current().developerKey.empty();
  engine::Log::Debug("install attribution is off on this platform (app id {}, developer key {})",
                     appId ? *appId : "none", haveKey ? "set" : "missing");
}
