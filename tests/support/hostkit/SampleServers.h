#ifndef TESTS_SUPPORT_HOSTKIT_SAMPLESERVERS_H
#define TESTS_SUPPORT_HOSTKIT_SAMPLESERVERS_H

#include <string>
#include <vector>

#include "tests/support/hostkit/ScratchFolder.h"

namespace testsupport {

// `count` distinct loopback ports nothing listens on as this returns.
std::vector<int> freeLoopbackPorts(int count);

// The sample game (samples/hello) as it stands but for its two settings
// files, which name its servers on the five ports given (account plain and
// TLS, customer service, push, greeting), so a stand-in for it never meets
// another test's or a run of ./dev run: the resource folder to play, made in
// the scratch folder; empty when fewer ports are given.
std::string sampleWithServersOn(const ScratchFolder& scratch, const std::vector<int>& ports);

}  // namespace testsupport

#endif
