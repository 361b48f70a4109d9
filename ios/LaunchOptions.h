#ifndef IOS_LAUNCHOPTIONS_H
#define IOS_LAUNCHOPTIONS_H

#include <optional>
#include <string>
#include <vector>

// The platform's part of the launch: what a phone would decide, given on the
// command line instead.
struct LaunchOptions {
  std::string resources = "samples/hello";
  std::string writable;        // empty: the default folder under the user's data folder
  std::string device = "iphone-retina";
  std::optional<int> frames;   // stepped clock for N frames, then quit
  std::string captureFolder;
  int captureEvery = 1;
};

// Parses the arguments after the program name; on an error returns nothing
// and fills `error`.
std::optional<LaunchOptions> parseLaunchOptions(const std::vector<std::string>& args, std::string& error);

#endif
