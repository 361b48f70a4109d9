/*
 * Finds the full path of a bundle resource by splitting its relative path at the last slash:
 * "sfx/ui/hit.wav" asks for "hit.wav" in "sfx/ui".
 */
#include "CraneSound/CDUtilities.h"

#include "hostkit/foundation/Bundle.h"

std::string CDUtilities::fullPathFromRelativePath(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  const size_t slash = path.find_last_of('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::string directory = slash == std::string::npos ? "" : path.substr(0, slash);
  const std::string found = hostkit::Bundle::mainBundle().pathForResource(name, directory);
  return found.empty() ? path : found;
}
