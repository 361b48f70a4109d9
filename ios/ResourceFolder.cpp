/*
 * Judges a resource folder before launch by looking for the game's first script in it, and words
 * the refusal that main() prints; an empty string means accepted.
 */
#include "ios/ResourceFolder.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "Classes/AppDelegate.h"
#include "framework/head/AppInformation.h"

namespace {

namespace fs = std::filesystem;

// Where the first script, or the library that locates it, may lie.
bool holdsFirstScript(const fs::path& folder) {
  // The module name's dots become folders: "bootstrap.GameUpdater" is looked for as
  // bootstrap/GameUpdater.lua.
  std::string plain = kFirstScriptModule;
  std::replace(plain.begin(), plain.end(), '.', '/');
  std::error_code failure;
  for (const fs::path& candidate : {folder / (plain + ".lua"), folder / kFirstScriptModule, folder / kReslibInBundle}) {
    // With the error code given, a path that cannot be examined counts as not found instead of
    // throwing.
    if (fs::is_regular_file(candidate, failure)) return true;
  }
  return false;
}

}  // namespace

std::string refusedResourceFolder(const std::string& given) {
  std::error_code failure;
  const fs::path folder = fs::absolute(given, failure);
  const fs::file_status status = fs::status(folder, failure);
  // A status that cannot be read, for instance for lack of permission, is reported in the same
  // words as a folder that is not there.
  if (failure || !fs::exists(status)) return "the resource folder " + given + " does not exist";
  if (!fs::is_directory(status)) return "--resources " + given + " is a file, not a folder";
  if (!holdsFirstScript(folder)) {
    return "the resource folder " + given + " holds no game: its first script " + kFirstScriptModule + " is missing";
  }
  return "";
}
