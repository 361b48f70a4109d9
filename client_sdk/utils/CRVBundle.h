#ifndef CLIENT_SDK_UTILS_CRVBUNDLE_H
#define CLIENT_SDK_UTILS_CRVBUNDLE_H

#include <string>

// The path of an image file in one of the framework's resource bundles
// ("CRVResourse.bundle", "BasicSDK.bundle"); "" for a missing file or a
// name that does not split at "." into exactly two parts.
std::string crvImageInBundle(const std::string& bundle, const std::string& name);

#endif
