/*
 * Runs a Socket.IO client over libwebsockets. connect() posts a handshake with libcurl to get a
 * session id, then opens a WebSocket whose path ends in that id. After that, traffic moves only
 * while a thread calls serviceConnection(), which leads into Lws::callback(). Received fragments
 * are joined by onReceive() and sorted by onRecv() into the handlers; outgoing frames wait in
 * m_outbox and leave one per writable callback. m_mutex guards the context, the connection, the
 * outbox and the close request, and is released before any handler runs.
 */
#include "luasioclient/SioClient.h"

#include <curl/curl.h>
#include <libwebsockets.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "hostkit/net/CurlGlobal.h"
#include "hostkit/net/TransferPolicy.h"
#include "luasioclient/SioFrame.h"

namespace {

const char kHandshakeBody[] = "name=testfromcurl";
// Seconds the handshake may take to reach the server.
const long kHandshakeConnectTimeoutSeconds = 10;

// The log level belongs to the whole process, not to one client, so it is set once however many
// clients connect.
void quietLibraryLog() {
  static std::once_flag once;
  std::call_once(once, [] { lws_set_log_level(LLL_ERR, nullptr); });
}

// Does nothing on purpose: the timer's expiry alone ends the library's sleep.
void wakeAfterWait(lws_sorted_usec_list_t*) {}

}  // namespace

// The libwebsockets side of the client: the protocol table, the live handles and the static
// functions the library calls.
struct SioClient::Lws {
  explicit Lws(SioClient* client) {
    std::memset(protocols, 0, sizeof(protocols));
    protocols[0].name = "socketio";
    protocols[0].callback = &Lws::callback;
    protocols[0].user = client;
    std::memset(&waitTimer, 0, sizeof(waitTimer));
  }

  static int callback(lws* wsi, lws_callback_reasons reason, void* user, void* in, size_t len);
  static bool onWriteable(SioClient& client, lws* wsi);
  static void onReceive(SioClient& client, lws* wsi, const char* in, size_t len);

  // The second entry stays zeroed because libwebsockets reads the table up to an empty entry. The
  // table must live as long as the context that was created from it.
  lws_protocols protocols[2];
  // Guarded by the client's mutex.
  lws_context* context = nullptr;
  lws* connection = nullptr;
  // Touched only by the servicing thread.
  lws_sorted_usec_list_t waitTimer;
};

SioClient::SioClient() : m_state(kStateNew), m_lws(std::make_unique<Lws>(this)) {
  std::memset(m_handshakeReply, 0, sizeof(m_handshakeReply));
}

SioClient::~SioClient() {
  dropContext();
}

// Only stores the target; connect() does the network work. Null strings become empty, and a
// connection still open from earlier use is dropped without a report.
void SioClient::init(const char* handshakeUrl, const char* host, int port, const char* path, bool) {
  dropContext();
  m_handshakeUrl = handshakeUrl ? handshakeUrl : "";
  m_host = host ? host : "";
  m_port = port;
  m_path = path ? path : "";
  m_state = kStateNew;
}

bool SioClient::hasContext() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_lws->context != nullptr;
}

// Returns the client to having no connection, with queued and half-received frames discarded. The
// pointer is cleared under the lock before the context is destroyed, so a later send() finds null
// and returns 1. No other thread may be inside serviceConnection() meanwhile, as that works on its
// own copy of the pointer.
void SioClient::dropContext() {
  lws_context* old;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    old = m_lws->context;
    m_lws->context = nullptr;
    m_lws->connection = nullptr;
    m_outbox.clear();
    m_closeRequested = false;
  }
  m_established = false;
  m_incoming.clear();
  if (old) {
    // Tearing down reports nothing: the connection is being replaced or the
    // client destroyed.
    m_dropping = true;
    lws_context_destroy(old);
    m_dropping = false;
  }
}

