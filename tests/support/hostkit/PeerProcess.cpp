/*
 * Runs a helper server as a child process and learns from its first output lines where it listens.
 * The constructor blocks until the port line is read or the wait fails, and port_ stays 0 on
 * failure, which is what started() tests. The command builders only put together the argument
 * lists that the constructor takes.
 */
#include "tests/support/hostkit/PeerProcess.h"

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "tests/support/hostkit/ChildProcess.h"

namespace testsupport {

namespace {

using Clock = std::chrono::steady_clock;

// Never negative, since poll() takes a negative timeout as a wait without end.
int millisecondsLeft(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

// Reads the first line, giving up at the deadline.
std::string readLine(int fd, Clock::time_point deadline) {
  std::string line;
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    int left = millisecondsLeft(deadline);
    if (left == 0 || poll(&p, 1, left) <= 0) return "";
    char c;
    // Reading one byte at a time leaves all that follows the newline in the pipe for the next
    // call. A timeout or an early end of output drops the partial line and gives "", which matches
    // none of the prefixes.
    if (read(fd, &c, 1) != 1) return "";
    if (c == '\n') return line;
    line += c;
  }
}

}  // namespace

PeerProcess::PeerProcess(const std::vector<std::string>& argv, int startTimeoutMs) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return;
  const pid_t pid = spawnChild(argv, ChildPipes{pipeFds[1]});
  // With the parent's write end closed, a peer that exits early ends the read at once, not at the
  // deadline.
  close(pipeFds[1]);
  output_ = pipeFds[0];
  if (pid < 0) return;
  pid_ = pid;
  // One deadline covers all the lines together, up to three of them.
  auto deadline = Clock::now() + std::chrono::milliseconds(startTimeoutMs);
  // A peer with a control token or a second, TLS listener names them first.
  std::string line = readLine(output_, deadline);
  if (line.rfind("CONTROL_TOKEN ", 0) == 0) {
    // 14 is the length of the prefix with its space, as 9 and 5 are below.
    controlToken_ = line.substr(14);
    line = readLine(output_, deadline);
  }
  if (line.rfind("TLS_PORT ", 0) == 0) {
    tlsPort_ = std::atoi(line.c_str() + 9);
    line = readLine(output_, deadline);
  }
  if (line.rfind("PORT ", 0) == 0) port_ = std::atoi(line.c_str() + 5);
}

PeerProcess::~PeerProcess() { stop(); }

// Each field goes back to its unset value, so the destructor's call after an explicit stop() finds
// nothing left to do.
void PeerProcess::stop() {
  if (pid_ > 0) stopChild(pid_);
  pid_ = -1;
  if (output_ >= 0) close(output_);
  output_ = -1;
  port_ = 0;
  tlsPort_ = 0;
  controlToken_.clear();
}

std::string peerDirectory() { return std::string(SHELL_SOURCE_DIR) + "/tests/peers"; }

std::vector<std::string> httpPeerCommand(const std::string& scriptPath, const std::string& logPath,
                                         const std::string& certificate, const std::string& key) {
  std::vector<std::string> command{"python3", peerDirectory() + "/http_peer.py", "--script", scriptPath};
  if (!logPath.empty()) command.insert(command.end(), {"--log", logPath});
  if (!certificate.empty()) command.insert(command.end(), {"--tls", certificate, key});
  return command;
}

std::vector<std::string> sioPeerCommand(const std::vector<std::string>& options) {
  std::vector<std::string> command{"node", peerDirectory() + "/sio_peer.js"};
  command.insert(command.end(), options.begin(), options.end());
  return command;
}

}  // namespace testsupport
