#ifndef HOSTKIT_UI_VIEW_H
#define HOSTKIT_UI_VIEW_H

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hostkit/foundation/Geometry.h"
#include "hostkit/ui/input/Animation.h"
#include "hostkit/ui/input/GestureRecognizer.h"
#include "hostkit/ui/input/Responder.h"
#include "hostkit/ui/views/Transform.h"

namespace hostkit {

struct Color {
  double red = 0;
  double green = 0;
  double blue = 0;
  double alpha = 0;
  bool operator==(const Color& o) const {
    return red == o.red && green == o.green && blue == o.blue && alpha == o.alpha;
  }
};

// A transition on a view's layer, shown over `duration` seconds of
// hostkit's clock from when it is added, by the curve its timing names.
struct Transition {
  std::string type;     // "push", "fade", ...
  std::string subtype;  // "fromRight", ...
  double duration = 0;
  std::string timing;  // "easeInEaseOut", "easeIn", "easeOut", else linear
};

enum Autoresizing : unsigned {
  kAutoresizeNone = 0,
  kFlexibleLeftMargin = 1,
  kFlexibleWidth = 2,
  kFlexibleRightMargin = 4,
  kFlexibleTopMargin = 8,
  kFlexibleHeight = 16,
  kFlexibleBottomMargin = 32,
};

class Canvas;
class Window;

// A node of the view tree. A view owns its subviews (later ones are in
// front); the compositor draws the shown windows' trees. Main thread only.
class View : public Responder, public std::enable_shared_from_this<View> {
 public:
  View() = default;
  explicit View(const Rect& frame) : frame_(frame) {}
  ~View() override;
  View(const View&) = delete;
  View& operator=(const View&) = delete;

  // The kind of view, for the test driver ("View", "Label", "Button", ...).
  virtual std::string className() const { return "View"; }
  // The text the view shows, for the test driver ("" when none).
  virtual std::string displayedText() const { return ""; }

  // Draws the view's own content within its bounds: called after the
  // background is drawn and alpha, transform and clipping are set up,
  // before the subviews draw.
  virtual void drawContent(Canvas& /*canvas*/) const {}
  // Marks the kit changed, so the next presented frame draws it again.
  // Every setter that changes what is drawn calls it.
  void setNeedsDisplay() const;
  // Draws the view and its subviews, at its frame in the superview's
  // coordinates.
  void drawHierarchy(Canvas& canvas) const;

  // Model values: set at once, also inside an animation.
  const Rect& frame() const { return frame_; }
  void setFrame(const Rect& frame);
  // Its origin is the content point at the top left (moved by scrolling).
  Rect bounds() const { return Rect{boundsOrigin_.x, boundsOrigin_.y, frame_.width, frame_.height}; }
  bool isHidden() const { return hidden_; }
  // A window hides as any view and also hands the key on.
  virtual void setHidden(bool hidden);
  double alpha() const { return alpha_; }
  void setAlpha(double alpha);
  // What is shown now: the model values, or where a running animation of
  // them has got to.
  Rect presentedFrame() const;
  double presentedAlpha() const;
  // Drawn about the centre; the frame stays the untransformed one.
  const Transform& transform() const { return transform_; }
  void setTransform(const Transform& transform);
  Transform presentedTransform() const;
  Point center() const { return Point{frame_.x + frame_.width / 2, frame_.y + frame_.height / 2}; }
  void setCenter(const Point& center);
  // Sends the view behind its siblings.
  void sendSubviewToBack(View* view);
  const Color& backgroundColor() const { return background_; }
  void setBackgroundColor(const Color& color);
  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  bool isUserInteractionEnabled() const { return interaction_; }
  void setUserInteractionEnabled(bool enabled) { interaction_ = enabled; }
  unsigned autoresizingMask() const { return autoresizing_; }
  void setAutoresizingMask(unsigned mask) { autoresizing_ = mask; }
  // The layer's rounded corners, and whether subviews are cut to its bounds.
  double cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(double radius);
  bool clipsToBounds() const { return clips_; }
  void setClipsToBounds(bool clips);

