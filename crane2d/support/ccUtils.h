#ifndef CRANE2D_SUPPORT_CCUTILS_H
#define CRANE2D_SUPPORT_CCUTILS_H

namespace crane2d {

// The smallest power of two not below x, for x from 1 to 2^32; 0 gives 0.
unsigned long ccNextPOT(unsigned long x);

}  // namespace crane2d

#endif
