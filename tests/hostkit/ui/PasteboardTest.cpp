#include <gtest/gtest.h>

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

}  // namespace
