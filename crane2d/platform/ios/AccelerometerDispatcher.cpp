/*
 * Turns raw sensor readings into shake notices: addDelegate stores the receiver and, for the first
 * non-null one, creates the motion manager whose handler feeds didMeasure, which sends the fixed
 * marker for strong readings.
 */
#include "crane2d/platform/ios/AccelerometerDispatcher.h"

#include <cmath>

#include "crane2d/platform/CCCommon.h"
#include "crane2d/platform/ios/AccelerometerSimulation.h"
#include "hostkit/device/MotionManager.h"

namespace crane2d {

AccelerometerDispatcher* AccelerometerDispatcher::sharedAccelerometerDispather() {
  static AccelerometerDispatcher* dispatcher = new AccelerometerDispatcher();
  return dispatcher;
}

AccelerometerDispatcher::~AccelerometerDispatcher() = default;

void AccelerometerDispatcher::addDelegate(CCAccelerometerDelegate* delegate) {
  m_pDelegate = delegate;
  if (!delegate) {
    AccelerometerSimulation::getAccelerometer()->setDelegate(nullptr);
    return;
  }
  // A later receiver only replaces the pointer; the handler reads m_pDelegate at each sample, so
  // the sensor needs no restart.
  if (m_motionManager) return;
  m_motionManager = std::make_unique<hostkit::MotionManager>();
  if (!m_motionManager->isAccelerometerAvailable()) CCLog("没有加速计");
  m_motionManager->setAccelerometerUpdateInterval(0);
  m_motionManager->startAccelerometerUpdates();
  m_motionManager->startAccelerometerUpdates(
      [this](double x, double y, double z) { didMeasure(x, y, z); });
}

void AccelerometerDispatcher::didMeasure(double x, double y, double z) {
  // z is compared without fabs, so 1.6 counts but -1.6 does not, while x and y count in both
  // directions.
  const bool shake = std::fabs(x) > 1.0 || std::fabs(y) > 1.0 || z > 1.5;
  if (!shake || !m_pDelegate) return;
  CCAcceleration marker;
  marker.x = marker.y = marker.z = kShakeMarker;
  marker.timestamp = kShakeTimestamp;
  m_pDelegate->didAccelerate(&marker);
}

}  // namespace crane2d
