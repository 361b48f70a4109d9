/*
 * Builds the settings in two layers: the constructor puts in the build's defaults, then load lays
 * the text members of the bundled JSON file over them. A missing file returns the defaults
 * silently, while a file that does not parse to an object returns them with a log line.
 */
#include "sdk_bridge/BridgeSettings.h"

#include <fstream>
#include <sstream>

#include "hostkit/foundation/Bundle.h"
#include "hostkit/foundation/SystemLog.h"
#include "sdk_bridge/BridgeJson.h"

namespace {

// Leaves the target alone unless the key holds a string, so a number or null keeps the default. An
// empty string does replace it: "component_list": "" leaves the list empty.
void readText(const BridgeMap& file, const char* key, std::string& into) {
  auto it = file.find(key);
  if (it != file.end() && it->is_string()) into = it->get<std::string>();
}

}  // namespace

BridgeSettings::BridgeSettings()
    : appStoreLookupUrl(APP_STORE_LOOKUP_URL),
      appStoreRatingsHost(APP_STORE_RATINGS_HOST),
      analyticsUrl(BRIDGE_ANALYTICS_URL),
      microblogApiUrl(BRIDGE_MICROBLOG_API_URL),
      microblogAuthorizeUrl(BRIDGE_MICROBLOG_AUTHORIZE_URL),
      microblogTokenUrl(BRIDGE_MICROBLOG_TOKEN_URL),
      microblogRedirectUri(BRIDGE_MICROBLOG_REDIRECT_URI) {}

BridgeSettings BridgeSettings::load() {
  BridgeSettings settings;
  std::string path = hostkit::Bundle::mainBundle().pathForResource("bridge_settings.json", "");
  if (path.empty()) return settings;
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // A file that cannot be opened yields empty text, which is no JSON, and so takes the logged path
  // below.
  std::optional<BridgeMap> file = parseBridgeObject(text.str());
  if (!file) {
    hostkit::systemLogLine("bridge_settings.json is no JSON object; using the defaults");
    return settings;
  }
  // Each member is read by itself: a file holding just "chat_app_id" changes that one field.
  readText(*file, "crash_reporting_api_key", settings.crashReportingApiKey);
  readText(*file, "chat_app_id", settings.chatAppId);
  readText(*file, "platform_app_id", settings.platformAppId);
  readText(*file, "component_list", settings.componentList);
  readText(*file, "app_store_lookup_url", settings.appStoreLookupUrl);
  readText(*file, "app_store_ratings_host", settings.appStoreRatingsHost);
  readText(*file, "analytics_url", settings.analyticsUrl);
  readText(*file, "microblog_api_url", settings.microblogApiUrl);
  readText(*file, "microblog_authorize_url", settings.microblogAuthorizeUrl);
  readText(*file, "microblog_token_url", settings.microblogTokenUrl);
  readText(*file, "microblog_redirect_uri", settings.microblogRedirectUri);
  readText(*file, "platform_server", settings.platformServer);
  readText(*file, "platform_https_server", settings.platformHttpsServer);
  readText(*file, "platform_service_server", settings.platformServiceServer);
  readText(*file, "platform_push_server", settings.platformPushServer);
  return settings;
}
