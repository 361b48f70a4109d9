#ifndef HOSTKIT_DEVICE_DEVICE_H
#define HOSTKIT_DEVICE_DEVICE_H

#include <optional>
#include <string>
#include <vector>

namespace hostkit {

enum class InterfaceIdiom { Phone, Pad };

// Facts about the device the shell pretends to run on. One plain record so
// more facts can be added as fields without touching the callers.
struct DeviceFacts {
  std::string deviceClass;       // the preset's name ("iphone-retina", ...)
  double screenWidth = 320;      // main screen, points, portrait
  double screenHeight = 480;
  double screenScale = 1;        // pixels per point of the main screen
  InterfaceIdiom idiom = InterfaceIdiom::Phone;
  std::string model = "iPhone";  // the general model name
  std::string machine;           // the hardware model ("iPhone10,3")
  double safeAreaBottom = 0;     // bottom safe-area inset, points
};

// The current device. Main thread only; tests set what they need.
class Device {
 public:
  static Device& shared();

  const DeviceFacts& facts() const { return facts_; }
  void setFacts(const DeviceFacts& facts) { facts_ = facts; }
  // Switches to a named preset; false (nothing changed) for an unknown name.
  bool usePreset(const std::string& deviceClass);

  bool isPad() const { return facts_.idiom == InterfaceIdiom::Pad; }
  // The main screen's current mode width in pixels (portrait).
  double pixelWidth() const { return facts_.screenWidth * facts_.screenScale; }

  // The device classes: "iphone", "iphone-retina", "iphone-tall",
  // "iphone-x", "ipad", "ipad-retina".
  static std::optional<DeviceFacts> preset(const std::string& deviceClass);
  static std::vector<std::string> presetNames();
  static constexpr const char* kDefaultClass = "iphone-retina";

 private:
  Device();
  DeviceFacts facts_;
};

}  // namespace hostkit

#endif
