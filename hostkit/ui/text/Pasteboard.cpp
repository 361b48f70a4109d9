/*
 * Keeps the pasteboard's text and change count. setString stores through takeFromDesktop and then
 * hands the text on, so both kinds of write count alike.
 */
#include "hostkit/ui/text/Pasteboard.h"

namespace hostkit {

Pasteboard& Pasteboard::generalPasteboard() {
  static Pasteboard pasteboard;
  return pasteboard;
}

void Pasteboard::setString(const std::string& text) {
  takeFromDesktop(text);
  if (desktop_) desktop_(text);
}

void Pasteboard::takeFromDesktop(const std::string& text) {
  string_ = text;
  ++changeCount_;
}

void Pasteboard::resetForTests() {
  string_.reset();
  changeCount_ = 0;
}

}  // namespace hostkit
