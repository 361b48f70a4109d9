/*
 * Holds the application's settings and the operations that depend on them, from mode flags and
 * file loggers to keys and signatures. Construction fills in defaults, and setCurrentMode then
 * overrides the flags tied to the run mode. Key generation assembles words from a table, which the
 * settings map can replace, using index lists that scripts can set; signing takes its key and
 * method from the same map. m_sharedMutex covers the settings map and the index lists, not the
 * named fields or the logger map.
 */
#include "framework/head/AppInformation.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "crane2d/platform/CCFileUtils.h"
#include "crane2d/script_support/CCScriptSupport.h"
#include "framework/crypto/KeyWordTable.h"
#include "framework/crypto/PlatformTool.h"
#include "hostkit/foundation/Bundle.h"
#include "hostkit/foundation/SystemLog.h"
#include "hostkit/foundation/UrlOpener.h"
#include "hostkit/security/Keychain.h"
#include "hostkit/security/SecretSettings.h"

namespace {

constexpr size_t kLogBuffer = 16384;
constexpr size_t kFileDebugLogBuffer = 163840;

// Configuration that must match the game's packaged files and servers.
const int kDefaultScriptKeyLists[2][8] = {{3, 17, 29, 41, 58, 77, 90, 101}, {132, 147, 160, 171, 189, 203, 219, 240}};
const int kDefaultRequestKeyLists[2][8] = {{12, 13, 40, 41, 88, 89, 150, 151}, {22, 23, 64, 65, 118, 119, 200, 201}};

}  // namespace

const std::string AppInformation::setting_not_exists = "_not_exists_";

AppInformation* AppInformation::getInstance() {
  static AppInformation* instance = new AppInformation();
  return instance;
}

AppInformation::AppInformation() {
  setDefaults();
  crane2d::CCFileUtils::setIsPopupNotify(false);
}

void AppInformation::setDefaults() {
  mode = 1;
  app_platform.clear();
  app_channel_id.clear();
  app_channel_name.clear();
  app_build_id.clear();
  app_game_id.clear();
  os_platform.clear();
  // The base paths are set before the ones built from them: scriptPath extends readonlyPath, and
  // the library and setting files extend writeablePath.
  readonlyPath = crane2d::CCFileUtils::getResourcePath() + "/";
  scriptPath = readonlyPath + "script";
  writeablePath = crane2d::CCFileUtils::getWriteablePath();
  currentVersion.clear();
  reslibFilename = writeablePath + "release/214/1992mansfortunesareaccordingtohispains";
  settingFilename = writeablePath + "setting";
  error_submit_url = "https://log.vesk.vortlane.example/vesk/lua_error_tracker.php";
  android_dev_res_path_prefix = "/sdcard/vesk/";
  use_hd_resource = true;
  is_win32 = false;
  enable_task_queue_clean = true;
  enable_gc = true;
  enable_custom_lua_loader = false;
  networkType = 1;
  enable_lua_error_alert = true;
  enable_log_fast_flush = false;
  is_distribution = true;
  vl_zip_support = true;
  vl_enc_support = true;
  epush = false;
  catch_lua_error_in_c = true;
  disable_rate = false;
  texture_step_reload = true;
  is_first_run_after_install = false;
  is_first_run_after_upgrade = false;
  search_file_from_reslib = false;
  isFlushMPWhenExit = true;
  isFlushFlurryWhenExit = true;
  isUseSysWaiting = true;
  originScreenWidth = originScreenHeight = originScaleX = originScaleY = 0;
  strGL_VENDOR.clear();
  strGL_RENDERER.clear();
  strGL_VERSION.clear();
  strGL_EXTENSIONS.clear();

  // Held to the end of the function. Code below must use m_values directly, because getValue and
  // setValue would lock this non-recursive mutex a second time.
  std::lock_guard<std::mutex> lock(m_sharedMutex);
  m_values = {
      {"LOGO_NUM", "0"},
      {"is_yorp_sdk", ""},
      {"APP_PLATEFORM_SDK", "quorla_37New"},
      {"APP_SDK_PLATFORM", "quorla"},
      {"APP_VERSION_CODE", "4.4"},
      {"api_url", "https://api.vesk.vortlane.example/vms/index.php"},
      {"vms_url", "https://api.vesk.vortlane.example/vms/index.php"},
      {"resource_url_root", "https://res.vesk.vortlane.example/vesk/"},
      {"nocdn_resource_url_root", "https://res.vesk.vortlane.example/vesk/"},
      {"url_scheme", "com.vortlane.vesk"},
  };
  // The assignment above bypasses setValue, which normally passes the platform on, so it is passed
  // on here.
  hostkit::SecretSettings::setPlatform(m_values["APP_SDK_PLATFORM"]);
  for (int list = 0; list < 2; ++list) {
    for (int i = 0; i < 8; ++i) {
      m_scriptKeyLists[list][i] = kDefaultScriptKeyLists[list][i];
      m_requestKeyLists[list][i] = kDefaultRequestKeyLists[list][i];
    }
  }
}

