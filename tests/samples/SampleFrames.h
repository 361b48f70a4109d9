#ifndef TESTS_SAMPLES_SAMPLEFRAMES_H
#define TESTS_SAMPLES_SAMPLEFRAMES_H

// Reading the sample's captured retina frames in points.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>

#include "crane2d/cocoa/CCGeometry.h"
#include "hostkit/gl/CaptureSink.h"
#include "hostkit/gl/Frame.h"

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

inline ::testing::AssertionResult looksLike(const Rgb& actual, const Rgb& expected, int tolerance) {
  for (int i = 0; i < 3; ++i) {
    if (std::abs(actual[i] - expected[i]) > tolerance) {
      return ::testing::AssertionFailure()
             << "(" << actual[0] << ", " << actual[1] << ", " << actual[2] << ") is not near ("
             << expected[0] << ", " << expected[1] << ", " << expected[2] << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace testsupport

#endif
