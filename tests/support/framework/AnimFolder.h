/*
 * Prepares the framework's global asset lookup for each test. The folder and name rules are
 * process-wide and are not restored afterwards, so SetUp sets them all anew. A test may call
 * useFolder again before loadAll, and idOf gives useful answers only once something is loaded.
 */
#ifndef TESTS_SUPPORT_FRAMEWORK_ANIMFOLDER_H
#define TESTS_SUPPORT_FRAMEWORK_ANIMFOLDER_H

#include <gtest/gtest.h>

#include <string>

#include "framework/head/AppInformation.h"
#include "framework/movieclip/info/VLMovieClipInfoLib.h"
#include "framework/movieclip/texture/VLTextureInfoLib.h"
#include "hostkit/foundation/Bundle.h"
#include "tests/support/hostkit/Files.h"

// Asset names resolve into a folder (the anim fixtures unless told
// otherwise); the framework's libraries start empty.
class AnimFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    useFolder(testsupport::fixturePath("anim"));
    vortlane::LoadInfoLib::clearInfoLib();
    vortlane::VLMovieClipInfoLib::animFileUrlPreStr.clear();
    vortlane::VLMovieClipInfoLib::animFileExtensionStr.clear();
    vortlane::VLTextureInfoLib::textureFileUrlPreStr.clear();
    vortlane::VLTextureInfoLib::textureFileExtensionStr = ".plist";
  }

  // The folder is set in both the application information and the main bundle, so lookups through
  // either reach the same place.
  static void useFolder(const std::string& folder) {
    AppInformation* app = AppInformation::getInstance();
    app->search_file_from_reslib = false;
    app->readonlyPath = folder;
    hostkit::Bundle::mainBundle().setResourcePath(folder);
  }

  static void loadAll() { vortlane::LoadInfoLib::loadInfoLib("symbols.plist", "textures.plist", "rules.json"); }

  static int idOf(const std::string& name) {
    // Stays -1 when the lookup writes no id for the name.
    int id = -1;
    vortlane::VLMovieClipInfoLib::instance()->getLibNameStringToInt()->getInt(name, id);
    return id;
  }
};

#endif