// Blocks for the whole handshake. Success leaves the state at connecting: it becomes connected
// only when the server's '1' frame reaches onRecv(). Failures have set the state and called their
// handler before this returns.
void SioClient::connect() {
  dropContext();
  m_state = kStateConnecting;
  std::fprintf(stderr, "PROTOCOL_SOCKETIO %d\n", 0);
  if (!handshake()) return;
  openConnection();
}

// Called by libcurl for each piece of the reply, and appends what fits. With 10 bytes of room, a
// piece of 25 adds 10.
size_t SioClient::collectHandshake(char* data, size_t size, size_t count, void* client) {
  SioClient* self = static_cast<SioClient*>(client);
  size_t bytes = size * count;
  size_t room = sizeof(self->m_handshakeReply) - self->m_handshakeLength;
  size_t taken = bytes < room ? bytes : room;
  std::memcpy(self->m_handshakeReply + self->m_handshakeLength, data, taken);
  self->m_handshakeLength += taken;
  if (taken < bytes)
    std::fprintf(stderr, "body too large : max %d\n", static_cast<int>(sizeof(self->m_handshakeReply)));
  // Claims the whole piece even when it was cut: libcurl takes any other count as a write error
  // and fails the transfer.
  return bytes;
}

// Fetches the session id into m_sessionId. Resetting the length is what discards an earlier reply,
// as the buffer itself is not cleared.
bool SioClient::handshake() {
  m_handshakeLength = 0;
  m_sessionId.clear();
  char error[CURL_ERROR_SIZE] = {0};
  // Starts as a failure, so that when no curl handle can be made the error branch below runs as
  // well.
  CURLcode result = CURLE_FAILED_INIT;
  CURL* curl = hostkit::curlGlobalInitOnce() ? curl_easy_init() : nullptr;
  if (curl) {
    curl_easy_setopt(curl, CURLOPT_URL, m_handshakeUrl.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, kHandshakeBody);
    // Keeps libcurl from using signals for its timeouts, which does not suit a process with
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    // Comes before the connect timeout because libcurl keeps the last value set for an option, so
    // the ten seconds below hold.
    hostkit::applyTransferPolicy(curl, m_handshakeUrl);
    // Main-thread mode waits here: an unreachable server must not freeze the game.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kHandshakeConnectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &SioClient::collectHandshake);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
    result = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
  }
  if (result != CURLE_OK) {
    // The buffer has the more specific text, but libcurl may leave it empty; the general text for
    // the code then stands in.
    const char* text = error[0] ? error : curl_easy_strerror(result);
    std::fprintf(stderr, "curl_easy_perform() failed: %s\n", text);
    m_state = kStateError;
    onHandshakeError(text);
    return false;
  }

  SioHandshake reply = readSioHandshake(m_handshakeReply, m_handshakeLength);
  m_sessionId = reply.sessionId;
  m_heartbeat = reply.heartbeat;
  if (m_sessionId.size() < 3) {
    m_state = kStateError;
    onHandshakeError("handshake no sid");
    return false;
  }
  return true;
}

