// Every test program's bundle carries the game's identity, as the launched
// program's does. Built as objects into each program, so the registration
// below is always linked.
#include <gtest/gtest.h>

#include "ios/GameIdentity.h"

namespace {

class GameIdentityEnvironment : public ::testing::Environment {
  void SetUp() override { installGameIdentity(); }
};

[[maybe_unused]] const ::testing::Environment* const gameIdentityEnvironment =
    ::testing::AddGlobalTestEnvironment(new GameIdentityEnvironment);

}  // namespace
