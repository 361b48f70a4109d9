#ifndef TESTS_SAMPLES_SAMPLEFRAMES_H
#define TESTS_SAMPLES_SAMPLEFRAMES_H

// Reading the sample's captured retina frames in points.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "crane2d/cocoa/CCGeometry.h"
#include "hostkit/gl/CaptureSink.h"
#include "hostkit/gl/Frame.h"
#include "tests/support/hostkit/ColourNear.h"

namespace testsupport {

using Rgb = std::array<int, 3>;

// The colour at (x, y) in points from the lower left of a retina frame.
inline Rgb at(const hostkit::Frame& frame, int x, int y) {
  const auto pixel = frame.pixel(x * 2, frame.height - 1 - y * 2);
  return {pixel[0], pixel[1], pixel[2]};
}

// The colour at a point (in points, from the lower left) of the last frame captured.
inline Rgb atPoint(const crane2d::CCPoint& point) {
  return at(hostkit::CaptureSink::shared().lastFrame(), static_cast<int>(std::lround(point.x)),
            static_cast<int>(std::lround(point.y)));
}

}  // namespace testsupport

#endif