// Creates a context for this one connection and starts connecting. A true result means the attempt
// is under way, not that the WebSocket is open; LWS_CALLBACK_CLIENT_ESTABLISHED tells that.
bool SioClient::openConnection() {
  quietLibraryLog();
  // The WebSocket goes without TLS to the host and port the scripts gave,
  // whatever the handshake address's scheme (servers listen that way).
  lws_context_creation_info info;
  std::memset(&info, 0, sizeof(info));
  // A client only: no listening port is opened. The -1 ids below leave the process's user and
  // group as they are.
  info.port = CONTEXT_PORT_NO_LISTEN;
  info.protocols = m_lws->protocols;
  info.gid = -1;
  info.uid = -1;
  // Lws::callback() is static and finds its client again through this pointer.
  info.user = this;
  lws_context* context = lws_create_context(&info);
  if (!context) {
    std::fprintf(stderr, "Creating libwebsocket context failed\n");
    m_state = kStateError;
    onHandshakeError("Creating libwebsocket context failed");
    return false;
  }
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_lws->context = context;
  }

  // Joined with nothing in between, so the path must bring its own separator: "/a/" and "abc" give
  // "/a/abc".
  m_connectPath = m_path + m_sessionId;
  lws_client_connect_info connectInfo;
  std::memset(&connectInfo, 0, sizeof(connectInfo));
  connectInfo.context = context;
  connectInfo.address = m_host.c_str();
  connectInfo.port = m_port;
  connectInfo.ssl_connection = 0;
  connectInfo.path = m_connectPath.c_str();
  connectInfo.host = m_host.c_str();
  connectInfo.origin = m_host.c_str();
  connectInfo.local_protocol_name = m_lws->protocols[0].name;
  connectInfo.ietf_version_or_minus_one = -1;
  // Called without m_mutex: a failure may be reported from inside this call, and the callback
  // takes the same non-recursive lock.
  lws* connection = lws_client_connect_via_info(&connectInfo);
  if (!connection) {
    // A connection error reported during the call has already set the state.
    if (m_state != kStateError) {
      std::fprintf(stderr, "libwebsocket  connect failed\n");
      m_state = kStateError;
      onHandshakeError("libwebsocket  connect failed");
    }
    return false;
  }
  std::lock_guard<std::mutex> lock(m_mutex);
  m_lws->connection = connection;
  return true;
}

// Runs one round of the library's event loop, waiting at most about waitMs, and returns a negative
// number when there is no context or the library fails. The lock is released first because the
// callbacks take it themselves.
int SioClient::serviceConnection(int waitMs) {
  lws_context* context;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    context = m_lws->context;
  }
  if (!context) return -1;
  // The library sleeps until its own next event; a timer bounds the wait.
  lws_sul_schedule(context, 0, &m_lws->waitTimer, &wakeAfterWait, static_cast<lws_usec_t>(waitMs) * LWS_US_PER_MS);
  int result = lws_service(context, 0);
  // The round may end before the timer fires, so it is taken off the schedule before the next call
  // reuses it.
  lws_sul_cancel(&m_lws->waitTimer);
  return result;
}

// Queues a frame and wakes the servicing thread: 0 means queued, not sent, and 1 means refused.
// The writing is left to that thread because libwebsockets allows little more than
// lws_cancel_service() from others. A frame queued before the WebSocket is open waits for it.
int SioClient::send(const char* text, size_t length, bool) {
  // Relies on the order of the state constants, as runtest() does: states up to kStateClosed
  // accept no frames.
  if (m_state <= kStateClosed) return 1;
  std::lock_guard<std::mutex> lock(m_mutex);
  if (!m_lws->context) return 1;
  m_outbox.emplace_back(text, length);
  lws_cancel_service(m_lws->context);
  return 0;
}

// Reports the close at once, but only asks for it: the servicing thread ends the socket in
// onWriteable(). Without a connection the state changes and onClose() is not called.
void SioClient::close() {
  bool hadConnection;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    hadConnection = m_lws->connection != nullptr;
    if (hadConnection) {
      m_closeRequested = true;
      lws_cancel_service(m_lws->context);
    }
  }
  m_state = kStateClosed;
  // Outside the lock, since a handler may call methods that take it, such as hasContext().
  if (hadConnection) onClose("active closed");
}

// Services the connection until a requested close has gone through or the time is up. Each round
// gets what is left: of 500 ms, 300 after the first 200 have passed. It returns at once if no
// close was requested.
void SioClient::finishClose(int maxWaitMs) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxWaitMs);
  for (;;) {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      if (!m_closeRequested || !m_lws->connection) return;
    }
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return;
    if (serviceConnection(static_cast<int>(left.count())) < 0) return;
  }
}

