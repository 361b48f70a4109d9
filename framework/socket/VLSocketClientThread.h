#ifndef FRAMEWORK_SOCKET_VLSOCKETCLIENTTHREAD_H
#define FRAMEWORK_SOCKET_VLSOCKETCLIENTTHREAD_H

#include "framework/base/core/MyThreadClass.h"

class VLSocketClient;

// The socket client's connection thread: connects, then services the
// connection until it ends. Its mutex guards the client's message queue.
class VLSocketClientThread : public MyThreadClass {
 public:
  explicit VLSocketClientThread(VLSocketClient* client) : m_client(client) {}

 protected:
  void InternalThreadEntry() override;

 private:
  VLSocketClient* m_client;
};

#endif
