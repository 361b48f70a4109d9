/*
 * Checks the text and the write count of the one shared pasteboard, and what it passes on to a
 * desktop clipboard callback. State lasts between tests, so the first needs an unwritten
 * pasteboard and the second resets it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostkit/ui/text/Pasteboard.h"

namespace {

using hostkit::Pasteboard;

TEST(PasteboardTest, HoldsTheLastTextAndCountsEveryWrite) {
  Pasteboard& pasteboard = Pasteboard::generalPasteboard();
  EXPECT_FALSE(pasteboard.string().has_value());
  EXPECT_EQ(pasteboard.changeCount(), 0);

  pasteboard.setString("KF00000001");
  pasteboard.setString("KF00000001");
  EXPECT_EQ(pasteboard.string(), "KF00000001");
  EXPECT_EQ(pasteboard.changeCount(), 2) << "an equal write is still a change";

  pasteboard.setString("");
  EXPECT_EQ(pasteboard.string(), "") << "an empty text is text, not nothing";
}

TEST(PasteboardTest, EveryTextWrittenReachesTheDesktopClipboardWhileOneIsSet) {
  Pasteboard& pasteboard = Pasteboard::generalPasteboard();
  std::vector<std::string> desktop;
  pasteboard.setDesktopClipboard([&desktop](const std::string& text) { desktop.push_back(text); });
  pasteboard.setString("KF00000002");
  // Text coming from the desktop replaces the kit's own but skips the callback, which avoids an
  // echo.
  pasteboard.takeFromDesktop("copied elsewhere");
  EXPECT_EQ(pasteboard.string(), "copied elsewhere");
  EXPECT_EQ(desktop, std::vector<std::string>{"KF00000002"}) << "the desktop's own text is not handed back";
  // The callback refers to a local vector, so it is removed before that goes out of scope.
  pasteboard.setDesktopClipboard(nullptr);
  pasteboard.setString("kept in the kit");
  EXPECT_EQ(desktop.size(), 1u);
  pasteboard.resetForTests();
}

}  // namespace
