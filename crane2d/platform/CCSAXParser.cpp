#include "crane2d/platform/CCSAXParser.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <cstring>
#include <string>
#include <vector>

#include "crane2d/platform/CCFileUtils.h"

namespace crane2d {
namespace {
// libxml2 takes the length as an int.
constexpr unsigned long kLargestDocument = 0x7FFFFFFFul;
constexpr char kEscapedAmpersand[] = "&#38;";
}  // namespace

bool CCSAXParser::init(const char* /*encoding*/) { return true; }

bool CCSAXParser::parse(const char* path) {
  unsigned long size = 0;
  unsigned char* buffer = CCFileUtils::getFileData(path, "rt", &size);
  if (buffer == nullptr) return false;
  const bool ok = size <= kLargestDocument && parse(reinterpret_cast<const char*>(buffer), static_cast<unsigned int>(size));
  delete[] buffer;
  return ok;
}

bool CCSAXParser::parse(const char* bytes, unsigned int length) {
  if (length > kLargestDocument) return false;
  LIBXML_TEST_VERSION
  xmlSAXHandler handler;
  std::memset(&handler, 0, sizeof(handler));
  // A SAX1 handler: the element callbacks get attributes as alternating
  // name/value pairs (libxml2 ignores them on a handler marked SAX2).
  handler.initialized = 1;
  handler.startElement = &CCSAXParser::startElement;
  handler.endElement = &CCSAXParser::endElement;
  handler.characters = &CCSAXParser::textHandler;

  xmlParserCtxtPtr context = xmlCreateMemoryParserCtxt(bytes, static_cast<int>(length));
  if (context == nullptr) return false;
  // No entity substitution, no DTD loading, no network: a file can neither
  // expand itself nor reach anything outside.
  xmlCtxtUseOptions(context, XML_PARSE_NONET | XML_PARSE_NOWARNING | XML_PARSE_NOERROR);
  xmlSAXHandlerPtr own = context->sax;
  context->sax = &handler;
  context->userData = this;
  const int status = xmlParseDocument(context);
  const bool ok = status == 0 && context->wellFormed;
  context->sax = own;
  // A document type declaration makes the parser keep a document of its own.
  if (context->myDoc != nullptr) xmlFreeDoc(context->myDoc);
  context->myDoc = nullptr;
  xmlFreeParserCtxt(context);
  return ok;
}

void CCSAXParser::startElement(void* ctx, const unsigned char* name, const unsigned char** attributes) {
  auto* parser = static_cast<CCSAXParser*>(ctx);
  if (parser->m_pDelegator == nullptr) return;
  // Without entity substitution libxml2 hands every '&' of a value over as
  // "&#38;" (and never a bare '&'), so undoing that gives the value exactly.
  std::vector<std::string> texts;
  for (int i = 0; attributes != nullptr && attributes[i] != nullptr; ++i) {
    std::string text = reinterpret_cast<const char*>(attributes[i]);
    for (size_t at = text.find(kEscapedAmpersand); at != std::string::npos; at = text.find(kEscapedAmpersand, at + 1)) {
      text.replace(at, sizeof(kEscapedAmpersand) - 1, "&");
    }
    texts.push_back(std::move(text));
  }
  std::vector<const char*> list;
  for (const std::string& text : texts) list.push_back(text.c_str());
  list.push_back(nullptr);
  parser->m_pDelegator->startElement(parser, reinterpret_cast<const char*>(name), list.data());
}

void CCSAXParser::endElement(void* ctx, const unsigned char* name) {
  auto* parser = static_cast<CCSAXParser*>(ctx);
  if (parser->m_pDelegator) parser->m_pDelegator->endElement(parser, reinterpret_cast<const char*>(name));
}

void CCSAXParser::textHandler(void* ctx, const unsigned char* text, int length) {
  auto* parser = static_cast<CCSAXParser*>(ctx);
  if (parser->m_pDelegator) parser->m_pDelegator->textHandler(parser, reinterpret_cast<const char*>(text), length);
}

}  // namespace crane2d
