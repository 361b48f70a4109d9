#ifndef FRAMEWORK_MOVIECLIP_INFO_VLANIMREADER_H
#define FRAMEWORK_MOVIECLIP_INFO_VLANIMREADER_H

#include <memory>
#include <string>
#include <vector>

namespace vortlane {

class VLMovieClipInfoLib;

// One dictionary of an anim file, whichever form it was written in.
// Missing keys read as 0 or the empty text.
class VLAnimDict {
 public:
  virtual ~VLAnimDict() = default;
  virtual bool has(const char* key) const = 0;
  // Present with a value: the list form also needs a non-empty text.
  virtual bool hasValue(const char* key) const = 0;
  virtual std::string text(const char* key) const = 0;
  virtual double number(const char* key) const = 0;
  virtual int integer(const char* key) const = 0;
  // Null when missing or not a dictionary.
  virtual std::unique_ptr<VLAnimDict> dict(const char* key) const = 0;
  // Member names in the order the form visits them.
  virtual std::vector<std::string> keys() const = 0;
};

// Where the two forms read the same keys differently.
struct VLAnimForm {
  bool matrixAlwaysRead;   // list form: missing matrix keys read 0
  bool wholePercentAlpha;  // list form: the alpha text is read as an integer
  bool logColorMultiplier;
};

// Reads "fileInfo" and every new symbol of "libItemDict" into the library.
void readAnimRoot(const VLAnimDict& root, VLMovieClipInfoLib* lib, const VLAnimForm& form);

}  // namespace vortlane

#endif
