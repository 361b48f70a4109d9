/*
 * Tracks windows and the key window in the shared kit state, as raw pointers that own nothing.
 * Showing a window lists it by level, back to front; hiding leaves it listed, and windows()
 * filters it out.
 */
#include "hostkit/ui/views/Window.h"

#include <algorithm>
#include <iterator>

#include "hostkit/ui/KitState.h"
#include "hostkit/ui/views/ViewController.h"

namespace hostkit {
namespace {

std::vector<Window*>& visible() { return kitState().windows; }

Window*& key() { return kitState().keyWindow; }

}  // namespace

Window::~Window() {
  auto& list = visible();
  // Leaves the list before passKeyOn searches it, or the key could return to this dying window.
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  if (key() == this) passKeyOn();
  setNeedsDisplay();
}

void Window::setWindowLevel(double level) {
  level_ = level;
  sortByLevel();  // a shown window moves to its new level at once
  setNeedsDisplay();
}

void Window::sortByLevel() {
  // Stable, so windows of equal level keep their order: a new level 0 window joining levels 0, 0,
  // 1 lands third.
  std::stable_sort(visible().begin(), visible().end(),
                   [](const Window* a, const Window* b) { return a->level_ < b->level_; });
}

void Window::makeKeyAndVisible() {
  setHidden(false);
  askedForKey_ = true;
  key() = this;
  setNeedsDisplay();
}

void Window::list() {
  auto& shown = visible();
  if (std::find(shown.begin(), shown.end(), this) != shown.end()) return;
  shown.push_back(this);
  sortByLevel();
  setNeedsDisplay();
}

void Window::setHidden(bool hidden) {
  View::setHidden(hidden);
  if (!hidden) list();
  // Runs after the hidden flag is set, so windows() no longer offers this one.
  if (hidden && isKeyWindow()) passKeyOn();
}

void Window::passKeyOn() {
  const std::vector<Window*> shown = windows();
  // Searches from the front; with no match the key becomes null.
  const auto front = std::find_if(shown.rbegin(), shown.rend(),
                                  [](const Window* window) { return window->isPlain() && window->askedForKey_; });
  key() = front == shown.rend() ? nullptr : *front;
}

Window* Window::keyWindow() { return key(); }

std::vector<Window*> Window::windows() {
  // A window made visible once stays listed; one hidden since is not shown.
  std::vector<Window*> shown;
  std::copy_if(visible().begin(), visible().end(), std::back_inserter(shown),
               [](const Window* window) { return !window->isHidden(); });
  return shown;
}

void Window::setRootViewController(std::shared_ptr<ViewController> controller) {
  // The view tree shares ownership of the old view, so dropping the controller alone would leave
  // it in the window.
  if (root_) root_->view()->removeFromSuperview();
  root_ = std::move(controller);
  if (!root_) return;
  auto view = root_->view();
  view->setFrame(bounds());
  addSubview(view);
}

}  // namespace hostkit