  void addSubview(std::shared_ptr<View> view);
  void removeFromSuperview();
  void bringSubviewToFront(View* view);
  const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
  View* superview() const { return superview_; }
  Window* window();
  // Whether `view` is this view or lies below it.
  bool contains(const View* view) const;

  // Where the view stands as drawn (its model values, not a running
  // animation's): the box around its own points as every frame, scroll
  // offset and transform between place them, in the window's points (the
  // top view of the tree) or in `other`'s (a view of the same tree).
  Rect frameInWindow() const;
  Rect frameIn(const View& other) const;
  // A point of the window (the top view of the tree) in this view's own
  // points, and back. Own points start at the view's top left corner.
  Point convertFromWindow(const Point& point) const;
  Point convertToWindow(const Point& point) const;
  // The box around a rectangle of this view's own points, in the window's.
  Rect convertToWindow(const Rect& rect) const;
  // A point of the superview's own points (the screen's, for a top view) in
  // this view's, and back: the frame, the superview's scroll offset and the
  // transform about the centre. A view flattened by its transform takes no
  // point: it lands outside.
  Point convertFromSuperview(const Point& point) const;
  Point convertToSuperview(const Point& point) const;
  // The frontmost visible, interactive view under `point` (this view's own
  // points; the transforms of the views below count), or null. A kind of
  // view may keep the point from its subviews.
  virtual View* hitTest(const Point& point);

  // Transitions added to the layer, by key (a later one under a key replaces
  // it). `completion` runs on the main run loop once the transition has been
  // shown, unless the view is gone by then.
  void addTransition(const std::string& key, const Transition& transition,
                     std::function<void()> completion = {});
  const Transition* transition(const std::string& key) const;
  // Whether the transition under `key` is still being shown.
  bool isTransitionRunning(const std::string& key) const;
  // How far the transition under `key` has got, by its curve: 0 to 1 (1
  // when there is none).
  double transitionProgress(const std::string& key) const;
  // Stops showing the transition under `key`; its completion still runs.
  void removeTransition(const std::string& key);

  // Ends editing below this view: the first responder among them resigns.
  bool endEditing();

  // Recognisers attached to the view, in the order added.
  void addGestureRecognizer(std::shared_ptr<GestureRecognizer> recognizer);
  const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const { return recognizers_; }

  // Called when the view receives a tap (the driver's or a finger's).
  virtual void tapped() {}
  // A finger lifted inside the view taps it.
  void touchesEnded(const Touches& touches) override;

 protected:
  virtual void didMoveToSuperview() {}
  // After the frame's size changed: views that place their subviews by
  // their own size do it here.
  virtual void layoutSubviews() {}
  void setBoundsOrigin(const Point& origin);

 private:
  Rect frame_;
  Point boundsOrigin_;
  bool hidden_ = false;
  double alpha_ = 1;
  Transform transform_;
  Color background_;
  int tag_ = 0;
  bool interaction_ = true;
  unsigned autoresizing_ = kAutoresizeNone;
  double cornerRadius_ = 0;
  bool clips_ = false;
  std::vector<std::shared_ptr<View>> subviews_;
  View* superview_ = nullptr;
  struct ShownTransition {
    std::string key;
    Transition transition;
    Timing timing;
  };
  std::vector<ShownTransition> transitions_;
  std::vector<std::shared_ptr<GestureRecognizer>> recognizers_;
  // Moves the canvas and scales `alpha` by where the running transitions
  // have got to; true while any still runs.
  bool applyTransitions(Canvas& canvas, double& alpha) const;
  // False only when nothing the view draws (in its superview's coordinates)
  // can fall within `area`: a view moving, turned or in a transition counts
  // as reaching anywhere.
  bool mayDrawWithin(const Rect& area) const;
  // A frame, alpha or transform animation is running.
  bool isMoving() const;
  // Running animations: the value shown at their start and their timing.
  std::optional<std::pair<Rect, Timing>> frameMotion_;
  std::optional<std::pair<double, Timing>> alphaMotion_;
  std::optional<std::pair<Transform, Timing>> transformMotion_;
};

}  // namespace hostkit

#endif
