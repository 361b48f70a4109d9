#ifndef FRAMEWORK_EVENTMAP_INITSTATICINT_H
#define FRAMEWORK_EVENTMAP_INITSTATICINT_H

namespace vortlane {

class VLStringIntDict;

// Registers an event name (ids from 10001 in registration order; a known name
// keeps its id) and stores the name's type in the given int.
class InitStaticInt {
 public:
  InitStaticInt(const char* name, int* type);

  static int getEventTypeFromStr(const char* name);
  static VLStringIntDict* eventStrIntDict();
};

}  // namespace vortlane

#endif
