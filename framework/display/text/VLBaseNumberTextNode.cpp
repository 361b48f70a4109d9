/*
 * Builds a bitmap-font label from a number and keeps the number and its text in step. The init
 * forms and setTheNum turn the number into text through convertNumberToStr, which asks a
 * registered script function first and otherwise uses the stored printf format. The decimals and
 * the format string are one shared setting, changed by setFormatByRemainnDigit, so a count given
 * once also applies to later calls that pass a negative one. The scale setters multiply in the
 * font scale and the axis getters divide it out again.
 */
#include "framework/display/text/VLBaseNumberTextNode.h"

#include <cfloat>
#include <cmath>
#include <cstdio>

#include "crane2d/cocoa/CCAutoreleased.h"
#include "framework/base/utils/VLFileUtils.h"
#include "framework/display/text/VLTextNode.h"

using crane2d::CCSize;

namespace vortlane {

namespace {

template <typename Init>
VLBaseNumberTextNode* made(Init init) {
  return crane2d::autoreleasedIfInit(new VLBaseNumberTextNode(), init);
}

bool nearZero(double value) { return value > -FLT_EPSILON && value < FLT_EPSILON; }

// printf into a text of any length.
std::string printed(const char* format, double value) {
  // The first call only measures. The buffer gets one extra byte for the terminator, which the
  // resize below drops again; an empty or failed print gives an empty string.
  const int size = std::snprintf(nullptr, 0, format, value);
  if (size <= 0) return "";
  std::string text(static_cast<size_t>(size) + 1, '\0');
  std::snprintf(&text[0], text.size(), format, value);
  text.resize(static_cast<size_t>(size));
  return text;
}

void releaseFormatter(crane2d::VLScriptTargetID target, int function) {
  crane2d::CCScriptEngineProtocol* engine = crane2d::CCScriptEngineManager::sharedManager()->getScriptEngine();
  // Without a script engine there is nothing to unregister from, and the caller still resets or
  // replaces its own fields.
  if (!engine) return;
  engine->unRegisterVLFunctionTarget(target);
  engine->unRegisterVLFunction(function);
}

}  // namespace

VLBaseNumberTextNode* VLBaseNumberTextNode::node(float number, const CCSize& box, int code, const char* fntFile,
                                                 float fontSize, float fntOwnSize) {
  return made(
      [&](VLBaseNumberTextNode* n) { return n->initWithStringVL(number, box, code, fntFile, fontSize, fntOwnSize); });
}

VLBaseNumberTextNode* VLBaseNumberTextNode::node(float number, const CCSize& box, int code, const char* fntFile,
                                                 float fontSize) {
  return made([&](VLBaseNumberTextNode* n) { return n->initWithStringVL(number, box, code, fntFile, fontSize); });
}

VLBaseNumberTextNode* VLBaseNumberTextNode::node(float number, const char* fntFile, float fontSize) {
  return made([&](VLBaseNumberTextNode* n) { return n->initWithStringVL(number, fntFile, fontSize); });
}

VLBaseNumberTextNode::~VLBaseNumberTextNode() { unregisterNumToStrFunc(); }

bool VLBaseNumberTextNode::initCommon(float number, const CCSize& box, int code, float fontSize,
                                      const std::string& drawnWith) {
  m_nAlignmentCode = code;
  m_sFntFile = drawnWith;
  m_fFontSize = fontSize;
  m_tBoxSize = box;
  const std::string text = convertNumberToStr(m_sFormat, number);
  m_fNumber = number;
  // The units digit gives the first alignment and the tens digit the second. Code 13 gives 3,
  // centre, and then 1, left, which stands for top on the vertical axis.
  return initWithString(text.c_str(), m_sFntFile.c_str(), box.width, box.height, vlBMFontAlignForDigit(code % 10),
                        vlBMFontAlignForDigit(code / 10 % 10), crane2d::CCPointZero);
}

bool VLBaseNumberTextNode::initWithStringVL(float number, const CCSize& box, int code, const char* fntFile,
                                            float fontSize, float fntOwnSize) {
  // A font size of about zero means the font's own size is unknown: the scale stays 1 and the
  // division is avoided. A size of 36 with a font made at 24 gives a scale of 1.5.
  if (!nearZero(fntOwnSize)) {
    m_fFntOwnSize = fntOwnSize;
    m_fFontScale = fontSize / fntOwnSize;
  }
  return initCommon(number, box, code, fontSize, fntFile ? fntFile : "");
}

// The given font is not the one drawn: these forms draw with the fixed test font.
bool VLBaseNumberTextNode::initWithStringVL(float number, const CCSize& box, int code, const char*, float fontSize) {
  return initCommon(number, box, code, fontSize, VLFileUtils::getActualFullPathFromRelativePath(kFixedFontFile));
}

bool VLBaseNumberTextNode::initWithStringVL(float number, const char*, float fontSize) {
  // This form has no box or code from the caller, so it records the centred-top code and a zero
  // box, and uses the label's plain init.
  m_nAlignmentCode = 13;
  m_sFntFile = VLFileUtils::getActualFullPathFromRelativePath(kFixedFontFile);
  m_fFontSize = fontSize;
  m_tBoxSize = crane2d::CCSizeZero;
  const std::string text = convertNumberToStr(m_sFormat, number);
  m_fNumber = number;
  return initWithString(text.c_str(), m_sFntFile.c_str());
}

void VLBaseNumberTextNode::setTheNum(float number, int decimals) {
  m_fNumber = number;
  // A count of zero or more is stored as the new format before printing; a negative one prints
  // with the format already in place.
  const std::string text = decimals < 0 ? convertNumberToStr(m_sFormat, number) : convertNumberToStr(number, decimals);
  setString(text.c_str());
}

// The label's text is not redrawn here; the new function is first used at the next conversion.
void VLBaseNumberTextNode::registerNumToStrFunc(crane2d::VLScriptTargetID target, int function) {
  if (m_nFormatterFunction >= 1) releaseFormatter(m_nFormatterTarget, m_nFormatterFunction);
  m_nFormatterTarget = target;
  m_nFormatterFunction = function;
}

// The reset to -1000 makes a second call do nothing, so the destructor can call this whether or
// not a script has already done so.
void VLBaseNumberTextNode::unregisterNumToStrFunc() {
  if (m_nFormatterFunction > 0) releaseFormatter(m_nFormatterTarget, m_nFormatterFunction);
  m_nFormatterTarget = -1000;
  m_nFormatterFunction = -1000;
}

void VLBaseNumberTextNode::setScale(float scale) {
  // The caller's value is kept apart from the product, so getScale returns 2 after setScale(2)
  // even when the font scale of 1.5 makes the node's scale 3.
  m_fUserScale = scale;
  CCLabelBMFont::setScale(m_fFontScale * scale);
}

void VLBaseNumberTextNode::setScaleX(float scaleX) { CCNode::setScaleX(m_fFontScale * scaleX); }
void VLBaseNumberTextNode::setScaleY(float scaleY) { CCNode::setScaleY(m_fFontScale * scaleY); }

// Undoes the factor from setScaleX; a zero font scale is replaced by 1 to avoid dividing by zero.
float VLBaseNumberTextNode::getScaleX() { return CCNode::getScaleX() / (m_fFontScale == 0 ? 1.0f : m_fFontScale); }

float VLBaseNumberTextNode::getScaleY() { return CCNode::getScaleY() / (m_fFontScale == 0 ? 1.0f : m_fFontScale); }

std::string VLBaseNumberTextNode::convertNumberToStr(const std::string& format, float number) {
  // Once a function is registered it is the sole source of the text. If the engine is absent or
  // the call fails the result is empty, with no fall back to the format.
  if (m_nFormatterFunction >= 1) {
    std::string text;
    crane2d::CCScriptEngineProtocol* engine = crane2d::CCScriptEngineManager::sharedManager()->getScriptEngine();
    if (engine && engine->executeVLNumToStrFunction(m_nFormatterTarget, m_nFormatterFunction, number, text))
      return text;
    return "";
  }
  if (nearZero(number)) return "0";
  const double whole = std::trunc(static_cast<double>(number));
  // Whole numbers drop their decimals whatever the format says: with "%.2f", 5 prints as "5" but
  // 2.5 as "2.50". Infinity and NaN fail this test and so never reach the cast to int.
  if (nearZero(number - whole)) {
    // Whole numbers beyond 32 bits print as such rather than overflowing "%d".
    if (whole > 2147483647.0 || whole < -2147483648.0) return printed("%.0f", whole);
    return std::to_string(static_cast<int>(whole));
  }
  return printed(format.c_str(), number);
}

std::string VLBaseNumberTextNode::convertNumberToStr(float number, int decimals) {
  setFormatByRemainnDigit(decimals);
  return convertNumberToStr(m_sFormat, number);
}

void VLBaseNumberTextNode::setFormatByRemainnDigit(int decimals) {
  // The count and the format must change together, since this early return trusts the count alone.
  // A count of 3 gives "%.3f"; both setTheNum methods keep negative counts from getting here.
  if (decimals == m_nDecimals) return;
  m_nDecimals = decimals;
  m_sFormat = "%." + std::to_string(decimals) + "f";
}

}  // namespace vortlane
