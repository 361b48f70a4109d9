/*
 * Keeps the entered text apart from the text drawn, so that the place holder can be shown without
 * ever counting as input. setString and setPlaceHolder choose between the two, and
 * setStringToLabel stores and draws the choice. Input is switched on at the end of a successful
 * init, which adds a touch-down listener on the node itself that opens the keyboard. Switching it
 * off, as the destructor does, removes the listener and closes the keyboard.
 */
#include "framework/display/text/VLInputTextNode.h"

#include "crane2d/cocoa/CCAutoreleased.h"
#include "framework/display/text/VLTextNode.h"
#include "framework/eventmap/VLBaseEventDispatcher.h"
#include "framework/eventmap/VLEventTypes.h"
#include "framework/eventmap/VLObjectEventDispathcerCenter.h"
#include "hostkit/foundation/Utf8.h"

using crane2d::CCSize;

namespace vortlane {

namespace {

template <typename Init>
VLInputTextNode* made(const char* placeHolder, Init init) {
  VLInputTextNode* node = crane2d::autoreleasedIfInit(new VLInputTextNode(), init);
  // Init starts with an empty text, so setting the place holder afterwards also draws it.
  if (node && placeHolder) node->setPlaceHolder(placeHolder);
  return node;
}

}  // namespace

VLInputTextNode* VLInputTextNode::node(const char* placeHolder, const CCSize& box, int code, const char* fontName,
                                       float fontSize) {
  return made(placeHolder, [&](VLInputTextNode* n) { return n->initWithString("", box, code, fontName, fontSize); });
}

VLInputTextNode* VLInputTextNode::node(const char* placeHolder, const char* fontName, float fontSize) {
  return made(placeHolder, [&](VLInputTextNode* n) { return n->initWithString("", fontName, fontSize); });
}

// Takes the listener off while the node still exists, so the dispatcher is not left with a pointer
// to a dead target.
VLInputTextNode::~VLInputTextNode() { setIsInputEnable(false); }

bool VLInputTextNode::initWithString(const char* text, const CCSize& box, int code, const char* fontName,
                                     float fontSize) {
  m_nAlignmentCode = code;
  m_eAlignValue = vlTextAlignForCode(code);
  // The base class gets plain centring; the alignment from the code lives in m_eAlignValue, which
  // setStringToLabel uses for each draw.
  if (!CCLabelTTF::initWithString(text, box, crane2d::CCTextAlignmentCenter, VLTextNode::convertFontName(fontName),
                                  fontSize))
    return false;
  setIsInputEnable(true);
  return true;
}

bool VLInputTextNode::initWithString(const char* text, const char* fontName, float fontSize) {
  if (!CCLabelTTF::initWithString(text, VLTextNode::convertFontName(fontName), fontSize)) return false;
  setIsInputEnable(true);
  return true;
}

bool VLInputTextNode::initWithPlaceHolder(const char* placeHolder, const CCSize& box, int code, const char* fontName,
                                          float fontSize) {
  m_sPlaceHolder = placeHolder ? placeHolder : "";
  return initWithString(placeHolder, box, code, fontName, fontSize);
}

void VLInputTextNode::setIsInputEnable(bool enable) {
  // Repeated calls with the same value stop here, so the listener is never added twice. The flag
  // starts false, which lets the first enable from init through.
  if (enable == m_bInputEnable) return;
  m_bInputEnable = enable;
  VLObjectEventDispathcerCenter* center = VLObjectEventDispathcerCenter::instance();
  if (enable) {
    if (IVLEventDispatcher* dispatcher = center->createOrGetEventDispatcherByNode(this))
      dispatcher->addEventListener(TOUCH_EVENT_DOWN, this, vlevent_selector(VLInputTextNode::onTouchDownText), 0, 0);
    return;
  }
  // The removal must name the same event type, target and method as the addition above. A plain
  // get is used because there is no point in creating a dispatcher just to remove from it.
  if (IVLEventDispatcher* dispatcher = center->getEventDispatcherByNode(this))
    dispatcher->removeEventListener(TOUCH_EVENT_DOWN, this, vlevent_selector(VLInputTextNode::onTouchDownText), 0);
  detachWithIME();
}

void VLInputTextNode::onTouchDownText(VLEvent*) { attachWithIME(); }

void VLInputTextNode::setString(const char* text) {
  m_sInputText = text ? text : "";
  // Recounted from the whole text at each set, so the count cannot drift from m_sInputText.
  m_nCharCount = static_cast<int>(hostkit::characterCount(m_sInputText));
  setStringToLabel(m_sInputText.empty() ? m_sPlaceHolder.c_str() : m_sInputText.c_str());
}

void VLInputTextNode::setPlaceHolder(const char* text) {
  m_sPlaceHolder = text ? text : "";
  // With text entered, only the stored place holder changes; it appears once the input is empty
  // again.
  if (m_sInputText.empty()) setStringToLabel(m_sPlaceHolder.c_str());
}

void VLInputTextNode::setStringToLabel(const char* text) {
  // Writes the drawn text only. Going through setString instead would turn the place holder into
  // input.
  m_sString = text ? text : "";
  VLTextNode::drawText(this, m_tDimensions, m_sString, m_eAlignValue, m_sFontName, m_fFontSize);
}

}  // namespace vortlane
