#ifndef FUZZ_SUPPORT_PROCESSCACHES_H
#define FUZZ_SUPPORT_PROCESSCACHES_H

#ifdef SHELL_FUZZ_BUILD
#include <sanitizer/lsan_interface.h>
#endif

#include "hostkit/media/FontLibrary.h"

// Caches a library keeps for the life of the process, made before the first
// input. libFuzzer checks for leaks after single inputs, long before the exit
// that gives these back; fontconfig links its cache by offsets, so the
// checker would take it for a leak of that input.
inline void makeProcessCaches() {
#ifdef SHELL_FUZZ_BUILD
  __lsan::ScopedDisabler processLifetime;
#endif
  hostkit::FontLibrary::shared();
}

#endif
