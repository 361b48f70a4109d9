#ifndef HOSTKIT_NET_REACHABILITY_H
#define HOSTKIT_NET_REACHABILITY_H

#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace hostkit {

enum NetworkStatus : int { NotReachable = 0, ReachableViaWiFi = 1, ReachableViaWWAN = 2 };

// A network-reachability watcher. Its status is probed from the machine's
// interfaces: first when it is made, then, while it is started, every few
// seconds on the main run loop, whose observers hear of each change with the
// watcher that changed. The test driver's statuses take precedence.
class Reachability : public std::enable_shared_from_this<Reachability> {
 public:
  enum class Kind { Host, Internet, LocalWiFi };
  using Observer = std::function<void(Reachability&)>;

  static std::shared_ptr<Reachability> reachabilityWithHostName(const std::string& host);
  static std::shared_ptr<Reachability> reachabilityForInternetConnection();
  static std::shared_ptr<Reachability> reachabilityForLocalWiFi();

  ~Reachability();

  Kind kind() const { return kind_; }
  const std::string& hostName() const { return host_; }
  int currentReachabilityStatus() const { return status_; }

  // Only started watchers report changes. Main thread.
  bool startNotifier();
  void stopNotifier();

  // The change notification: returns a token for removeObserver.
  static int addObserver(Observer observer);
  static void removeObserver(int token);

  // Test driver: sets the status of every watcher of that kind (and of any
  // made later) and tells the observers about each started one. The status
  // may be any number, to stand for states the watcher does not know.
  static void pushStatus(Kind kind, int status);
  // Test driver: replaces the machine's interface probe (null restores it);
  // started watchers of kinds not pushed follow it at the next poll.
  static void setInterfaceProbe(std::function<int(Kind)> probe);
  // How often started watchers probe the interfaces, in seconds.
  static constexpr double kPollInterval = 2;
  // Forget pushed statuses, observers, watchers and the probe (tests).
  static void resetForTests();

 private:
  Reachability(Kind kind, std::string host);
  static std::shared_ptr<Reachability> make(Kind kind, const std::string& host);
  // Probes for every started watcher and tells the observers of changes.
  static void pollInterfaces();

  Kind kind_;
  std::string host_;
  std::atomic<int> status_;
  std::atomic<bool> started_{false};
};

}  // namespace hostkit

#endif
