/*
 * Connects the GL surface, touches and keyboard of one on-screen view to the engine. Setup
 * configures the layer, creates the renderer and its context, then publishes the view as the
 * shared one. Frame changes mark a layout as pending, which is carried out either by a task on the
 * main run loop, which also draws, or by the frame driver just before its own frame. Host touches
 * map to numbered slots that hold engine touches, and text and keyboard notices go to the IME
 * dispatcher. The slots are file-wide, while the map and index bits belong to the view.
 */
#include "crane2d/platform/ios/EAGLView.h"

#include <GLES/glext.h>

#include <utility>

#include "crane2d/CCDirector.h"
#include "crane2d/cocoa/CCSet.h"
#include "crane2d/platform/CCEGLView.h"
#include "crane2d/platform/ios/ES1Renderer.h"
#include "crane2d/text_input_node/CCIMEDispatcher.h"
#include "crane2d/touch_dispatcher/CCTouch.h"
#include "hostkit/app/Application.h"
#include "hostkit/app/RunLoop.h"
#include "hostkit/gl/GLContext.h"
#include "hostkit/gl/OesFramebuffer.h"

namespace crane2d {

const char* const kEAGLColorFormatRGBA8 = "EAGLColorFormatRGBA8";
const char* const kEAGLColorFormatRGB565 = "EAGLColorFormat565";

namespace {

EAGLView* s_sharedView = nullptr;
// Indexed by the numbers in touchesIntergerDict_. A slot holds the reference its touch was created
// with until the touch ends or the view is destroyed.
CCTouch* s_pTouches[kMaxTouches] = {};

// The system's small font size, by which the caret sits above the keyboard.
constexpr float kSmallSystemFontSize = 12;

CCEGLView* engineView() { return CCDirector::sharedDirector()->getOpenGLView(); }

CCRect toCCRect(const hostkit::Rect& r) {
  return CCRect(static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.width),
                static_cast<float>(r.height));
}

}  // namespace

// The caller owns the view; the shared pointer only refers to it. If setup fails, the half-built
// view is destroyed here and the result is null.
std::unique_ptr<EAGLView> EAGLView::viewWithFrame(const CCRect& frame, const std::string& pixelFormat,
                                                  GLuint depthFormat, bool retainedBacking,
                                                  hostkit::GLContext* sharegroup, bool multisampling,
                                                  unsigned int samples) {
  std::unique_ptr<EAGLView> view(new EAGLView);
  if (!view->initWithFrame(frame, pixelFormat, depthFormat, retainedBacking, sharegroup, multisampling, samples)) {
    return nullptr;
  }
  return view;
}

EAGLView* EAGLView::sharedEGLView() { return s_sharedView; }

bool EAGLView::initWithFrame(const CCRect& frame, const std::string& format, GLuint depth, bool retained,
                             hostkit::GLContext* sharegroup, bool multisampling, unsigned int samples) {
  pixelformat_ = format;
  depthFormat_ = depth;
  preserveBackbuffer_ = retained;
  multiSampling_ = multisampling;
  requestedSamples_ = samples;
  markedText_.reset();
  frame_ = frame;
  layer_.setBounds(frame.size.width, frame.size.height);
  // The view is published only after this succeeds, so sharedEGLView does not hand out a view
  // whose renderer failed to start.
  if (!setupSurfaceWithSharegroup(sharegroup)) return false;
  touchesIntergerDict_.clear();
  indexBitsUsed_ = 0;
  // Must exist before setNeedsLayout below, whose task captures it; without it the task would take
  // the view for dead and the layout would stay pending.
  alive_ = std::make_shared<bool>(true);
  s_sharedView = this;
  didMoveToWindow();
  setNeedsLayout();
  return true;
}

