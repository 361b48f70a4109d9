#include "hostkit/foundation/NotificationCenter.h"

namespace hostkit {

bool UserInfo::has(const std::string& key) const {
  for (const auto& entry : entries_)
    if (entry.first == key) return true;
  return false;
}

std::string UserInfo::get(const std::string& key) const {
  for (const auto& entry : entries_)
    if (entry.first == key) return entry.second;
  return "";
}

void UserInfo::set(const std::string& key, const std::string& value) {
  for (auto& entry : entries_) {
    if (entry.first == key) {
      entry.second = value;
      return;
    }
  }
  entries_.emplace_back(key, value);
}

NotificationCenter& NotificationCenter::defaultCenter() {
  static NotificationCenter* center = new NotificationCenter;  // lives to the very end
  return *center;
}

int NotificationCenter::addObserver(const std::string& name, Observer observer) {
  int id = nextId_++;
  observers_[id] = Entry{name, std::move(observer)};
  return id;
}

void NotificationCenter::removeObserver(int id) { observers_.erase(id); }

void NotificationCenter::post(const Notification& notification) {
  posted_.push_back(notification);
  // Ids ascend with registration; walk by id so removals during the post are seen.
  int last = nextId_;
  for (int id = 0; id < last;) {
    auto it = observers_.upper_bound(id);
    if (it == observers_.end() || it->first >= last) break;
    id = it->first;
    if (it->second.name != notification.name) continue;
    Observer observer = it->second.observer;
    observer(notification);
  }
}

void NotificationCenter::post(const std::string& name, const std::string& object, const UserInfo& userInfo) {
  post(Notification{name, object, userInfo});
}

}  // namespace hostkit
