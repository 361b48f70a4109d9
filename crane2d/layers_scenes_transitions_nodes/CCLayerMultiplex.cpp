/*
 * Switches between layers held in one array, with the shown one also a child of this node.
 * m_nEnabledLayer must name the shown layer's slot, so each switch removes the old child before
 * changing it.
 */
#include "crane2d/layers_scenes_transitions_nodes/CCLayerMultiplex.h"

namespace crane2d {

CCLayerMultiplex::~CCLayerMultiplex() {
  if (m_pLayers) m_pLayers->release();
}

CCLayerMultiplex* CCLayerMultiplex::layerWithLayer(CCLayer* layer) {
  auto* multiplex = new CCLayerMultiplex();
  multiplex->initWithLayer(layer);
  multiplex->autorelease();
  return multiplex;
}

bool CCLayerMultiplex::initWithLayer(CCLayer* layer) {
  if (m_pLayers) m_pLayers->release();
  m_pLayers = new CCMutableArray<CCLayer*>(1);
  m_pLayers->addObject(layer);
  m_nEnabledLayer = 0;
  addChild(layer);
  return true;
}

void CCLayerMultiplex::addLayer(CCLayer* layer) {
  if (m_pLayers) m_pLayers->addObject(layer);
}

void CCLayerMultiplex::switchTo(unsigned int index) {
  if (!m_pLayers) return;
  removeChild(m_pLayers->getObjectAtIndex(m_nEnabledLayer), true);
  m_nEnabledLayer = index;
  addChild(m_pLayers->getObjectAtIndex(index));
}

void CCLayerMultiplex::switchToAndReleaseMe(unsigned int index) {
  if (!m_pLayers) return;
  removeChild(m_pLayers->getObjectAtIndex(m_nEnabledLayer), true);
  // The slot is emptied, not removed, so later layers keep their indices. This follows
  // removeChild, which still needs the pointer from the slot.
  m_pLayers->replaceObjectAtIndex(m_nEnabledLayer, nullptr);
  m_nEnabledLayer = index;
  addChild(m_pLayers->getObjectAtIndex(index));
}

}  // namespace crane2d
