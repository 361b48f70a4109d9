/*
 * Records requested URLs in one process-wide list, in call order and with repeats, and drops them
 * when no test driver is attached. One mutex guards the list.
 */
#include "hostkit/foundation/UrlOpener.h"

#include <mutex>

#include "hostkit/foundation/TestDriver.h"

namespace hostkit {
namespace {

std::mutex& openedMutex() {
  static std::mutex mutex;
  return mutex;
}

std::vector<std::string>& opened() {
  static std::vector<std::string> urls;
  return urls;
}

}  // namespace

void openURL(const std::string& url) {
  if (!testDriverAttached()) return;
  std::lock_guard<std::mutex> lock(openedMutex());
  opened().push_back(url);
}

std::vector<std::string> openedURLs() {
  std::lock_guard<std::mutex> lock(openedMutex());
  // The copy is made while the lock is held.
  return opened();
}

void clearOpenedURLs() {
  std::lock_guard<std::mutex> lock(openedMutex());
  opened().clear();
}

}  // namespace hostkit
