#include "hostkit/window/WindowFit.h"

#include <algorithm>
#include <cmath>

namespace hostkit {

double fittingScale(const Size& screen, double wanted, int usableWidth, int usableHeight) {
  if (usableWidth <= 0 || usableHeight <= 0 || !(screen.width > 0) || !(screen.height > 0)) return wanted;
  const double room =
      std::min((usableWidth - kWindowFrameWidth) / screen.width, (usableHeight - kWindowFrameHeight) / screen.height);
  if (wanted <= room) return wanted;
  // Hundredths down, so the rounded window never pokes out by a pixel.
  return std::max(kSmallestWindowScale, std::floor(room * 100) / 100);
}

}  // namespace hostkit
