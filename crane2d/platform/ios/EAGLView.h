#ifndef CRANE2D_PLATFORM_IOS_EAGLVIEW_H
#define CRANE2D_PLATFORM_IOS_EAGLVIEW_H

#include <GLES/gl.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "crane2d/cocoa/CCGeometry.h"
#include "hostkit/gl/GLDrawable.h"
#include "hostkit/ui/input/Keyboard.h"
#include "hostkit/ui/input/Responder.h"

namespace hostkit {
class GLContext;
}

namespace crane2d {

class CCTouch;
class ESRenderer;

extern const char* const kEAGLColorFormatRGBA8;   // "EAGLColorFormatRGBA8"
extern const char* const kEAGLColorFormatRGB565;  // "EAGLColorFormat565"

// Highest number of fingers tracked at once; touch indices are 0-10.
constexpr int kMaxTouches = 11;

// The view that carries the OpenGL ES 1.1 surface: presents frames, turns
// platform touches into engine touches with stable indices, and is the
// text-input responder feeding the input-method dispatcher. The last view
// made is the shared one. Main thread only.
class EAGLView : public hostkit::Responder, public hostkit::TextInput {
 public:
  // Null when the GL context cannot be made. The caller owns the view.
  static std::unique_ptr<EAGLView> viewWithFrame(const CCRect& frame,
                                                 const std::string& pixelFormat = kEAGLColorFormatRGB565,
                                                 GLuint depthFormat = 0, bool retainedBacking = false,
                                                 hostkit::GLContext* sharegroup = nullptr, bool multisampling = false,
                                                 unsigned int samples = 0);
  static EAGLView* sharedEGLView();
  ~EAGLView() override;

  // Geometry (points). The bounds are (0, 0, frame size).
  CCRect frame() const { return frame_; }
  void setFrame(const CCRect& frame);
  CCRect bounds() const { return CCRect(0, 0, frame_.size.width, frame_.size.height); }
  float contentScaleFactor() const { return contentScaleFactor_; }
  void setContentScaleFactor(float scale);
  hostkit::GLDrawable& layer() { return layer_; }

  // Layout: setNeedsLayout lays out on the run loop's next turn;
  // layoutIfNeeded does a pending layout now and draws at once;
  // layoutBeforeFrame does it without drawing, for a frame about to be drawn.
  void setNeedsLayout();
  void layoutIfNeeded();
  void layoutBeforeFrame();
  void layoutSubviews();
  void removeFromSuperview();
  bool isInSuperview() const { return inSuperview_; }

  void swapBuffers();
  int getWidth() const;
  int getHeight() const;
  CCSize surfaceSize() const { return size_; }
  const std::string& pixelFormat() const { return pixelformat_; }
  GLuint depthFormat() const { return depthFormat_; }
  hostkit::GLContext* context() const { return context_; }
  ESRenderer* renderer() const { return renderer_.get(); }
  bool multiSampling() const { return multiSampling_; }
  void setMultiSampling(bool on) { multiSampling_ = on; }
  const std::map<const hostkit::Touch*, int>& touchesIntergerDict() const { return touchesIntergerDict_; }
  unsigned int indexBitsUsed() const { return indexBitsUsed_; }
  void setIndexBitsUsed(unsigned int bits) { indexBitsUsed_ = bits; }
  CCPoint convertPointFromViewToSurface(const CCPoint& point) const;
  CCRect convertRectFromViewToSurface(const CCRect& rect) const;

  // Touch index table.
  int getUnUsedIndex();
  void removeUsedIndexBit(int index);
  // The engine touch at an index, or null.
  static CCTouch* touchAtIndex(int index);

  void touchesBegan(const Touches& touches) override;
  void touchesMoved(const Touches& touches) override;
  void touchesEnded(const Touches& touches) override;
  void touchesCancelled(const Touches& touches) override;

  // Text input.
  bool canBecomeFirstResponder() override;
  bool hasText() const { return false; }
  void insertText(const std::string& text) override;
  void deleteBackward() override;
  void setMarkedText(const std::string& text) override;
  void unmarkText() override;
  const std::optional<std::string>& markedText() const { return markedText_; }
  CCRect caretRectForPosition() const { return caretRect_; }
  void onUIKeyboardNotification(const hostkit::KeyboardNotification& notification);

  static GLenum convertPixelFormat(const std::string& pixelFormat);

 private:
  EAGLView() = default;
  void resizeSurface();
  bool initWithFrame(const CCRect& frame, const std::string& format, GLuint depth, bool retained,
                     hostkit::GLContext* sharegroup, bool multisampling, unsigned int samples);
  bool setupSurfaceWithSharegroup(hostkit::GLContext* sharegroup);
  void endTouches(const Touches& touches, bool cancelled);
  void didMoveToWindow();

  std::unique_ptr<ESRenderer> renderer_;
  hostkit::GLContext* context_ = nullptr;
  std::string pixelformat_;
  GLuint depthFormat_ = 0;
  bool preserveBackbuffer_ = false;
  CCSize size_;
  bool multiSampling_ = false;
  unsigned int requestedSamples_ = 0;
  std::map<const hostkit::Touch*, int> touchesIntergerDict_;
  unsigned int indexBitsUsed_ = 0;
  std::optional<std::string> markedText_;
  CCRect caretRect_;

  CCRect frame_;
  float contentScaleFactor_ = 1;
  hostkit::GLDrawable layer_;
  bool layoutPending_ = false;
  std::shared_ptr<bool> alive_;
  bool inSuperview_ = true;
  int keyboardObserver_ = 0;
};

}  // namespace crane2d

#endif
