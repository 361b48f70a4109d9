/*
 * Unwraps the optional lookup result so callers receive a plain string.
 */
#include "client_sdk/utils/CRVLocalized.h"

#include "hostkit/foundation/StringTable.h"

std::string crvLocalized(const std::string& key) { return hostkit::localizedStringIfPresent(key).value_or(""); }
