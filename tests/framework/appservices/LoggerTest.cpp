/*
 * Checks the file logger alone and through the application service: the form of a line, the level
 * filter, buffering and where messages end up. The tests log messages, read the file back, split
 * it into lines and compare them with a pattern or measure their text. Fast flush is turned on
 * before the lines that are matched, because the file is read while the logger still has it open.
 */
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/framework/appservices/AppServicesFixture.h"
#include "framework/logger/VLFileLogger.h"
#include "hostkit/foundation/SystemLog.h"

using testsupport::AppServicesTest;
using testsupport::readFile;

namespace {

// getline drops the newline and adds no empty entry after the last one, so the size equals the
// number of lines logged. An empty file gives an empty vector.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The text goes into the regular expression unescaped, so callers must pass text without special
// characters such as brackets or dots.
std::string linePattern(const std::string& level, const std::string& text) {
  return R"(\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\]\[)" + level + R"(\])" + text;
}

}  // namespace

TEST_F(AppServicesTest, FileLoggerLinesLevelsAndFlushing) {
  std::string path = documentsPath() + "/own.log";
  VLFileLogger logger;
  logger.emit(3, "before a file");  // no file yet: nothing, no failure
  logger.setFileName(path);
  EXPECT_EQ(logger.getFileName(), path);
  logger.setFastFlush(true);
  // The level is a minimum: with 2, a message of level 1 is dropped while 2 and 3 are written.
  logger.setLevel(2);
  logger.emit(1, "dropped");
  logger.emit(2, "info line");
  EXPECT_EQ(lines(readFile(path)).size(), 1u);  // in the file as soon as emit returns
  // emit must write its text as given. Used as a format string, "%s %n" would make printf reach
  // for arguments that were not passed.
  logger.emit(3, "warning %s %n");
  // With the minimum at -1 even a negative level gets through. Levels 0, 7 and -1 are all labelled
  // ERROR.
  logger.setLevel(-1);
  logger.emit(0, "zero");
  logger.emit(7, "seven");
  logger.emit(-1, "negative");

  std::vector<std::string> written = lines(readFile(path));
  ASSERT_EQ(written.size(), 5u);
  EXPECT_TRUE(std::regex_match(written[0], std::regex(linePattern("INFO", "info line"))));
  EXPECT_TRUE(std::regex_match(written[1], std::regex(linePattern("WARNING", "warning %s %n"))));
  EXPECT_TRUE(std::regex_match(written[2], std::regex(linePattern("ERROR", "zero"))));
  EXPECT_TRUE(std::regex_match(written[3], std::regex(linePattern("ERROR", "seven"))));
  EXPECT_TRUE(std::regex_match(written[4], std::regex(linePattern("ERROR", "negative"))));

  // Without fast flush a short line waits in the C library's buffer.
  logger.setFastFlush(false);
  logger.emit(2, "buffered");
  EXPECT_EQ(lines(readFile(path)).size(), 5u);
  logger.setFileName(path);  // closing writes it out, reopening empties the file
  EXPECT_EQ(readFile(path), "");
}

TEST_F(AppServicesTest, ServiceLoggersAreNamedAndShareTheFastFlushFlag) {
  VLFileLogger* game = info()->getFileLogger("game");
  EXPECT_EQ(game, info()->getFileLogger("game"));
  EXPECT_EQ(game->getFileName(), documentsPath() + "/vesk.game.log");
  EXPECT_FALSE(game->getFastFlush());
  // The switch must reach a logger that already exists as well as one created afterwards.
  info()->setEnableLogFastFlush(true);
  EXPECT_TRUE(game->getFastFlush());
  EXPECT_TRUE(info()->getFileLogger("other")->getFastFlush());
  game->emit(1, "hello");
  EXPECT_TRUE(std::regex_match(lines(readFile(game->getFileName()))[0], std::regex(linePattern("DEBUG", "hello"))));
}

TEST_F(AppServicesTest, ServiceLogGoesToTheSystemLogAndTheDebugFile) {
  info()->setEnableLogFastFlush(true);
  hostkit::SystemLogCapture systemLog;
  info()->log(2, "value %d of %s", 7, "seven");
  // The std::string call keeps "%s" as plain text, while the call below formats its argument.
  info()->fileDebugLog(std::string("text with %s kept"));
  info()->fileDebugLog("formatted %d", 5);
  EXPECT_TRUE(systemLog.contains("value 7 of seven"));

  std::vector<std::string> written = lines(readFile(documentsPath() + "/vesk.debug.log"));
  ASSERT_EQ(written.size(), 3u);
  EXPECT_TRUE(std::regex_match(written[0], std::regex(linePattern("INFO", "value 7 of seven"))));
  EXPECT_TRUE(std::regex_match(written[1], std::regex(linePattern("DEBUG", "text with %s kept"))));
  EXPECT_TRUE(std::regex_match(written[2], std::regex(linePattern("DEBUG", "formatted 5"))));
}

TEST_F(AppServicesTest, LongLogTextIsCutToItsBuffer) {
  info()->setEnableLogFastFlush(true);
  hostkit::SystemLogCapture systemLog;
  info()->log(1, "%s", std::string(20000, 'x').c_str());
  info()->fileDebugLog("%s", std::string(200000, 'y').c_str());
  std::vector<std::string> written = lines(readFile(documentsPath() + "/vesk.debug.log"));
  ASSERT_EQ(written.size(), 2u);
  // The timestamp takes indexes 0 to 20 and the level's bracket opens at 21, so the search from 22
  // finds the one that closes it. The text behind it is 16383 characters, what a 16384-byte buffer
  // holds beside its terminating zero; the next line does the same for 163840.
  EXPECT_EQ(written[0].size() - written[0].find(']', 22) - 1, 16383u);
  EXPECT_EQ(written[1].size() - written[1].find(']', 22) - 1, 163839u);
}
