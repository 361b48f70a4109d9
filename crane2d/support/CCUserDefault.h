#ifndef CRANE2D_SUPPORT_CCUSERDEFAULT_H
#define CRANE2D_SUPPORT_CCUSERDEFAULT_H

#include <string>

namespace crane2d {

// The scripts' small persistent key-value store: "UserDefault.xml" in the
// writable folder, root "userDefaultRoot", one element per key. Read once,
// changed in memory, written back by flush (and by the purge).
class CCUserDefault {
 public:
  ~CCUserDefault();

  // Never null: when no file can be made, an in-memory document serves.
  static CCUserDefault* sharedUserDefault();
  // Flushes and destroys the singleton (nothing when there is none).
  static void purgeSharedUserDefault();
  // The singleton, or null while none is made (never makes one).
  static CCUserDefault* existingUserDefault();
  static const std::string& getXMLFilePath();

  // A missing key, an empty value or a key that is not an XML name gives the default.
  bool getBoolForKey(const char* key, bool defaultValue = false);
  int getIntegerForKey(const char* key, int defaultValue = 0);
  float getFloatForKey(const char* key, float defaultValue = 0.0f);
  double getDoubleForKey(const char* key, double defaultValue = 0.0);
  std::string getStringForKey(const char* key, const std::string& defaultValue = "");

  // A null key, or one that is not an XML name, is refused.
  void setBoolForKey(const char* key, bool value);
  void setIntegerForKey(const char* key, int value);
  void setFloatForKey(const char* key, float value);
  void setDoubleForKey(const char* key, double value);
  void setStringForKey(const char* key, const std::string& value);

  // Writes the document through a temporary file; failures are logged and
  // leave the old file whole.
  void flush();

 private:
  CCUserDefault() = default;
  // The element's text, or false when there is none.
  bool valueForKey(const char* key, std::string& value);
  void setValueForKey(const char* key, const std::string& value);
  static bool isXMLFileExist();
  static void initXMLFilePath();
  static bool createXMLFile();
};

}  // namespace crane2d

#endif
