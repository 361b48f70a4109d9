/*
 * Turns an optional JSON file into a BuildSettings whose members start at their defaults. Each
 * known key is looked up on its own, so one bad member costs only its own override and the rest
 * still apply. The word table gets a second check of its content after its type check. The
 * resulting texts are then handed out as name and value pairs for the application's values map.
 */
#include "Classes/BuildSettings.h"

#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>

#include "framework/crypto/KeyWordTable.h"

const char kBuildSettingsFileName[] = "build_settings.json";

// Only the settings looked up by name are listed; the others are copied by the application object
// itself. With the default build number 24245, "vl-agent" becomes "pmx-client24245".
std::vector<std::pair<std::string, std::string>> BuildSettings::valueEntries() const {
  return {
      {"APP_VERSION_TEXT", app_version_text},
      {"APP_BUILD_NUM", app_build_num},
      {"APP_FRONTEND_TAG", app_frontend_tag},
      {"LUA_INTERFACE_VERSION", lua_interface_version},
      {"vl-agent", "pmx-client" + app_build_num},
      {"packaged_bundle_version", packaged_bundle_version},
      {"packaged_app_version", packaged_app_version},
      {"enable_asset_compress", enable_asset_compress},
      {"enable_asset_encrypt", enable_asset_encrypt},
      {"reportDevice", report_device},
      {"key_word_table", key_word_table},
  };
}

namespace {

// Overrides one field if its key is present. An absent key counts as success and leaves the
// default. The type must match exactly: "24245" is accepted for a text field, but the bare number
// 24245 or a null is refused, and the field then keeps its value.
template <typename T>
bool read(const nlohmann::json& object, const char* key, T& field, std::string& error) {
  auto found = object.find(key);
  if (found == object.end()) return true;
  // Decided at compile time per field type, so a field that is not bool is checked as a text.
  if constexpr (std::is_same_v<T, bool>) {
    if (!found->is_boolean()) {
      error = std::string("build setting \"") + key + "\" must be true or false";
      return false;
    }
  } else if (!found->is_string()) {
    error = std::string("build setting \"") + key + "\" must be a text";
    return false;
  }
  field = found->get<T>();
  return true;
}

}  // namespace

bool loadBuildSettings(const std::string& path, BuildSettings& settings, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  // A file that cannot be opened is not an error, since the defaults make a complete set.
  if (!file) return true;
  // The last argument turns exceptions off, so malformed JSON comes back as a discarded value,
  // which the next check catches together with arrays and plain values.
  nlohmann::json object = nlohmann::json::parse(file, nullptr, false);
  if (object.is_discarded() || !object.is_object()) {
    error = "the build settings file " + path + " is not a JSON object";
    return false;
  }
  bool ok = true;
  // Using &= instead of && matters: every read runs even after an earlier one has failed. When
  // several fail, error holds the message of the last.
  ok &= read(object, "use_hd_resource", settings.use_hd_resource, error);
  ok &= read(object, "app_platform", settings.app_platform, error);
  ok &= read(object, "app_channel_id", settings.app_channel_id, error);
  ok &= read(object, "app_channel_name", settings.app_channel_name, error);
  ok &= read(object, "app_build_id", settings.app_build_id, error);
  ok &= read(object, "app_game_id", settings.app_game_id, error);
  ok &= read(object, "os_platform", settings.os_platform, error);
  ok &= read(object, "is_distribution", settings.is_distribution, error);
  ok &= read(object, "APP_VERSION_TEXT", settings.app_version_text, error);
  ok &= read(object, "APP_BUILD_NUM", settings.app_build_num, error);
  ok &= read(object, "APP_FRONTEND_TAG", settings.app_frontend_tag, error);
  ok &= read(object, "LUA_INTERFACE_VERSION", settings.lua_interface_version, error);
  ok &= read(object, "packaged_bundle_version", settings.packaged_bundle_version, error);
  ok &= read(object, "packaged_app_version", settings.packaged_app_version, error);
  ok &= read(object, "enable_asset_compress", settings.enable_asset_compress, error);
  ok &= read(object, "enable_asset_encrypt", settings.enable_asset_encrypt, error);
  ok &= read(object, "reportDevice", settings.report_device, error);
  ok &= read(object, "tapjoy_app_id", settings.tapjoy_app_id, error);
  ok &= read(object, "tapjoy_app_key", settings.tapjoy_app_key, error);
  ok &= read(object, "network_interface", settings.network_interface, error);
  ok &= read(object, "key_word_table", settings.key_word_table, error);
  // The parsed table is thrown away, as parsing serves only as validation here. A text that does
  // not parse is cleared, so the built-in table stays in use.
  if (std::vector<uint32_t> table;
      !settings.key_word_table.empty() && !KeyWordTable::parse(settings.key_word_table, table)) {
    settings.key_word_table.clear();
    // The words themselves are a secret: never repeated in a message.
    error = "build setting \"key_word_table\" must be 256 hex words";
    ok = false;
  }
  return ok;
}
