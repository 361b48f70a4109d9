/*
 * Builds the children that show one frame of a library symbol, and caches the built elements so
 * that later frames reuse them. A sprite resolves its name to an id in init, fetches the symbol
 * and shows frame 0. Each updateToFrame then clears the used marks, claims or creates an element
 * for every record of the frame, and takes unclaimed nodes off the stage. Sprites being built sit
 * on one stack shared by all instances, which lets a symbol created inside another notice that it
 * repeats itself. Instance names become integer tags through a shared dictionary, and the lookups
 * by path follow those tags down the tree.
 */
#include "framework/movieclip/VLSimpleSprite.h"

#include <algorithm>

#include "crane2d/platform/CCCommon.h"
#include "crane2d/sprite_nodes/CCSprite.h"
#include "framework/display/text/VLInputTextNode.h"
#include "framework/display/text/VLNumberTextNode.h"
#include "framework/display/text/VLTextNode.h"
#include "framework/display/ui/VLBaseButton.h"
#include "framework/movieclip/VLMovieClip.h"
#include "framework/movieclip/element/VLMovieClipElement.h"
#include "framework/movieclip/info/VLMovieClipInfoLib.h"

using crane2d::CCNode;

namespace vortlane {

VLStringIntDict* VLSimpleSprite::instanceNameStringToInt = nullptr;
bool VLSimpleSprite::isGlobalForcedToReset = false;

namespace {

// Sprites whose frame is being built now, innermost last.
std::vector<VLSimpleSprite*>& buildingSprites() {
  // Pushed and popped once by each updateToFrame that has a symbol, so its depth equals the depth
  // of nested building.
  static std::vector<VLSimpleSprite*> building;
  return building;
}

// The static dictionary takes precedence when it is set, otherwise the library's is used. The
// result can be null, so both helpers below test it.
VLStringIntDict* instanceNames() {
  return VLSimpleSprite::instanceNameStringToInt ? VLSimpleSprite::instanceNameStringToInt
                                                 : VLMovieClipInfoLib::instance()->getInstanceNameStringToInt();
}

bool lookUpInstance(const std::string& name, int& id) {
  VLStringIntDict* dict = instanceNames();
  return dict && dict->getInt(name, id);
}

// Returns -1 when there is no dictionary.
int registerInstance(const std::string& name) {
  int id = -1;
  if (VLStringIntDict* dict = instanceNames()) dict->addString(name, id);
  return id;
}

// Visits every held element, whether its slot holds it directly or in a list. Lists are only one
// level deep, and `visit` must not add or erase slots while the loop runs.
template <class Visit>
void forEachEntry(std::map<int, std::unique_ptr<SymbolInstanceInfo>>& cache, Visit visit) {
  for (auto& slot : cache) {
    if (slot.second->element) {
      visit(*slot.second);
    } else {
      for (auto& member : slot.second->list) visit(*member);
    }
  }
}

}  // namespace

// Takes over the caller's reference without retaining, which matches the single release in the
// destructor.
SymbolInstanceInfo::SymbolInstanceInfo(VLMovieClipElement* held) : element(held) {}

SymbolInstanceInfo::~SymbolInstanceInfo() {
  if (element) element->release();
}

// Empty pieces are dropped: "a..b." split at "." appends "a" and "b". `out` is appended to, not
// cleared first.
void strSplit(const std::string& text, const std::string& delimiters, std::vector<std::string>& out) {
  size_t at = 0;
  while (at < text.size()) {
    const size_t begin = text.find_first_not_of(delimiters, at);
    if (begin == std::string::npos) break;
    size_t end = text.find_first_of(delimiters, begin);
    if (end == std::string::npos) end = text.size();
    out.push_back(text.substr(begin, end - begin));
    at = end;
  }
}

VLSimpleSprite* VLSimpleSprite::node(const std::string& name) { return made<VLSimpleSprite>(name); }
VLSimpleSprite* VLSimpleSprite::node(const char* name) { return made<VLSimpleSprite>(name); }
VLSimpleSprite* VLSimpleSprite::node(int symbolID) { return made<VLSimpleSprite>(symbolID); }

VLSimpleSprite::VLSimpleSprite(const std::string& name) : m_bHasName(true), m_sName(name) {}
// A null pointer becomes an empty name, because building a std::string from null is undefined.
VLSimpleSprite::VLSimpleSprite(const char* name) : m_bHasName(true), m_sName(name ? name : "") {}
VLSimpleSprite::VLSimpleSprite(int symbolID) : m_nSymbolID(symbolID) {}

VLSimpleSprite::~VLSimpleSprite() { m_cache.clear(); }

// A new sprite has no parent yet during init, so the search starts from the sprites under
// construction and climbs their ancestors. If symbol 5 holds 7 and 7 holds 5 again, the inner 5
// finds the outer one here.
bool VLSimpleSprite::nestsItself(int id) const {
  for (VLSimpleSprite* building : buildingSprites()) {
    for (CCNode* node = building; node; node = node->getParent()) {
      auto* sprite = dynamic_cast<VLSimpleSprite*>(node);
      if (sprite && sprite != this && sprite->m_nSymbolID == id) return true;
    }
  }
  return false;
}

bool VLSimpleSprite::init() {
  VLMovieClipInfoLib* lib = VLMovieClipInfoLib::instance();
  // An id of -1 means the sprite was made by name. Without a dictionary or a matching entry, init
  // fails before anything is built.
  if (m_nSymbolID == -1) {
    if (!lib->getLibNameStringToInt() || !lib->getLibNameStringToInt()->getInt(m_sName, m_nSymbolID)) return false;
  }
  // Must come before updateToFrame, which would otherwise create the same symbol inside itself
  // without end.
  if (nestsItself(m_nSymbolID)) {
    crane2d::CCLog("VLSimpleSprite: symbol %d nests itself, the repeat stays empty", m_nSymbolID);
    return false;
  }
  // The cached elements keep raw pointers to this symbol's records, so it has to stay held as long
  // as they use them.
  m_pSymbol = lib->getSymbolRef(m_nSymbolID);
  if (!m_pSymbol) return false;
  updateToFrame(0);
  return true;
}

// Shows frame 0 whatever the argument. The flag is static, so any other sprite updated during this
// call also resets the elements it reuses.
void VLSimpleSprite::resetToFrame(int) {
  isGlobalForcedToReset = true;
  updateToFrame(0);
  isGlobalForcedToReset = false;
}

// Members of a list are tried in the order they were created, so repeated instances of one item
// tend to get the same elements again from frame to frame. Null tells the caller to create one.
SymbolInstanceInfo* VLSimpleSprite::findUnused(int libNameID) {
  auto found = m_cache.find(libNameID);
  if (found == m_cache.end()) return nullptr;
  SymbolInstanceInfo& slot = *found->second;
  if (slot.element) return slot.used ? nullptr : &slot;
  for (auto& member : slot.list) {
    if (!member->used) return member.get();
  }
  return nullptr;
}

// The first element of an item is stored directly, the second turns the slot into a list of two,
// and later ones are appended. The returned pointer survives that change because only the
// unique_ptr moves, not the entry.
SymbolInstanceInfo* VLSimpleSprite::cacheNew(int libNameID, VLMovieClipElement* element) {
  auto fresh = std::make_unique<SymbolInstanceInfo>(element);
  SymbolInstanceInfo* entry = fresh.get();
  auto found = m_cache.find(libNameID);
  if (found == m_cache.end()) {
    m_cache[libNameID] = std::move(fresh);
  } else if (found->second->element) {
    auto list = std::make_unique<SymbolInstanceInfo>();
    list->list.push_back(std::move(found->second));
    list->list.push_back(std::move(fresh));
    found->second = std::move(list);
  } else {
    found->second->list.push_back(std::move(fresh));
  }
  return entry;
}

// An element whose creation failed has no node and is skipped. A node already on this sprite is
// only reordered; one taken off earlier is added again.
void VLSimpleSprite::place(CCNode* node, int z) {
  if (!node) return;
  if (node->getParent() == this) {
    reorderChild(node, z);
  } else {
    addChild(node, z);
  }
}

// Restarts the element only if it was off the stage since its last use or a reset is forced, so a
// clip visible in consecutive frames keeps playing. The caller must still apply the new record to
// the node.
void VLSimpleSprite::reuse(SymbolInstanceInfo* entry, const VLMovieClipElementInfo* info) {
  if (entry->resetPending || isGlobalForcedToReset) {
    entry->resetPending = false;
    entry->element->doRest();
  }
  entry->element->setPInfo(info);
  entry->element->setCurrentFrameIndex(0);
}

void VLSimpleSprite::updateToFrame(int frame) {
  if (!m_pSymbol) return;
  forEachEntry(m_cache, [](SymbolInstanceInfo& entry) { entry.used = false; });
  // Pushed before any element is created, because creating a nested symbol runs its init and the
  // self-nesting check at once.
  buildingSprites().push_back(this);
  const auto& layers = m_pSymbol->layers;
  // Layers are walked from last to first, so the first layer ends up in front. With three layers z
  // starts at -4 and they get -3, -2 and -1; a layer with no key frame here uses no value. All
  // values are negative, which leaves 0 and up for children added by other code.
  int z = -static_cast<int>(layers.size()) - 1;
  for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
    const VLMovieClipKeyFrameInfo* key = (*layer)->keyFrameAt(frame);
    if (!key) continue;
    ++z;
    const VLMovieClipKeyFrameInfo* end =
        key->motionEndFrameIndex >= 0 ? (*layer)->keyFrameAt(key->motionEndFrameIndex) : nullptr;
    // For a key starting at 10, an end key at 20 and frame 15, length is 10 and elapsed is 5.
    const int length = end ? end->startFrame - key->startFrame : 0;
    const int elapsed = frame - key->startFrame;
    // Tweening needs exactly one element at both ends, of the same library item. On the start
    // frame itself elapsed is 0, and the plain path below applies the start record as it is.
    if (end && key->elements.size() == 1 && end->elements.size() == 1 && length > 0 && elapsed > 0 &&
        key->elements[0]->libNameID == end->elements[0]->libNameID) {
      const VLMovieClipElementInfo* s = key->elements[0].get();
      const VLMovieClipElementInfo* e = end->elements[0].get();
      SymbolInstanceInfo* entry = findUnused(s->libNameID);
      if (entry) {
        reuse(entry, s);
        entry->element->updateByMotionInfo(s, e, elapsed, length);
        place(entry->element->getNode(), z);
      } else if (VLMovieClipElement* element = VLMovieClipElement::createElementByInfo(s, 0)) {
        // Cached even if the element has no node, so a failed creation is not tried again on every
        // frame.
        entry = cacheNew(s->libNameID, element);
        // Entries start with a reset pending; clearing it lets the next frame reuse this element
        // without restarting it.
        entry->resetPending = false;
        place(element->getNode(), z);
        element->updateByMotionInfo(s, e, elapsed, length);
      }
      // Still null if the record's type makes no element. Marking it used keeps a second record of
      // the same item from claiming it and removeUnused from taking it off.
      if (entry) entry->used = true;
      continue;
    }
    for (const auto& record : key->elements) {
      SymbolInstanceInfo* entry = findUnused(record->libNameID);
      if (entry) {
        reuse(entry, record.get());
        entry->element->updateByInfo();
        place(entry->element->getNode(), z);
      } else if (VLMovieClipElement* element = VLMovieClipElement::createElementByInfo(record.get(), 0)) {
        entry = cacheNew(record->libNameID, element);
        place(element->getNode(), z);
      }
      if (entry) entry->used = true;
    }
  }
  buildingSprites().pop_back();
  removeUnused();
}

