#ifndef FRAMEWORK_HEAD_APPINFORMATION_H
#define FRAMEWORK_HEAD_APPINFORMATION_H

#include <map>
#include <mutex>
#include <string>

#include "framework/logger/VLFileLogger.h"

struct sqlite3;

// The resource library the game ships, under its resource folder.
extern const char kReslibInBundle[];

// The application-wide settings and facts service: the string settings map,
// the named fields the scripts read and write, the settings database, the
// resource library, keychain settings, device facts, the network type and
// the file loggers. One object, made on first use and never destroyed.
class AppInformation {
 public:
  static AppInformation* getInstance();

  // 0, or -1 when a database cannot be opened.
  int init(int mode);
  // Starts the reachability watcher and records the device facts; 0.
  int init_platform();
  void setCurrentMode(int mode, const std::string& version);
  void setEnableLogFastFlush(bool on);

  // The settings map; "" when absent.
  std::string getValue(const std::string& key);
  void setValue(const std::string& key, const std::string& value);

  // The settings database; "_not_exists_" for a missing row or closed database.
  // The "password" setting reads and writes the keychain instead, except with
  // the "quorla" platform, which keeps nothing in the keychain.
  std::string getAppSetting(const std::string& name);
  void setAppSetting(const std::string& name, const std::string& value);

  // Real path of a logical file of a kind ("script", "asset"), "" on a miss.
  std::string getRealFileName(const std::string& name, const std::string& kind);
  std::string getRealFileNameInDevMode(const std::string& name);

  // Keychain items of this bundle; "" when absent.
  std::string getPersistentSetting(const std::string& key);
  void setPersistentSetting(const std::string& key, const std::string& value);

  static std::string getBundleVersion();
  void openURL(const std::string& url);
  void setNetworkType(int type);
  void setOriginScreenWidthAndHeight(float width, float height, float scaleX, float scaleY);

  // The named file logger ("vesk." + name + ".log" in the writable folder).
  VLFileLogger* getFileLogger(const std::string& name);
  // True for a logger getFileLogger made: the service keeps it for good.
  bool keepsFileLogger(const VLLogger* logger) const;
  // To the system log and the "debug" logger; text longer than 16 KiB is cut.
  void log(int level, const char* format, ...) __attribute__((format(printf, 3, 4)));
  // The text as it is (never a format), at level 1 on the "debug" logger.
  // Text as it is, at level 1 to the "debug" logger of the one service.
  static void fileDebugLog(const std::string& text);
  // Formatted first; text longer than 160 KiB is cut.
  void fileDebugLog(const char* format, ...) __attribute__((format(printf, 2, 3)));

  // Index lists of the script key (1 and 2) and the request keys (0 request, 1 reply).
  void setScreen1Param(int a, int b, int c, int d, int e, int f, int g, int h);
  void setScreen2Param(int a, int b, int c, int d, int e, int f, int g, int h);
  void setScreenColorParam(int which, int a, int b, int c, int d);
  // The 32-byte script and asset key; the request (0) or reply (1) key.
  // Safe to call from worker threads.
  std::string generate_key();
  std::string get_key(int which);

  std::string getSignature(const std::string& text, const std::string& key);

  // The settings database statement helper: the compile result, or the step's.
  static int execute_sqlite3(sqlite3* db, const char* statement);
  // Makes the destination's folder, then copies with overwriting; 0 or -1.
  static int CreateFolderAndCopyFile(const std::string& source, const std::string& destination);

  // Named fields, read and written by the scripts.
  int mode = 1;
  std::string app_platform;
  std::string app_channel_id;
  std::string app_channel_name;
  std::string app_build_id;
  std::string app_game_id;
  std::string os_platform;
  std::string scriptPath;
  std::string readonlyPath;
  std::string writeablePath;
  std::string currentVersion;
  std::string reslibFilename;
  std::string settingFilename;
  std::string error_submit_url;
  std::string android_dev_res_path_prefix;
  static const std::string setting_not_exists;
  bool use_hd_resource = true;
  bool is_win32 = false;
  bool enable_task_queue_clean = true;
  bool enable_gc = true;
  bool enable_custom_lua_loader = false;
  int networkType = 1;
  bool enable_lua_error_alert = true;
  bool enable_log_fast_flush = false;
  bool is_distribution = true;
  bool vl_zip_support = true;
  bool vl_enc_support = true;
  bool epush = false;
  bool catch_lua_error_in_c = true;
  bool disable_rate = false;
  bool texture_step_reload = true;
  bool is_first_run_after_install = false;
  bool is_first_run_after_upgrade = false;
  bool search_file_from_reslib = false;
  bool isFlushMPWhenExit = true;
  bool isFlushFlurryWhenExit = true;
  bool isUseSysWaiting = true;
  float originScreenWidth = 0;
  float originScreenHeight = 0;
  float originScaleX = 0;
  float originScaleY = 0;
  std::string strGL_VENDOR;
  std::string strGL_RENDERER;
  std::string strGL_VERSION;
  std::string strGL_EXTENSIONS;

  // Back to a freshly made service: databases closed, defaults restored,
  // paths taken again from the bundle (tests).
  void resetForTests();

 private:
  AppInformation();
  void setDefaults();
  void closeDatabases();
  bool openSettingDatabase();
  bool openReslibDatabase();
  void firstRunCopy();
  std::string keyWordSetting();
  bool keepsSecretsInKeychain();
  std::string getSecretSetting(const std::string& name);
  std::string readSettingRow(const std::string& name);

  sqlite3* m_pReslibDb = nullptr;
  sqlite3* m_pSettingDb = nullptr;
  std::map<std::string, VLFileLogger*> m_fileLoggers;
  std::map<std::string, std::string> m_values;
  int m_scriptKeyLists[2][8];
  int m_requestKeyLists[2][8];
  // Workers read the values and key lists while a request runs.
  std::mutex m_sharedMutex;
};

#endif
