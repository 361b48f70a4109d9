/*
 * Resolves an image name to its path in a bundle, refusing names without exactly one interior dot
 * before any lookup.
 */
#include "client_sdk/utils/CRVBundle.h"

#include <algorithm>

#include "hostkit/foundation/Bundle.h"

std::string crvImageInBundle(const std::string& bundle, const std::string& name) {
  const auto dot = name.find('.');
  if (std::count(name.begin(), name.end(), '.') != 1 || dot == 0 || dot + 1 == name.size()) return "";
  return hostkit::Bundle::mainBundle().pathForResource(name, bundle);
}
