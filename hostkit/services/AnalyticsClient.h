#ifndef HOSTKIT_SERVICES_ANALYTICSCLIENT_H
#define HOSTKIT_SERVICES_ANALYTICSCLIENT_H

#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace hostkit {

// An analytics value keeps its type: text, integer or float.
using AnalyticsValue = std::variant<std::string, long long, double>;
using AnalyticsProperties = std::vector<std::pair<std::string, AnalyticsValue>>;

// The local analytics client: events with properties (super properties on
// every event), and people updates, queued until a flush posts them as one
// JSON batch to the analytics address:
//   {"token": T, "events": [{"event": NAME, "properties": {...}}],
//    "people": [{"distinct_id": ID, "op": "set"|"set_once"|"add"|"append"|"delete", "properties": {...}}]}
// Main thread only.
class AnalyticsClient {
 public:
  // The running client, or null before the first start.
  static AnalyticsClient* sharedInstance();
  static AnalyticsClient& startWithToken(const std::string& token, const std::string& serverUrl);

  void stop() { tracking_ = false; }  // events and updates are dropped while stopped
  void start() { tracking_ = true; }
  bool isTracking() const { return tracking_; }
  void setSendDeviceModel(bool send) { sendModel_ = send; }

  void registerSuperProperties(const AnalyticsProperties& properties);
  void registerSuperPropertiesOnce(const AnalyticsProperties& properties);
  // Also replaces a kept value equal to `defaultValue`.
  void registerSuperPropertiesOnce(const AnalyticsProperties& properties, const AnalyticsValue& defaultValue);
  void identify(const std::string& distinctId) { distinctId_ = distinctId; }
  void track(const std::string& event, const AnalyticsProperties& properties = {});

  void peopleSet(const AnalyticsProperties& properties);
  void peopleIncrement(const AnalyticsProperties& properties);
  void peopleAppend(const AnalyticsProperties& properties);
  void peopleDelete(const std::string& distinctId);
  void peopleDeleteCurrent() { peopleDelete(distinctId_); }

  void flush();
  void flushEvents();
  void flushPeople();

  // Test driver: what is queued, and the batches posted so far.
  const nlohmann::ordered_json& queuedEvents() const { return events_; }
  const nlohmann::ordered_json& queuedPeople() const { return people_; }
  int postedBatches() const { return posted_; }
  static void resetForTests();

 private:
  AnalyticsClient(std::string token, std::string serverUrl);
  void people(const char* op, const std::string& id, const AnalyticsProperties& properties);
  void post(bool events, bool people);

  std::string token_;
  std::string serverUrl_;
  std::string distinctId_;
  bool tracking_ = true;
  bool sendModel_ = false;
  AnalyticsProperties super_;
  nlohmann::ordered_json events_ = nlohmann::ordered_json::array();
  nlohmann::ordered_json people_ = nlohmann::ordered_json::array();
  int posted_ = 0;
};

// The JSON form of a value.
nlohmann::ordered_json analyticsJson(const AnalyticsValue& value);

}  // namespace hostkit

#endif
