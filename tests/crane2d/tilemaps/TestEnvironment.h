#ifndef TESTS_CRANE2D_TILEMAPS_TESTENVIRONMENT_H
#define TESTS_CRANE2D_TILEMAPS_TESTENVIRONMENT_H

#include <string>

#include "tests/support/hostkit/Files.h"

// The process's writable folder (the user-defaults path is computed once per
// process, so every test shares it).
const std::string& writableFolder();
using testsupport::fixturePath;

#endif
