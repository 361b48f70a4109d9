#ifndef CLASSES_VLMPAGENT_H
#define CLASSES_VLMPAGENT_H

#include <string>

class VLToNSDictionary;

// The scripts' analytics agent: static operations over the analytics
// client's one shared instance. Before sharedAPIWithToken there is no client
// and every operation does nothing. A null map counts as an empty one.
// Main thread only.
class VLMPAgent {
 public:
  // Set by sharedAPIWithToken; the application flushes on entering the
  // background only while it is set.
  static bool isInited;

  static void sharedAPIWithToken(const std::string& token);
  static void stop();
  static void start();
  static void setSendDeviceModel(bool send);
  static void registerSuperProperties(VLToNSDictionary* properties);
  static void registerSuperPropertiesOnce(VLToNSDictionary* properties);
  static void registerSuperPropertiesOnce(VLToNSDictionary* properties, const std::string& defaultValue);
  static void registerSuperPropertiesOnce(VLToNSDictionary* properties, int defaultValue);
  static void registerSuperPropertiesOnce(VLToNSDictionary* properties, float defaultValue);
  static void identifyUser(const std::string& id);
  static void track(const std::string& event);
  static void track(const std::string& event, VLToNSDictionary* properties);
  static void setUserProperties(VLToNSDictionary* properties);
  // Value first, key second.
  static void setUserProperty(const std::string& value, const std::string& key);
  static void setUserProperty(int value, const std::string& key);
  static void setUserProperty(float value, const std::string& key);
  static void incrementUserProperties(VLToNSDictionary* properties);
  static void incrementUserPropertyWithKey(const std::string& key);
  static void incrementUserPropertyWithKey(const std::string& key, float by);
  static void incrementUserPropertyWithKey(const std::string& key, int by);
  static void append(const std::string& value, const std::string& key);
  static void append(int value, const std::string& key);
  static void append(float value, const std::string& key);
  static void deleteUser(const std::string& id);
  static void deleteCurrentUser();
  static void flush();
  static void flushEvents();
  static void flushPeople();
};

#endif
