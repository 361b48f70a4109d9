#ifndef HOSTKIT_UI_HOSTINGVIEW_H
#define HOSTKIT_UI_HOSTINGVIEW_H

#include <map>
#include <memory>

#include "hostkit/ui/views/View.h"

namespace hostkit {

// A kit view showing content that is not a kit view (a GL surface, say),
// drawn at `scale` times its own size. The touches that reach this view go
// on to the content, each as a touch of the content's own, stable for the
// finger's life and located in the content's points.
class HostingView : public View {
 public:
  HostingView(const Rect& frame, Responder* content, double scale = 1);
  std::string className() const override { return "HostingView"; }

  Responder* content() const { return content_; }
  // Null detaches content that goes away before the view.
  void setContent(Responder* content) { content_ = content; }
  double contentScale() const { return scale_; }
  void setContentScale(double scale) { scale_ = scale > 0 ? scale : 1; }

  void touchesBegan(const Touches& touches) override;
  void touchesMoved(const Touches& touches) override;
  void touchesEnded(const Touches& touches) override;
  void touchesCancelled(const Touches& touches) override;

 private:
  Touches toContent(const Touches& touches, TouchPhase phase);
  void release(const Touches& touches);

  Responder* content_;
  double scale_ = 1;
  std::map<const Touch*, std::unique_ptr<Touch>> forwarded_;
};

}  // namespace hostkit

#endif
