#ifndef HOSTKIT_UI_PASTEBOARD_H
#define HOSTKIT_UI_PASTEBOARD_H

#include <functional>
#include <optional>
#include <string>

namespace hostkit {

// The system's general pasteboard: the text a person can paste into any
// app. Each write replaces the content and counts as one change; in a
// desktop window it also reaches the desktop's clipboard, so other programs
// paste it too. Main thread only.
class Pasteboard {
 public:
  static Pasteboard& generalPasteboard();

  // Nothing while the pasteboard holds no text.
  const std::optional<std::string>& string() const { return string_; }
  void setString(const std::string& text);
  // Writes since launch, so a reader can tell two equal writes apart.
  long changeCount() const { return changeCount_; }
  // Where each text written is handed on: a desktop window's clipboard while
  // one is open; none (the kit's own pasteboard alone) otherwise.
  void setDesktopClipboard(std::function<void(const std::string&)> write) { desktop_ = std::move(write); }
  // A text the desktop's clipboard holds, taken in as a write but not handed
  // back (that would take the clipboard from the program that filled it).
  void takeFromDesktop(const std::string& text);

  // Back to empty, as at launch (tests).
  void resetForTests();

 private:
  Pasteboard() = default;

  std::optional<std::string> string_;
  long changeCount_ = 0;
  std::function<void(const std::string&)> desktop_;
};

}  // namespace hostkit

#endif
