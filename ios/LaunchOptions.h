#ifndef IOS_LAUNCHOPTIONS_H
#define IOS_LAUNCHOPTIONS_H

#include <optional>
#include <string>
#include <vector>

// The platform's part of the launch: what a phone would decide, given on the
// command line instead.
struct LaunchOptions {
  std::string resources = "samples/hello";
  std::string writable;  // empty: the default folder under the user's data folder
  std::string device = "iphone-retina";
  std::optional<int> frames;  // stepped clock for N frames, then quit
  std::string captureFolder;
  int captureEvery = 1;
  bool window = false;   // a desktop window on the real clock instead of headless
  double scale = 1;      // window pixels per screen point
  bool help = false;     // print the usage and quit
  bool version = false;  // print the version and quit
  bool check = false;    // judge the options and the resource folder, then quit without a word
};

// Parses the arguments after the program name; on an error returns nothing
// and fills `error`.
std::optional<LaunchOptions> parseLaunchOptions(const std::vector<std::string>& args, std::string& error);

// Every option, one per line, for --help.
std::string launchUsage();
// "gameshell" and the build's version, for --version.
std::string launchVersion();

#endif
