#include "framework/socket/VLSocketClient.h"

#include <chrono>
#include <cstring>
#include <thread>

#include "hostkit/net/CurlGlobal.h"

namespace {

const int kMainThreadWaitMs = 1000;
// How long a close may take to go out before the connection is left.
const int kCloseWaitMs = 1000;

}  // namespace

namespace {

VLSocketClient* s_client = nullptr;

}  // namespace

VLSocketClient* VLSocketClient::getInstance() {
  static VLSocketClient* client = s_client = new VLSocketClient();
  return client;
}

void VLSocketClient::closeAtExit() {
  if (s_client == nullptr) return;
  s_client->close();
  s_client->m_thread->WaitForInternalThreadToExit();
}

VLSocketClient::VLSocketClient() : m_thread(new VLSocketClientThread(this)) {}

void VLSocketClient::joinEndingThread() {
  // After a close (or an error) the thread only sends the close and leaves.
  if (m_threadStarted && m_state <= kStateClosed) m_thread->WaitForInternalThreadToExit();
}

void VLSocketClient::init(const char* handshakeUrl, const char* host, int port, const char* path) {
  joinEndingThread();
  // The connection thread's context is not pulled from under it.
  if (m_threadStarted) return;
  SioClient::init(handshakeUrl, host, port, path, false);
}

bool VLSocketClient::startConnection() {
  if (m_connectStarted && m_state > kStateClosed) return false;
  m_connectStarted = true;
  m_lastServiceResult = 0;
  return true;
}

void VLSocketClient::connect() {
  // While the connection thread runs it owns the connection.
  if (m_threadStarted) return;
  // A connection thread that has ended its loop is joined before reconnecting.
  m_thread->WaitForInternalThreadToExit();
  if (startConnection()) SioClient::connect();
}

void VLSocketClient::connectByThread(int waitMs) {
  joinEndingThread();
  // The wait is the thread's: set only when starting it, never under it.
  if (!m_thread || m_threadStarted) return;
  m_serviceWait = waitMs;
  hostkit::curlGlobalInitOnce();
  m_threadStarted = true;
  if (!m_thread->StartInternalThread()) m_threadStarted = false;
}

void VLSocketClient::connectOnThread() {
  if (startConnection()) SioClient::connect();
  threadLoop();
}

void VLSocketClient::threadLoop() {
  if (m_lastServiceResult >= 0) {
    while (hasContext() && m_state > kStateClosed) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      int result = serviceConnection(m_serviceWait);
      m_lastServiceResult = result;
      if (result < 0) break;
    }
  }
  finishClose(kCloseWaitMs);
  m_threadStarted = false;
}

int VLSocketClient::runWithOutThread() {
  // The connection thread, when running, is the only one servicing.
  if (m_threadStarted) return 0;
  if (m_lastServiceResult < 0 || !hasContext() || m_state < kStateConnecting) return 0;
  m_lastServiceResult = serviceConnection(kMainThreadWaitMs);
  return 1;
}

void VLSocketClient::close() {
  if (m_state == kStateClosed) return;
  SioClient::close();
  // In main-thread mode nothing services the connection after this, so the
  // close goes out now.
  if (!m_threadStarted) finishClose(kCloseWaitMs);
}

bool VLSocketClient::isClosed() const {
  return m_state == kStateClosed;
}

bool VLSocketClient::isError() const {
  return m_state == kStateError || m_state == kStateError2;
}

bool VLSocketClient::isConnected() const {
  return m_state == kStateConnecting || m_state == kStateConnected;
}

bool VLSocketClient::isConnecting() const {
  return m_state == kStateConnecting;
}

int VLSocketClient::sendData(const char* text) {
  if (!text) return 1;
  return send(text, std::strlen(text), false);
}

SocketMessage* VLSocketClient::getFirstMessageInLua() {
  Message taken;
  {
    std::lock_guard<std::mutex> lock(m_thread->mutex());
    if (m_messages.empty()) return nullptr;
    taken = std::move(m_messages.front());
    m_messages.pop_front();
  }
  auto* message = new SocketMessage();
  message->type = taken.type;
  message->str = std::move(taken.text);
  message->hasValue = true;
  message->autorelease();
  return message;
}

void VLSocketClient::addLuaCallback(int targetId, int functionId) {
  m_luaTargetId = targetId;
  m_luaFunctionId = functionId;
}

void VLSocketClient::queueMessage(int type, const char* text, size_t length) {
  if (!text) text = "";
  if (length == 0) length = std::strlen(text);
  std::lock_guard<std::mutex> lock(m_thread->mutex());
  m_messages.push_back({type, std::string(text, length)});
}

void VLSocketClient::onHandshakeError(const char* text) {
  queueMessage(7, text, 0);
}

void VLSocketClient::onError(const char* text) {
  queueMessage(7, text, 0);
}

void VLSocketClient::onConnected() {
  queueMessage(1, "onConnected", 0);
}

void VLSocketClient::onClose(const char* text) {
  queueMessage(0, text, 0);
}

void VLSocketClient::onJson(const char* data, size_t length, const char*, size_t) {
  queueMessage(4, data, length);
}

void VLSocketClient::onMessage(const char* data, size_t length, const char*, size_t) {
  queueMessage(3, data, length);
}

void VLSocketClient::onEvent(const char* data, size_t length, const char*, size_t) {
  queueMessage(5, data, length);
}

void VLSocketClient::onAck(const char* data, size_t length, const char*, size_t) {
  queueMessage(6, data, length);
}
