#ifndef FRAMEWORK_BASE_UTILS_VLRANDOMUTILS_H
#define FRAMEWORK_BASE_UTILS_VLRANDOMUTILS_H

namespace vortlane {

// The C library's generator.
class VLRandomUtils {
 public:
  // A value from min to max inclusive; with max below min the two are swapped.
  static int getRandom(int min, int max);
  // Seeds with `seed`, or with the current time in seconds when it is 0;
  // returns the seed used.
  static unsigned int sedRand(unsigned int seed);
};

}  // namespace vortlane

#endif
