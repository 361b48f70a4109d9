#ifndef CLIENT_SDK_VIEW_CRVALTERVIEW_H
#define CLIENT_SDK_VIEW_CRVALTERVIEW_H

#include <cstdint>
#include <memory>
#include <string>

#include "hostkit/ui/text/TextInputs.h"
#include "hostkit/ui/views/Controls.h"
#include "hostkit/ui/views/Window.h"

class CRVAlterView;

// Receives the alert's answer: the button index (0 first, 1 second), the
// check box and the entered text.
class CRVAlterViewDelegate {
 public:
  virtual ~CRVAlterViewDelegate() = default;
  virtual void CRVAlterView_clickButtonAtIndex(CRVAlterView& alert, std::int64_t index, bool checkboxIsSelected,
                                               const std::string& inputString) = 0;
};

// The framework's own alert: a round-cornered panel in a window of its own
// above a dimmed screen. Styles: 0 message, 1 phone-number input, 2 message
// with an optional check box. The first button press answers the delegate
// and tears the alert down; the key window goes back to the one that had it.
class CRVAlterView : public hostkit::View {
 public:
  static constexpr std::int64_t kStyleMessage = 0;
  static constexpr std::int64_t kStylePhoneInput = 1;
  static constexpr std::int64_t kStyleCheckbox = 2;
  static constexpr size_t kPhoneDigits = 11;

  // A panel sized for the device and orientation of now, not shown yet.
  static std::shared_ptr<CRVAlterView> initWithTitle(const std::string& title, const std::string& message,
                                                     CRVAlterViewDelegate* delegate, const std::string& cancelTitle,
                                                     const std::string& otherCancelTitle);
  std::string className() const override { return "CRVAlterView"; }
  std::string displayedText() const override { return message; }

  CRVAlterViewDelegate* delegate = nullptr;
  std::int64_t alterStyle = kStyleMessage;
  std::string title;
  std::string message;
  std::string cancelbutTitle;
  std::string otherCancelbutTitle;
  bool ishaveCheckbox = false;
  bool isSelected = false;
  std::shared_ptr<void> data;  // carried for the caller
  double width = 0;
  double height = 0;

  void setAlterStyle(std::int64_t style) { alterStyle = style; }
  void setIshaveCheckbox(bool on) { ishaveCheckbox = on; }
  // Builds the contents and shows the alert in its own window.
  void show();
  // The answer of the button with that index, then the teardown.
  void hiddenAlterView(std::int64_t index);
  void checkBoxIsSelected();

  hostkit::Window* alterWindows() const { return window_.get(); }
  hostkit::View* backgound() const { return background_.get(); }
  hostkit::Button* checkbox() const { return checkbox_.get(); }
  hostkit::TextField* inputTextField() const { return input_.get(); }
  // Whether the phone field takes the edit (byte offset, length, new text).
  bool shouldChangeInput(size_t location, size_t length, const std::string& text) const;

  // Every alert shown and not yet answered, oldest first.
  static std::vector<std::shared_ptr<CRVAlterView>> shownAlerts();
  // Takes every shown alert down unanswered, as at launch (tests).
  static void resetForTests();

 private:
  void setUp();
  void addButtons(double w, double h);
  void raiseForEditing();

  std::shared_ptr<hostkit::Window> window_;
  std::shared_ptr<hostkit::View> background_;
  std::shared_ptr<hostkit::Button> checkbox_;
  std::shared_ptr<hostkit::TextField> input_;
  hostkit::Window* previousKey_ = nullptr;
};

#endif
