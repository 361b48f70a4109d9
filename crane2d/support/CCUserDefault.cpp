/*
 * Keeps named values in an XML document in memory and writes it out as a whole. Typed getters and
 * setters convert to and from text and meet in valueForKey and setValueForKey, which work on the
 * elements directly under the root. The instance, the document and the path are shared file-level
 * state, and sharedUserDefault has to run first, as it loads the document. Setters change memory
 * only: values reach the disk on flush or when the instance is destroyed.
 */
#include "crane2d/support/CCUserDefault.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "crane2d/platform/CCCommon.h"
#include "crane2d/platform/CCFileUtils.h"
#include "hostkit/foundation/AtomicFileWriter.h"

namespace crane2d {
namespace {

const char kFileName[] = "UserDefault.xml";
const char kRootName[] = "userDefaultRoot";

// The instance and its document are set together in sharedUserDefault and cleared together in the
// destructor.
CCUserDefault* s_pUserDefault = nullptr;
xmlDocPtr s_pDocument = nullptr;
std::string s_filePath;
bool s_bFilePathInitialized = false;

const xmlChar* xml(const char* text) { return reinterpret_cast<const xmlChar*>(text); }

// Keys become element names; anything else would make the file unreadable.
bool isUsableKey(const char* key) { return key != nullptr && xmlValidateName(xml(key), 0) == 0; }

xmlDocPtr newEmptyDocument() {
  xmlDocPtr document = xmlNewDoc(xml("1.0"));
  // Values are appended to the root, so a document without one could store nothing. The document
  // owns the node and frees it.
  if (document != nullptr) xmlDocSetRootElement(document, xmlNewNode(nullptr, xml(kRootName)));
  return document;
}

// Recovery on, and nothing outside the file is ever loaded; a file with no
// readable root gives an empty document, so values set now are kept.
xmlDocPtr loadDocument(const std::string& path) {
  xmlDocPtr document = xmlReadFile(path.c_str(), "utf-8",
                                   XML_PARSE_RECOVER | XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  // Recovery can yield a document that has no root; it is freed here before an empty one takes its
  // place.
  if (document != nullptr && xmlDocGetRootElement(document) != nullptr) return document;
  if (document != nullptr) xmlFreeDoc(document);
  return newEmptyDocument();
}

// The first element child of the root named by the key.
xmlNodePtr elementForKey(const char* key) {
  // Before loading, or for an unusable key, the answer is "not found", which makes the getters
  // return their defaults.
  if (s_pDocument == nullptr || !isUsableKey(key)) return nullptr;
  xmlNodePtr root = xmlDocGetRootElement(s_pDocument);
  if (root == nullptr) return nullptr;
  for (xmlNodePtr node = root->children; node != nullptr; node = node->next) {
    // The root's children also include the whitespace between elements, hence the type check. If a
    // name occurs twice, the first is both read and updated.
    if (node->type == XML_ELEMENT_NODE && xmlStrcmp(node->name, xml(key)) == 0) return node;
  }
  return nullptr;
}

}  // namespace

CCUserDefault::~CCUserDefault() {
  // Must come before the document is freed, or unsaved values would be lost. Clearing both
  // pointers afterwards lets a later sharedUserDefault load afresh.
  flush();
  if (s_pDocument != nullptr) xmlFreeDoc(s_pDocument);
  s_pDocument = nullptr;
  s_pUserDefault = nullptr;
}

CCUserDefault* CCUserDefault::sharedUserDefault() {
  initXMLFilePath();
  // Runs on each call, not just the first: a file deleted meanwhile is recreated empty, while the
  // values in memory stay and return to disk with the next flush.
  if (!isXMLFileExist() && !createXMLFile()) {
    CCLog("CCUserDefault: cannot create %s; values are kept in memory only", s_filePath.c_str());
  }
  if (s_pUserDefault == nullptr) {
    s_pUserDefault = new CCUserDefault();
    s_pDocument = loadDocument(s_filePath);
  }
  return s_pUserDefault;
}

// Deleting null does nothing, so purging twice is harmless; the destructor resets the pointer
// itself.
void CCUserDefault::purgeSharedUserDefault() { delete s_pUserDefault; }

CCUserDefault* CCUserDefault::existingUserDefault() { return s_pUserDefault; }

const std::string& CCUserDefault::getXMLFilePath() {
  initXMLFilePath();
  return s_filePath;
}

void CCUserDefault::initXMLFilePath() {
  if (s_bFilePathInitialized) return;
  // Joined without a separator, so the writable path has to end with one.
  s_filePath = CCFileUtils::getWriteablePath() + kFileName;
  s_bFilePathInitialized = true;
}

bool CCUserDefault::isXMLFileExist() {
  FILE* file = std::fopen(s_filePath.c_str(), "r");
  if (file == nullptr) return false;
  std::fclose(file);
  return true;
}

bool CCUserDefault::createXMLFile() {
  xmlDocPtr document = newEmptyDocument();
  if (document == nullptr) return false;
  // libxml allocates this buffer, so it is released with xmlFree and not with free or delete. It
  // stays null if the dump fails, which the check below counts as a failure.
  xmlChar* bytes = nullptr;
  int size = 0;
  xmlDocDumpMemoryEnc(document, &bytes, &size, "UTF-8");
  const bool ok = bytes != nullptr && hostkit::writeFileAtomically(s_filePath, bytes, size, 0644);
  xmlFree(bytes);
  xmlFreeDoc(document);
  return ok;
}

bool CCUserDefault::valueForKey(const char* key, std::string& value) {
  xmlNodePtr node = elementForKey(key);
  // The caller's string is left untouched here. An element that exists but is empty is different:
  // it returns true with "", so getIntegerForKey gives 0 and not the default.
  if (node == nullptr) return false;
  // Text and CDATA only: entity references are never expanded.
  value.clear();
  for (xmlNodePtr child = node->children; child != nullptr; child = child->next) {
    if ((child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) && child->content != nullptr) {
      // The content may be split over several nodes, so the pieces are joined in order: text "a"
      // followed by CDATA "<b" gives "a<b".
      value += reinterpret_cast<const char*>(child->content);
    }
  }
  return true;
}

void CCUserDefault::setValueForKey(const char* key, const std::string& value) {
  if (!isUsableKey(key)) {
    if (key != nullptr) CCLog("CCUserDefault: refused the key \"%s\": not an XML name", key);
    return;
  }
  xmlNodePtr node = elementForKey(key);
  if (node != nullptr) {
    // Stored as literal text (escaped when written), never parsed as markup.
    xmlNodeSetContent(node, nullptr);
    // This call appends, so the old content has to be cleared first: otherwise setting "5" over
    // "12" would read back as "125".
    xmlNodeAddContentLen(node, xml(value.c_str()), static_cast<int>(value.size()));
    return;
  }
  xmlNodePtr root = s_pDocument ? xmlDocGetRootElement(s_pDocument) : nullptr;
  // xmlNewTextChild takes the value as plain text, so "a & b" needs no escaping beforehand. With
  // no document loaded, the value is dropped.
  if (root != nullptr) xmlNewTextChild(root, nullptr, xml(key), xml(value.c_str()));
}

bool CCUserDefault::getBoolForKey(const char* key, bool defaultValue) {
  std::string value;
  // Only the exact text "true" counts: a stored "1" or "TRUE" reads as false, not as the default.
  return valueForKey(key, value) ? value == "true" : defaultValue;
}

int CCUserDefault::getIntegerForKey(const char* key, int defaultValue) {
  std::string value;
  // The default covers a missing key only; stored text that isn't a number gives 0.
  return valueForKey(key, value) ? std::atoi(value.c_str()) : defaultValue;
}

float CCUserDefault::getFloatForKey(const char* key, float defaultValue) {
  // The default survives the trip through double unchanged, as every float is exactly
  // representable there.
  return static_cast<float>(getDoubleForKey(key, defaultValue));
}

double CCUserDefault::getDoubleForKey(const char* key, double defaultValue) {
  std::string value;
  return valueForKey(key, value) ? std::atof(value.c_str()) : defaultValue;
}

std::string CCUserDefault::getStringForKey(const char* key, const std::string& defaultValue) {
  std::string value;
  return valueForKey(key, value) ? value : defaultValue;
}

void CCUserDefault::setBoolForKey(const char* key, bool value) { setValueForKey(key, value ? "true" : "false"); }

void CCUserDefault::setIntegerForKey(const char* key, int value) {
  char text[32];
  std::snprintf(text, sizeof(text), "%d", value);
  setValueForKey(key, text);
}

void CCUserDefault::setFloatForKey(const char* key, float value) { setDoubleForKey(key, value); }

void CCUserDefault::setDoubleForKey(const char* key, double value) {
  // "%f" of the largest doubles runs past 300 characters.
  char text[400];
  // Six decimals are kept, whatever the size of the number: 0.1234567 is stored as 0.123457, and
  // 0.0000001 reads back as 0.
  std::snprintf(text, sizeof(text), "%f", value);
  setValueForKey(key, text);
}

void CCUserDefault::setStringForKey(const char* key, const std::string& value) { setValueForKey(key, value); }

void CCUserDefault::flush() {
  // Nothing is written before the document is loaded, so an early flush can't replace the saved
  // file with an empty one.
  if (s_pDocument == nullptr) return;
  initXMLFilePath();
  xmlChar* bytes = nullptr;
  int size = 0;
  xmlDocDumpMemoryEnc(s_pDocument, &bytes, &size, "UTF-8");
  // A failed write is only logged. The document stays in memory, so a later flush tries again with
  // the same values.
  if (bytes == nullptr || !hostkit::writeFileAtomically(s_filePath, bytes, size, 0644)) {
    CCLog("CCUserDefault: could not write %s", s_filePath.c_str());
  }
  xmlFree(bytes);
}

}  // namespace crane2d
