/*
 * Queues analytics events and people updates in two JSON arrays of one process-wide client and
 * sends them in batches. startWithToken must run first, since sharedInstance gives null until
 * then. track merges the super properties into each event as it is queued, while the people
 * methods queue updates under a distinct id without them. The flush methods all go through post,
 * which moves the chosen queues into one request. Stopping the client blocks queuing only; a flush
 * still sends what was already queued.
 */
#include "hostkit/services/AnalyticsClient.h"

#include <algorithm>

#include "hostkit/device/Device.h"
#include "hostkit/net/UrlConnection.h"

namespace hostkit {

namespace {

// Held by pointer so that "not started" can be told from "started", and so that resetForTests can
// return to that state.
std::unique_ptr<AnalyticsClient>& instance() {
  static std::unique_ptr<AnalyticsClient> client;
  return client;
}

// A name that occurs twice keeps its first position but takes the later value.
nlohmann::ordered_json toObject(const AnalyticsProperties& properties) {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (const auto& entry : properties) object[entry.first] = analyticsJson(entry.second);
  return object;
}

AnalyticsProperties::iterator findKey(AnalyticsProperties& properties, const std::string& key) {
  return std::find_if(properties.begin(), properties.end(), [&](const auto& entry) { return entry.first == key; });
}

}  // namespace

// The alternative held decides the JSON type: 5 as long long becomes an integer, 5.0 as double
// stays a float.
nlohmann::ordered_json analyticsJson(const AnalyticsValue& value) {
  return std::visit([](const auto& v) { return nlohmann::ordered_json(v); }, value);
}

AnalyticsClient::AnalyticsClient(std::string token, std::string serverUrl)
    : token_(std::move(token)), serverUrl_(std::move(serverUrl)) {}

AnalyticsClient* AnalyticsClient::sharedInstance() { return instance().get(); }

// A second start replaces only the token and the address. Queues, super properties, identity and
// the tracking state stay, so events queued earlier go out under the new token.
AnalyticsClient& AnalyticsClient::startWithToken(const std::string& token, const std::string& serverUrl) {
  if (!instance()) instance().reset(new AnalyticsClient(token, serverUrl));
  instance()->token_ = token;
  instance()->serverUrl_ = serverUrl;
  return *instance();
}

void AnalyticsClient::registerSuperProperties(const AnalyticsProperties& properties) {
  for (const auto& entry : properties) {
    auto kept = findKey(super_, entry.first);
    if (kept == super_.end())
      super_.push_back(entry);
    else
      kept->second = entry.second;
  }
}

void AnalyticsClient::registerSuperPropertiesOnce(const AnalyticsProperties& properties) {
  for (const auto& entry : properties)
    if (findKey(super_, entry.first) == super_.end()) super_.push_back(entry);
}

void AnalyticsClient::registerSuperPropertiesOnce(const AnalyticsProperties& properties,
                                                  const AnalyticsValue& defaultValue) {
  for (const auto& entry : properties) {
    auto kept = findKey(super_, entry.first);
    // Variants are equal only when they hold the same type, so a kept integer 0 does not match a
    // default of 0.0 and is left alone.
    if (kept == super_.end())
      super_.push_back(entry);
    else if (kept->second == defaultValue)
      kept->second = entry.second;
  }
}

void AnalyticsClient::track(const std::string& event, const AnalyticsProperties& properties) {
  if (!tracking_) return;
  // Later writes win: an event's own "level" replaces a super property "level", and the client's
  // distinct_id and model replace both. The merge is a snapshot, so properties registered
  // afterwards do not alter events already queued.
  nlohmann::ordered_json all = toObject(super_);
  for (const auto& entry : properties) all[entry.first] = analyticsJson(entry.second);
  if (!distinctId_.empty()) all["distinct_id"] = distinctId_;
  if (sendModel_) all["model"] = Device::shared().facts().machine;
  events_.push_back({{"event", event}, {"properties", all}});
}

void AnalyticsClient::people(const char* op, const std::string& id, const AnalyticsProperties& properties) {
  if (!tracking_) return;
  people_.push_back({{"distinct_id", id}, {"op", op}, {"properties", toObject(properties)}});
}

void AnalyticsClient::peopleSet(const AnalyticsProperties& properties) { people("set", distinctId_, properties); }
void AnalyticsClient::peopleIncrement(const AnalyticsProperties& properties) { people("add", distinctId_, properties); }
void AnalyticsClient::peopleAppend(const AnalyticsProperties& properties) { people("append", distinctId_, properties); }
void AnalyticsClient::peopleDelete(const std::string& distinctId) { people("delete", distinctId, {}); }

void AnalyticsClient::flush() { post(true, true); }
void AnalyticsClient::flushEvents() { post(true, false); }
void AnalyticsClient::flushPeople() { post(false, true); }

void AnalyticsClient::post(bool events, bool people) {
  nlohmann::ordered_json batch = {{"token", token_}};
  batch["events"] = events ? events_ : nlohmann::ordered_json::array();
  batch["people"] = people ? people_ : nlohmann::ordered_json::array();
  // Checked before the queues are cleared; with nothing to send, no request is made and
  // postedBatches does not move.
  if (batch["events"].empty() && batch["people"].empty()) return;
  if (events) events_ = nlohmann::ordered_json::array();
  if (people) people_ = nlohmann::ordered_json::array();
  UrlRequest request;
  request.url = serverUrl_;
  request.method = "POST";
  request.setHeader("Content-Type", "application/json");
  // The replace handler swaps invalid UTF-8 for the replacement character; the default handler
  // would throw, after the queues had already been emptied.
  request.body = batch.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  // The transfer runs on by itself; nothing waits for its answer.
  UrlConnection::start(request, {});
  ++posted_;
}

void AnalyticsClient::resetForTests() { instance().reset(); }

}  // namespace hostkit
