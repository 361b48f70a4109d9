#ifndef HOSTKIT_UI_ALERTLAYOUT_H
#define HOSTKIT_UI_ALERTLAYOUT_H

#include <string>
#include <vector>

#include "hostkit/foundation/Geometry.h"
#include "hostkit/ui/text/Font.h"

namespace hostkit {

class AlertView;

// Where a shown alert's parts stand: the panel in screen points, its parts
// in the panel's points. Buttons are listed by button index.
struct AlertLayout {
  bool sheet = false;  // an action sheet rather than an alert panel
  Size screen;
  Rect panel;
  Rect title;
  Rect message;
  // The parts of the title and message that can show (textThatCanShow):
  // what is measured and drawn.
  std::string shownTitle;
  std::string shownMessage;
  std::vector<Rect> labels;  // beside each field; empty width when unlabelled
  std::vector<Rect> fields;
  std::vector<Rect> buttons;
};

// The faces of an alert's texts.
struct AlertFonts {
  static Font title() { return Font::boldSystem(17); }
  static Font message() { return Font::system(15); }
  static Font sheetTitle() { return Font::system(13); }
  static Font label() { return Font::system(15); }
  static Font button() { return Font::system(17); }
  static Font cancelButton() { return Font::boldSystem(17); }
};

// An alert is a 284-point panel in the middle of the screen: title, message
// and fields above its buttons, two buttons side by side and more stacked
// with the cancel button last. The panel stays on the screen: the title
// takes at most half the room its texts have, the message the rest, and the
// lines that do not fit are left out. An action sheet spans the screen's width at
// its foot, its buttons stacked with the cancel button last, set apart.
AlertLayout layOutAlert(const AlertView& alert, const Size& screen);

}  // namespace hostkit

#endif
