#ifndef HOSTKIT_FOUNDATION_NOTIFICATIONCENTER_H
#define HOSTKIT_FOUNDATION_NOTIFICATIONCENTER_H

#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace hostkit {

// The platform's default notification centre: named notifications without a
// payload. A post calls the observers of that name, in registration order,
// on the posting thread. Thread-safe; an observer may add or remove
// observers (itself included) while it runs.
class NotificationCenter {
 public:
  using Observer = std::function<void()>;
  using Token = int;

  static NotificationCenter& defaultCenter();

  Token addObserver(const std::string& name, Observer observer);
  void removeObserver(Token token);
  void post(const std::string& name);

 private:
  NotificationCenter() = default;

  struct Entry {
    std::string name;
    Observer observer;
  };
  std::mutex mutex_;
  std::map<Token, Entry> observers_;
  Token nextToken_ = 1;
};

}  // namespace hostkit

#endif
