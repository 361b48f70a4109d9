#ifndef CRANE2D_PLATFORM_CCSAXPARSER_H
#define CRANE2D_PLATFORM_CCSAXPARSER_H

namespace crane2d {

// Receives the events of a SAX parse; the context is the parser.
class CCSAXDelegator {
 public:
  virtual ~CCSAXDelegator() = default;
  // attributes: null-terminated array of alternating names and values.
  virtual void startElement(void* ctx, const char* name, const char** attributes) = 0;
  virtual void endElement(void* ctx, const char* name) = 0;
  // The text is not terminated; length is in bytes.
  virtual void textHandler(void* ctx, const char* text, int length) = 0;
};

// Streams the start, end and character events of a whole XML file to its
// delegate. Entities are never substituted and nothing outside the file is
// loaded (no DTD, no external entities, no network).
class CCSAXParser {
 public:
  CCSAXParser() = default;
  ~CCSAXParser() = default;

  // The encoding is not used.
  bool init(const char* encoding);
  void setDelegator(CCSAXDelegator* delegator) { m_pDelegator = delegator; }
  // True when the file was read and its XML is well formed.
  bool parse(const char* path);
  // The same over bytes in memory.
  bool parse(const char* bytes, unsigned int length);

  static void startElement(void* ctx, const unsigned char* name, const unsigned char** attributes);
  static void endElement(void* ctx, const unsigned char* name);
  static void textHandler(void* ctx, const unsigned char* text, int length);

 private:
  CCSAXDelegator* m_pDelegator = nullptr;
};

}  // namespace crane2d

#endif