// Unclaimed elements stay cached, and their own reference keeps the node alive after removeChild.
// Entries already off the stage pass through here again, hence the parent test.
void VLSimpleSprite::removeUnused() {
  forEachEntry(m_cache, [this](SymbolInstanceInfo& entry) {
    if (entry.used) return;
    entry.resetPending = true;
    entry.element->removeFromStage();
    CCNode* node = entry.element->getNode();
    if (node && node->getParent() == this) removeChild(node, true);
  });
}

// The name is registered even when the child is null.
void VLSimpleSprite::addChildByTagStr(CCNode* child, int zOrder, const std::string& instanceName) {
  const int id = registerInstance(instanceName);
  if (child) addChild(child, zOrder, id);
}

void VLSimpleSprite::removeChildByTagStr(const std::string& instanceName, bool cleanup) {
  int id = 0;
  if (lookUpInstance(instanceName, id)) removeChildByTag(id, cleanup);
}

CCNode* VLSimpleSprite::getChildByTagStr(const std::string& instanceName) {
  int id = 0;
  return lookUpInstance(instanceName, id) ? getChildByTag(id) : nullptr;
}

void VLSimpleSprite::setTagStr(const std::string& instanceName) { setTag(registerInstance(instanceName)); }

// Each piece is looked up among the direct children of the node before it: "a.b" finds child a,
// then b inside it. The result is null for a path without pieces, an unknown name or a missing
// child.
CCNode* VLSimpleSprite::getChildByLongTagStr(const std::string& path, int) {
  std::vector<std::string> pieces;
  strSplit(path, ".", pieces);
  if (pieces.empty()) return nullptr;
  CCNode* at = this;
  for (const std::string& piece : pieces) {
    int id = 0;
    if (!lookUpInstance(piece, id)) return nullptr;
    at = at->getChildByTag(id);
    if (!at) return nullptr;
  }
  return at == this ? nullptr : at;
}

