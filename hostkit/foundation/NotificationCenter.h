#ifndef HOSTKIT_FOUNDATION_NOTIFICATIONCENTER_H
#define HOSTKIT_FOUNDATION_NOTIFICATIONCENTER_H

#include <functional>
#include <initializer_list>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace hostkit {

// A notification's user info: texts in the order the poster put them.
class UserInfo {
 public:
  UserInfo() = default;
  UserInfo(std::initializer_list<std::pair<std::string, std::string>> entries) : entries_(entries) {}

  bool has(const std::string& key) const;
  // "" when absent.
  std::string get(const std::string& key) const;
  void set(const std::string& key, const std::string& value);
  const std::vector<std::pair<std::string, std::string>>& entries() const { return entries_; }
  bool empty() const { return entries_.empty(); }

 private:
  std::vector<std::pair<std::string, std::string>> entries_;
};

struct Notification {
  std::string name;
  std::string object;  // what the poster passed as the object ("" for none)
  UserInfo userInfo;
};

// The platform's default notification centre. A post calls the observers of
// that name synchronously, in registration order, on the posting thread.
// Thread-safe; an observer may add or remove observers (itself included)
// while it runs, and one removed by an earlier observer is not called.
class NotificationCenter {
 public:
  using Observer = std::function<void(const Notification&)>;
  using Token = int;

  static NotificationCenter& defaultCenter();

  Token addObserver(const std::string& name, Observer observer);
  // An observer that needs nothing of the notification.
  Token addObserver(const std::string& name, std::function<void()> observer);
  void removeObserver(Token token);
  void post(const Notification& notification);
  void post(const std::string& name, const std::string& object = "", const UserInfo& userInfo = {});

  // Test driver: every notification posted while it was attached, oldest first.
  std::vector<Notification> posted() const;
  void clearPosted();

 private:
  NotificationCenter() = default;

  struct Entry {
    std::string name;
    Observer observer;
  };
  mutable std::mutex mutex_;
  std::map<Token, Entry> observers_;
  Token nextToken_ = 1;
  std::vector<Notification> posted_;
};

}  // namespace hostkit

#endif
