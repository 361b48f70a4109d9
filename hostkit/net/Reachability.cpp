/*
 * Works out whether the machine has a network by walking its interfaces, and tells observers when
 * a started watcher's answer changes. Watchers register themselves in one process-wide registry,
 * which also holds the observers, the pushed statuses and the single poll timer they share. A poll
 * or a push updates the watchers under the registry's mutex, copies the observers, then calls them
 * with the mutex released.
 */
#include "hostkit/net/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

#include "hostkit/app/RunLoop.h"

namespace hostkit {
namespace {

// The mutex guards every field here. Watchers are held weakly, so being registered keeps none
// alive, and a pollTimer of 0 means no timer.
struct Registry {
  std::mutex mutex;
  std::vector<std::weak_ptr<Reachability>> watchers;
  std::map<int, Reachability::Observer> observers;
  std::map<Reachability::Kind, int> pushed;
  std::function<int(Reachability::Kind)> probe;
  RunLoop::TimerId pollTimer = 0;
  int nextToken = 1;
};

// Never destroyed: watchers and observers may outlive static destruction.
Registry& registry() {
  static Registry* instance = new Registry();
  return *instance;
}

// A wireless interface has this directory in sysfs, as in /sys/class/net/wlan0/wireless. A failed
// stat counts as not wireless.
bool isWireless(const char* name) {
  struct stat info;
  std::string path = std::string("/sys/class/net/") + name + "/wireless";
  return ::stat(path.c_str(), &info) == 0;
}

// An up, non-loopback interface with an address means the internet may be reached.
int probeStatus(Reachability::Kind kind) {
  struct ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return NotReachable;
  int status = NotReachable;
  for (struct ifaddrs* entry = list; entry; entry = entry->ifa_next) {
    // getifaddrs may list an interface with a null address, so that test must come before
    // sa_family is read.
    if (!entry->ifa_addr || !(entry->ifa_flags & IFF_UP) || (entry->ifa_flags & IFF_LOOPBACK)) continue;
    int family = entry->ifa_addr->sa_family;
    if (family != AF_INET && family != AF_INET6) continue;
    // Wireless satisfies every kind, so the walk can stop. A wired interface counts for the other
    // kinds only: with just eth0 up, Internet gives 1 and LocalWiFi gives 0.
    if (isWireless(entry->ifa_name)) {
      status = ReachableViaWiFi;
      break;
    }
    if (kind != Reachability::Kind::LocalWiFi) status = ReachableViaWiFi;
  }
  ::freeifaddrs(list);
  return status;
}

// The current status of a kind: pushed, else probed. Called locked.
int statusOf(Registry& reg, Reachability::Kind kind) {
  auto pushed = reg.pushed.find(kind);
  if (pushed != reg.pushed.end()) return pushed->second;
  // The probe runs with the mutex held, so a replacement must not call back into functions that
  // lock the registry.
  return reg.probe ? reg.probe(kind) : probeStatus(kind);
}

void tellObservers(const std::vector<std::shared_ptr<Reachability>>& changed,
                   const std::vector<Reachability::Observer>& observers) {
  // Observers run unlocked so they may create watchers or push again.
  for (auto& watcher : changed) {
    for (auto& observer : observers) observer(*watcher);
  }
}

}  // namespace

Reachability::Reachability(Kind kind, std::string host) : kind_(kind), host_(std::move(host)) {
  Registry& reg = registry();
  std::lock_guard<std::mutex> lock(reg.mutex);
  status_ = statusOf(reg, kind);
}

Reachability::~Reachability() = default;

std::shared_ptr<Reachability> Reachability::make(Kind kind, const std::string& host) {
  // The constructor locks the registry itself, so it must finish before the lock below is taken;
  // the mutex is not recursive.
  std::shared_ptr<Reachability> watcher(new Reachability(kind, host));
  Registry& reg = registry();
  std::lock_guard<std::mutex> lock(reg.mutex);
  reg.watchers.erase(std::remove_if(reg.watchers.begin(), reg.watchers.end(),
                                    [](const std::weak_ptr<Reachability>& w) { return w.expired(); }),
                     reg.watchers.end());
  reg.watchers.push_back(watcher);
  return watcher;
}

std::shared_ptr<Reachability> Reachability::reachabilityWithHostName(const std::string& host) {
  return make(Kind::Host, host);
}

std::shared_ptr<Reachability> Reachability::reachabilityForInternetConnection() {
  return make(Kind::Internet, "");
}

std::shared_ptr<Reachability> Reachability::reachabilityForLocalWiFi() { return make(Kind::LocalWiFi, ""); }

bool Reachability::startNotifier() {
  started_ = true;
  Registry& reg = registry();
  std::lock_guard<std::mutex> lock(reg.mutex);
  // All started watchers share one timer. A remembered id that the run loop no longer has
  // scheduled is replaced too.
  if (reg.pollTimer == 0 || !RunLoop::main().isScheduled(reg.pollTimer)) {
    reg.pollTimer = RunLoop::main().scheduleRepeating(kPollInterval, pollInterfaces);
  }
  return true;
}

void Reachability::pollInterfaces() {
  Registry& reg = registry();
  std::vector<std::shared_ptr<Reachability>> changed;
  std::vector<Observer> observers;
  {
    std::lock_guard<std::mutex> lock(reg.mutex);
    std::map<Kind, int> probed;
    bool anyStarted = false;
    for (auto& weak : reg.watchers) {
      auto watcher = weak.lock();
      if (!watcher || !watcher->started_) continue;
      anyStarted = true;
      auto found = probed.find(watcher->kind_);
      // Each kind is looked up once per poll, so three Internet watchers cost one interface walk
      // and get the same answer.
      if (found == probed.end()) found = probed.emplace(watcher->kind_, statusOf(reg, watcher->kind_)).first;
      // The exchange stores the new status and returns the old one: going from 1 to 0 is reported
      // once, and the next poll finds 0 again and stays quiet.
      if (watcher->status_.exchange(found->second) != found->second) changed.push_back(watcher);
    }
    if (!anyStarted) {
      RunLoop::main().cancel(reg.pollTimer);
      reg.pollTimer = 0;
    }
    for (auto& entry : reg.observers) observers.push_back(entry.second);
  }
  tellObservers(changed, observers);
}

// The timer is left running; the next poll that finds no started watcher cancels it. Until
// restarted, this watcher's status changes only by a push.
void Reachability::stopNotifier() { started_ = false; }

int Reachability::addObserver(Observer observer) {
  Registry& reg = registry();
  std::lock_guard<std::mutex> lock(reg.mutex);
  // Tokens are not reused, even after resetForTests, so an old token cannot remove a newer
  // observer.
  int token = reg.nextToken++;
  reg.observers[token] = std::move(observer);
  return token;
}

void Reachability::removeObserver(int token) {
  Registry& reg = registry();
  std::lock_guard<std::mutex> lock(reg.mutex);
  // An unknown token does nothing. A round that has already copied its observers may still call
  // this one.
  reg.observers.erase(token);
}

void Reachability::pushStatus(Kind kind, int status) {
  Registry& reg = registry();
  std::vector<std::shared_ptr<Reachability>> changed;
  std::vector<Observer> observers;
  {
    std::lock_guard<std::mutex> lock(reg.mutex);
    reg.pushed[kind] = status;
    for (auto& weak : reg.watchers) {
      auto watcher = weak.lock();
      if (!watcher || watcher->kind_ != kind) continue;
      watcher->status_ = status;
      // The old status is not compared, so pushing the same number twice tells the observers
      // twice.
      if (watcher->started_) changed.push_back(watcher);
    }
    for (auto& entry : reg.observers) observers.push_back(entry.second);
  }
  tellObservers(changed, observers);
}

void Reachability::setInterfaceProbe(std::function<int(Kind)> probe) {
  Registry& reg = registry();
  std::lock_guard<std::mutex> lock(reg.mutex);
  reg.probe = std::move(probe);
}

void Reachability::resetForTests() {
  Registry& reg = registry();
  std::lock_guard<std::mutex> lock(reg.mutex);
  // Watchers still held elsewhere stay usable, but polls and pushes no longer reach them.
  reg.watchers.clear();
  reg.observers.clear();
  reg.pushed.clear();
  reg.probe = nullptr;
  if (reg.pollTimer != 0) RunLoop::main().cancel(reg.pollTimer);
  reg.pollTimer = 0;
}

}  // namespace hostkit
