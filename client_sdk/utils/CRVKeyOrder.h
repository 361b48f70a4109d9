#ifndef CLIENT_SDK_UTILS_CRVKEYORDER_H
#define CLIENT_SDK_UTILS_CRVKEYORDER_H

#include <string>

// The order a file browser lists names in: letters compared without regard
// to case, runs of ASCII digits compared by numeric value. Keys that this
// leaves equal ("a" and "A", "a1" and "a01") fall back to plain byte order,
// so the order is total and the same on client and server.
bool crvKeyLess(const std::string& a, const std::string& b);

#endif
