/*
 * Delivers notifications by name to registered observers; one mutex guards the observer map, the
 * token counter and the recorded posts. A post collects the matching tokens under the lock, then
 * fetches each observer under it again and calls it with the lock released. UserInfo is a small
 * list of pairs searched from the front.
 */
#include "hostkit/foundation/NotificationCenter.h"

#include "hostkit/foundation/TestDriver.h"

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
      // Overwriting in place keeps the key's original position in the order.
      entry.second = value;
      return;
    }
  }
  entries_.emplace_back(key, value);
}

NotificationCenter& NotificationCenter::defaultCenter() {
  // Never destroyed: objects that outlive main may still reach it.
  static NotificationCenter* instance = new NotificationCenter();
  return *instance;
}

NotificationCenter::Token NotificationCenter::addObserver(const std::string& name, Observer observer) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Tokens only grow, and the map sorts by token, so walking it gives registration order.
  const Token token = nextToken_++;
  observers_.emplace(token, Entry{name, std::move(observer)});
  return token;
}

NotificationCenter::Token NotificationCenter::addObserver(const std::string& name, std::function<void()> observer) {
  return addObserver(name, Observer([observer = std::move(observer)](const Notification&) { observer(); }));
}

void NotificationCenter::removeObserver(Token token) {
  std::lock_guard<std::mutex> lock(mutex_);
  observers_.erase(token);
}

void NotificationCenter::post(const Notification& notification) {
  // The tokens are fixed before the first call, so an observer added during this post is not
  // called for it.
  std::vector<Token> tokens;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (testDriverAttached()) posted_.push_back(notification);
    for (const auto& [token, entry] : observers_) {
      if (entry.name == notification.name) tokens.push_back(token);
    }
  }
  // Each observer is looked up again: one removed by an earlier observer
  // is not called.
  for (Token token : tokens) {
    // The copy keeps the callable alive if the observer removes itself while running.
    Observer observer;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      auto it = observers_.find(token);
      if (it == observers_.end()) continue;
      observer = it->second.observer;
    }
    // Called without the lock: the mutex is not recursive, so an observer that adds, removes or
    // posts would otherwise deadlock.
    observer(notification);
  }
}

void NotificationCenter::post(const std::string& name, const std::string& object, const UserInfo& userInfo) {
  post(Notification{name, object, userInfo});
}

std::vector<Notification> NotificationCenter::posted() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return posted_;
}

void NotificationCenter::clearPosted() {
  std::lock_guard<std::mutex> lock(mutex_);
  posted_.clear();
}

}  // namespace hostkit
