#ifndef CRANE2D_MENU_NODES_CCMENUITEM_H
#define CRANE2D_MENU_NODES_CCMENUITEM_H

#include <string>

#include "crane2d/CCProtocols.h"
#include "crane2d/base_nodes/CCNode.h"
#include "crane2d/cocoa/CCMutableArray.h"

namespace crane2d {

typedef void (CCObject::*SEL_MenuHandler)(CCObject* sender);
#define menu_selector(method) static_cast<::crane2d::SEL_MenuHandler>(&method)

// Tags the item family uses for its children and actions.
constexpr int kCCItemToggleTag = static_cast<int>(0xC0C05001);
constexpr int kCCZoomActionTag = static_cast<int>(0xC0C05002);
enum { kCCNormalTag = 1, kCCSelectedTag = 2, kCCDisabledTag = 3 };

// A node a menu selects and activates. Activation calls the native callback
// and then the script tap handler with the item's tag.
class CCMenuItem : public CCNode {
 public:
  ~CCMenuItem() override;

  static CCMenuItem* itemWithTarget(CCObject* listener, SEL_MenuHandler selector);
  bool initWithTarget(CCObject* listener, SEL_MenuHandler selector);

  virtual bool getIsSelected() { return m_bIsSelected; }
  virtual bool getIsEnabled() { return m_bIsEnabled; }
  virtual void setIsEnabled(bool enabled) { m_bIsEnabled = enabled; }
  virtual void activate();
  virtual void selected() { m_bIsSelected = true; }
  virtual void unselected() { m_bIsSelected = false; }
  virtual void registerScriptTapHandler(int handler);
  virtual void unregisterScriptTapHandler();

  // In the parent's space, points.
  CCRect rect();
  void setTarget(CCObject* listener, SEL_MenuHandler selector);
  int getScriptTapHandler() const { return m_nScriptTapHandler; }

 protected:
  bool m_bIsSelected = false;
  bool m_bIsEnabled = false;
  CCObject* m_pListener = nullptr;
  SEL_MenuHandler m_pfnSelector = nullptr;
  int m_nScriptTapHandler = 0;
};

// An item shown by a label that zooms to 1.2 of its resting scale while pressed.
class CCMenuItemLabel : public CCMenuItem, public CCRGBAProtocol {
 public:
  static CCMenuItemLabel* itemWithLabel(CCNode* label);
  static CCMenuItemLabel* itemWithLabel(CCNode* label, CCObject* listener, SEL_MenuHandler selector);
  bool initWithLabel(CCNode* label, CCObject* listener, SEL_MenuHandler selector);

  virtual const ccColor3B& getDisabledColor() { return m_tDisabledColor; }
  virtual void setDisabledColor(const ccColor3B& color) { m_tDisabledColor = color; }
  virtual CCNode* getLabel() { return m_pLabel; }
  // The label already held stays as it is; a node with a parent is refused.
  virtual void setLabel(CCNode* label);
  // Needs a label with text; the item takes the label's new size.
  void setString(const char* text);

  void setOpacity(GLubyte opacity) override;
  GLubyte getOpacity() override;
  void setColor(const ccColor3B& color) override;
  const ccColor3B& getColor() override;
  void setIsOpacityModifyRGB(bool) override {}
  bool getIsOpacityModifyRGB() override { return false; }

  void setIsEnabled(bool enabled) override;
  void activate() override;
  void selected() override;
  void unselected() override;

 protected:
  CCRGBAProtocol* labelColor() const;

  ccColor3B m_tDisabledColor = {126, 126, 126};
  CCNode* m_pLabel = nullptr;
  ccColor3B m_tColorBackup = {255, 255, 255};
  float m_fOriginalScale = 1.0f;
};

class CCMenuItemAtlasFont : public CCMenuItemLabel {
 public:
  // Null when the character map cannot be loaded.
  static CCMenuItemAtlasFont* itemFromString(const char* text, const char* charMapFile, int itemWidth,
                                             int itemHeight, char startCharMap);
  static CCMenuItemAtlasFont* itemFromString(const char* text, const char* charMapFile, int itemWidth,
                                             int itemHeight, char startCharMap, CCObject* listener,
                                             SEL_MenuHandler selector);
  bool initFromString(const char* text, const char* charMapFile, int itemWidth, int itemHeight,
                      char startCharMap, CCObject* listener, SEL_MenuHandler selector);
};

// A system-font label item; the class keeps the defaults for new items.
class CCMenuItemFont : public CCMenuItemLabel {
 public:
  static void setFontSize(unsigned int size);
  static unsigned int fontSize();
  static void setFontName(const char* name);
  static const char* fontName();

