#ifndef CLASSES_VLINPUTBOX_H
#define CLASSES_VLINPUTBOX_H

#include <string>
#include <vector>

#include "crane2d/cocoa/CCObject.h"

// A dialog with one text input and buttons, each calling its script handler
// with the entered text. `show` presents the dialog and releases the box
// once: the dialog keeps copies of everything it needs.
class VLInputBox : public crane2d::CCObject {
 public:
  static const int STYLE_SINGLE_LINE_TEXT = 1;
  static const int STYLE_PASSWORD = 2;
  static const int STYLE_MULTI_LINE_TEXT = 3;
  static const int KEYBOARD_NORMAL = 1;
  static const int KEYBOARD_EMAIL = 2;
  static const int KEYBOARD_URL = 3;
  static const int KEYBOARD_NUMBER = 4;
  static const int ALIGNMENT_LEFT = 1;
  static const int ALIGNMENT_RIGHT = 2;
  static const int ALIGNMENT_CENTER = 3;

  VLInputBox() = default;

  void setTitle(const std::string& title) { m_title = title; }
  void setMessage(const std::string& message) { m_message = message; }
  void setStyle(int style) { m_style = style; }
  void setKeyboardType(int type) { m_keyboardType = type; }
  void setPlaceholder(const std::string& placeholder) { m_placeholder = placeholder; }
  void setTextAlignment(int alignment) { m_alignment = alignment; }
  void setText(const std::string& text) { m_text = text; }
  void setFontSize(int size) { m_fontSize = size; }
  void addButton(const std::string& title, int handler);
  void show();

  // Whether a multi-line input uses the alert's own plain-text input.
  static bool needPlainTextInput();

 private:
  void showAlertForm();
  void showOldForm();

  std::string m_title = "Title";
  std::string m_message = "Description";
  std::vector<std::string> m_buttonTitles;
  std::vector<int> m_buttonHandlers;
  int m_style = STYLE_SINGLE_LINE_TEXT;
  int m_keyboardType = KEYBOARD_NORMAL;
  std::string m_placeholder = "Input";
  std::string m_text;
  int m_alignment = ALIGNMENT_LEFT;
  int m_fontSize = 0;
};

#endif
