#ifndef TESTS_SAMPLES_SAMPLETEXTURES_H
#define TESTS_SAMPLES_SAMPLETEXTURES_H

#include "tests/support/ios/LaunchFixture.h"

// Frees the sample's textures before the process ends, as a memory warning
// would once the scene is gone: the scheduled functions stop, the scene's
// nodes and the cached animations go, and the cached-data purge frees the
// frames and textures nothing uses any more.
inline void freeSampleTextures(testsupport::LaunchFixture& app) {
  app.number(
      "(function() CCScheduler:sharedScheduler():unscheduleAllSelectors() "
      "CCDirector:sharedDirector():getRunningScene():removeAllChildrenWithCleanup(true) "
      "CCAnimationCache:purgeSharedAnimationCache() return 0 end)()");
  app.stepFrames(1);
  app.number("(function() CCDirector:sharedDirector():purgeCachedData() return 0 end)()");
}

#endif
