/*
 * Shows menu items as text labels and animates their presses. The label is a child node held in
 * m_pLabel; colour, opacity and text calls reach it through dynamic casts, so a label without the
 * matching protocol ignores them. A press zooms the item up, a release zooms it back, and
 * activation snaps it to its resting scale before the callbacks run. The atlas and font items
 * build a label and hand it to initWithLabel(); the font item can also rebuild it later.
 */
#include "crane2d/actions/CCActionMotion.h"
#include "crane2d/label_nodes/CCLabelAtlas.h"
#include "crane2d/label_nodes/CCLabelTTF.h"
#include "crane2d/menu_nodes/CCMenuItem.h"

namespace crane2d {

namespace {

// getColor() returns a reference to this when no label can give a colour, so it must outlive the
// call.
const ccColor3B kWhite = {255, 255, 255};
constexpr float kZoom = 1.2f;
constexpr double kZoomTime = 0.1;

// Defaults shared by the font items. initFromString() copies them, so a change reaches only items
// made afterwards.
unsigned int g_fontSize = 32;
std::string g_fontName = "Marker Felt";

}  // namespace

// Label item

CCMenuItemLabel* CCMenuItemLabel::itemWithLabel(CCNode* label) { return itemWithLabel(label, nullptr, nullptr); }

CCMenuItemLabel* CCMenuItemLabel::itemWithLabel(CCNode* label, CCObject* listener, SEL_MenuHandler selector) {
  CCMenuItemLabel* item = new CCMenuItemLabel();
  item->initWithLabel(label, listener, selector);
  item->autorelease();
  return item;
}

bool CCMenuItemLabel::initWithLabel(CCNode* label, CCObject* listener, SEL_MenuHandler selector) {
  initWithTarget(listener, selector);
  m_fOriginalScale = 1.0f;
  m_tColorBackup = kWhite;
  m_tDisabledColor = {126, 126, 126};
  setLabel(label);
  return true;
}

// Adds the new label before removing the old one and takes over its size. A null label removes the
// old one but keeps the item's last size.
void CCMenuItemLabel::setLabel(CCNode* label) {
  // A node shown elsewhere cannot become the label: it is not ours to keep.
  if (label == m_pLabel || (label && label->getParent())) return;
  if (label) {
    addChild(label);
    label->setAnchorPoint(CCPoint(0, 0));
    setContentSize(label->getContentSize());
  }
  if (m_pLabel) removeChild(m_pLabel, true);
  m_pLabel = label;
}

void CCMenuItemLabel::setString(const char* text) {
  CCLabelProtocol* label = dynamic_cast<CCLabelProtocol*>(m_pLabel);
  if (!label) return;
  label->setString(text);
  setContentSize(m_pLabel->getContentSize());
}

// Null both without a label and for a label that has no colour protocol.
CCRGBAProtocol* CCMenuItemLabel::labelColor() const { return dynamic_cast<CCRGBAProtocol*>(m_pLabel); }

void CCMenuItemLabel::setOpacity(GLubyte opacity) {
  if (CCRGBAProtocol* label = labelColor()) label->setOpacity(opacity);
}

GLubyte CCMenuItemLabel::getOpacity() {
  CCRGBAProtocol* label = labelColor();
  return label ? label->getOpacity() : 255;
}

void CCMenuItemLabel::setColor(const ccColor3B& color) {
  if (CCRGBAProtocol* label = labelColor()) label->setColor(color);
}

const ccColor3B& CCMenuItemLabel::getColor() {
  CCRGBAProtocol* label = labelColor();
  return label ? label->getColor() : kWhite;
}

void CCMenuItemLabel::setIsEnabled(bool enabled) {
  // The colour is saved only on a real change. Disabling twice would otherwise back up the
  // disabled colour, and enabling could not bring the label's own colour back.
  if (m_bIsEnabled != enabled) {
    if (enabled) {
      setColor(m_tColorBackup);
    } else {
      m_tColorBackup = getColor();
      setColor(m_tDisabledColor);
    }
  }
  CCMenuItem::setIsEnabled(enabled);
}

void CCMenuItemLabel::selected() {
  if (!m_bIsEnabled) return;
  CCMenuItem::selected();
  // A zoom still running means the scale is somewhere in between, so the remembered one is kept.
  // Sampling 1.1 on the way back to 1.0 would make the next press aim at 1.32, and quick taps
  // would make the item grow.
  if (CCAction* zoom = getActionByTag(kCCZoomActionTag)) {
    stopAction(zoom);
  } else {
    m_fOriginalScale = getScale();
  }
  CCAction* zoomIn = CCScaleTo::actionWithDuration(kZoomTime, m_fOriginalScale * kZoom);
  zoomIn->setTag(kCCZoomActionTag);
  runAction(zoomIn);
}

void CCMenuItemLabel::unselected() {
  if (!m_bIsEnabled) return;
  CCMenuItem::unselected();
  // The press zoom must stop first, or two actions would drive the scale at once.
  stopActionByTag(kCCZoomActionTag);
  CCAction* zoomOut = CCScaleTo::actionWithDuration(kZoomTime, m_fOriginalScale);
  zoomOut->setTag(kCCZoomActionTag);
  runAction(zoomOut);
}

void CCMenuItemLabel::activate() {
  if (!m_bIsEnabled) return;
  // Stops all of the item's actions, not just the zoom, so that none can move the scale after the
  // reset.
  stopAllActions();
  setScale(m_fOriginalScale);
  CCMenuItem::activate();
}

// Atlas-font item

CCMenuItemAtlasFont* CCMenuItemAtlasFont::itemFromString(const char* text, const char* charMapFile, int itemWidth,
                                                         int itemHeight, char startCharMap) {
  return itemFromString(text, charMapFile, itemWidth, itemHeight, startCharMap, nullptr, nullptr);
}

CCMenuItemAtlasFont* CCMenuItemAtlasFont::itemFromString(const char* text, const char* charMapFile, int itemWidth,
                                                         int itemHeight, char startCharMap, CCObject* listener,
                                                         SEL_MenuHandler selector) {
  CCMenuItemAtlasFont* item = new CCMenuItemAtlasFont();
  if (!item->initFromString(text, charMapFile, itemWidth, itemHeight, startCharMap, listener, selector)) {
    // Not autoreleased yet, so the reference from new is dropped here.
    item->release();
    return nullptr;
  }
  item->autorelease();
  return item;
}

bool CCMenuItemAtlasFont::initFromString(const char* text, const char* charMapFile, int itemWidth, int itemHeight,
                                         char startCharMap, CCObject* listener, SEL_MenuHandler selector) {
  // Checked before the casts below, where a negative size would turn into a huge unsigned one.
  if (itemWidth <= 0 || itemHeight <= 0) return false;
  // A map that cannot load gives no item rather than an empty label.
  CCLabelAtlas* label = CCLabelAtlas::labelWithString(text, charMapFile, static_cast<unsigned int>(itemWidth),
                                                      static_cast<unsigned int>(itemHeight),
                                                      static_cast<unsigned char>(startCharMap));
  if (!label) return false;
  return initWithLabel(label, listener, selector);
}

// Font item

void CCMenuItemFont::setFontSize(unsigned int size) { g_fontSize = size; }
unsigned int CCMenuItemFont::fontSize() { return g_fontSize; }
void CCMenuItemFont::setFontName(const char* name) { g_fontName = name ? name : ""; }
const char* CCMenuItemFont::fontName() { return g_fontName.c_str(); }

CCMenuItemFont* CCMenuItemFont::itemFromString(const char* text) { return itemFromString(text, nullptr, nullptr); }

CCMenuItemFont* CCMenuItemFont::itemFromString(const char* text, CCObject* listener, SEL_MenuHandler selector) {
  CCMenuItemFont* item = new CCMenuItemFont();
  if (!item->initFromString(text, listener, selector)) {
    item->release();
    return nullptr;
  }
  item->autorelease();
  return item;
}

bool CCMenuItemFont::initFromString(const char* text, CCObject* listener, SEL_MenuHandler selector) {
  m_strFontName = g_fontName;
  m_uFontSize = g_fontSize;
  CCLabelTTF* label =
      CCLabelTTF::labelWithString(text ? text : "", m_strFontName.c_str(), static_cast<float>(m_uFontSize));
  if (!label) return false;
  return initWithLabel(label, listener, selector);
}

void CCMenuItemFont::setFontSizeObj(unsigned int size) {
  m_uFontSize = size;
  recreateLabel();
}

void CCMenuItemFont::setFontNameObj(const char* name) {
  m_strFontName = name ? name : "";
  recreateLabel();
}

void CCMenuItemFont::recreateLabel() {
  // The text is read back from the current label, or is empty without one. When no new label can
  // be made, the old one stays on show.
  CCLabelProtocol* old = dynamic_cast<CCLabelProtocol*>(m_pLabel);
  const std::string text = old ? old->getString() : "";
  CCLabelTTF* label =
      CCLabelTTF::labelWithString(text.c_str(), m_strFontName.c_str(), static_cast<float>(m_uFontSize));
  if (label) setLabel(label);
}

}  // namespace crane2d
