/*
 * Declares a sprite that shows one frame of a library symbol, and the cache entry that keeps its
 * elements between frames. The node functions construct it from a name or id, run init and return
 * it autoreleased, or null if init fails. After that updateToFrame selects the frame, while the
 * functions taking strings address children by instance name or dotted path.
 */
#ifndef FRAMEWORK_MOVIECLIP_VLSIMPLESPRITE_H
#define FRAMEWORK_MOVIECLIP_VLSIMPLESPRITE_H

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/base/utils/VLStringIntDict.h"
#include "framework/display/VLBaseNode.h"
#include "framework/movieclip/info/VLMovieClipInfo.h"

namespace crane2d {
class CCSprite;
}

namespace vortlane {

class VLMovieClip;
class VLBaseButton;
class VLMovieClipElement;
class VLTextNode;
class VLNumberTextNode;
class VLInputTextNode;

// One cache entry: an element held with a reference, or a list of entries
// for several instances of one library item in a frame.
class SymbolInstanceInfo {
 public:
  explicit SymbolInstanceInfo(VLMovieClipElement* element);
  SymbolInstanceInfo() = default;
  ~SymbolInstanceInfo();
  // A copy would release the same element a second time.
  SymbolInstanceInfo(const SymbolInstanceInfo&) = delete;
  SymbolInstanceInfo& operator=(const SymbolInstanceInfo&) = delete;

  // Null marks an entry that only carries a list, so code must test this before using either
  // member.
  VLMovieClipElement* element = nullptr;
  std::vector<std::unique_ptr<SymbolInstanceInfo>> list;
  // True once a record of the frame being built has claimed the element; cleared at the start of
  // each updateToFrame.
  bool used = false;
  // Set when the element goes off the stage, so that its next use restarts it first.
  bool resetPending = true;
};

// Shows one frame of a symbol, reusing the element nodes from frame to frame.
class VLSimpleSprite : public VLBaseNode {
 public:
  // While null, names are resolved through the library's own dictionary.
  static VLStringIntDict* instanceNameStringToInt;
  static bool isGlobalForcedToReset;

  static VLSimpleSprite* node(const std::string& name);
  static VLSimpleSprite* node(const char* name);
  static VLSimpleSprite* node(int symbolID);

  explicit VLSimpleSprite(const std::string& name);
  explicit VLSimpleSprite(const char* name);
  explicit VLSimpleSprite(int symbolID);
  ~VLSimpleSprite() override;

  // Gives false for an unknown name, a symbol nested in itself or a symbol the library does not
  // have.
  virtual bool init();
  virtual void resetToFrame(int frame);
  void updateToFrame(int frame);

  // Null for a sprite made from an id, even after init.
  const char* getSymbolLibNameStr() const { return m_bHasName ? m_sName.c_str() : nullptr; }
  int getSymbolID() const { return m_nSymbolID; }
  // Null until init has fetched the symbol.
  const VLMovieClipSymbolInfo* getSymbolInfo() const { return m_pSymbol.get(); }

  void addChildByTagStr(crane2d::CCNode* child, int zOrder, const std::string& instanceName);
  void removeChildByTagStr(const std::string& instanceName, bool cleanup);
  crane2d::CCNode* getChildByTagStr(const std::string& instanceName);
  void setTagStr(const std::string& instanceName);
  crane2d::CCNode* getChildByLongTagStr(const std::string& path, int unused = -1);
  crane2d::CCSprite* getChildSpriteByLongTagStr(const std::string& path, int unused = -1);
  VLSimpleSprite* getChildSimpleSpriteByLongTagStr(const std::string& path, int unused = -1);
  VLMovieClip* getChildMovieClipByLongTagStr(const std::string& path, int unused = -1);
  VLBaseButton* getChildButtonByLongTagStr(const std::string& path, int unused = -1);
  VLTextNode* getChildTextByLongTagStr(const std::string& path, int unused = -1);
  VLNumberTextNode* getChildNumerTextByLongTagStr(const std::string& path, int unused = -1);
  VLInputTextNode* getChildInputTextByLongTagStr(const std::string& path, int unused = -1);

 protected:
  // Makes a new sprite of this class autoreleased after a successful init.
  template <class T, class Key>
  static T* made(Key key);

 private:
  SymbolInstanceInfo* findUnused(int libNameID);
  SymbolInstanceInfo* cacheNew(int libNameID, VLMovieClipElement* element);
  void place(crane2d::CCNode* node, int z);
  void reuse(SymbolInstanceInfo* entry, const VLMovieClipElementInfo* info);
  void removeUnused();
  bool nestsItself(int id) const;

  bool m_bHasName = false;
  std::string m_sName;
  // Stays -1 for a sprite made by name until init resolves it.
  int m_nSymbolID = -1;
  VLSymbolInfoRef m_pSymbol;
  // Keyed by library item id. The entries own their elements, including those not shown in the
  // current frame.
  std::map<int, std::unique_ptr<SymbolInstanceInfo>> m_cache;
};

// Appends every maximal run without the delimiter characters.
void strSplit(const std::string& text, const std::string& delimiters, std::vector<std::string>& out);

// A failed sprite is deleted directly because nobody else has a reference yet. A returned one
// belongs to the autorelease pool, so the caller must retain it or add it to a parent to keep it.
template <class T, class Key>
T* VLSimpleSprite::made(Key key) {
  T* sprite = new T(key);
  if (!sprite->init()) {
    delete sprite;
    return nullptr;
  }
  sprite->autorelease();
  return sprite;
}

}  // namespace vortlane

#endif
