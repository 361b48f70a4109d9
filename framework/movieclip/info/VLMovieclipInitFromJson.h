#ifndef FRAMEWORK_MOVIECLIP_INFO_VLMOVIECLIPINITFROMJSON_H
#define FRAMEWORK_MOVIECLIP_INFO_VLMOVIECLIPINITFROMJSON_H

#include <string>
#include <vector>

struct json_value;

namespace vortlane {

class VLMovieClipInfoLib;

// Reader of anim files in their JSON form.
class VLMovieclipInitFromJson {
 public:
  // True when the file at the resource path was read and parsed.
  static bool acceptOneFileDictAutoChoseParser(const char* path, VLMovieClipInfoLib* lib);
  // Parses a whole text (the buffer is rewritten) into the library.
  static bool acceptText(std::vector<char>& text, VLMovieClipInfoLib* lib);
};

// Reads a resolved file into a zero-ended buffer; false when unreadable.
bool vlReadWholeFile(const char* fullPath, std::vector<char>& out);

// The parse-failure report the framework prints.
void vlPrintJsonError(int line, const char* error, const char* at);

}  // namespace vortlane

#endif
