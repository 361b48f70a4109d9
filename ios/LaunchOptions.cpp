/*
 * Turns the command line into a LaunchOptions in one pass from left to right, then checks the
 * combinations that only make sense once everything is read. Flags are tried first, then options
 * that take the next argument as their value. The first mistake ends the parse with a message in
 * `error` and no options. The usage and version texts printed by main() are built here too.
 */
#include "ios/LaunchOptions.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "hostkit/device/Device.h"

namespace {

// Both bounds are accepted values themselves. They are repeated as text in the --scale error and
// in the usage, which have to change with them.
constexpr double kSmallestScale = 0.25;
constexpr double kLargestScale = 8;

// A name listed here takes the following argument as its value, so it also needs a branch in
// parseLaunchOptions(); without one its value would be consumed and ignored.
const std::string kValueOptions[] = {"--resources", "--writable",      "--device", "--frames",
                                     "--capture",   "--capture-every", "--scale"};

// Accepts a decimal number only when strtol reads the text to its end: "12" gives 12, while "12x"
// stops at the x and fails. `value` is written only on success.
bool parsePositive(const std::string& text, int& value) {
  char* end = nullptr;
  long parsed = std::strtol(text.c_str(), &end, 10);
  // The upper limit keeps the cast to int in range, and also rejects the largest long that strtol
  // returns on overflow.
  if (text.empty() || *end != '\0' || parsed < 1 || parsed > 100000000) return false;
  value = static_cast<int>(parsed);
  return true;
}

// Works as parsePositive() does, for fractions: "0.25" and "8" pass, "0.2" and "2x" do not.
bool parseScale(const std::string& text, double& value) {
  char* end = nullptr;
  const double parsed = std::strtod(text.c_str(), &end);
  // strtod also reads "nan" and "inf". NaN compares false with both bounds, so only the isfinite
  // test stops it.
  if (text.empty() || *end != '\0' || !std::isfinite(parsed) || parsed < kSmallestScale || parsed > kLargestScale) {
    return false;
  }
  value = parsed;
  return true;
}

// Options that take no value.
bool parseFlag(const std::string& name, LaunchOptions& options) {
  if (name == "--window") {
    options.window = true;
  } else if (name == "--help" || name == "-h") {
    options.help = true;
  } else if (name == "--version") {
    options.version = true;
  } else if (name == "--check-options") {
    options.check = true;
  } else {
    return false;
  }
  return true;
}

}  // namespace

std::optional<LaunchOptions> parseLaunchOptions(const std::vector<std::string>& args, std::string& error) {
  LaunchOptions options;
  // The default scale is 1, so the value alone cannot tell "--scale 1" from no --scale at all; the
  // check after the loop needs to know.
  bool scaleGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& name = args[i];
    if (parseFlag(name, options)) continue;
    if (std::find(std::begin(kValueOptions), std::end(kValueOptions), name) == std::end(kValueOptions)) {
      error = "unknown option: " + name;
      return std::nullopt;
    }
    if (i + 1 >= args.size()) {
      error = "missing value after " + name;
      return std::nullopt;
    }
    // The next argument is taken whatever it looks like: "--writable --window" names a folder
    // "--window" and opens no window. A repeated option keeps its last value.
    const std::string& value = args[++i];
    if (name == "--resources") {
      options.resources = value;
    } else if (name == "--writable") {
      options.writable = value;
    } else if (name == "--device") {
      // The class is checked here so that main() can pass it to usePreset() without a check of its
      // own.
      if (!hostkit::Device::preset(value)) {
        error = "unknown device class: " + value;
        return std::nullopt;
      }
      options.device = value;
    } else if (name == "--frames") {
      // options.frames is an optional, so the number is parsed into a plain int first; an empty
      // optional means that no frame count was given.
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
    } else if (name == "--scale") {
      if (!parseScale(value, options.scale)) {
        error = "--scale takes a number from 0.25 to 8";
        return std::nullopt;
      }
      scaleGiven = true;
    }
  }
  // Help and version skip the combination checks below, so "--help --window --frames 5" still
  // prints the help. An unknown option or a bad value has already failed in the loop.
  if (options.help || options.version) return options;
  if (options.window && options.frames) {
    error = "--frames steps a headless run; a window runs on the real clock";
    return std::nullopt;
  }
  if (scaleGiven && !options.window) {
    error = "--scale sizes the window: it needs --window";
    return std::nullopt;
  }
  return options;
}

// The device classes come from the presets, joined as "a, b, c", so the list follows them. The
// other defaults and ranges are plain text and must be kept in step with LaunchOptions and the
// parser.
std::string launchUsage() {
  std::string devices;
  for (const std::string& name : hostkit::Device::presetNames()) devices += (devices.empty() ? "" : ", ") + name;
  return "usage: gameshell [OPTIONS]\n"
         "Runs the game in the resource folder: headless by default, or in a window.\n"
         "\n"
         "  --resources DIR      the read-only resource folder (default samples/hello)\n"
         "  --writable DIR       the writable folder (default under $XDG_DATA_HOME)\n"
         "  --device CLASS       the device class: " +
         devices +
         " (default iphone-retina)\n"
         "  --frames N           run N frames on a stepped clock (1/60 s each), then quit (headless only)\n"
         "  --capture DIR        write frames as DIR/frame-NNNNN.png\n"
         "  --capture-every K    write every K-th frame only (default 1)\n"
         "  --window             play in a desktop window on the real clock\n"
         "  --scale S            window pixels per screen point, 0.25 to 8 (default 1)\n"
         "  --help, -h           print this help and quit\n"
         "  --version            print the version and quit\n"
         "  --check-options      quit at once, saying nothing when the options and the resource\n"
         "                       folder would start the game (./dev run asks before its stand-in)\n"
         "\n"
         "In a window: the left mouse button is a finger, and so is each finger on a touch screen; a\n"
         "quick drag sideways is a swipe, a drag that follows the finger a pan. Typing (an input\n"
         "method's composition too), Backspace and Return go to the focused text field. In the kit's\n"
         "text fields a click places the caret, Left, Right, Home and End move it, Delete deletes\n"
         "after it, Tab and Shift+Tab go to the next and the previous field, Escape ends the\n"
         "editing, Ctrl+C copies the field's text (never a password) and Ctrl+V pastes. With no\n"
         "field being edited, Escape leaves the microblog's sign-in page.\n"
         "The mouse wheel, or a drag on a long text or list, scrolls what is under the pointer; on a\n"
         "picker's wheel either turns it a row at a time. F1 shakes the device; F2 turns it (where\n"
         "the game allows); closing the window quits; losing focus or being minimised sends the game\n"
         "to the background.\n";
}

std::string launchVersion() { return std::string("gameshell ") + SHELL_VERSION; }