void AppInformation::resetForTests() {
  closeDatabases();
  // Pointers handed out earlier by getFileLogger are dangling after this.
  for (auto& entry : m_fileLoggers) delete entry.second;
  m_fileLoggers.clear();
  setDefaults();
}

void AppInformation::setCurrentMode(int newMode, const std::string& version) {
  currentVersion = version;
  mode = newMode;
  // This opens the "debug" logger if it is not open yet, so writeablePath must already be final.
  log(1, "mode[%d] version[%s]", newMode, version.c_str());
  switch (newMode) {
    case 1:
      // Mode 1 drops the version passed in; the log line above still shows it.
      currentVersion = "dev";
      enable_gc = true;
      search_file_from_reslib = false;
      // os_platform must be set before the mode, since an empty one leaves the custom loader off.
      enable_custom_lua_loader = os_platform == "android";
      enable_lua_error_alert = true;
      setEnableLogFastFlush(true);
      break;
    case 2:
      enable_gc = true;
      search_file_from_reslib = true;
      enable_custom_lua_loader = true;
      enable_lua_error_alert = true;
      setEnableLogFastFlush(true);
      break;
    case 3:
      enable_gc = true;
      search_file_from_reslib = true;
      enable_custom_lua_loader = true;
      enable_lua_error_alert = false;
      setEnableLogFastFlush(false);
      break;
    // Another mode number keeps the flags as they were, though mode and currentVersion have
    // already changed.
    default:
      break;
  }
}

void AppInformation::setEnableLogFastFlush(bool on) {
  enable_log_fast_flush = on;
  // Updates the loggers that exist; later ones copy the flag when getFileLogger makes them.
  for (auto& entry : m_fileLoggers) entry.second->setFastFlush(on);
}

std::string AppInformation::getValue(const std::string& key) {
  std::lock_guard<std::mutex> lock(m_sharedMutex);
  auto found = m_values.find(key);
  // The copy is made under the lock. A caller cannot tell an absent key from an empty value.
  return found == m_values.end() ? "" : found->second;
}

void AppInformation::setValue(const std::string& key, const std::string& value) {
  std::lock_guard<std::mutex> lock(m_sharedMutex);
  m_values[key] = value;
  // Where secrets live follows the account platform, for every reader of the settings.
  if (key == "APP_SDK_PLATFORM") hostkit::SecretSettings::setPlatform(value);
}

std::string AppInformation::getPersistentSetting(const std::string& key) {
  return hostkit::Keychain::shared().get(hostkit::SecretSettings::keychainService(), key);
}

void AppInformation::setPersistentSetting(const std::string& key, const std::string& value) {
  if (!hostkit::Keychain::shared().set(hostkit::SecretSettings::keychainService(), key, value)) {
    // Only the key is logged, because the value may be a secret. The caller is not told of the
    // failure.
    log(4, "cannot write persistent setting %s", key.c_str());
  }
}

std::string AppInformation::getBundleVersion() { return hostkit::Bundle::mainBundle().infoValue("CFBundleVersion"); }

void AppInformation::openURL(const std::string& url) { hostkit::openURL(url); }

void AppInformation::setNetworkType(int type) { networkType = type; }

void AppInformation::setOriginScreenWidthAndHeight(float width, float height, float scaleX, float scaleY) {
  originScreenWidth = width;
  originScreenHeight = height;
  originScaleX = scaleX;
  originScaleY = scaleY;
}

VLFileLogger* AppInformation::getFileLogger(const std::string& name) {
  auto found = m_fileLoggers.find(name);
  if (found != m_fileLoggers.end()) return found->second;
  VLFileLogger* logger = new VLFileLogger();
  logger->setFastFlush(enable_log_fast_flush);
  // The file is named once, when the logger is made; changing writeablePath later does not move
  // it.
  logger->setFileName(writeablePath + "vesk." + name + ".log");
  m_fileLoggers[name] = logger;
  return logger;
}

bool AppInformation::keepsFileLogger(const VLLogger* logger) const {
  // Compares addresses only, so the pointer passed in is never dereferenced.
  for (const auto& entry : m_fileLoggers) {
    if (entry.second == logger) return true;
  }
  return false;
}

void AppInformation::log(int level, const char* format, ...) {
  // The buffer starts zero-filled, so a null format logs an empty line.
  std::vector<char> text(kLogBuffer);
  va_list args;
  va_start(args, format);
  if (format) std::vsnprintf(text.data(), text.size(), format, args);
  va_end(args);
  // The finished text goes in as an argument, so a percent sign in it is not read as a format
  // again.
  hostkit::systemLog("%s", text.data());
  getFileLogger("debug")->emit(level, text.data());
}

void AppInformation::fileDebugLog(const std::string& text) {
  getInstance()->getFileLogger("debug")->emit(1, text.c_str());
}

