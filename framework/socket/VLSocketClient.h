#ifndef FRAMEWORK_SOCKET_VLSOCKETCLIENT_H
#define FRAMEWORK_SOCKET_VLSOCKETCLIENT_H

#include <atomic>
#include <deque>
#include <string>

#include "framework/socket/SocketMessage.h"
#include "framework/socket/VLSocketClientThread.h"
#include "luasioclient/SioClient.h"

// The scripts' socket.io client. Every event becomes a message on a locked
// queue that the scripts drain from the main thread. The connection is
// serviced either by a connection thread (connectByThread) or by the scripts'
// calls on the main thread (connect, then runWithOutThread each frame).
class VLSocketClient : public SioClient {
 public:
  static VLSocketClient* getInstance();
  // At exit, if the client was ever made: closes the connection and joins
  // the connection thread, also one that has already ended.
  static void closeAtExit();

  // Ignored while the connection thread runs; after a close, waits for the
  // ending thread first (as connectByThread does), so a close, init and
  // connectByThread in one frame reach the new server.
  void init(const char* handshakeUrl, const char* host, int port, const char* path);
  // Main-thread mode: handshake and connection on the calling thread.
  void connect();
  // Thread mode: the connection thread connects and services with waits of waitMs.
  void connectByThread(int waitMs);
  // The connection thread's body: connects unless a connection is already
  // up, then services it with threadLoop.
  void connectOnThread();
  // The connection thread's servicing loop.
  void threadLoop();
  // Main-thread mode: services once, waiting up to 1000 ms; 1 when serviced.
  int runWithOutThread();
  void close();

  bool isClosed() const;
  bool isError() const;
  bool isConnected() const;  // connecting counts
  bool isConnecting() const;
  bool isThreadStarted() const { return m_threadStarted; }

  // 0 when queued for sending, 1 when not.
  int sendData(const char* text);
  // The oldest message (autoreleased, hasValue set), or null.
  SocketMessage* getFirstMessageInLua();
  void addLuaCallback(int targetId, int functionId);

  void onHandshakeError(const char* text) override;
  void onError(const char* text) override;
  void onConnected() override;
  void onClose(const char* text) override;
  void onJson(const char* data, size_t length, const char* frame, size_t frameLength) override;
  void onMessage(const char* data, size_t length, const char* frame, size_t frameLength) override;
  void onEvent(const char* data, size_t length, const char* frame, size_t frameLength) override;
  void onAck(const char* data, size_t length, const char* frame, size_t frameLength) override;

 private:
  // Queued as plain records: engine objects are made only on the main thread.
  struct Message {
    int type;
    std::string text;
  };

  VLSocketClient();
  void queueMessage(int type, const char* text, size_t length);
  // Joins a connection thread that is only finishing a close.
  void joinEndingThread();
  // Marks a connection started; false when one is already up.
  bool startConnection();

  VLSocketClientThread* m_thread;
  std::deque<Message> m_messages;
  std::atomic<bool> m_connectStarted{false};
  std::atomic<bool> m_threadStarted{false};
  int m_serviceWait = 0;
  std::atomic<int> m_lastServiceResult{0};
  int m_luaTargetId = 0;
  int m_luaFunctionId = 0;
};

#endif
