/*
 * Turns changes in internet reachability into a network type on AppInformation and an event for
 * listeners. The constructor registers one observer, then starts three watchers and reports each
 * once by hand to establish the starting state. All reports pass through reachabilityChanged,
 * which acts only on the internet watcher.
 */
#include "framework/head/ReachabilityAppDelegate.h"

#include "framework/eventmap/VLBaseEventDispatcher.h"
#include "framework/eventmap/VLEvent.h"
#include "framework/eventmap/VLEventTypes.h"
#include "framework/head/AppInformation.h"
#include "hostkit/foundation/SystemLog.h"
#include "hostkit/net/Reachability.h"

ReachabilityAppDelegate::ReachabilityAppDelegate(const std::string& probeHost) {
  // Registered before any notifier starts, so no change is missed; reports arriving while
  // m_internetReach is still null are dropped by the pointer comparison.
  m_observer =
      hostkit::Reachability::addObserver([this](hostkit::Reachability& watcher) { reachabilityChanged(watcher); });
  m_hostReach = hostkit::Reachability::reachabilityWithHostName(probeHost);
  m_hostReach->startNotifier();
  reachabilityChanged(*m_hostReach);
  m_internetReach = hostkit::Reachability::reachabilityForInternetConnection();
  m_internetReach->startNotifier();
  reachabilityChanged(*m_internetReach);
  m_wifiReach = hostkit::Reachability::reachabilityForLocalWiFi();
  m_wifiReach->startNotifier();
  reachabilityChanged(*m_wifiReach);
}

// The observer captured this, so it must be gone before the object is.
ReachabilityAppDelegate::~ReachabilityAppDelegate() { hostkit::Reachability::removeObserver(m_observer); }

void ReachabilityAppDelegate::reachabilityChanged(hostkit::Reachability& watcher) {
  if (&watcher != m_internetReach.get()) return;
  AppInformation* info = AppInformation::getInstance();
  const char* text = "";
  // An unlisted status posts 1 with an empty log text and leaves the stored network type alone.
  int value = 1;
  switch (watcher.currentReachabilityStatus()) {
    case hostkit::NotReachable:
      info->setNetworkType(1);
      text = "Access Not Available";
      break;
    case hostkit::ReachableViaWiFi:
      info->setNetworkType(2);
      text = "Reachable WiFi";
      value = 2;
      break;
    case hostkit::ReachableViaWWAN:
      info->setNetworkType(3);
      text = "Reachable WWAN";
      value = 3;
      break;
    default:
      break;
  }
  hostkit::systemLog("ReachabilityAppDelegate: %s", text);
  // Sent after setNetworkType, so listeners that ask AppInformation see the new type.
  VLBaseEventDispatcher::eventContextDispatcher()->dispatchEvent(VLEvent::gerVLEvent(EVT_NETWORK_TYPE_CHANGE, value));
}
