/*
 * Drives a movie clip as a push button. Touch events from the dispatcher become a status,
 * setButtonStatus passes a changed status to one of two look switchers, and that switcher shows a
 * child or a colour mask. init must run before use, because it picks the switcher, sets the first
 * status and maps the listeners. Selecting holds the pressed look against touches; disabling greys
 * the button and unmaps its listeners.
 */
#include "framework/display/ui/VLBaseButton.h"

#include "framework/eventmap/VLEventTypes.h"

using crane2d::CCNode;
using crane2d::CCRect;

namespace vortlane {

// Copied into m_bAutoColorMask when a button is constructed, so a change affects later buttons and
// leaves existing ones alone.
bool VLBaseButton::defaultAutoColorMaskEnable = true;

namespace {

// The result is autoreleased: the caller must retain it or add it to a parent, and must call init
// itself.
template <class Key>
VLBaseButton* unInitialised(Key key) {
  auto* button = new VLBaseButton(key);
  button->autorelease();
  return button;
}

void showNode(CCNode* node, bool visible) {
  if (node) node->setIsVisible(visible);
}

}  // namespace

VLBaseButton* VLBaseButton::node(const std::string& name) { return unInitialised(name); }
VLBaseButton* VLBaseButton::node(const char* name) { return unInitialised(name); }
VLBaseButton* VLBaseButton::node(int symbolID) { return unInitialised(symbolID); }

VLBaseButton::VLBaseButton(const std::string& name) : VLMovieClip(name) {}
VLBaseButton::VLBaseButton(const char* name) : VLMovieClip(name) {}
VLBaseButton::VLBaseButton(int symbolID) : VLMovieClip(symbolID) {}

VLBaseButton::~VLBaseButton() {
  // Pairs with the mapping made by init or setIsButtonEnable, so that no listener is left pointing
  // at a destroyed button.
  if (m_bButtonEnabled) disableTouchCallbacks();
  if (m_pColorMaskLayer) m_pColorMaskLayer->release();
}

bool VLBaseButton::init() {
  if (!VLMovieClip::init()) return false;
  stop();
  if (!m_pGreyMask) {
    if (CCNode* grey = getChildByTagStr("grey")) {
      grey->retain();
      grey->setIsVisible(false);
      m_pGreyMask = grey;
      m_bOwnGreyChild = true;
    }
  }
  decectWhichStatusSwitchFunc();
  // Needs the switcher chosen on the line before; m_nButtonStatus starts at -1, so this first
  // change is not skipped as a repeat.
  setButtonStatus(kStatusNormal);
  // Replaces a colour given through setMaskColor before init.
  m_tMaskColor = {126, 126, 126, 126};
  if (!m_bButtonEnabled) {
    m_bButtonEnabled = true;
    enableTouchCallbacks();
  }
  m_bSelected = false;
  return true;
}

// One of the two children is enough to choose the child-switching look; showNode tolerates the
// other being null.
void VLBaseButton::decectWhichStatusSwitchFunc() {
  m_pDownChild = getChildByTagStr("down");
  m_pNormalChild = getChildByTagStr("normal");
  m_pStatusSwitch = (m_pDownChild || m_pNormalChild) ? &VLBaseButton::fromPsdButtonStatusSwitchFunc
                                                     : &VLBaseButton::defaultButtonStatusSwitchFunc;
}

void VLBaseButton::fromPsdButtonStatusSwitchFunc(int status) {
  if (status == kStatusNormal || status == kStatusRolledOut) {
    showNode(m_pDownChild, false);
    showNode(m_pNormalChild, true);
  } else if (status == kStatusPressed) {
    showNode(m_pDownChild, true);
    showNode(m_pNormalChild, false);
  }
}

void VLBaseButton::defaultButtonStatusSwitchFunc(int status) {
  if (status == kStatusNormal || status == kStatusRolledOut) {
    if (m_bColorMasked) {
      m_bColorMasked = false;
      if (m_pColorMaskLayer) m_pColorMaskLayer->setIsVisible(false);
    }
  } else if (status == kStatusPressed) {
    // Goes through setIsColorMasked so that m_bAutoColorMask can veto the mask.
    setIsColorMasked(true);
  }
}

void VLBaseButton::setButtonStatus(int status) {
  if (status == m_nButtonStatus) return;
  if (m_pStatusSwitch) (this->*m_pStatusSwitch)(status);
  m_nButtonStatus = status;
}

void VLBaseButton::setIsColorMasked(bool on) {
  const bool masked = on && m_bAutoColorMask;
  if (masked == m_bColorMasked) return;
  m_bColorMasked = masked;
  if (masked) {
    getColorMaskLayer()->setIsVisible(true);
  } else if (m_pColorMaskLayer) {
    m_pColorMaskLayer->setIsVisible(false);
  }
}

// Creates the layer once and keeps it: the colour and the button's bounds are read at the first
// call, and later changes to either do not reach it. The extra retain is released in the
// destructor.
crane2d::CCLayerColor* VLBaseButton::getColorMaskLayer() {
  if (m_pColorMaskLayer) return m_pColorMaskLayer;
  CCRect bounds;
  getBoundRectSelf(bounds, true);
  m_pColorMaskLayer = crane2d::CCLayerColor::layerWithColor(m_tMaskColor);
  m_pColorMaskLayer->retain();
  m_pColorMaskLayer->setContentSize(bounds.size);
  m_pColorMaskLayer->setAnchorPoint(crane2d::CCPoint(0, 0));
  m_pColorMaskLayer->setPosition(bounds.origin);
  m_pColorMaskLayer->setIsTouchChildren(false);
  m_pColorMaskLayer->setIsTouchEnable(false);
  addChild(m_pColorMaskLayer, kMaskZOrder);
  return m_pColorMaskLayer;
}

// While the flag is set, the three touch callbacks ignore their events, so the pressed look stays
// until the selection is cleared.
void VLBaseButton::setIsSelected(bool on) {
  if (on == m_bSelected) return;
  m_bSelected = on;
  setButtonStatus(on ? kStatusPressed : kStatusNormal);
}

void VLBaseButton::setIsButtonEnable(bool on) {
  if (on == m_bButtonEnabled) return;
  m_bButtonEnabled = on;
  if (on) {
    enableTouchCallbacks();
  } else {
    disableTouchCallbacks();
  }
}

// Neither this nor its counterpart updates m_bButtonEnabled; setIsButtonEnable keeps flag and
// listeners in step.
void VLBaseButton::enableTouchCallbacks() { forEachTouchListener(true); }
void VLBaseButton::disableTouchCallbacks() { forEachTouchListener(false); }

// One table serves both directions, so every handler mapped is also unmapped with the same type.
void VLBaseButton::forEachTouchListener(bool map) {
  const struct {
    int type;
    SEL_VLEventHandler handler;
  } listeners[] = {
      {TOUCH_EVENT_DOWN, vlevent_selector(VLBaseButton::touchDownCallback)},
      {TOUCH_EVENT_UP_ANYWAY, vlevent_selector(VLBaseButton::touchUpCallback)},
      {TOUCH_EVENT_MOVE_ROLL_OUT, vlevent_selector(VLBaseButton::touchMoveCallback)},
  };
  for (const auto& listener : listeners) {
    if (map) {
      mapEventListener(getEventDispatcher(), listener.type, this, listener.handler, 0);
    } else {
      unmapEventListener(getEventDispatcher(), listener.type, this, listener.handler);
    }
  }
}

void VLBaseButton::setIsButtonDisable(bool on) {
  if (on != m_bButtonDisabled) {
    m_bButtonDisabled = on;
    setIsGrey(on);
    showNode(m_pDownChild, false);
    // With isNotUseRenderGrey set and no "grey" child, disabling leaves "normal" visible; with a
    // "grey" child it is hidden. Enabling shows it in both cases.
    const bool overlay = isNotUseRenderGrey && !m_bOwnGreyChild;
    showNode(m_pNormalChild, !on || overlay);
  }
  // Runs even when the flag is unchanged: passing false to a button switched off through
  // setIsButtonEnable maps its listeners again.
  setIsButtonEnable(!on);
}

void VLBaseButton::touchDownCallback(VLEvent*) {
  if (!m_bSelected && m_nButtonStatus != kStatusPressed) setButtonStatus(kStatusPressed);
}

void VLBaseButton::touchUpCallback(VLEvent*) {
  if (!m_bSelected && m_nButtonStatus != kStatusNormal) setButtonStatus(kStatusNormal);
}

void VLBaseButton::touchMoveCallback(VLEvent*) {
  if (!m_bSelected && m_nButtonStatus != kStatusRolledOut) setButtonStatus(kStatusRolledOut);
}

}  // namespace vortlane
