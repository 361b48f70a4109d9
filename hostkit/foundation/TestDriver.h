#ifndef HOSTKIT_FOUNDATION_TESTDRIVER_H
#define HOSTKIT_FOUNDATION_TESTDRIVER_H

namespace hostkit {

// Whether a test driver is attached to the platform layer. While one is, the
// stand-ins keep what they were asked to do (posted notifications, opened
// addresses, presented alerts, shares) for it to read; a real run keeps none
// of it, so nothing grows and no token stays in memory. Thread-safe.
bool testDriverAttached();
void setTestDriverAttached(bool attached);

}  // namespace hostkit

#endif
