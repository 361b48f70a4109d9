#ifndef FRAMEWORK_SOCKET_SOCKETMESSAGE_H
#define FRAMEWORK_SOCKET_SOCKETMESSAGE_H

#include <string>

#include "crane2d/cocoa/CCObject.h"

// One socket event for the scripts. Types: 0 close, 1 connected, 3 message,
// 4 JSON message, 5 event, 6 acknowledgement, 7 handshake error or error.
class SocketMessage : public crane2d::CCObject {
 public:
  std::string str;
  int type = 0;
  bool hasValue = false;  // set when handed to the scripts
};

#endif
