/*
 * Builds the node for each kind of element: nested symbols, bitmaps, plain nodes, text, numbers,
 * input fields and particles. Each createSelf makes its node, hands it to setNode, which retains
 * it, and then applies the record through updateByInfo. Buttons, bitmaps and particles are made
 * through static function pointers, which have to be set before such elements are created.
 * Restarting and stopping matter only for movie clips and particles, which run on their own
 * between frames.
 */
#include "framework/movieclip/element/VLMovieClipElements.h"

#include <cfloat>

#include "framework/display/text/VLInputTextNode.h"
#include "framework/display/text/VLNumberTextNode.h"
#include "framework/display/text/VLTextNode.h"
#include "framework/head/AppInformation.h"
#include "framework/movieclip/VLMovieClip.h"

using crane2d::CCSize;

namespace vortlane {

// While this is null, button records produce a plain movie clip instead. Bitmap and particle
// elements get no node while their pointers below are null.
VLSimpleSprite* (*VLMovieClipSymbolElement::createButtonFunc)(int) = nullptr;
crane2d::CCSprite* (*VLMovieClipBitmapElement::createBitmapFunc)(const char*) = nullptr;
crane2d::CCParticleSystem* (*VLMovieClipParticleElement::createParticleFunc)(const char*, int) = nullptr;

namespace {

CCSize boxOf(const VLMovieClipElementInfo* info, float factor) {
  return CCSize(info->rect.size.width * factor, info->rect.size.height * factor);
}

// Keeps the node and its children from receiving touches; input fields are left out because users
// type into them.
void noTouch(crane2d::CCNode* node) {
  node->setIsTouchChildren(false);
  node->setIsTouchEnable(false);
}

}  // namespace

bool VLMovieClipSymbolElement::createSelf() {
  VLSimpleSprite* sprite = nullptr;
  const int id = m_pInfo->libNameID;
  if (m_pInfo->type == kVLElementSimpleSprite) {
    sprite = new VLSimpleSprite(id);
  } else if (m_pInfo->type == kVLElementButton && createButtonFunc) {
    // The function must return a sprite that is not yet initialised and carries a reference for
    // this caller, as init and release both follow below.
    sprite = createButtonFunc(id);
  } else {
    sprite = new VLMovieClip(id);
  }
  if (!sprite) return false;
  // A symbol that fails stays an empty node.
  sprite->init();
  // The element now has its own reference, so the one from creation is given up and the node lives
  // as long as the element or a parent holds it.
  setNode(sprite);
  sprite->release();
  updateByInfo();
  return true;
}

// Plain sprites and buttons that are not movie clips fail the cast and are left alone. A clip with
// fewer than two frames has nothing to play and is only set to frame 0.
void VLMovieClipSymbolElement::doRest() {
  auto* clip = dynamic_cast<VLMovieClip*>(m_pNode);
  if (!clip) return;
  if (clip->getFrameLength() < 2) {
    clip->gotoAndStop(0);
  } else {
    clip->gotoAndPlay(0);
  }
}

bool VLMovieClipBitmapElement::createSelf() {
  // The cast relies on createElementByInfo having chosen this class from the record's type; the
  // same goes for the casts below.
  const auto* info = static_cast<const VLMovieClipBitmapElementInfo*>(m_pInfo);
  crane2d::CCSprite* sprite = createBitmapFunc ? createBitmapFunc(info->sourceName.c_str()) : nullptr;
  if (!sprite) {
    AppInformation::getInstance()->log(1, "VLMovieClipBitmapElement::createSelf %s not found",
                                       info->sourceName.c_str());
    return false;
  }
  setNode(sprite);
  sprite->setAnchorPoint(info->anchorPoint);
  updateByInfo();
  return true;
}

// An empty node draws nothing, but still carries the record's transform and tag.
bool VLMovieClipShapeElement::createSelf() {
  setNode(crane2d::CCNode::node());
  updateByInfo();
  return true;
}

bool VLMovieClipRectElement::createSelf() {
  setNode(crane2d::CCNode::node());
  updateByInfo();
  return true;
}

// The box is part of the record, so a reused node needs its size set again. Tweening does not come
// through here and leaves the size unchanged.
void VLMovieClipRectElement::updateByInfo() {
  VLMovieClipElement::updateByInfo();
  if (m_pNode) m_pNode->setContentSize(boxOf(m_pInfo, boxFactor()));
}

bool VLMovieClipTextElement::createSelf() {
  const auto* info = static_cast<const VLMovieClipTextElementInfo*>(m_pInfo);
  // Created with an empty string; the record supplies only box, alignment, font and colour.
  VLTextNode* text =
      VLTextNode::node("", boxOf(info, boxFactor()), info->alignmentType, info->fontName.c_str(), info->fontSize);
  if (!text) return false;
  setNode(text);
  text->setAnchorPoint(crane2d::CCPointZero);
  text->setColor(info->textColor);
  noTouch(text);
  updateByInfo();
  return true;
}

bool VLMovieClipNumberTextElement::createSelf() {
  const auto* info = static_cast<const VLMovieClipNumberTextElementInfo*>(m_pInfo);
  const float factor = boxFactor();
  // The font's own size is divided by the box factor: with a factor of 0.5, a size of 20 is passed
  // as 40.
  VLNumberTextNode* number = VLNumberTextNode::node(0, boxOf(info, factor), info->alignmentType, info->fntFile.c_str(),
                                                    info->fontSize, info->fntOwnSize / factor);
  if (!number) return false;
  setNode(number);
  number->setString(info->sourceText.c_str());
  number->setAnchorPoint(crane2d::CCPointZero);
  const crane2d::ccColor3B& c = info->textColor;
  // A record colour of 1, 1, 1 leaves the node's own colour in place.
  if (!(c.r == 1 && c.g == 1 && c.b == 1)) number->setColor(c);
  noTouch(number);
  updateByInfo();
  // Must follow updateByInfo, which has just set the record's scale. A font with its own size is
  // shown at scale 1 instead.
  if (!(info->fntOwnSize > -FLT_EPSILON && info->fntOwnSize < FLT_EPSILON)) number->setScale(1);
  return true;
}

bool VLMovieClipInputTextElement::createSelf() {
  const auto* info = static_cast<const VLMovieClipInputTextElementInfo*>(m_pInfo);
  VLInputTextNode* input = VLInputTextNode::node(info->sourceText.c_str(), boxOf(info, boxFactor()),
                                                 info->alignmentType, info->fontName.c_str(), info->fontSize);
  if (!input) return false;
  setNode(input);
  input->setAnchorPoint(crane2d::CCPointZero);
  input->setColor(info->textColor);
  updateByInfo();
  return true;
}

bool VLMovieClipParticleElement::createSelf() {
  const auto* info = static_cast<const VLMovieClipParticleElementInfo*>(m_pInfo);
  crane2d::CCParticleSystem* particle =
      createParticleFunc ? createParticleFunc(info->particleName.c_str(), info->particleType) : nullptr;
  if (!particle) return false;
  setNode(particle);
  noTouch(particle);
  updateByInfo();
  return true;
}

// Starts the system afresh when the element returns to the stage, undoing the stop made by
// removeFromStage.
void VLMovieClipParticleElement::doRest() {
  if (auto* particle = dynamic_cast<crane2d::CCParticleSystem*>(m_pNode)) particle->resetSystem();
}

void VLMovieClipParticleElement::removeFromStage() {
  if (auto* particle = dynamic_cast<crane2d::CCParticleSystem*>(m_pNode)) particle->stopSystem();
}

}  // namespace vortlane
