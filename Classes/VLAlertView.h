#ifndef CLASSES_VLALERTVIEW_H
#define CLASSES_VLALERTVIEW_H

// Native alerts for the scripts: a message with one or two buttons, each
// calling a script handler (registry id, 0 for none). A null text is left
// out; the message comes before the title.
class VLAlertView {
 public:
  static void alert(const char* message, const char* title);
  static void alertWithOneButton(const char* message, const char* title, const char* button, int handler);
  static void alertWithTwoButton(const char* message, const char* title, const char* button0, int handler0,
                                 const char* button1, int handler1);
};

// Four handler slots for the buttons at index 0 to 3 of one shown dialog.
class VLDialogHandlers {
 public:
  // Stores a handler for index 0 to 3; any other index is ignored.
  void setButtonHandler(int index, int handler);
  int handler(int index) const { return index >= 0 && index < 4 ? m_handlers[index] : 0; }

 private:
  int m_handlers[4] = {0, 0, 0, 0};
};

class VLAlertViewDelegate : public VLDialogHandlers {
 public:
  // Calls the pressed button's handler with no arguments.
  void alertViewDidDismiss(int buttonIndex) const;
};

#endif
