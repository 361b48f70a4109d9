/*
 * Opens the library at construction; on failure the handle stays null and dlerror's text is kept.
 */
#include "hostkit/foundation/LibraryOnDemand.h"

namespace hostkit {

LibraryOnDemand::LibraryOnDemand(const char* soname) : handle_(dlopen(soname, RTLD_NOW | RTLD_LOCAL)) {
  if (!handle_) {
    const char* reason = dlerror();
    loadError_ = std::string(soname) + " cannot be opened: " + (reason ? reason : "unknown reason");
  }
}

}  // namespace hostkit
