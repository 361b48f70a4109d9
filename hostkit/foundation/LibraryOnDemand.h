#ifndef HOSTKIT_FOUNDATION_LIBRARYONDEMAND_H
#define HOSTKIT_FOUNDATION_LIBRARYONDEMAND_H

#include <dlfcn.h>

#include <string>

namespace hostkit {

// A shared library opened on the first call into it, so a launch that never
// calls it never loads it, nor the libraries it brings. Its calls are handed
// on by stand-ins of the same names (ON_DEMAND_CALL below).
class LibraryOnDemand {
 public:
  explicit LibraryOnDemand(const char* soname);

  // The library's own function of that name; null when it cannot be opened.
  template <typename Function>
  Function* function(const char* name) const {
    return handle_ ? reinterpret_cast<Function*>(dlsym(handle_, name)) : nullptr;
  }
  bool isOpen() const { return handle_ != nullptr; }
  // Why it could not be opened ("" when it was).
  const std::string& loadError() const { return loadError_; }

 private:
  void* handle_;
  std::string loadError_;
};

}  // namespace hostkit

// Defines `accessor()`, file-local: the library `soname`, opened on its first
// use.
#define ON_DEMAND_LIBRARY(accessor, soname)                \
  namespace {                                              \
  const hostkit::LibraryOnDemand& accessor() {             \
    static const hostkit::LibraryOnDemand library(soname); \
    return library;                                        \
  }                                                        \
  }

// One call handed on: the function found once, then called; without the
// library, `failed` (the value the library gives for a failure).
#define ON_DEMAND_CALL(library, name, failed, ...)                         \
  static auto* const function = (library).function<decltype(name)>(#name); \
  return function ? function(__VA_ARGS__) : failed
#define ON_DEMAND_CALL_VOID(library, name, ...)                            \
  static auto* const function = (library).function<decltype(name)>(#name); \
  if (function) function(__VA_ARGS__)

#endif