// This and the typed variants below also give null when the node found is of another class.
crane2d::CCSprite* VLSimpleSprite::getChildSpriteByLongTagStr(const std::string& path, int) {
  return dynamic_cast<crane2d::CCSprite*>(getChildByLongTagStr(path));
}
VLSimpleSprite* VLSimpleSprite::getChildSimpleSpriteByLongTagStr(const std::string& path, int) {
  return dynamic_cast<VLSimpleSprite*>(getChildByLongTagStr(path));
}
VLMovieClip* VLSimpleSprite::getChildMovieClipByLongTagStr(const std::string& path, int) {
  return dynamic_cast<VLMovieClip*>(getChildByLongTagStr(path));
}
VLBaseButton* VLSimpleSprite::getChildButtonByLongTagStr(const std::string& path, int) {
  return dynamic_cast<VLBaseButton*>(getChildByLongTagStr(path));
}
VLTextNode* VLSimpleSprite::getChildTextByLongTagStr(const std::string& path, int) {
  return dynamic_cast<VLTextNode*>(getChildByLongTagStr(path));
}
VLNumberTextNode* VLSimpleSprite::getChildNumerTextByLongTagStr(const std::string& path, int) {
  return dynamic_cast<VLNumberTextNode*>(getChildByLongTagStr(path));
}
VLInputTextNode* VLSimpleSprite::getChildInputTextByLongTagStr(const std::string& path, int) {
  return dynamic_cast<VLInputTextNode*>(getChildByLongTagStr(path));
}

}  // namespace vortlane
