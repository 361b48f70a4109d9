#ifndef LUASIOCLIENT_SIOCLIENT_H
#define LUASIOCLIENT_SIOCLIENT_H

#include <atomic>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

// socket.io 0.9 client: an HTTP POST handshake gives a session id, then one
// WebSocket connection carries the frames. Events are reported through the
// virtual callbacks, always on the thread that services the connection.
//
// Writes (sends, heartbeat answers, the going-away close) are queued and done
// by the servicing thread, so send and close may be called from another
// thread while the connection is being serviced.
class SioClient {
 public:
  enum State {
    kStateNew = 0,
    kStateError = 1,
    kStateError2 = 2,  // counted as error, never set here
    kStateClosed = 3,
    kStateConnecting = 4,
    kStateConnected = 5,
  };

  SioClient();
  SioClient(const SioClient&) = delete;
  SioClient& operator=(const SioClient&) = delete;

  // queueMode is part of the scripts' interface; every write is queued anyway.
  void init(const char* handshakeUrl, const char* host, int port, const char* path, bool queueMode);
  // Handshake and WebSocket connection; the state stays connecting until the
  // server's connect frame. An "https" handshake URL gives a TLS WebSocket.
  void connect();
  // Services the connection once, waiting up to waitMs; negative on failure.
  int serviceConnection(int waitMs);
  // 0 when queued for writing as one text frame, 1 when not (closed, error, new).
  int send(const char* text, size_t length, bool queued);
  // Going-away close of the connection (done by the servicing thread); the
  // state is closed at once.
  void close();
  // Services the connection until a requested close has gone out, at most maxWaitMs.
  void finishClose(int maxWaitMs);

  virtual void runtest();
  virtual void onHandshakeError(const char* text);
  virtual void onError(const char* text);
  virtual void onConnected();
  virtual void onClose(const char* text);
  virtual void onJson(const char* data, size_t length, const char* frame, size_t frameLength);
  virtual void onMessage(const char* data, size_t length, const char* frame, size_t frameLength);
  virtual void onEvent(const char* data, size_t length, const char* frame, size_t frameLength);
  virtual void onAck(const char* data, size_t length, const char* frame, size_t frameLength);
  virtual ~SioClient();

  int getState() const { return m_state; }
  bool hasContext() const;
  const std::string& getSessionId() const { return m_sessionId; }
  int getHeartbeat() const { return m_heartbeat; }
  const std::string& getConnectPath() const { return m_connectPath; }
  unsigned long getFramesReceived() const { return m_framesReceived; }
  unsigned long getBytesReceived() const { return m_bytesReceived; }

 protected:
  // One whole received frame, dispatched by its type character.
  void onRecv(const char* frame, size_t length);

  std::atomic<int> m_state;

 private:
  // The libwebsockets state (context, connection, protocol table, wait
  // timer) and its callbacks, kept out of this header.
  struct Lws;

  static size_t collectHandshake(char* data, size_t size, size_t count, void* client);

  bool handshake();
  bool openConnection();
  void dropContext();
  void queueWrite(const char* bytes, size_t length);
  void forgetConnection();
  bool isCloseRequested() const;

  std::string m_handshakeUrl;
  std::string m_host;
  int m_port = 0;
  std::string m_path;
  std::string m_connectPath;

  char m_handshakeReply[512];
  size_t m_handshakeLength = 0;
  std::string m_sessionId;
  int m_heartbeat = 0;
  unsigned long m_framesReceived = 0;
  unsigned long m_bytesReceived = 0;

  // Guards the context and connection pointers as seen from other threads,
  // the write queue and the close request.
  mutable std::mutex m_mutex;
  std::unique_ptr<Lws> m_lws;
  std::deque<std::string> m_outbox;
  bool m_closeRequested = false;

  // Touched only by the servicing thread.
  bool m_established = false;
  bool m_dropping = false;
  std::string m_incoming;
};

#endif