bool EAGLView::setupSurfaceWithSharegroup(hostkit::GLContext* sharegroup) {
  // The layer is configured before renderbufferStorage, which allocates the colour buffer from the
  // layer's properties.
  layer_.setOpaque(true);
  layer_.setRetainedBacking(preserveBackbuffer_);
  // Unknown formats fall back to RGBA8, the same rule as in convertPixelFormat, so layer and
  // renderer agree.
  layer_.setColorFormat(pixelformat_ == kEAGLColorFormatRGB565 ? hostkit::kColorFormatRGB565
                                                               : hostkit::kColorFormatRGBA8);
  renderer_ = ES1Renderer::create(depthFormat_, convertPixelFormat(pixelformat_), sharegroup, multiSampling_,
                                  requestedSamples_);
  if (!renderer_) return false;
  context_ = renderer_->context();
  context_->renderbufferStorage(GL_RENDERBUFFER_OES, layer_);
  return true;
}

EAGLView::~EAGLView() {
  // The observer captures a raw this, so it has to be gone before the view is.
  if (keyboardObserver_) hostkit::Keyboard::shared().removeObserver(keyboardObserver_);
  // Tells layout tasks still in the run loop not to touch this view.
  if (alive_) *alive_ = false;
  // Touches still down die with the view that tracked them.
  for (const auto& entry : touchesIntergerDict_) {
    const int index = entry.second;
    if (s_pTouches[index]) s_pTouches[index]->release();
    s_pTouches[index] = nullptr;
  }
  // A newer view may already have taken over the shared pointer, which must then stay.
  if (s_sharedView == this) s_sharedView = nullptr;
  renderer_.reset();
}

GLenum EAGLView::convertPixelFormat(const std::string& pixelFormat) {
  return pixelFormat == kEAGLColorFormatRGB565 ? GL_RGB565_OES : GL_RGBA8_OES;
}

// ---- geometry and drawing ----

void EAGLView::setFrame(const CCRect& frame) {
  frame_ = frame;
  layer_.setBounds(frame.size.width, frame.size.height);
  setNeedsLayout();
}

void EAGLView::setContentScaleFactor(float scale) {
  // A zero or negative scale is ignored and the last valid one stays in force.
  if (scale <= 0) return;
  contentScaleFactor_ = scale;
  layer_.setContentsScale(scale);
}

void EAGLView::setNeedsLayout() {
  // Further requests before the layout runs share the task that is already posted.
  if (layoutPending_) return;
  layoutPending_ = true;
  std::weak_ptr<bool> alive = alive_;
  hostkit::RunLoop::main().post([this, alive] {
    // The task can outlive the view, so this is used only after the flag confirms that the view
    // still exists.
    std::shared_ptr<bool> viewAlive = alive.lock();
    if (viewAlive && *viewAlive) layoutIfNeeded();
  });
}

void EAGLView::layoutIfNeeded() {
  // If layoutBeforeFrame got there first, the posted task finds nothing pending and does not draw
  // a second time.
  if (!layoutPending_) return;
  layoutPending_ = false;
  layoutSubviews();
}

// Resizes without drawing, because the caller runs the director's mainLoop right after;
// layoutSubviews would draw an extra scene.
void EAGLView::layoutBeforeFrame() {
  if (!layoutPending_) return;
  layoutPending_ = false;
  resizeSurface();
}

void EAGLView::layoutSubviews() {
  resizeSurface();
  // Draw at once so the resized surface never shows stale content.
  CCDirector::sharedDirector()->drawScene();
}

void EAGLView::resizeSurface() {
  // GL calls act on the current context, so this comes before the resize.
  hostkit::GLContext::setCurrent(context_);
  renderer_->resizeFromLayer(layer_);
  // Read after the resize, because the projection and the view-to-surface conversions depend on
  // the new size.
  size_ = renderer_->backingSize();
  CCDirector::sharedDirector()->reshapeProjection(size_);
}

// Only the flag changes; the view stays the shared one until it is destroyed.
void EAGLView::removeFromSuperview() { inSuperview_ = false; }

