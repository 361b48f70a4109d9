#ifndef HOSTKIT_DEVICE_MOTIONMANAGER_H
#define HOSTKIT_DEVICE_MOTIONMANAGER_H

#include <functional>

namespace hostkit {

// The motion sensor in place of Core Motion's accelerometer. Its samples
// come from MotionDriver and reach the handler of every manager with
// updates started, on the main run loop. Main thread only.
class MotionManager {
 public:
  // Acceleration in g along the device axes.
  using Handler = std::function<void(double x, double y, double z)>;

  MotionManager();
  ~MotionManager();
  MotionManager(const MotionManager&) = delete;
  MotionManager& operator=(const MotionManager&) = delete;

  bool isAccelerometerAvailable() const;
  void setAccelerometerUpdateInterval(double seconds) { interval_ = seconds; }
  double accelerometerUpdateInterval() const { return interval_; }
  // Without a handler the sensor runs but delivers nothing.
  void startAccelerometerUpdates();
  void startAccelerometerUpdates(Handler handler);
  void stopAccelerometerUpdates();
  bool isAccelerometerActive() const { return active_; }

 private:
  friend class MotionDriver;

  double interval_ = 0.01;
  bool active_ = false;
  Handler handler_;
};

// Test driver: the device's accelerometer.
class MotionDriver {
 public:
  // Whether the device has an accelerometer (it has, by default).
  static void setAvailable(bool available);
  // Any thread: one reading, delivered on the main run loop's next turn.
  static void send(double x, double y, double z);
  // Managers alive now.
  static int managerCount();
};

}  // namespace hostkit

#endif
