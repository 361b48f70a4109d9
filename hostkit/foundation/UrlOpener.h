#ifndef HOSTKIT_FOUNDATION_URLOPENER_H
#define HOSTKIT_FOUNDATION_URLOPENER_H

#include <string>
#include <vector>

namespace hostkit {

// Hands a URL to the system. Headless there is no one to open it; with a
// test driver attached the request is recorded where tests can read it.
void openURL(const std::string& url);
std::vector<std::string> openedURLs();
void clearOpenedURLs();

}  // namespace hostkit

#endif
