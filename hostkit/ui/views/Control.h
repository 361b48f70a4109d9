#ifndef HOSTKIT_UI_CONTROL_H
#define HOSTKIT_UI_CONTROL_H

#include <functional>
#include <memory>
#include <vector>

#include "hostkit/ui/views/View.h"

namespace hostkit {

enum class ControlEvent { TouchUpInside, ValueChanged, EditingChanged };

// A view that sends actions for its events. Actions run in the order added;
// adding the same one twice runs it twice. A target is not owned: its action
// is skipped once the target is gone. Main thread only.
class Control : public View {
 public:
  using Handler = std::function<void(Control&)>;
  using View::View;
  std::string className() const override { return "Control"; }

  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Whether a finger is down on the control: it shows its pressed look.
  bool isHighlighted() const { return highlighted_; }
  void setHighlighted(bool highlighted);

  void addAction(ControlEvent event, Handler handler);
  template <class T>
  void addTarget(const std::shared_ptr<T>& target, void (T::*action)(Control&),
                 ControlEvent event = ControlEvent::TouchUpInside) {
    std::weak_ptr<T> weak = target;
    addAction(event, [weak, action](Control& sender) {
      if (auto held = weak.lock()) ((*held).*action)(sender);
    });
  }
  // Actions for a target that need not know the sender.
  template <class T>
  void addTarget(const std::shared_ptr<T>& target, void (T::*action)(),
                 ControlEvent event = ControlEvent::TouchUpInside) {
    std::weak_ptr<T> weak = target;
    addAction(event, [weak, action](Control&) {
      if (auto held = weak.lock()) ((*held).*action)();
    });
  }
  size_t actionCount(ControlEvent event) const;
  void removeAllActions() { actions_.clear(); }

  // Runs the event's actions (nothing while disabled).
  void sendActions(ControlEvent event);
  void tapped() override { sendActions(ControlEvent::TouchUpInside); }

  // A finger down inside highlights the control until it lifts or leaves.
  void touchesBegan(const Touches& touches) override;
  void touchesMoved(const Touches& touches) override;
  void touchesEnded(const Touches& touches) override;
  void touchesCancelled(const Touches& touches) override;

 private:
  std::vector<std::pair<ControlEvent, Handler>> actions_;
  bool enabled_ = true;
  bool highlighted_ = false;
};

// An on/off switch: a tap flips it and sends value-changed.
class Switch : public Control {
 public:
  using Control::Control;
  std::string className() const override { return "Switch"; }
  bool isOn() const { return on_; }
  // Setting the value in code sends nothing.
  void setOn(bool on);
  const Color& onTintColor() const { return onTint_; }
  void setOnTintColor(const Color& color);
  void tapped() override;
  void drawContent(Canvas& canvas) const override;

 private:
  bool on_ = false;
  Color onTint_{0.3, 0.85, 0.39, 1};
};

}  // namespace hostkit

#endif
