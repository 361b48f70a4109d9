/*
 * Gives the whole thread to the client's connectOnThread(), so the thread ends when that call
 * returns.
 */
#include "framework/socket/VLSocketClientThread.h"

#include "framework/socket/VLSocketClient.h"

void VLSocketClientThread::InternalThreadEntry() {
  m_client->connectOnThread();
}
