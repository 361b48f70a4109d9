#ifndef PLATFORM_SDK_CONTROLLER_USERCENTER_QLGAMELOGO_H
#define PLATFORM_SDK_CONTROLLER_USERCENTER_QLGAMELOGO_H

#include "hostkit/ui/views/Controls.h"

namespace ql {

// The band the logo stands in at the top of an account screen: the logo's
// height and the margin above and below it.
struct LogoBand {
  double height;
  double margin;
};
LogoBand logoBand();

// Shows the game's logo as the account screens do: the downloaded file when
// it holds a picture, else the bundle's picture for the layout, as high as
// the view and centred across the panel. False, the view left as it was,
// when neither is a picture.
bool showGameLogo(hostkit::ImageView& logo, double panelWidth);

}  // namespace ql

#endif
