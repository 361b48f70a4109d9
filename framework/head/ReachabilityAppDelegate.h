#ifndef FRAMEWORK_HEAD_REACHABILITYAPPDELEGATE_H
#define FRAMEWORK_HEAD_REACHABILITYAPPDELEGATE_H

#include <memory>
#include <string>

namespace hostkit {
class Reachability;
}

// Watches a probe host, the internet connection and local Wi-Fi; changes of
// the internet watcher set the service's network type (1 none, 2 Wi-Fi, 3
// cellular) and post "EVT_NETWORK_TYPE_CHANGE" with that value.
class ReachabilityAppDelegate {
 public:
  explicit ReachabilityAppDelegate(const std::string& probeHost);
  ~ReachabilityAppDelegate();
  ReachabilityAppDelegate(const ReachabilityAppDelegate&) = delete;
  ReachabilityAppDelegate& operator=(const ReachabilityAppDelegate&) = delete;

 private:
  void reachabilityChanged(hostkit::Reachability& watcher);

  int m_observer;
  std::shared_ptr<hostkit::Reachability> m_hostReach;
  std::shared_ptr<hostkit::Reachability> m_internetReach;
  std::shared_ptr<hostkit::Reachability> m_wifiReach;
};

#endif
