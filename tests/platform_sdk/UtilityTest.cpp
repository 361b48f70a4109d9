// QLUtility and the view-kit extensions.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "hostkit/app/Application.h"
#include "hostkit/device/Device.h"
#include "hostkit/ui/text/TextMeasure.h"
#include "platform_sdk/Utils/QLExtensions.h"
#include "platform_sdk/Utils/QLUtility.h"
#include "tests/platform_sdk/PlatformFixture.h"

namespace {

class Utility : public PlatformTest {};

TEST_F(Utility, SafeReading) {
  // Scalars come back as text, so 0 reads as "0" and true as "1". A null value and a missing key
  // both read as no value, which lets callers use one check for the two.
  const QLDict reply = {{"result", 0}, {"flag", true}, {"none", nullptr}, {"data", QLDict::object()}, {"text", "t"}};
  EXPECT_EQ(QLUtility::safeObject(reply, "result"), QLDict("0"));
  EXPECT_EQ(QLUtility::safeObject(reply, "flag"), QLDict("1"));
  EXPECT_FALSE(QLUtility::safeObject(reply, "none"));
  EXPECT_FALSE(QLUtility::safeObject(reply, "missing"));
  EXPECT_EQ(QLUtility::safeObject(reply, "data"), QLDict::object());
  // safeObject hands a nested object back unchanged, while safeString refuses it, since an object
  // has no plain text form here.
  EXPECT_FALSE(QLUtility::safeString(reply, "data"));
  // A reply that is an array has no keys, and asking it for one gives no value instead of
  // throwing.
  EXPECT_FALSE(QLUtility::safeObject(QLDict::array({1}), "result"));
  EXPECT_EQ(QLUtility::safeString(QLDict{{"n", 12.5}}, "n"), "12.5");
}

TEST_F(Utility, Toasts) {
  // Title and message are joined with nothing between them, so "a" and "b" show as "ab". An absent
  // part adds nothing, and when the joined text is empty no toast is recorded, which is why five
  // calls leave two toasts.
  QLUtility::showAlertWithTitle(std::string("a"), std::string("b"));
  QLUtility::showAlertWithTitle(std::nullopt, std::string("m"));
  QLUtility::showAlertWithTitle(std::nullopt, std::nullopt);
  QLUtility::showAlertWithTitle(std::string(), std::string());
  QLUtility::showAlertWithTitle(std::nullopt, std::string());
  EXPECT_EQ(QLUtility::shownToasts(), (std::vector<std::string>{"ab", "m"})) << "empty texts show no blank toast";
}

TEST_F(Utility, Base64) {
  // An absent bytes value means the text was refused. That differs from an empty result, which is
  // what empty text decodes to.
  struct Case {
    std::optional<std::string> text;
    std::optional<std::string> bytes;
  };
  // Line breaks, spaces and a stray "=" are skipped, and the closing padding may be missing.
  // "aGVsb" is refused because its fifth digit carries 6 bits, too few for a byte, and "*" because
  // it is outside the alphabet. In "/+8=" the digits are 63, 62 and 60, whose bits 111111 111110
  // 111100 regroup into the bytes ff and ef, with two spare zero bits.
  const std::vector<Case> cases = {
      {std::string("aGVsbG8="), std::string("hello")},
      {std::string("aGVs\nbG8"), std::string("hello")},
      {std::string("aG=Vs bG8"), std::string("hello")},
      {std::string(""), std::string("")},
      {std::string("aGVsb"), std::nullopt},
      {std::string("aGV*bG8="), std::nullopt},
      {std::nullopt, std::nullopt},
      {std::string("/+8="), std::string("\xff\xef")},
  };
  for (const Case& c : cases)
    EXPECT_EQ(QLUtility::dataWithBase64EncodedString(c.text), c.bytes) << c.text.value_or("(none)");
  EXPECT_EQ(QLUtility::base64EncodedString(""), "");
  // The 8 bits of "h" split into 011010 and 00, the second filled up with zeros: digits 26 and 0,
  // "a" and "A", then two pads to complete the group of four.
  EXPECT_EQ(QLUtility::base64EncodedString("h"), "aA==");
  EXPECT_EQ(QLUtility::base64Encode("hello"), "aGVsbG8=");
  // Here absent text turns into empty text, unlike dataWithBase64EncodedString, which keeps the
  // two apart.
  EXPECT_EQ(QLUtility::base64Decode(std::nullopt), "") << "an absent text is absent, not an exception";
  EXPECT_EQ(QLUtility::base64Decode(std::string("aGk=")), "hi");
}

TEST_F(Utility, TextHelpers) {
  // The result is what stands before the separator, or the whole text when there is no separator.
  EXPECT_EQ(QLUtility::substring("abc-def", "-"), "abc");
  EXPECT_EQ(QLUtility::substring("abc", "-"), "abc");
  // The search has a limit: a separator after 10001 characters is not found, so the text comes
  // back whole with its dash.
  EXPECT_EQ(QLUtility::substring(std::string(10001, 'a') + "-", "-"), std::string(10001, 'a') + "-");
  EXPECT_EQ(QLUtility::trimWithString(" \n a b \t"), "a b");
  EXPECT_EQ(QLUtility::objectAtIndex(1, QLDict::array({1, 2})), QLDict(2));
  EXPECT_FALSE(QLUtility::objectAtIndex(2, QLDict::array({1, 2})));
  // An index below zero gives no value, just like one past the end, so callers need not check the
  // range first.
  EXPECT_FALSE(QLUtility::objectAtIndex(-1, QLDict::array({1, 2})));
  // The second argument is the outer key and the third the inner one, giving {"a": {"b": "v"}}.
  EXPECT_EQ(QLUtility::paramObject("v", "a", "b"), (QLDict{{"a", {{"b", "v"}}}}));
}

TEST_F(Utility, DatesUseSixtyFourBits) {
  using namespace std::chrono;
  // 4102444800 is above 2147483647, the largest signed 32-bit value, so a narrower type on the way
  // would change it. The extra 600 ms tell the two conversions apart: timestampFromDate drops the
  // fraction, timestampFromIntDate goes up to the next second.
  const QLUtility::Date late = QLUtility::Date(seconds(4102444800LL) + milliseconds(600));  // 2100-01-01
  EXPECT_EQ(QLUtility::timestampFromDate(late), "4102444800");
  EXPECT_EQ(QLUtility::timestampFromIntDate(late), "4102444801");
  EXPECT_EQ(QLUtility::dateFromTimestamp(QLDict("4102444800")), QLUtility::Date(seconds(4102444800LL)));
  EXPECT_EQ(QLUtility::dateFromTimestamp(QLDict(60)), QLUtility::Date(seconds(60)));
  EXPECT_FALSE(QLUtility::dateFromTimestamp(QLDict()));
  EXPECT_FALSE(QLUtility::dateFromTimestamp(QLDict("x")));
  EXPECT_FALSE(QLUtility::dateFromTimestamp(QLDict("1e300"))) << "beyond the clock's range";
  // A number takes the same range check as text does: -1e19 seconds is below the smallest signed
  // 64-bit value, about -9.2e18, and converting it unchecked would be undefined behaviour.
  EXPECT_FALSE(QLUtility::dateFromTimestamp(QLDict(-1e19)));
  EXPECT_EQ(QLUtility::formatedDateStringWithTimestamp(std::nullopt, "yyyy"), "");
  // 1970 had 365 days, so this is midnight UTC at the start of 1971. The year check needs a
  // formatting zone that is not west of UTC, where it would still be 1970.
  const std::string text = QLUtility::timeStringWithDate(QLUtility::Date(seconds(86400 * 365)));
  EXPECT_EQ(text.size(), 16u);
  EXPECT_EQ(text.substr(0, 4), "1971");
}

TEST_F(Utility, DeviceAndClientRect) {
  hostkit::Device::shared().usePreset("iphone-tall");
  EXPECT_TRUE(QLUtility::is4InchScreen());
  EXPECT_TRUE(QLUtility::isiPhoneDevice());
  // The argument picks the orientation; the device is not turned. The status bar takes 20 points
  // off the height either way: 568 - 20 = 548 upright, 320 - 20 = 300 on the side.
  hostkit::Rect portrait = QLUtility::getClientRect(false);
  EXPECT_EQ(portrait.height, 548);
  hostkit::Rect landscape = QLUtility::getClientRect(true);
  EXPECT_EQ(landscape.width, 568);
  EXPECT_EQ(landscape.height, 300);
  // With the bar hidden nothing is taken off and the full 568 comes back.
  hostkit::Application::shared().setStatusBarHidden(true);
  EXPECT_EQ(QLUtility::getClientRect(false).height, 568);
  hostkit::Device::shared().usePreset("ipad");
  EXPECT_TRUE(QLUtility::isiPadDevice());
}

TEST_F(Utility, HexColours) {
  struct Case {
    const char* text;
    int r, g, b;
  };
  // Outer white space and the "0x" and "#" prefixes are stripped before the length is judged. A
  // text that is not six digits long then, such as "#FFF" or "1234567", gives the fallback colour
  // 49, 186, 138. Six characters that are not hex digits give black instead.
  const std::vector<Case> cases = {{"#ff6600", 255, 102, 0},    {"#FFF", 49, 186, 138}, {"0x#00FF00", 0, 255, 0},
                                   {" 336699\n", 51, 102, 153}, {"#zz0000", 0, 0, 0},   {"1234567", 49, 186, 138}};
  for (const Case& c : cases) {
    hostkit::Color color = ql::colorWithHexString(c.text);
    // Components are fractions of 1, so they are scaled to 255 and rounded before comparing; an
    // exact comparison could fail on floating-point error.
    EXPECT_EQ((std::vector<long>{std::lround(color.red * 255), std::lround(color.green * 255),
                                 std::lround(color.blue * 255)}),
              (std::vector<long>{c.r, c.g, c.b}))
        << c.text;
    EXPECT_EQ(color.alpha, 1);
  }
}

TEST_F(Utility, ViewFrameAccessors) {
  hostkit::View view(hostkit::Rect{10, 20, 30, 40});
  EXPECT_EQ(ql::right(view), 40);
  EXPECT_EQ(ql::bottom(view), 60);
  EXPECT_EQ(ql::centerX(view), 25);
  // Setting an edge moves the view and keeps its size: 100 - 30 puts the left edge at 70.
  ql::setRight(view, 100);
  EXPECT_EQ(ql::left(view), 70);
  ql::setCenterY(view, 0);
  EXPECT_EQ(ql::top(view), -20);
  // A negative width is normalised: from 70 the rectangle reaches back to 60, so the left edge
  // becomes 60 and the width 10.
  ql::setWidth(view, -10);
  EXPECT_EQ(ql::left(view), 60);
  EXPECT_EQ(ql::width(view), 10);
  // centerPosition is measured in the view's own coordinates, half of the height 40, although the
  // view is centred on 0 in its parent.
  EXPECT_EQ(ql::centerPosition(view).y, 20);
  ql::setSize(view, {5, 6});
  ql::setOrigin(view, {1, 2});
  EXPECT_EQ(ql::origin(view).x, 1);
  EXPECT_EQ(ql::origin(view).y, 2);
  EXPECT_EQ(ql::size(view).width, 5);
  EXPECT_EQ(ql::size(view).height, 6);
}

}  // namespace

