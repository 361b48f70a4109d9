#ifndef HOSTKIT_UI_DRAWING_KITPALETTE_H
#define HOSTKIT_UI_DRAWING_KITPALETTE_H

#include "hostkit/ui/views/View.h"

namespace hostkit {
namespace palette {

// The system's own colours, shared by the controls and bars that draw them.
constexpr Color kTint{0, 0.478, 1, 1};
constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kPlaceholder{0.7, 0.7, 0.73, 1};
constexpr Color kFieldBorder{0.75, 0.75, 0.75, 1};
constexpr Color kSeparator{0.78, 0.78, 0.8, 1};
constexpr Color kBarFill{0.97, 0.97, 0.97, 1};
constexpr Color kBarHairline{0.7, 0.7, 0.7, 1};
constexpr Color kBlackBarFill{0.11, 0.11, 0.11, 1};
constexpr Color kGraySelection{0.85, 0.85, 0.85, 1};
constexpr Color kBlueSelection{0.16, 0.46, 0.93, 1};
constexpr Color kWheelText{0.6, 0.6, 0.6, 1};
constexpr Color kSwitchOffBorder{0.9, 0.9, 0.9, 1};
constexpr Color kSpinnerGray{0.5, 0.5, 0.5, 1};

}  // namespace palette
}  // namespace hostkit

#endif