void EAGLView::swapBuffers() {
  const hostkit::OesFramebuffer& f = hostkit::oes();
  // A multisampled scene is drawn into its own framebuffer. It must be resolved into the default
  // one first, or the presented colour buffer would lack the new frame.
  if (multiSampling_ && renderer_->msaaFrameBuffer()) {
    f.bindFramebuffer(GL_READ_FRAMEBUFFER_APPLE, renderer_->msaaFrameBuffer());
    f.bindFramebuffer(GL_DRAW_FRAMEBUFFER_APPLE, renderer_->defaultFrameBuffer());
    hostkit::appleMultisample().resolveMultisampleFramebuffer();
  }
  // presentRenderbuffer shows whichever renderbuffer is bound, so the colour buffer is bound
  // first.
  f.bindRenderbuffer(GL_RENDERBUFFER_OES, renderer_->colorRenderBuffer());
  context_->presentRenderbuffer(GL_RENDERBUFFER_OES);
  // The resolve left the default framebuffer bound for drawing; this sends the next frame to the
  // multisample one again.
  if (multiSampling_ && renderer_->msaaFrameBuffer()) {
    f.bindFramebuffer(GL_FRAMEBUFFER_OES, renderer_->msaaFrameBuffer());
  }
}

// Measured in frame units, not surface pixels: a 320-wide frame gives 320 even if the surface is
// 640 wide.
int EAGLView::getWidth() const { return static_cast<int>(frame_.size.width); }

int EAGLView::getHeight() const { return static_cast<int>(frame_.size.height); }

CCPoint EAGLView::convertPointFromViewToSurface(const CCPoint& point) const {
  const CCRect b = bounds();
  // An empty view has no ratio to the surface, and dividing by its sides would give infinity or
  // NaN. Otherwise, with bounds 320 wide from 0 and a surface of 640, x = 100 maps to 200.
  if (b.size.width == 0 || b.size.height == 0) return CCPoint(0, 0);
  return CCPoint(size_.width * (point.x - b.origin.x) / b.size.width,
                 size_.height * (point.y - b.origin.y) / b.size.height);
}

CCRect EAGLView::convertRectFromViewToSurface(const CCRect& rect) const {
  const CCRect b = bounds();
  if (b.size.width == 0 || b.size.height == 0) return CCRect(0, 0, 0, 0);
  const float sx = size_.width / b.size.width;
  const float sy = size_.height / b.size.height;
  // The bounds origin shifts only the position; width and height are just scaled.
  return CCRect(sx * (rect.origin.x - b.origin.x), sy * (rect.origin.y - b.origin.y), sx * rect.size.width,
                sy * rect.size.height);
}

// ---- touches ----

int EAGLView::getUnUsedIndex() {
  // Takes the lowest free index and marks it in the same step: with bits 101 in use it returns 1
  // and leaves 111.
  for (int i = 0; i < kMaxTouches; ++i) {
    if (!(indexBitsUsed_ & (1u << i))) {
      indexBitsUsed_ |= 1u << i;
      return i;
    }
  }
  return -1;
}

void EAGLView::removeUsedIndexBit(int index) {
  // Also catches the -1 of a failed getUnUsedIndex; shifting by a negative count is undefined.
  if (index < 0 || index >= kMaxTouches) return;
  indexBitsUsed_ &= ~(1u << index);
}

CCTouch* EAGLView::touchAtIndex(int index) {
  return index >= 0 && index < kMaxTouches ? s_pTouches[index] : nullptr;
}

// With every index taken, a further finger is not tracked; the other
// fingers of the same event still go through, and later events skip only
// the untracked finger, so no tracked finger ever loses an event (or its
// index, which would stay taken for good if its end were dropped).
void EAGLView::touchesBegan(const Touches& touches) {
  CCSet set;
  for (const hostkit::Touch* touch : touches) {
    // A touch that is already tracked keeps its index; a second one would overwrite the map entry
    // and leave the first index taken.
    if (touchesIntergerDict_.count(touch)) continue;
    const int index = getUnUsedIndex();
    if (index == -1) continue;
    CCTouch* engineTouch = new CCTouch();
    s_pTouches[index] = engineTouch;
    const hostkit::Point p = touch->location();
    engineTouch->SetTouchInfo(static_cast<float>(p.x), static_cast<float>(p.y));
    touchesIntergerDict_[touch] = index;
    set.addObject(engineTouch);
  }
  if (set.count() == 0) return;
  if (CCEGLView* view = engineView()) view->touchesBegan(&set);
}

