/*
 * Forwards the scripts' analytics calls to the shared client, turning script values into the
 * client's property types on the way. The client is looked up again on each call, and a call that
 * finds none is dropped rather than queued, so sharedAPIWithToken has to come first. Overloads
 * that differ by value type convert their argument and meet in a few helpers, which hold the null
 * test for them.
 */
#include "Classes/VLMPAgent.h"

#include "Classes/VLToNSDictionary.h"
#include "hostkit/services/AnalyticsClient.h"
#include "sdk_bridge/BridgeSettings.h"

bool VLMPAgent::isInited = false;

namespace {

using hostkit::AnalyticsClient;
using hostkit::AnalyticsProperties;
using hostkit::AnalyticsValue;

AnalyticsClient* client() { return AnalyticsClient::sharedInstance(); }

// Returns a copy of the map's entries, so the script's map can change or go away afterwards
// without touching what was handed to the client.
AnalyticsProperties propertiesOf(VLToNSDictionary* map) { return map ? map->properties() : AnalyticsProperties(); }

// Whole numbers widen to long long and floats to double, the same two types VLToNSDictionary
// stores, so a number has one form whether it comes in a map or alone. A float 0.1 arrives as the
// double nearest to that float, about 0.100000001.
AnalyticsValue number(int value) { return static_cast<long long>(value); }
AnalyticsValue number(float value) { return static_cast<double>(value); }

void setOne(const AnalyticsValue& value, const std::string& key) {
  if (client()) client()->peopleSet({{key, value}});
}

void appendOne(const AnalyticsValue& value, const std::string& key) {
  if (client()) client()->peopleAppend({{key, value}});
}

// The overloads with a default value end here; the one without calls the client's shorter form
// instead, so no default is passed.
void superOnce(VLToNSDictionary* map, const AnalyticsValue& defaultValue) {
  if (client()) client()->registerSuperPropertiesOnce(propertiesOf(map), defaultValue);
}

}  // namespace

void VLMPAgent::sharedAPIWithToken(const std::string& token) {
  AnalyticsClient::startWithToken(token, BridgeSettings::load().analyticsUrl);
  // Set once the client has been started; stop() does not clear it.
  isInited = true;
}

void VLMPAgent::stop() {
  if (client()) client()->stop();
}
void VLMPAgent::start() {
  if (client()) client()->start();
}
void VLMPAgent::setSendDeviceModel(bool send) {
  if (client()) client()->setSendDeviceModel(send);
}
void VLMPAgent::registerSuperProperties(VLToNSDictionary* properties) {
  if (client()) client()->registerSuperProperties(propertiesOf(properties));
}
void VLMPAgent::registerSuperPropertiesOnce(VLToNSDictionary* properties) {
  if (client()) client()->registerSuperPropertiesOnce(propertiesOf(properties));
}
void VLMPAgent::registerSuperPropertiesOnce(VLToNSDictionary* properties, const std::string& defaultValue) {
  superOnce(properties, defaultValue);
}
void VLMPAgent::registerSuperPropertiesOnce(VLToNSDictionary* properties, int defaultValue) {
  superOnce(properties, number(defaultValue));
}
void VLMPAgent::registerSuperPropertiesOnce(VLToNSDictionary* properties, float defaultValue) {
  superOnce(properties, number(defaultValue));
}
void VLMPAgent::identifyUser(const std::string& id) {
  if (client()) client()->identify(id);
}
void VLMPAgent::track(const std::string& event) {
  if (client()) client()->track(event);
}
void VLMPAgent::track(const std::string& event, VLToNSDictionary* properties) {
  if (client()) client()->track(event, propertiesOf(properties));
}
void VLMPAgent::setUserProperties(VLToNSDictionary* properties) {
  if (client()) client()->peopleSet(propertiesOf(properties));
}
// The arguments come value first, and setOne turns them round into the key and value pair the
// client takes.
void VLMPAgent::setUserProperty(const std::string& value, const std::string& key) { setOne(value, key); }
void VLMPAgent::setUserProperty(int value, const std::string& key) { setOne(number(value), key); }
void VLMPAgent::setUserProperty(float value, const std::string& key) { setOne(number(value), key); }
void VLMPAgent::incrementUserProperties(VLToNSDictionary* properties) {
  if (client()) client()->peopleIncrement(propertiesOf(properties));
}
// The literal 1 is an int, so this picks the int overload and the step goes out as a whole number;
// 1.0f would pick the float one.
void VLMPAgent::incrementUserPropertyWithKey(const std::string& key) { incrementUserPropertyWithKey(key, 1); }
void VLMPAgent::incrementUserPropertyWithKey(const std::string& key, float by) {
  if (client()) client()->peopleIncrement({{key, number(by)}});
}
void VLMPAgent::incrementUserPropertyWithKey(const std::string& key, int by) {
  if (client()) client()->peopleIncrement({{key, number(by)}});
}
void VLMPAgent::append(const std::string& value, const std::string& key) { appendOne(value, key); }
void VLMPAgent::append(int value, const std::string& key) { appendOne(number(value), key); }
void VLMPAgent::append(float value, const std::string& key) { appendOne(number(value), key); }
void VLMPAgent::deleteUser(const std::string& id) {
  if (client()) client()->peopleDelete(id);
}
void VLMPAgent::deleteCurrentUser() {
  if (client()) client()->peopleDeleteCurrent();
}
void VLMPAgent::flush() {
  if (client()) client()->flush();
}
void VLMPAgent::flushEvents() {
  if (client()) client()->flushEvents();
}
void VLMPAgent::flushPeople() {
  if (client()) client()->flushPeople();
}
