#ifndef HOSTKIT_MEDIA_JPEGERRORTRAP_H
#define HOSTKIT_MEDIA_JPEGERRORTRAP_H

#include <cstdio>  // jpeglib.h needs FILE and size_t first
#include <jpeglib.h>

#include <csetjmp>

namespace hostkit {

// libjpeg reports fatal errors by calling error_exit, which must not return:
// this jumps back to the setjmp the caller placed around its libjpeg calls.
struct JpegErrorTrap {
  jpeg_error_mgr manager;
  jmp_buf jump;

  [[noreturn]] static void jumpOnError(j_common_ptr info) {
    longjmp(reinterpret_cast<JpegErrorTrap*>(info->err)->jump, 1);
  }
};

}  // namespace hostkit

#endif
