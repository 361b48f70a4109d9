#include "Classes/ShellExit.h"

#include "CraneSound/SimpleAudioEngine.h"
#include "crane2d/CCDirector.h"
#include "crane2d/cocoa/CCAutoreleasePool.h"
#include "framework/network/CommunicationManager.h"
#include "framework/socket/VLSocketClient.h"

void endShell() {
  static bool ended = false;
  if (ended) return;
  ended = true;

  // Destructors of nodes, grids and actions reach the director: they run now.
  crane2d::CCDirector* director = crane2d::CCDirector::sharedDirector();
  director->setNotificationNode(nullptr);
  director->releaseAtExit();
  crane2d::CCPoolManager::getInstance()->finalize();

  // No thread may still be inside libcurl or libwebsockets when statics go.
  CommunicationManager::stopWorkers();
  VLSocketClient::closeAtExit();

  CraneSound::SimpleAudioEngine::end();
}