// Blocks and services in rounds of up to a second until the context is gone, the state falls to
// closed or the library fails. As close() sets that state, the loop can end with the close still
// pending, which finishClose() then carries out.
void SioClient::runtest() {
  while (hasContext() && m_state > kStateClosed) {
    std::fprintf(stderr, "SioClient trival  loop\n");
    if (serviceConnection(1000) < 0) break;
  }
}

// For use on the servicing thread, as in onRecv(): it asks for a writable callback directly, where
// send() has to wake the loop. Before the WebSocket is open the frame just stays queued.
void SioClient::queueWrite(const char* bytes, size_t length) {
  lws* connection;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_outbox.emplace_back(bytes, length);
    connection = m_lws->connection;
  }
  if (connection && m_established) lws_callback_on_writable(connection);
}

// Sends at most one frame. False makes the callback return -1, on which the library closes the
// connection.
bool SioClient::Lws::onWriteable(SioClient& client, lws* wsi) {
  std::string frame;
  bool more;
  {
    std::lock_guard<std::mutex> lock(client.m_mutex);
    // A requested close goes ahead of the queue, so frames still waiting are not sent.
    if (client.m_closeRequested) {
      lws_close_reason(wsi, LWS_CLOSE_STATUS_GOINGAWAY, nullptr, 0);
      return false;
    }
    // An ordinary case: a writable callback is requested as soon as the WebSocket opens, whether
    // or not anything is queued.
    if (client.m_outbox.empty()) return true;
    frame.swap(client.m_outbox.front());
    client.m_outbox.pop_front();
    more = !client.m_outbox.empty();
  }
  // libwebsockets writes the frame header into the LWS_PRE bytes before the payload, so that room
  // must exist in the buffer.
  std::vector<unsigned char> buffer(LWS_PRE + frame.size());
  std::memcpy(buffer.data() + LWS_PRE, frame.data(), frame.size());
  int written = lws_write(wsi, buffer.data() + LWS_PRE, frame.size(), LWS_WRITE_TEXT);
  if (written < static_cast<int>(frame.size())) return false;
  if (more) lws_callback_on_writable(wsi);
  return true;
}

bool SioClient::isCloseRequested() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_closeRequested;
}

void SioClient::Lws::onReceive(SioClient& client, lws* wsi, const char* in, size_t len) {
  // Once closed by us the connection is gone for the caller: frames still
  // arriving while the close goes out are not reported.
  if (client.isCloseRequested()) return;
  if (lws_is_first_fragment(wsi)) client.m_incoming.clear();
  client.m_incoming.append(in, len);
  // A message is complete only with its final fragment fully read. If 100 bytes arrive as 60 and
  // 40, the first call still has 40 to come and returns; the second delivers all 100.
  if (!lws_is_final_fragment(wsi) || lws_remaining_packet_payload(wsi) > 0) return;
  std::string frame;
  frame.swap(client.m_incoming);
  ++client.m_framesReceived;
  client.m_bytesReceived += frame.size();
  client.onRecv(frame.c_str(), frame.size());
}

// Forgets the connection but keeps the context. From here close() no longer reports, and
// finishClose() returns.
void SioClient::forgetConnection() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_lws->connection = nullptr;
  m_established = false;
}

// Acts on the frame's type digit. Other types, and frames read as none of these, are ignored.
void SioClient::onRecv(const char* frame, size_t length) {
  SioFrame parsed = readSioFrame(frame, length);
  switch (parsed.type) {
    case '0':
      // Set before the socket closes, so that the later CLOSED callback sees it and does not
      // report a second time.
      m_state = kStateClosed;
      onClose("server closed");
      break;
    case '1':
      m_state = kStateConnected;
      onConnected();
      break;
    case '2':
      // A heartbeat is answered by sending the same frame back unchanged.
      queueWrite(frame, length);
      break;
    case '3':
      onMessage(parsed.data, parsed.dataLength, frame, length);
      break;
    case '4':
      onJson(parsed.data, parsed.dataLength, frame, length);
      break;
    case '5':
      onEvent(parsed.data, parsed.dataLength, frame, length);
      break;
    case '6':
      onAck(parsed.data, parsed.dataLength, frame, length);
      break;
    case '7':
      m_state = kStateError;
      // The data is given by pointer and length, so it is copied to get the terminating zero that
      // onError() needs.
      onError(std::string(parsed.data, parsed.dataLength).c_str());
      break;
    default:
      break;
  }
}

