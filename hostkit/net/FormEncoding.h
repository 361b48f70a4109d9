#ifndef HOSTKIT_NET_FORMENCODING_H
#define HOSTKIT_NET_FORMENCODING_H

#include <string>
#include <utility>
#include <vector>

namespace hostkit {

// Percent-escapes every byte but the unreserved ones (A-Z a-z 0-9 - . _ ~).
std::string percentEscape(const std::string& text);

// "name=value&..." with both sides escaped, in the given order.
std::string formEncode(const std::vector<std::pair<std::string, std::string>>& fields);

}  // namespace hostkit

#endif
