#ifndef CLIENT_SDK_UTILS_CRVLOCALIZED_H
#define CLIENT_SDK_UTILS_CRVLOCALIZED_H

#include <string>

// The framework's user text for a key of the application's string table,
// looked up with an empty default: a key the table lacks reads as "".
std::string crvLocalized(const std::string& key);

#endif
