/*
 * Carries accelerometer readings from the driver to the managers. Constructors and destructors
 * keep a list of live managers; send() posts a task to the main run loop, which walks that list
 * and calls the handlers of the active ones. Posting keeps the walk on the main thread, so the
 * list has no lock.
 */
#include "hostkit/device/MotionManager.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "hostkit/app/RunLoop.h"

namespace hostkit {

namespace {

std::atomic<bool> g_available{true};

// Live managers; touched on the main thread only.
std::vector<MotionManager*>& managers() {
  static std::vector<MotionManager*> list;
  return list;
}

}  // namespace

MotionManager::MotionManager() { managers().push_back(this); }

MotionManager::~MotionManager() {
  auto& list = managers();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

bool MotionManager::isAccelerometerAvailable() const { return g_available; }

// Leaves a handler from an earlier start in place; stopping is what clears it.
void MotionManager::startAccelerometerUpdates() { active_ = true; }

void MotionManager::startAccelerometerUpdates(Handler handler) {
  handler_ = std::move(handler);
  active_ = true;
}

void MotionManager::stopAccelerometerUpdates() {
  active_ = false;
  handler_ = nullptr;
}

void MotionDriver::setAvailable(bool available) { g_available = available; }

void MotionDriver::send(double x, double y, double z) {
  RunLoop::main().post([x, y, z] {
    // Tested at delivery, so a reading sent before the sensor was switched off is dropped too.
    if (!g_available) return;
    // A handler may make or drop managers: deliver to those alive now.
    std::vector<MotionManager::Handler> handlers;
    for (MotionManager* manager : managers()) {
      if (manager->active_ && manager->handler_) handlers.push_back(manager->handler_);
    }
    for (auto& handler : handlers) handler(x, y, z);
  });
}

int MotionDriver::managerCount() { return static_cast<int>(managers().size()); }

}  // namespace hostkit
