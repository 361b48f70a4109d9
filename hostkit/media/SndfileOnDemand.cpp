// The libsndfile calls the shell makes, each handed on to libsndfile opened on
// the first of them. The program does not link libsndfile: a launch that
// decodes no sound never loads it and the codec libraries it brings. A new
// libsndfile call needs its line here (the link names the one missing).
#include <sndfile.h>

#include "hostkit/foundation/LibraryOnDemand.h"

ON_DEMAND_LIBRARY(sndfile, "libsndfile.so.1")

#define SNDFILE_CALL(name, failed, ...) ON_DEMAND_CALL(sndfile(), name, failed, __VA_ARGS__)

extern "C" {

SNDFILE* sf_open(const char* path, int mode, SF_INFO* info) { SNDFILE_CALL(sf_open, nullptr, path, mode, info); }
SNDFILE* sf_open_virtual(SF_VIRTUAL_IO* io, int mode, SF_INFO* info, void* userData) {
  SNDFILE_CALL(sf_open_virtual, nullptr, io, mode, info, userData);
}
int sf_close(SNDFILE* file) { SNDFILE_CALL(sf_close, SF_ERR_UNRECOGNISED_FORMAT, file); }
const char* sf_strerror(SNDFILE* file) { SNDFILE_CALL(sf_strerror, "libsndfile cannot be opened", file); }
sf_count_t sf_read_raw(SNDFILE* file, void* data, sf_count_t bytes) { SNDFILE_CALL(sf_read_raw, 0, file, data, bytes); }
sf_count_t sf_readf_short(SNDFILE* file, short* data, sf_count_t frames) {
  SNDFILE_CALL(sf_readf_short, 0, file, data, frames);
}
sf_count_t sf_seek(SNDFILE* file, sf_count_t frames, int whence) { SNDFILE_CALL(sf_seek, -1, file, frames, whence); }

}  // extern "C"
