/*
 * Keeps the symbol records by id and reads them on demand. The index maps a symbol's id to the
 * anim file that defines it; when a record is asked for and not yet held, the library looks up
 * that file, loads it as JSON if such a file exists or else as XML, and the reader stores the
 * symbols back here. The index and the library share one name dictionary, so an id means the same
 * in both. The index must be filled before symbols can be loaded through it.
 */
#include "framework/movieclip/info/VLMovieClipInfoLib.h"

#include <vector>

#include "crane2d/cocoa/CCMutableArray.h"
#include "crane2d/cocoa/CCString.h"
#include "crane2d/platform/CCFileUtils.h"
#include "framework/base/utils/VLFileUtils.h"
#include "framework/head/AppInformation.h"
#include "framework/movieclip/info/VLMovieclipInitFromJson.h"
#include "framework/movieclip/info/VLMovieclipInitFromXml.h"

namespace vortlane {

using Dict = crane2d::CCMutableDictionary<std::string, crane2d::CCObject*>;

// Both texts are built into each file path while the index is read, so they must be set before
// that; a later change does not reach paths already indexed.
std::string VLMovieClipInfoLib::animFileUrlPreStr;
std::string VLMovieClipInfoLib::animFileExtensionStr;
float VLMovieClipInfoLib::processingPointPixRate = 0;

namespace {

void retainDict(VLStringIntDict* dict) {
  if (dict) dict->retain();
}

// The texts of an array member, from the last to the first.
std::vector<std::string> namesLastFirst(Dict* entry, const char* key) {
  std::vector<std::string> names;
  // A missing member or one of another kind casts to null and gives an empty list.
  auto* array = dynamic_cast<crane2d::CCMutableArray<crane2d::CCObject*>*>(entry->objectForKey(key));
  if (!array) return names;
  for (unsigned int i = array->count(); i-- > 0;) {
    if (auto* text = dynamic_cast<crane2d::CCString*>(array->getObjectAtIndex(i))) names.push_back(text->getString());
  }
  return names;
}

}  // namespace

// ---- symbol index

VLMovieClipSymbolFileInfo::VLMovieClipSymbolFileInfo(VLStringIntDict* libNames) : m_pLibNames(libNames) {
  retainDict(m_pLibNames);
}

VLMovieClipSymbolFileInfo::~VLMovieClipSymbolFileInfo() {
  clearInfo();
  if (m_pLibNames) m_pLibNames->release();
}

bool VLMovieClipSymbolFileInfo::acceptOneFileDict(const char* path) {
  const char* full = VLFileUtils::getActualFullPathFromRelativePath(path);
  return acceptOneFileDict(crane2d::CCFileUtils::dictionaryWithContentsOfFile(full));
}

bool VLMovieClipSymbolFileInfo::acceptOneFileDict(Dict* dict) {
  // Nothing to index counts as success, so the result does not tell whether a file was found.
  if (!dict || !m_pLibNames) return true;
  for (const std::string& key : dict->allKeys()) {
    auto* entry = dynamic_cast<Dict*>(dict->objectForKey(key));
    const std::string path = VLMovieClipInfoLib::animFileUrlPreStr + key + VLMovieClipInfoLib::animFileExtensionStr;
    // The loop holds its own reference until the release below, and each map entry takes one more.
    // A file that lists no symbols therefore leaves no record behind.
    auto* record = new VLResFileNameStr(path.c_str());
    int id = 0;
    if (entry) {
      for (const std::string& name : namesLastFirst(entry, "libItems")) {
        m_pLibNames->addString(name, id);
        auto found = m_fileMap.find(id);
        // A symbol listed again goes to the file visited last. If the old entry is this same
        // record, the loop's reference keeps it alive between the release and the retain.
        if (found != m_fileMap.end()) release(found);
        record->retain();
        m_fileMap[id] = record;
      }
      // Global items only get an id; no file is mapped to them, so this entry alone cannot make
      // them loadable.
      for (const std::string& name : namesLastFirst(entry, "globalItems")) m_pLibNames->addString(name, id);
    }
    record->release();
  }
  return true;
}

// Drops the reference before erasing, because the iterator is invalid afterwards.
void VLMovieClipSymbolFileInfo::release(std::map<int, VLResFileNameStr*>::iterator entry) {
  entry->second->release();
  m_fileMap.erase(entry);
}

// The names stay registered in the dictionary; only the files mapped to their ids go.
void VLMovieClipSymbolFileInfo::clearInfo() {
  while (!m_fileMap.empty()) release(m_fileMap.begin());
}

VLResFileNameStr* VLMovieClipSymbolFileInfo::fileFor(int symbolID) const {
  auto found = m_fileMap.find(symbolID);
  return found == m_fileMap.end() ? nullptr : found->second;
}

// ---- library

VLMovieClipInfoLib* VLMovieClipInfoLib::instance() {
  static VLMovieClipInfoLib* shared = new VLMovieClipInfoLib(true);
  return shared;
}

VLMovieClipInfoLib::VLMovieClipInfoLib() = default;

VLMovieClipInfoLib::VLMovieClipInfoLib(bool ownDicts) {
  // Without dictionaries, lookups by name fail and registering a name returns -1.
  if (!ownDicts) return;
  m_pLibNames = new VLStringIntDict(360000);
  m_pInstanceNames = new VLStringIntDict(370000);
}

// Shares the caller's dictionaries by taking a reference to each; the destructor gives them back.
VLMovieClipInfoLib::VLMovieClipInfoLib(VLStringIntDict* libNames, VLStringIntDict* instanceNames)
    : m_pLibNames(libNames), m_pInstanceNames(instanceNames) {
  retainDict(m_pLibNames);
  retainDict(m_pInstanceNames);
}

VLMovieClipInfoLib::~VLMovieClipInfoLib() {
  clearInfo();
  m_pSymbolFileInfo.reset();
  if (m_pLibNames) m_pLibNames->release();
  if (m_pInstanceNames) m_pInstanceNames->release();
}

VLMovieClipSymbolFileInfo* VLMovieClipInfoLib::getSymbolFileInfo() {
  // Made on first use with the library's own name dictionary, which the index retains for itself.
  if (!m_pSymbolFileInfo) m_pSymbolFileInfo = std::make_unique<VLMovieClipSymbolFileInfo>(m_pLibNames);
  return m_pSymbolFileInfo.get();
}

VLSymbolInfoRef VLMovieClipInfoLib::getSymbolRef(int id) {
  auto found = m_symbols.find(id);
  if (found == m_symbols.end()) {
    // Loading can succeed without defining this id, for example when the index names the wrong
    // file, so the map is searched again before the result is used.
    if (!checkAndLoadOneSymbol(id)) return nullptr;
    found = m_symbols.find(id);
    if (found == m_symbols.end()) return nullptr;
  }
  return found->second;
}

// The shared reference ends with this statement, so the plain pointer is good only while the
// library or another holder keeps the record. Use the shared form to keep it longer.
const VLMovieClipSymbolInfo* VLMovieClipInfoLib::getOneSymbolInfo(int id) { return getSymbolRef(id).get(); }

const VLMovieClipSymbolInfo* VLMovieClipInfoLib::getOneSymbolInfo(const char* name) {
  int id = 0;
  if (!name || !m_pLibNames || !m_pLibNames->getInt(name, id)) return nullptr;
  return getOneSymbolInfo(id);
}

// Asks only about symbols already read and never starts a load.
bool VLMovieClipInfoLib::isSymbolInfoExist(int id) const { return m_symbols.count(id) != 0; }

bool VLMovieClipInfoLib::isSymbolInfoExist(const char* name) const {
  int id = 0;
  return name && m_pLibNames && m_pLibNames->getInt(name, id) && isSymbolInfoExist(id);
}

// Reads the whole file behind the id, so its other new symbols are stored as well.
bool VLMovieClipInfoLib::checkAndLoadOneSymbol(int id) {
  VLResFileNameStr* record = getSymbolFileInfo()->fileFor(id);
  if (!record || !record->hasName()) return false;
  // The record may go if the load clears the index; hold it for the call.
  record->retain();
  const bool loaded = loadOneAnimXmlFile(record);
  record->release();
  return loaded;
}

bool VLMovieClipInfoLib::loadOneAnimXmlFile(VLResFileNameStr* record) {
  if (!record) return false;
  // The ending is added to the full name, not swapped: a record named "a.xml" is looked for as
  // "a.xml.json".
  const std::string candidate = std::string(record->getName() ? record->getName() : "") + ".json";
  AppInformation* app = AppInformation::getInstance();
  // A missing JSON file is normal here, so the alert is turned off just for this lookup. It is set
  // to "false" afterwards whatever it was before.
  app->setValue("disable_asset_alert", "true");
  const std::string resolved = VLFileUtils::getActualFullPathFromRelativePath(candidate.c_str());
  app->setValue("disable_asset_alert", "false");
  // The choice depends on the file's existence alone; a JSON file that fails to parse is not
  // followed by a try at the XML.
  if (VLFileUtils::fileExists(resolved.c_str(), -1, nullptr) == 1)
    return VLMovieclipInitFromJson::acceptOneFileDictAutoChoseParser(candidate.c_str(), this);
  return VLMovieclipInitFromXml::acceptOneFileDictAutoChoseParser(record, this);
}

// The index is kept, so a cleared symbol is read from its file again when next asked for.
void VLMovieClipInfoLib::clearInfo() { m_symbols.clear(); }

int VLMovieClipInfoLib::registerLibName(const std::string& name) {
  int id = -1;
  if (m_pLibNames) m_pLibNames->addString(name, id);
  return id;
}

int VLMovieClipInfoLib::registerInstanceName(const std::string& name) {
  int id = -1;
  if (m_pInstanceNames) m_pInstanceNames->addString(name, id);
  return id;
}

void VLMovieClipInfoLib::storeSymbol(int id, std::unique_ptr<VLMovieClipSymbolInfo> symbol) {
  // Replaces any record under this id; sprites holding the old one keep it through their own
  // reference.
  m_symbols[id] = std::move(symbol);
}

}  // namespace vortlane