int SioClient::Lws::callback(lws* wsi, lws_callback_reasons reason, void*, void* in, size_t len) {
  if (!wsi) return 0;
  SioClient* self = static_cast<SioClient*>(lws_context_user(lws_get_context(wsi)));
  // While dropContext() destroys the context, its callbacks end here and reach no handler.
  if (!self || self->m_dropping) return 0;
  switch (reason) {
    case LWS_CALLBACK_CLIENT_CONNECTION_ERROR:
      self->forgetConnection();
      // close() has already set the state and called onClose(), so an attempt that fails
      // afterwards is not reported as an error.
      if (self->isCloseRequested()) break;
      self->m_state = kStateError;
      self->onError("websocket connect error");
      break;
    case LWS_CALLBACK_CLIENT_ESTABLISHED:
      self->m_established = true;
      // Starts sending whatever was queued while the connection was being made.
      lws_callback_on_writable(wsi);
      break;
    case LWS_CALLBACK_CLIENT_CLOSED: {
      bool active = self->isCloseRequested();
      self->forgetConnection();
      // A close already reported (ours, or the server's disconnect frame)
      // is not reported twice.
      if (!active && self->m_state != kStateClosed) {
        self->m_state = kStateClosed;
        self->onClose("server closed");
      }
      break;
    }
    case LWS_CALLBACK_CLIENT_RECEIVE:
      onReceive(*self, wsi, static_cast<const char*>(in), len);
      break;
    case LWS_CALLBACK_CLIENT_WRITEABLE:
      return onWriteable(*self, wsi) ? 0 : -1;
    // Follows lws_cancel_service() from send() or close(). It runs on the servicing thread, where
    // a writable callback may be requested for the waiting frame or close.
    case LWS_CALLBACK_EVENT_WAIT_CANCELLED: {
      lws* connection;
      bool pending;
      {
        std::lock_guard<std::mutex> lock(self->m_mutex);
        connection = self->m_lws->connection;
        pending = self->m_closeRequested || !self->m_outbox.empty();
      }
      if (connection && pending && self->m_established) lws_callback_on_writable(connection);
      break;
    }
    default:
      break;
  }
  return 0;
}

void SioClient::onHandshakeError(const char* text) {
  std::fprintf(stderr, "onHandshakeError: %s\n", text);
}

void SioClient::onError(const char* text) {
  std::fprintf(stderr, "onError: %s\n", text);
}

void SioClient::onConnected() {
  std::fprintf(stderr, "onConnected: OK\n");
}

void SioClient::onClose(const char* text) {
  std::fprintf(stderr, "onClose: %s\n", text);
}

void SioClient::onJson(const char* data, size_t length, const char*, size_t) {
  // The precision limits the output to `length` bytes, as the data need not end with a zero there.
  std::fprintf(stderr, "onMessageJson: len=%d, %.*s\n", static_cast<int>(length), static_cast<int>(length), data);
}

void SioClient::onMessage(const char* data, size_t length, const char*, size_t) {
  std::fprintf(stderr, "onMessageStr: len=%d, %.*s\n", static_cast<int>(length), static_cast<int>(length), data);
}

// Events, like the acknowledgements below, are dropped here without a log line.
void SioClient::onEvent(const char*, size_t, const char*, size_t) {}

void SioClient::onAck(const char*, size_t, const char*, size_t) {}