  static CCMenuItemFont* itemFromString(const char* text);
  static CCMenuItemFont* itemFromString(const char* text, CCObject* listener, SEL_MenuHandler selector);
  bool initFromString(const char* text, CCObject* listener, SEL_MenuHandler selector);

  // Rebuild this item's label at once.
  void setFontSizeObj(unsigned int size);
  unsigned int fontSizeObj() const { return m_uFontSize; }
  void setFontNameObj(const char* name);
  const char* fontNameObj() const { return m_strFontName.c_str(); }

 protected:
  void recreateLabel();

  unsigned int m_uFontSize = 0;
  std::string m_strFontName;
};

// An item shown by one of three nodes: normal, selected, disabled.
class CCMenuItemSprite : public CCMenuItem, public CCRGBAProtocol {
 public:
  static CCMenuItemSprite* itemFromNormalSprite(CCNode* normal, CCNode* selected, CCNode* disabled = nullptr);
  static CCMenuItemSprite* itemFromNormalSprite(CCNode* normal, CCNode* selected, CCNode* disabled,
                                                CCObject* listener, SEL_MenuHandler selector);
  bool initFromNormalSprite(CCNode* normal, CCNode* selected, CCNode* disabled, CCObject* listener,
                            SEL_MenuHandler selector);

  virtual CCNode* getNormalImage() { return m_pNormalImage; }
  virtual void setNormalImage(CCNode* image);
  virtual CCNode* getSelectedImage() { return m_pSelectedImage; }
  virtual void setSelectedImage(CCNode* image);
  virtual CCNode* getDisabledImage() { return m_pDisabledImage; }
  virtual void setDisabledImage(CCNode* image);

  void setColor(const ccColor3B& color) override;
  const ccColor3B& getColor() override;
  void setOpacity(GLubyte opacity) override;
  GLubyte getOpacity() override;
  void setIsOpacityModifyRGB(bool) override {}
  bool getIsOpacityModifyRGB() override { return false; }

  void setIsEnabled(bool enabled) override;
  void selected() override;
  void unselected() override;

 protected:
  // Swaps the child under `tag`; the new image starts hidden unless `shown`.
  // A node with a parent is refused.
  void replaceImage(CCNode*& slot, CCNode* image, int tag, bool shown);
  void showImages(CCNode* shown);

  CCNode* m_pNormalImage = nullptr;
  CCNode* m_pSelectedImage = nullptr;
  CCNode* m_pDisabledImage = nullptr;
};

class CCMenuItemImage : public CCMenuItemSprite {
 public:
  static CCMenuItemImage* itemFromNormalImage(const char* normal, const char* selected,
                                              const char* disabled = nullptr);
  static CCMenuItemImage* itemFromNormalImage(const char* normal, const char* selected, const char* disabled,
                                              CCObject* listener, SEL_MenuHandler selector);
  bool initFromNormalImage(const char* normal, const char* selected, const char* disabled,
                           CCObject* listener, SEL_MenuHandler selector);
};

// Cycles through sub-items on each activation; shows the selected one.
class CCMenuItemToggle : public CCMenuItem, public CCRGBAProtocol {
 public:
  ~CCMenuItemToggle() override;

  static CCMenuItemToggle* itemWithItem(CCMenuItem* item);
  bool initWithItem(CCMenuItem* item);
  void addSubItem(CCMenuItem* item);

  virtual GLubyte getOpacity() override { return m_cOpacity; }
  virtual void setOpacity(GLubyte opacity) override;
  virtual const ccColor3B& getColor() override { return m_tColor; }
  virtual void setColor(const ccColor3B& color) override;
  virtual unsigned int getSelectedIndex() { return m_uSelectedIndex; }
  // An index outside the sub-items is ignored.
  virtual void setSelectedIndex(unsigned int index);
  virtual CCMutableArray<CCMenuItem*>* getSubItems() { return m_pSubItems; }
  virtual void setSubItems(CCMutableArray<CCMenuItem*>* items);
  void setIsOpacityModifyRGB(bool) override {}
  bool getIsOpacityModifyRGB() override { return false; }

  CCMenuItem* selectedItem();

  void setIsEnabled(bool enabled) override;
  void activate() override;
  void selected() override;
  void unselected() override;

 protected:
  GLubyte m_cOpacity = 0;
  ccColor3B m_tColor = {0, 0, 0};
  unsigned int m_uSelectedIndex = 0;
  CCMutableArray<CCMenuItem*>* m_pSubItems = nullptr;
};

}  // namespace crane2d

#endif
