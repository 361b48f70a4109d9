#ifndef HOSTKIT_FOUNDATION_NOTIFICATIONCENTER_H
#define HOSTKIT_FOUNDATION_NOTIFICATIONCENTER_H

#include <functional>
#include <map>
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

// The process's default notification centre. Posting is synchronous:
// observers run before post returns, in the order they were added. An
// observer removed while a post runs is not called by it. Main thread only.
class NotificationCenter {
 public:
  using Observer = std::function<void(const Notification&)>;

  static NotificationCenter& defaultCenter();

  int addObserver(const std::string& name, Observer observer);
  void removeObserver(int id);
  void post(const Notification& notification);
  void post(const std::string& name, const std::string& object = "", const UserInfo& userInfo = {});

  // Test driver: every notification posted so far, oldest first.
  const std::vector<Notification>& posted() const { return posted_; }
  void clearPosted() { posted_.clear(); }

 private:
  NotificationCenter() = default;

  struct Entry {
    std::string name;
    Observer observer;
  };
  std::map<int, Entry> observers_;
  int nextId_ = 1;
  std::vector<Notification> posted_;
};

}  // namespace hostkit

#endif
