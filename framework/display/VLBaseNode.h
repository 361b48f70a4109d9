#ifndef FRAMEWORK_DISPLAY_VLBASENODE_H
#define FRAMEWORK_DISPLAY_VLBASENODE_H

#include <string>

#include "crane2d/base_nodes/CCNode.h"
#include "framework/eventmap/VLBaseEventDispatcher.h"

namespace vortlane {

class VLEventMap;

// Base of the framework's display nodes: nested scissor clipping, a grey
// state shown by a mask child, a lazily made dispatcher and event map, and
// two free fields for the scripts.
class VLBaseNode : public crane2d::CCNode {
 public:
  static bool isSissorActive;
  static crane2d::CCRect activeScissorRect;
  // The render-texture depth `activeScissorRect` belongs to (0: the screen).
  static int activeScissorTarget;
  static bool isNotUseRenderGrey;

  static VLBaseNode* node();
  ~VLBaseNode() override;

  VLBaseEventDispatcher* getEventDispatcher();
  // Native listeners mapped here go when the node goes.
  VLEventMap* getEventMap();
  void mapEventListener(IVLEventDispatcher* dispatcher, int type, crane2d::CCObject* target,
                        SEL_VLEventHandler handler, int priority);
  void unmapEventListener(IVLEventDispatcher* dispatcher, int type, crane2d::CCObject* target,
                          SEL_VLEventHandler handler);

  void setScissorRect(const crane2d::CCRect& rect);
  bool getScissorRect(crane2d::CCRect& out) const;
  bool getHaveScissorRect() const { return m_bHaveScissorRect; }
  void setHaveScissorRect(bool on) { m_bHaveScissorRect = on; }
  void setScissorMaskNode(crane2d::CCNode* node);
  crane2d::CCNode* getScissorMaskNode() const { return m_pScissorMaskNode; }
  // The clip rectangle in window pixels (or, drawn into a texture, in the
  // texture's pixels), as last recomputed.
  const crane2d::CCRect& getScissorBox() const { return m_tScissorBox; }

  void setIsGrey(bool grey);
  bool getIsGrey() const { return m_bIsGrey; }
  void cleanGrey();

  void visit() override;
  bool isSureTouchNotInSelf(const crane2d::CCPoint& glPoint) override;
  virtual crane2d::CCNode* getOrCreateSelfGreyMask();

  int intData = 0;
  std::string strData;

 protected:
  // Subclasses may supply their own mask (held with a reference).
  crane2d::CCNode* m_pGreyMask = nullptr;

 private:
  void freshScissorBoxRect();
  void freshScissorBoxOnTarget();
  void takeMaskRect();

  VLBaseEventDispatcher* m_pEventDispatcher = nullptr;
  VLEventMap* m_pEventMap = nullptr;
  crane2d::CCRect m_tScissorRect;
  crane2d::CCRect m_tScissorBox;
  bool m_bIsGrey = false;
  bool m_bHaveScissorRect = false;
  crane2d::CCNode* m_pScissorMaskNode = nullptr;
};

}  // namespace vortlane

#endif
