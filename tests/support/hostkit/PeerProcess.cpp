#include "tests/support/hostkit/PeerProcess.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace testsupport {

namespace {

using Clock = std::chrono::steady_clock;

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
    if (read(fd, &c, 1) != 1) return "";
    if (c == '\n') return line;
    line += c;
  }
}

}  // namespace

PeerProcess::PeerProcess(const std::vector<std::string>& argv, int startTimeoutMs) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return;
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid == 0) {
    // The peer goes with the test, even one that crashes: a peer left behind
    // would hold the test's output open and keep the test runner waiting.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) _exit(127);
    dup2(pipeFds[1], STDOUT_FILENO);
    close(pipeFds[0]);
    close(pipeFds[1]);
    execvp(args[0], args.data());
    _exit(127);
  }
  close(pipeFds[1]);
  m_output = pipeFds[0];
  if (pid < 0) return;
  m_pid = pid;
  auto deadline = Clock::now() + std::chrono::milliseconds(startTimeoutMs);
  std::string line = readLine(m_output, deadline);
  // A peer with a second, TLS listener names that port first.
  if (line.rfind("TLS_PORT ", 0) == 0) {
    m_tlsPort = std::atoi(line.c_str() + 9);
    line = readLine(m_output, deadline);
  }
  if (line.rfind("PORT ", 0) == 0) m_port = std::atoi(line.c_str() + 5);
}

PeerProcess::~PeerProcess() {
  stop();
}

void PeerProcess::stop() {
  if (m_pid > 0) {
    kill(m_pid, SIGTERM);
    auto deadline = Clock::now() + std::chrono::seconds(5);
    int status;
    while (waitpid(m_pid, &status, WNOHANG) == 0) {
      if (millisecondsLeft(deadline) == 0) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, &status, 0);
        break;
      }
      poll(nullptr, 0, 10);
    }
    m_pid = -1;
  }
  if (m_output >= 0) close(m_output);
  m_output = -1;
  m_port = 0;
  m_tlsPort = 0;
}

std::string peerDirectory() {
  return std::string(SHELL_SOURCE_DIR) + "/tests/peers";
}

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