namespace {

QLImage picture(unsigned width, unsigned height, QLImageOrientation orientation = QLImageOrientation::Up) {
  QLImage image;
  image.bitmap.width = width;
  image.bitmap.height = height;
  image.bitmap.bitsPerComponent = 8;
  // White, opaque pixels of four bytes each. The cast comes first so that the product is computed
  // in size_t and not in unsigned.
  image.bitmap.rgba.assign(size_t(width) * height * 4, 255);
  image.orientation = orientation;
  return image;
}

TEST(UtilityImages, FittingAndBoundedScalingAsTheTableSays) {
  struct Case {
    const char* name;
    std::optional<QLImage> got;
    // adjustImage only shrinks: 700x350 is halved, 200x100 already fits. With three arguments
    // correctImageOrientation takes a limit for the long side and a floor for the short one, and
    // the floor wins: 1000x100 cut to 500 would be 50 high, under 80, so the scale is 0.8 and the
    // result 800x80. With two arguments the second is a plain scale factor.
    unsigned width, height;
  } cases[] = {
      {"fit 700x350 into 350x350", QLUtility::adjustImage(picture(700, 350), {350, 350}), 350, 175},
      {"fit 200x100 unchanged", QLUtility::adjustImage(picture(200, 100), {350, 350}), 200, 100},
      {"bounded by min, not max", QLUtility::correctImageOrientation(picture(1000, 100), 500, 80), 800, 80},
      {"tall by max", QLUtility::correctImageOrientation(picture(100, 1000), 500, 10), 50, 500},
      {"small stays", QLUtility::correctImageOrientation(picture(100, 100), 500, 10), 100, 100},
      {"turned sides swap", QLUtility::correctImageOrientation(picture(40, 20, QLImageOrientation::Left), 1.0), 20, 40},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(c.got.has_value()) << c.name;
    EXPECT_EQ(c.got->bitmap.width, c.width) << c.name;
    EXPECT_EQ(c.got->bitmap.height, c.height) << c.name;
    EXPECT_EQ(c.got->orientation, QLImageOrientation::Up) << c.name;
  }
  EXPECT_FALSE(QLUtility::correctImageOrientation(std::nullopt, 500, 10));
  EXPECT_FALSE(QLUtility::correctImageOrientation(picture(10, 10), 0, 10));
  // A scale of 0.01 leaves 0.1 of a pixel per side, which counts as failure and not as an empty
  // picture.
  EXPECT_FALSE(QLUtility::correctImageOrientation(picture(10, 10), 0.01));  // no whole pixel left
}

TEST(UtilityImages, TheUprightRedrawTurnsThePixels) {
  // A 2x1 picture, red then blue, stored turned: shown upright it stands 1x2.
  QLImage image = picture(2, 1);
  image.bitmap.rgba = {255, 0, 0, 255, 0, 0, 255, 255};
  struct Case {
    // Left brings the right-hand blue pixel to the top, Right brings the red one there, and Down
    // is a half turn that puts blue first. Sizes alone could not tell Left from Right.
    QLImageOrientation orientation;
    int topRed;  // red component of the top-left pixel of the result
  } cases[] = {{QLImageOrientation::Left, 0}, {QLImageOrientation::Right, 255}, {QLImageOrientation::Down, 0}};
  for (const Case& c : cases) {
    image.orientation = c.orientation;
    auto upright = QLUtility::correctImageOrientation(image, 1.0);
    ASSERT_TRUE(upright);
    EXPECT_EQ(upright->bitmap.rgba[0], c.topRed) << static_cast<int>(c.orientation);
  }
}

TEST(UtilityLabels, MeasuringOnTheFixedMetric) {
  hostkit::TextMeasure::setMetric(std::make_shared<hostkit::FixedAdvanceMetric>(10, 17));
  // Ten characters need 100, which is two lines in a width of 50: 2 * 17, plus 40 that the method
  // adds.
  EXPECT_EQ(QLUtility::heightForLabelWithText("abcdefghij", 50, 14), 34 + 40);  // wrapped by characters
  EXPECT_EQ(QLUtility::widthForLabelWithText("abcdefghij", 20, 14), 105);
  // 25 characters need 250, so three lines in a width of 100, and 3 * 17 = 51. The height passed
  // in, 0, is replaced by the measured one.
  auto label = ql::adjustLabel({5, 6, 100, 0}, std::string(25, 'x'), hostkit::Font::system(14));
  EXPECT_EQ(label->frame().height, 51);
  EXPECT_EQ(label->frame().x, 5);
  EXPECT_EQ(label->numberOfLines(), 0);
  // One character fits per line, so 200 lines would need 3400; the height is capped at 1000.
  auto tall = ql::adjustLabel({0, 0, 10, 0}, std::string(200, 'x'), hostkit::Font::system(14));
  EXPECT_LE(tall->frame().height, 1000);
}

TEST(UtilityButtons, TheThreeStandardButtons) {
  auto same = [](const hostkit::Color& c, int r, int g, int b) {
    return std::lround(c.red * 255) == r && std::lround(c.green * 255) == g && std::lround(c.blue * 255) == b;
  };
  auto plain = ql::getDefaultTitleButton({0, 0, 100, 40}, "a");
  // The plain button sets no title colour of its own for the normal state, only for the
  // highlighted one.
  EXPECT_FALSE(plain->hasTitleColor(hostkit::ControlState::Normal));
  EXPECT_TRUE(same(plain->titleColor(hostkit::ControlState::Highlighted), 46, 46, 46));
  EXPECT_TRUE(same(*plain->backgroundFill(hostkit::ControlState::Highlighted), 230, 230, 230));
  auto orange = ql::getOrangeTitleButton({0, 0, 100, 40}, "b");
  EXPECT_TRUE(same(orange->titleColor(), 255, 102, 0));
  EXPECT_TRUE(same(orange->titleColor(hostkit::ControlState::Highlighted), 230, 100, 13));
  EXPECT_EQ(orange->titleFont().name, "STHeitiSC-Light");
  auto back = ql::getOrangeBackButton({0, 0, 100, 40}, "c");
  EXPECT_TRUE(same(back->backgroundColor(), 255, 102, 0));
  EXPECT_TRUE(same(back->titleColor(hostkit::ControlState::Highlighted), 204, 204, 204));
  EXPECT_TRUE(same(*back->backgroundFill(hostkit::ControlState::Highlighted), 204, 82, 0));
  EXPECT_EQ(back->autoresizingMask(), hostkit::kFlexibleWidth);
  EXPECT_EQ(back->title(), "c");
}

}  // namespace
