#include "ios/LaunchOptions.h"

#include <cstdlib>

#include "hostkit/device/Device.h"

namespace {

bool parsePositive(const std::string& text, int& value) {
  char* end = nullptr;
  long parsed = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || parsed < 1 || parsed > 100000000) return false;
  value = static_cast<int>(parsed);
  return true;
}

}  // namespace

std::optional<LaunchOptions> parseLaunchOptions(const std::vector<std::string>& args, std::string& error) {
  LaunchOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& name = args[i];
    if (i + 1 >= args.size()) {
      error = "missing value after " + name;
      return std::nullopt;
    }
    const std::string& value = args[++i];
    if (name == "--resources") {
      options.resources = value;
    } else if (name == "--writable") {
      options.writable = value;
    } else if (name == "--device") {
      if (!hostkit::Device::preset(value)) {
        error = "unknown device class: " + value;
        return std::nullopt;
      }
      options.device = value;
    } else if (name == "--frames") {
      int frames = 0;
      if (!parsePositive(value, frames)) {
        error = "--frames takes a whole number above 0";
        return std::nullopt;
      }
      options.frames = frames;
    } else if (name == "--capture") {
      options.captureFolder = value;
    } else if (name == "--capture-every") {
      if (!parsePositive(value, options.captureEvery)) {
        error = "--capture-every takes a whole number above 0";
        return std::nullopt;
      }
    } else {
      error = "unknown option: " + name;
      return std::nullopt;
    }
  }
  return options;
}
