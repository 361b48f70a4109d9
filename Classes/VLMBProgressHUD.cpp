#include "Classes/VLMBProgressHUD.h"

namespace {

std::weak_ptr<hostkit::View> g_hostWindow;
std::weak_ptr<hostkit::View> g_hostView;
VLMBProgressHUD* g_shared = nullptr;

}  // namespace

void VLMBProgressHUD::setHostWindow(std::shared_ptr<hostkit::View> window) { g_hostWindow = window; }

void VLMBProgressHUD::setHostView(std::shared_ptr<hostkit::View> view) { g_hostView = view; }

VLMBProgressHUD::VLMBProgressHUD(const std::shared_ptr<hostkit::View>& host)
    : m_view(std::make_shared<hostkit::LoadingIndicator>(host->bounds())) {
  host->addSubview(m_view);
}

VLMBProgressHUD* VLMBProgressHUD::getInstance() {
  if (!g_shared) {
    g_shared = initWithWindow();
    if (g_shared) g_shared->retain();  // kept for the rest of the process
  }
  return g_shared;
}

void VLMBProgressHUD::resetForTests() {
  if (g_shared) g_shared->release();
  g_shared = nullptr;
}

VLMBProgressHUD* VLMBProgressHUD::initWithWindow() {
  auto host = g_hostWindow.lock();
  if (!host) return nullptr;
  auto* hud = new VLMBProgressHUD(host);
  hud->m_view->setBackgroundColor(hostkit::Color{0, 0, 0, 0});
  hud->autorelease();
  return hud;
}

VLMBProgressHUD* VLMBProgressHUD::initWithView() {
  auto host = g_hostView.lock();
  if (!host) return nullptr;
  auto* hud = new VLMBProgressHUD(host);
  hud->autorelease();
  return hud;
}

void VLMBProgressHUD::checkAndMakeBeTopWithWindow() {
  auto host = g_hostWindow.lock();
  if (!g_shared || !host) return;
  host->bringSubviewToFront(g_shared->m_view.get());
}

void VLMBProgressHUD::show(bool animated) { m_view->show(animated); }

void VLMBProgressHUD::hide(bool animated) { m_view->hide(animated); }

void VLMBProgressHUD::hide(bool animated, float delay) { m_view->hide(animated, delay); }

void VLMBProgressHUD::setIsDimBackground(bool dim) { m_view->setDimsBackground(dim); }

void VLMBProgressHUD::setBgColor(float red, float green, float blue, float alpha) {
  m_view->setBackgroundColor(hostkit::Color{red, green, blue, alpha});
}