void EAGLView::touchesMoved(const Touches& touches) {
  CCSet set;
  for (const hostkit::Touch* touch : touches) {
    auto found = touchesIntergerDict_.find(touch);
    if (found == touchesIntergerDict_.end()) continue;
    // The same engine touch is updated for as long as the finger is down, so receivers can
    // recognise a finger by its pointer.
    CCTouch* engineTouch = s_pTouches[found->second];
    const hostkit::Point p = touch->location();
    engineTouch->SetTouchInfo(static_cast<float>(p.x), static_cast<float>(p.y));
    set.addObject(engineTouch);
  }
  // An event without touches goes on as an empty set; one whose every touch
  // is untracked says nothing.
  if (set.count() == 0 && !touches.empty()) return;
  if (CCEGLView* view = engineView()) view->touchesMoved(&set);
}

void EAGLView::endTouches(const Touches& touches, bool cancelled) {
  CCSet set;
  for (const hostkit::Touch* touch : touches) {
    auto found = touchesIntergerDict_.find(touch);
    if (found == touchesIntergerDict_.end()) continue;
    const int index = found->second;
    CCTouch* engineTouch = s_pTouches[index];
    const hostkit::Point p = touch->location();
    engineTouch->SetTouchInfo(static_cast<float>(p.x), static_cast<float>(p.y));
    set.addObject(engineTouch);
    // Map entry, slot and index bit are cleared together before the engine is told, so the index
    // is free again during the callback. The touch then lives only through the set, and a receiver
    // that keeps it past the call must retain it.
    touchesIntergerDict_.erase(found);
    engineTouch->release();  // the set still holds it
    s_pTouches[index] = nullptr;
    removeUsedIndexBit(index);
  }
  if (set.count() == 0) return;
  CCEGLView* view = engineView();
  // Tracking is already cleared, so a missing engine view costs the event but no index.
  if (!view) return;
  if (cancelled) {
    view->touchesCancelled(&set);
  } else {
    view->touchesEnded(&set);
  }
}

void EAGLView::touchesEnded(const Touches& touches) { endTouches(touches, false); }

void EAGLView::touchesCancelled(const Touches& touches) { endTouches(touches, true); }

// ---- text input ----

bool EAGLView::canBecomeFirstResponder() {
  // A composition in progress is dropped here, not inserted.
  markedText_.reset();
  return true;
}

void EAGLView::insertText(const std::string& text) {
  // The committed text takes the place of the marked text, so the latter is discarded rather than
  // sent too.
  markedText_.reset();
  CCIMEDispatcher::sharedDispatcher()->dispatchInsertText(text.c_str(), static_cast<int>(text.size()));
}

void EAGLView::deleteBackward() {
  markedText_.reset();
  CCIMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
}

// Held back until unmarkText sends it; each call replaces the whole marked text.
void EAGLView::setMarkedText(const std::string& text) { markedText_ = text; }

void EAGLView::unmarkText() {
  if (!markedText_) return;
  // Moved out and cleared before the dispatch, so a handler that calls back into the view cannot
  // insert the same text twice.
  const std::string text = std::move(*markedText_);
  markedText_.reset();
  CCIMEDispatcher::sharedDispatcher()->dispatchInsertText(text.c_str(), static_cast<int>(text.size()));
}

void EAGLView::didMoveToWindow() {
  // One observer per view; a second would deliver each keyboard notice twice.
  if (keyboardObserver_) return;
  keyboardObserver_ = hostkit::Keyboard::shared().addObserver(
      [this](const hostkit::KeyboardNotification& notification) { onUIKeyboardNotification(notification); });
}

