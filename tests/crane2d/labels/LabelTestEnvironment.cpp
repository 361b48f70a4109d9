#include <gtest/gtest.h>

#include "crane2d/platform/CCFileUtils.h"

namespace {

// Missing files are part of the tests; they must not raise alerts.
class QuietFileReads : public ::testing::Environment {
 public:
  void SetUp() override { crane2d::CCFileUtils::setIsPopupNotify(false); }
};

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new QuietFileReads);

}  // namespace
