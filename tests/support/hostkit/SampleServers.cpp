/*
 * Finds free loopback ports and lays out a copy of the sample game whose settings point at them.
 * The ports from freeLoopbackPorts() are meant to be passed on to sampleWithServersOn(), which
 * uses the first five by position.
 */
#include "tests/support/hostkit/SampleServers.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "tests/support/hostkit/Files.h"

namespace testsupport {

std::vector<int> freeLoopbackPorts(int count) {
  std::vector<int> probes, ports;
  for (int i = 0; i < count; ++i) {
    // The zeroed address asks for port 0, so the kernel picks a free port and getsockname() tells
    // which. A probe that fails adds no port, so the list can be shorter than `count`;
    // sampleWithServersOn() then answers with an empty path if fewer than five are left.
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0)
      ports.push_back(ntohs(address.sin_port));
    probes.push_back(probe);
  }
  // Held open until all are found, so no port is given twice.
  for (int probe : probes) ::close(probe);
  return ports;
}

namespace {

std::string loopback(const char* scheme, int port, const std::string& path = "/") {
  return std::string(scheme) + "://127.0.0.1:" + std::to_string(port) + path;
}

}  // namespace

std::string sampleWithServersOn(const ScratchFolder& scratch, const std::vector<int>& ports) {
  namespace fs = std::filesystem;
  if (ports.size() < 5) return "";
  const fs::path sample = SHELL_SOURCE_DIR "/samples/hello";
  const fs::path folder = scratch.path("hello");
  fs::create_directories(folder);
  // Everything else is linked, not copied, so the linked files must not be written to.
  // create_symlink() throws when the name is taken, so a scratch folder serves for one sample
  // only.
  for (const auto& entry : fs::directory_iterator(sample)) {
    const std::string name = entry.path().filename().string();
    if (name != "bridge_settings.json" && name != "tour_settings.json") fs::create_symlink(entry.path(), folder / name);
  }
  // The bridge settings start from the sample's own, so keys other than these four keep their
  // values, while the tour settings are written anew with a single key.
  nlohmann::json bridge = nlohmann::json::parse(readFile((sample / "bridge_settings.json").string()));
  bridge["platform_server"] = loopback("http", ports[0]);
  bridge["platform_https_server"] = loopback("https", ports[1]);
  bridge["platform_service_server"] = loopback("http", ports[2]);
  bridge["platform_push_server"] = loopback("http", ports[3]);
  writeFile((folder / "bridge_settings.json").string(), bridge.dump());
  const nlohmann::json tour{{"greeting_url", loopback("http", ports[4], "/greeting.json")}};
  writeFile((folder / "tour_settings.json").string(), tour.dump());
  return folder.string();
}

}  // namespace testsupport
