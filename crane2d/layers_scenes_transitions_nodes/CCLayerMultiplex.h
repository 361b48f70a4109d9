#ifndef CRANE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCLAYERMULTIPLEX_H
#define CRANE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCLAYERMULTIPLEX_H

#include "crane2d/cocoa/CCMutableArray.h"
#include "crane2d/layers_scenes_transitions_nodes/CCLayer.h"

namespace crane2d {

// Shows one of several layers at a time. The layers not shown stay retained
// by the multiplex's array, not by the node tree, so they keep their state
// between switches.
class CCLayerMultiplex : public CCLayer {
 public:
  CCLayerMultiplex() = default;
  ~CCLayerMultiplex() override;

  // Never null; the multiplex keeps a zero content size.
  static CCLayerMultiplex* layerWithLayer(CCLayer* layer);
  bool initWithLayer(CCLayer* layer);

  // Appends a layer without showing it; null is ignored.
  void addLayer(CCLayer* layer);
  // Hides the shown layer (with cleanup) and shows the one at the index; an
  // index past the end or at an emptied slot shows nothing.
  void switchTo(unsigned int index);
  // The same, and gives up the array's reference to the layer being left.
  void switchToAndReleaseMe(unsigned int index);

 protected:
  unsigned int m_nEnabledLayer = 0;
  CCMutableArray<CCLayer*>* m_pLayers = nullptr;
};

}  // namespace crane2d

#endif
