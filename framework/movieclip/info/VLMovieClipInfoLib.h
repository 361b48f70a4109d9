#ifndef FRAMEWORK_MOVIECLIP_INFO_VLMOVIECLIPINFOLIB_H
#define FRAMEWORK_MOVIECLIP_INFO_VLMOVIECLIPINFOLIB_H

#include <map>
#include <memory>
#include <string>

#include "crane2d/cocoa/CCMutableDictionary.h"
#include "framework/base/utils/VLResFileNameStr.h"
#include "framework/base/utils/VLStringIntDict.h"
#include "framework/movieclip/info/VLMovieClipInfo.h"

namespace vortlane {

// The symbol index: which anim file defines each symbol.
class VLMovieClipSymbolFileInfo {
 public:
  explicit VLMovieClipSymbolFileInfo(VLStringIntDict* libNames);
  ~VLMovieClipSymbolFileInfo();
  VLMovieClipSymbolFileInfo(const VLMovieClipSymbolFileInfo&) = delete;
  VLMovieClipSymbolFileInfo& operator=(const VLMovieClipSymbolFileInfo&) = delete;

  bool acceptOneFileDict(const char* path);
  bool acceptOneFileDict(crane2d::CCMutableDictionary<std::string, crane2d::CCObject*>* dict);
  bool acceptOneFileDictAutoChoseParse(const char* path) { return acceptOneFileDict(path); }
  void clearInfo();

  // The anim-file record for a symbol id, or null.
  VLResFileNameStr* fileFor(int symbolID) const;

 private:
  void release(std::map<int, VLResFileNameStr*>::iterator entry);

  std::map<int, VLResFileNameStr*> m_fileMap;
  VLStringIntDict* m_pLibNames;
};

// The shared symbol library: names as ids, symbols read lazily from the
// anim file the index names for them.
class VLMovieClipInfoLib {
 public:
  static VLMovieClipInfoLib* instance();
  static std::string animFileUrlPreStr;
  static std::string animFileExtensionStr;
  // Pixel divisor of the anim file being read; 0 between reads.
  static float processingPointPixRate;

  VLMovieClipInfoLib();
  explicit VLMovieClipInfoLib(bool ownDicts);
  VLMovieClipInfoLib(VLStringIntDict* libNames, VLStringIntDict* instanceNames);
  ~VLMovieClipInfoLib();
  VLMovieClipInfoLib(const VLMovieClipInfoLib&) = delete;
  VLMovieClipInfoLib& operator=(const VLMovieClipInfoLib&) = delete;

  VLStringIntDict* getLibNameStringToInt() const { return m_pLibNames; }
  VLStringIntDict* getInstanceNameStringToInt() const { return m_pInstanceNames; }
  VLMovieClipSymbolFileInfo* getSymbolFileInfo();

  const VLMovieClipSymbolInfo* getOneSymbolInfo(int id);
  const VLMovieClipSymbolInfo* getOneSymbolInfo(const char* name);
  // The same record, shared: it outlives clearInfo while the holder keeps it.
  VLSymbolInfoRef getSymbolRef(int id);
  bool isSymbolInfoExist(int id) const;
  bool isSymbolInfoExist(const char* name) const;
  bool checkAndLoadOneSymbol(int id);
  bool loadOneAnimXmlFile(VLResFileNameStr* record);
  void clearInfo();

  // Readers: a name's id (registered when new), and storing a read symbol.
  int registerLibName(const std::string& name);
  int registerInstanceName(const std::string& name);
  void storeSymbol(int id, std::unique_ptr<VLMovieClipSymbolInfo> symbol);

 private:
  std::map<int, std::shared_ptr<VLMovieClipSymbolInfo>> m_symbols;
  VLStringIntDict* m_pLibNames = nullptr;
  VLStringIntDict* m_pInstanceNames = nullptr;
  std::unique_ptr<VLMovieClipSymbolFileInfo> m_pSymbolFileInfo;
};

// The scripts' one entry to load (and clear) the framework's three indexes.
class LoadInfoLib {
 public:
  static void loadInfoLib(const char* symbolIndex, const char* textureIndex, const char* pixelFormatRules);
  static void clearInfoLib();
};

}  // namespace vortlane

#endif
