// The libxml2 calls the shell makes (the engine's XML reader and its user
// defaults), each handed on to libxml2 opened on the first of them. The
// programs do not link libxml2: it and what it brings (ICU, liblzma) are not
// loaded at start, so the GL driver's libraries have fewer objects to search
// when the display opens. A new libxml2 call needs its line here (the link
// names the one missing).
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlstring.h>

#include "hostkit/foundation/LibraryOnDemand.h"

ON_DEMAND_LIBRARY(libxml, "libxml2.so.2")

#define XML_CALL(name, failed, ...) ON_DEMAND_CALL(libxml(), name, failed, __VA_ARGS__)
#define XML_CALL_VOID(name, ...) ON_DEMAND_CALL_VOID(libxml(), name, __VA_ARGS__)

namespace {

// What libxml2 allocated goes back through its own deallocator, which it
// keeps in a variable.
void freeThroughLibrary(void* block) {
  static xmlFreeFunc* const libraryFree = libxml().function<xmlFreeFunc>("xmlFree");
  if (libraryFree != nullptr && *libraryFree != nullptr) (*libraryFree)(block);
}

}  // namespace

extern "C" {

xmlFreeFunc xmlFree = freeThroughLibrary;

void xmlCheckVersion(int version) { XML_CALL_VOID(xmlCheckVersion, version); }
xmlParserCtxtPtr xmlCreateMemoryParserCtxt(const char* buffer, int size) {
  XML_CALL(xmlCreateMemoryParserCtxt, nullptr, buffer, size);
}
int xmlCtxtUseOptions(xmlParserCtxtPtr context, int options) { XML_CALL(xmlCtxtUseOptions, -1, context, options); }
int xmlParseDocument(xmlParserCtxtPtr context) { XML_CALL(xmlParseDocument, -1, context); }
void xmlFreeParserCtxt(xmlParserCtxtPtr context) { XML_CALL_VOID(xmlFreeParserCtxt, context); }
xmlDocPtr xmlReadFile(const char* url, const char* encoding, int options) {
  XML_CALL(xmlReadFile, nullptr, url, encoding, options);
}
xmlDocPtr xmlNewDoc(const xmlChar* version) { XML_CALL(xmlNewDoc, nullptr, version); }
void xmlFreeDoc(xmlDocPtr document) { XML_CALL_VOID(xmlFreeDoc, document); }
xmlNodePtr xmlDocGetRootElement(const xmlDoc* document) { XML_CALL(xmlDocGetRootElement, nullptr, document); }
xmlNodePtr xmlDocSetRootElement(xmlDocPtr document, xmlNodePtr root) {
  XML_CALL(xmlDocSetRootElement, nullptr, document, root);
}
xmlNodePtr xmlNewNode(xmlNsPtr ns, const xmlChar* name) { XML_CALL(xmlNewNode, nullptr, ns, name); }
xmlNodePtr xmlNewTextChild(xmlNodePtr parent, xmlNsPtr ns, const xmlChar* name, const xmlChar* content) {
  XML_CALL(xmlNewTextChild, nullptr, parent, ns, name, content);
}
void xmlNodeSetContent(xmlNodePtr node, const xmlChar* content) { XML_CALL_VOID(xmlNodeSetContent, node, content); }
void xmlNodeAddContentLen(xmlNodePtr node, const xmlChar* content, int length) {
  XML_CALL_VOID(xmlNodeAddContentLen, node, content, length);
}
int xmlValidateName(const xmlChar* value, int space) { XML_CALL(xmlValidateName, -1, value, space); }
int xmlStrcmp(const xmlChar* first, const xmlChar* second) {
  XML_CALL(xmlStrcmp, first == second ? 0 : 1, first, second);
}
void xmlDocDumpMemoryEnc(xmlDocPtr document, xmlChar** text, int* length, const char* encoding) {
  // As the library leaves them when it cannot write the document.
  if (text != nullptr) *text = nullptr;
  if (length != nullptr) *length = 0;
  XML_CALL_VOID(xmlDocDumpMemoryEnc, document, text, length, encoding);
}

}  // extern "C"
