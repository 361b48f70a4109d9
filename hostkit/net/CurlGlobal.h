#ifndef HOSTKIT_NET_CURLGLOBAL_H
#define HOSTKIT_NET_CURLGLOBAL_H

namespace hostkit {

// libcurl's global initialisation is not safe to run beside other threads, so
// every user goes through this one guard, called on the main thread before any
// worker or connection thread starts. Returns whether libcurl is usable.
bool curlGlobalInitOnce();

}  // namespace hostkit

#endif
