// The command line gameshell reads in place of a phone's launch: the window
// options, what cannot go together, and the help that lists every option.
#include "ios/LaunchOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One command line and the exact error it must give. The text is compared whole, so a message
// reworded in the parser has to be changed here too.
struct OptionsCase {
  std::vector<std::string> args;
  std::string error;  // empty: accepted
};

class LaunchOptionsCases : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(LaunchOptionsCases, AreAcceptedOrRefusedWithAClearError) {
  std::string error;
  const auto options = parseLaunchOptions(GetParam().args, error);
  // A value and an error exclude each other: accepted arguments must also leave `error` empty, and
  // refused ones must return no options.
  EXPECT_EQ(options.has_value(), GetParam().error.empty());
  EXPECT_EQ(error, GetParam().error);
}

// Rules between options hold for the whole line, whatever the order: --scale before --window is
// accepted, while --scale without it is refused, also under --check-options. The number must fill
// its argument, so 2x is refused instead of read as 2, and nan needs care because it compares
// false with both bounds and would pass a check for being below 0.25 or above 8. Names match
// whole, so --windowed is not taken for --window.
INSTANTIATE_TEST_SUITE_P(
    Window, LaunchOptionsCases,
    ::testing::Values(OptionsCase{{"--window"}, ""}, OptionsCase{{"--window", "--scale", "1.5"}, ""},
                      OptionsCase{{"--scale", "2", "--window", "--capture", "out"}, ""},
                      OptionsCase{{"--window", "--scale", "0"}, "--scale takes a number from 0.25 to 8"},
                      OptionsCase{{"--window", "--scale", "2x"}, "--scale takes a number from 0.25 to 8"},
                      OptionsCase{{"--window", "--scale", "nan"}, "--scale takes a number from 0.25 to 8"},
                      OptionsCase{{"--scale", "2"}, "--scale sizes the window: it needs --window"},
                      OptionsCase{{"--window", "--frames", "3"},
                                  "--frames steps a headless run; a window runs on the real clock"},
                      OptionsCase{{"--window", "--scale"}, "missing value after --scale"},
                      OptionsCase{{"--frames", "3", "--help"}, ""}, OptionsCase{{"--version"}, ""},
                      OptionsCase{{"--check-options", "--window"}, ""},
                      OptionsCase{{"--check-options", "--scale", "2"}, "--scale sizes the window: it needs --window"},
                      OptionsCase{{"--windowed", "1"}, "unknown option: --windowed"},
                      OptionsCase{{"window"}, "unknown option: window"}));

TEST(LaunchOptions, WindowScaleHelpAndVersionAreRead) {
  std::string error;
  const auto options = parseLaunchOptions({"--window", "--scale", "1.5", "--device", "ipad"}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_TRUE(options->window);
  EXPECT_DOUBLE_EQ(options->scale, 1.5);
  EXPECT_EQ(options->device, "ipad");
  // Without --frames this stays unset rather than holding some default count; a window refuses the
  // option.
  EXPECT_FALSE(options->frames);
  // An empty command line is a valid headless run at scale 1: the rule that --scale needs --window
  // applies to the option being given, not to the default value.
  const auto headless = parseLaunchOptions({}, error);
  ASSERT_TRUE(headless);
  EXPECT_FALSE(headless->window);
  EXPECT_DOUBLE_EQ(headless->scale, 1);
  EXPECT_TRUE(parseLaunchOptions({"-h"}, error)->help);
  EXPECT_TRUE(parseLaunchOptions({"--version"}, error)->version);
}

TEST(LaunchOptions, TheHelpNamesEveryOptionAndTheWindowKeys) {
  const std::string usage = launchUsage();
  // The space after --capture matters: without it the search would also be satisfied by
  // --capture-every, and a missing --capture row would go unnoticed.
  for (const char* option :
       {"--resources", "--writable", "--device", "--frames", "--capture ", "--capture-every", "--window", "--scale",
        "--help", "--version", "--check-options", "iphone-x", "ipad-retina"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
  // Every row of the README's window table.
  const char* const windowRows[] = {"mouse button",
                                    "touch screen",
                                    "swipe",
                                    "pan",
                                    "method's composition",
                                    "Backspace",
                                    "Return",
                                    "click places the caret",
                                    "Left",
                                    "Right",
                                    "Home",
                                    "End",
                                    "Delete",
                                    "Tab",
                                    "Shift+Tab",
                                    "Escape",
                                    "Ctrl+C",
                                    "Ctrl+V",
                                    "mouse wheel",
                                    "drag on a long text or list",
                                    "a row at a time",
                                    "F1",
                                    "F2",
                                    "closing the window",
                                    "minimised",
                                    "sign-in page"};
  for (const char* key : windowRows) {
    EXPECT_NE(usage.find(key), std::string::npos) << key;
  }
  // rfind from position 0 can match only at the start, so this checks a prefix; the next line then
  // requires some text after it.
  EXPECT_EQ(launchVersion().rfind("gameshell ", 0), 0u);
  EXPECT_GT(launchVersion().size(), std::string("gameshell ").size());
}

}  // namespace