void AppInformation::fileDebugLog(const char* format, ...) {
  std::vector<char> text(kFileDebugLogBuffer);
  va_list args;
  va_start(args, format);
  if (format) std::vsnprintf(text.data(), text.size(), format, args);
  va_end(args);
  getFileLogger("debug")->emit(1, text.data());
}

void AppInformation::setScreen1Param(int a, int b, int c, int d, int e, int f, int g, int h) {
  std::lock_guard<std::mutex> lock(m_sharedMutex);
  const int list[8] = {a, b, c, d, e, f, g, h};
  // The indexes are stored as given, without the wrapping that setScreenColorParam applies.
  for (int i = 0; i < 8; ++i) m_scriptKeyLists[0][i] = list[i];
}

void AppInformation::setScreen2Param(int a, int b, int c, int d, int e, int f, int g, int h) {
  std::lock_guard<std::mutex> lock(m_sharedMutex);
  const int list[8] = {a, b, c, d, e, f, g, h};
  for (int i = 0; i < 8; ++i) m_scriptKeyLists[1][i] = list[i];
}

void AppInformation::setScreenColorParam(int which, int a, int b, int c, int d) {
  if (which != 0 && which != 1) return;
  std::lock_guard<std::mutex> lock(m_sharedMutex);
  // Wide enough that a + 1 cannot overflow for any index a script passes.
  const long long list[8] = {a, a + 1LL, b, b + 1LL, c, c + 1LL, d, d + 1LL};
  // Each argument gives two neighbouring indexes, wrapped into 0 to 255 even when negative. For
  // example, 12 gives 12 and 13, 255 gives 255 and 0, and -1 gives 255 and 0.
  for (int i = 0; i < 8; ++i) m_requestKeyLists[which][i] = static_cast<int>(((list[i] % 256) + 256) % 256);
}

// Reads m_values without locking, so the caller must already hold m_sharedMutex; getValue would
// lock it again.
std::string AppInformation::keyWordSetting() {
  auto found = m_values.find("key_word_table");
  return found == m_values.end() ? "" : found->second;
}

namespace {

// The configured word table, or the built-in one when the setting is absent or malformed.
std::vector<uint32_t> wordTable(const std::string& setting) {
  std::vector<uint32_t> table;
  if (setting.empty() || !KeyWordTable::parse(setting, table)) table = KeyWordTable::builtIn();
  return table;
}

}  // namespace

std::string AppInformation::generate_key() {
  std::lock_guard<std::mutex> lock(m_sharedMutex);
  std::vector<uint32_t> table = wordTable(keyWordSetting());
  std::string key = KeyWordTable::assemble(table, m_scriptKeyLists[0]);
  std::string mask = KeyWordTable::assemble(table, m_scriptKeyLists[1]);
  // The key is the first list's words XORed byte by byte with the second list's, so 0x5A with 0x0F
  // gives 0x55. The loop needs mask to be at least as long as key, which holds because both come
  // from eight indexes into the same table.
  for (size_t i = 0; i < key.size(); ++i) key[i] = static_cast<char>(key[i] ^ mask[i]);
  return key;
}

std::string AppInformation::get_key(int which) {
  if (which != 0 && which != 1) return "";
  std::lock_guard<std::mutex> lock(m_sharedMutex);
  return KeyWordTable::assemble(wordTable(keyWordSetting()), m_requestKeyLists[which]);
}

std::string AppInformation::getSignature(const std::string& text, const std::string& key) {
  std::string signingKey = key;
  // The signing key has three sources, each overriding the one before: the argument, the "s_k_"
  // value, then the value found through "_render_type".
  if (!getValue("s_k_").empty()) signingKey = getValue("s_k_");
  // A double lookup: "_render_type" holds the name of another setting, and that setting holds the
  // key. "_render_method" works the same way for the method.
  std::string rendered = getValue(getValue("_render_type"));
  if (!rendered.empty()) signingKey = rendered;

  std::string method = getValue("s_m_");
  std::string renderedMethod = getValue(getValue("_render_method"));
  if (!renderedMethod.empty()) method = renderedMethod;

  // Method 1 is computed natively as the MD5 of the text followed by the key. Other values go to
  // the script engine, including an empty or non-numeric method, which atoi turns into 0.
  if (std::atoi(method.c_str()) == 1) return PlatformTool::md5sum(text + signingKey);

  // The script finds the text under "s_p_"; signingKey is not passed to it. No lock is held during
  // the call, so the script can read and write settings.
  setValue("s_p_", text);
  crane2d::CCScriptEngineProtocol* engine = crane2d::CCScriptEngineManager::sharedManager()->getScriptEngine();
  if (engine) {
    std::string script = getValue("_render_script");
    // Script source in "_render_script" takes precedence; otherwise the global function named by
    // "render_function" gets the text as its argument.
    if (!script.empty()) {
      engine->executeString(script.c_str());
    } else {
      engine->executeGlobalFunctionWithString(getValue("render_function").c_str(), text.c_str());
    }
  }
  // The engine calls' own results are not used, so the script must store its answer under
  // "signature".
  return getValue("signature");
}
