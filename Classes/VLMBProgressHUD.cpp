/*
 * Puts loading indicators on host views and passes show, hide and colour calls on to them. The
 * hosts are held weakly, so once a host is destroyed its pointer locks to null and no indicator is
 * made. Those made through keptOn stay in g_kept until resetForTests releases them, and
 * getInstance caches one of them in g_shared.
 */
#include "Classes/VLMBProgressHUD.h"

#include <vector>

namespace {

std::weak_ptr<hostkit::View> g_hostWindow;
std::weak_ptr<hostkit::View> g_hostView;
VLMBProgressHUD* g_shared = nullptr;
// Every indicator made, each holding the reference it was made with.
std::vector<VLMBProgressHUD*> g_kept;

}  // namespace

void VLMBProgressHUD::setHostWindow(std::shared_ptr<hostkit::View> window) { g_hostWindow = window; }

void VLMBProgressHUD::setHostView(std::shared_ptr<hostkit::View> view) { g_hostView = view; }

VLMBProgressHUD::VLMBProgressHUD(const std::shared_ptr<hostkit::View>& host)
    : m_view(std::make_shared<hostkit::LoadingIndicator>(host->bounds())) {
  host->addSubview(m_view);
}

VLMBProgressHUD* VLMBProgressHUD::keptOn(const std::shared_ptr<hostkit::View>& host) {
  if (!host) return nullptr;
  auto* hud = new VLMBProgressHUD(host);
  g_kept.push_back(hud);
  return hud;
}

VLMBProgressHUD* VLMBProgressHUD::getInstance() {
  // A failed attempt leaves g_shared null, so a call made before the window is set does not stop a
  // later one from succeeding.
  if (!g_shared) g_shared = initWithWindow();
  return g_shared;
}

void VLMBProgressHUD::resetForTests() {
  // g_shared points at one of these indicators, so it must be cleared along with the list or
  // getInstance would return a released object.
  for (VLMBProgressHUD* hud : g_kept) hud->release();
  g_kept.clear();
  g_shared = nullptr;
}

VLMBProgressHUD* VLMBProgressHUD::initWithWindow() {
  VLMBProgressHUD* hud = keptOn(g_hostWindow.lock());
  // Alpha 0 makes the background fully clear; initWithView leaves the indicator's own default
  // colour.
  if (hud) hud->m_view->setBackgroundColor(hostkit::Color{0, 0, 0, 0});
  return hud;
}

VLMBProgressHUD* VLMBProgressHUD::initWithView() { return keptOn(g_hostView.lock()); }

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
