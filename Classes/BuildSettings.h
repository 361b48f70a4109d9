#ifndef CLASSES_BUILDSETTINGS_H
#define CLASSES_BUILDSETTINGS_H

#include <string>
#include <utility>
#include <vector>

// The build's settings: what the application object writes into the
// application-information service at launch. Read from the build-settings
// file of the resource folder; the ad network's id and key have no built-in
// value.
struct BuildSettings {
  bool use_hd_resource = true;
  std::string app_platform = "ios37";
  std::string app_channel_id = "build_ipa_quorla_ios37";
  std::string app_channel_name = "build_ipa_quorla_ios37";
  std::string app_build_id = "build_apk_test";
  std::string app_game_id = "25";
  std::string os_platform = "ios";
  bool is_distribution = true;
  std::string app_version_text = "4.4";
  std::string app_build_num = "24245";
  std::string app_frontend_tag = "APP_FRONTEND_TAG";
  std::string lua_interface_version = "5";
  std::string packaged_bundle_version = "24245";
  std::string packaged_app_version = "24245";
  std::string enable_asset_compress = "1";
  std::string enable_asset_encrypt = "1";
  std::string report_device = "true";
  std::string tapjoy_app_id;
  std::string tapjoy_app_key;
  // The word table of the script key (the "key_word_table" setting); empty
  // keeps the built-in one. Carried here because a build whose files are
  // made under another key could not read its first script otherwise.
  std::string key_word_table;
  // The network interface whose addresses are reported; "" for the first
  // one that is up and not a loopback.
  std::string network_interface;

  // The values-map entries from "APP_VERSION_TEXT" to "key_word_table", in
  // the order they are written ("vl-agent" is "pmx-client" + the build
  // number; an empty word table reads as none, so the built-in one stays).
  std::vector<std::pair<std::string, std::string>> valueEntries() const;
};

// The file's name in the resource folder.
extern const char kBuildSettingsFileName[];

// Reads the file: a JSON object whose members override the defaults. A
// missing file keeps the defaults; an unreadable one, or a member of the
// wrong type, fills `error` and returns false (the defaults stay in force
// for what was not read).
bool loadBuildSettings(const std::string& path, BuildSettings& settings, std::string& error);

#endif
