#ifndef LUASIOCLIENT_CURLGLOBAL_H
#define LUASIOCLIENT_CURLGLOBAL_H

// libcurl's global initialisation is not safe to run beside other threads, so
// every user goes through this one guard, called on the main thread before any
// worker or connection thread starts. Returns whether libcurl is usable.
bool curlGlobalInitOnce();

#endif
