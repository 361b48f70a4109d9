#ifndef TESTS_CRANE2D_TILEMAPS_TESTENVIRONMENT_H
#define TESTS_CRANE2D_TILEMAPS_TESTENVIRONMENT_H

#include <string>

// The process's writable folder (the user-defaults path is computed once per
// process, so every test shares it) and the fixture folder.
const std::string& writableFolder();
std::string fixturePath(const std::string& relative);

#endif