// Converts the keyboard's frames from screen axes to the axes the user sees, with y counted up
// from the bottom, then reports them and keeps the caret rectangle in step.
void EAGLView::onUIKeyboardNotification(const hostkit::KeyboardNotification& notification) {
  CCRect begin = toCCRect(notification.beginFrame);
  CCRect end = toCCRect(notification.endFrame);
  // Screen to view coordinates.
  for (CCRect* r : {&begin, &end}) {
    r->origin.x -= frame_.origin.x;
    r->origin.y -= frame_.origin.y;
  }
  CCSize viewSize = frame_.size;
  const hostkit::InterfaceOrientation orientation = hostkit::Application::shared().statusBarOrientation();
  const bool landscape = orientation == hostkit::InterfaceOrientation::LandscapeLeft ||
                         orientation == hostkit::InterfaceOrientation::LandscapeRight;
  // The frame keeps its upright proportions when the device turns, so 320 by 480 is treated as 480
  // by 320.
  if (landscape) std::swap(viewSize.width, viewSize.height);
  for (CCRect* r : {&begin, &end}) {
    switch (orientation) {
      case hostkit::InterfaceOrientation::Portrait:
        // Flips y: a keyboard 216 high at y 264 in a view 480 high gets 480 - 264 - 216 = 0, the
        // bottom edge.
        r->origin.y = viewSize.height - r->origin.y - r->size.height;
        break;
      case hostkit::InterfaceOrientation::PortraitUpsideDown:
        // The screen's top edge is the user's bottom edge here, so y already counts upward and
        // only x is mirrored.
        r->origin.x = viewSize.width - (r->origin.x + r->size.width);
        break;
      case hostkit::InterfaceOrientation::LandscapeLeft: {
        // In a 320 by 480 frame, a keyboard at (158, 0) of 162 by 480 becomes 480 by 162 at x 0, y
        // 320 - 158 - 162 = 0. The old x is saved first because it is overwritten before y needs
        // it.
        std::swap(r->size.width, r->size.height);
        const float x = r->origin.x;
        r->origin.x = r->origin.y;
        r->origin.y = viewSize.height - x - r->size.height;
        break;
      }
      case hostkit::InterfaceOrientation::LandscapeRight: {
        // The axes only trade places: (0, 0) of 162 by 480 becomes (0, 0) of 480 by 162.
        std::swap(r->size.width, r->size.height);
        std::swap(r->origin.x, r->origin.y);
        break;
      }
    }
  }

  CCIMEKeyboardNotificationInfo info;
  info.begin = begin;
  info.end = end;
  info.duration = notification.duration;
  CCIMEDispatcher* dispatcher = CCIMEDispatcher::sharedDispatcher();
  switch (notification.event) {
    case hostkit::KeyboardEvent::WillShow:
      dispatcher->dispatchKeyboardWillShow(info);
      break;
    case hostkit::KeyboardEvent::DidShow:
      dispatcher->dispatchKeyboardDidShow(info);
      caretRect_ = end;
      // Turns y back to counting from the top: view height 480 and a keyboard 216 high at y 0 give
      // 480 - (0 + 216 + 12) = 252.
      caretRect_.origin.y = viewSize.height - (caretRect_.origin.y + caretRect_.size.height + kSmallSystemFontSize);
      caretRect_.size.height = 0;
      break;
    case hostkit::KeyboardEvent::WillHide:
      dispatcher->dispatchKeyboardWillHide(info);
      break;
    case hostkit::KeyboardEvent::DidHide:
      // Cleared before the dispatch, so hide handlers already see an empty caret; show handlers
      // run before the new caret is set.
      caretRect_ = CCRect(0, 0, 0, 0);
      dispatcher->dispatchKeyboardDidHide(info);
      break;
  }
}

}  // namespace crane2d
