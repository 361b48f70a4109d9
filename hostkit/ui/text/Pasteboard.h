#ifndef HOSTKIT_UI_PASTEBOARD_H
#define HOSTKIT_UI_PASTEBOARD_H

#include <optional>
#include <string>

namespace hostkit {

// The system's general pasteboard: the text a person can paste into any
// app. Each write replaces the content and counts as one change. Main
// thread only.
class Pasteboard {
 public:
  static Pasteboard& generalPasteboard();

  // Nothing while the pasteboard holds no text.
  const std::optional<std::string>& string() const { return string_; }
  void setString(const std::string& text);
  // Writes since launch, so a reader can tell two equal writes apart.
  long changeCount() const { return changeCount_; }

  // Back to empty, as at launch (tests).
  void resetForTests();

 private:
  Pasteboard() = default;

  std::optional<std::string> string_;
  long changeCount_ = 0;
};

}  // namespace hostkit

#endif
