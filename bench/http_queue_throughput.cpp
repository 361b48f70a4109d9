// 2,000 small JSON requests through the task queue's four channels, beside
// four plain libcurl threads with reused handles sending the same requests to
// the same loopback server in the same run. Prints queue / plain throughput.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "framework/head/AppInformation.h"
#include "framework/network/CommunicationManager.h"

namespace {

// Must divide evenly by kChannels: each plain thread sends kRequests / kChannels = 2000 / 4 = 500,
// and the queue side deals tasks out by i % kChannels, also 500 a channel. With a remainder the
// plain side would send fewer requests than the queue.
const int kRequests = 2000;
const int kChannels = 4;
const char kBody[] = R"({"action":"ping","args":{"player":12345,"zone":"east"}})";
const char kReply[] = R"({"result":"0","data":{"pong":true}})";

// A keep-alive HTTP/1.1 server answering every request with kReply, one
// thread per connection.
class LoopbackServer {
 public:
  // The address asks for port 0, so the system picks a free one and getsockname reads it back
  // before the acceptor starts. If bind or listen fails, m_port stays 0 and no acceptor thread
  // exists.
  LoopbackServer() {
    m_listen = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (bind(m_listen, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(m_listen, 64) != 0) return;
    getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    m_acceptor = std::thread([this] { acceptLoop(); });
  }

  // The order matters: the acceptor is woken and joined first, so neither vector can grow any
  // more. Shutting the connections then ends the reads their threads wait in, and only after that
  // can those threads be joined.
  ~LoopbackServer() {
    shutdown(m_listen, SHUT_RDWR);
    close(m_listen);
    if (m_acceptor.joinable()) m_acceptor.join();
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      for (int fd : m_connections) shutdown(fd, SHUT_RDWR);
    }
    for (std::thread& t : m_threads) t.join();
  }

  std::string url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/api"; }

 private:
  void acceptLoop() {
    for (;;) {
      int fd = accept(m_listen, nullptr, nullptr);
      if (fd < 0) return;
      std::lock_guard<std::mutex> lock(m_mutex);
      m_connections.push_back(fd);
      m_threads.emplace_back([this, fd] { serve(fd); });
    }
  }

  // Starts at the first line break, so the request line is skipped, and compares without regard to
  // case. 15 is the length of "Content-Length:"; stoul skips the space after it and stops at the
  // line's end. Without the header the body counts as empty.
  static size_t contentLength(const std::string& head) {
    size_t at = 0;
    while ((at = head.find("\r\n", at)) != std::string::npos) {
      at += 2;
      if (strncasecmp(head.c_str() + at, "Content-Length:", 15) == 0) return std::stoul(head.substr(at + 15));
    }
    return 0;
  }

  void serve(int fd) {
    std::string reply = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                        std::to_string(sizeof(kReply) - 1) + "\r\n\r\n" + kReply;
    // Lives across requests, since a read may stop inside one or bring the start of the next.
    std::string buffer;
    char chunk[4096];
    for (;;) {
      size_t end;
      while ((end = buffer.find("\r\n\r\n")) == std::string::npos) {
        ssize_t n = read(fd, chunk, sizeof(chunk));
        if (n <= 0) return close(fd), void();
        buffer.append(chunk, n);
      }
      // Head, 4 bytes of blank line, body: a 200-byte head with the 55 bytes of kBody makes 259.
      // Just that many bytes are erased below, and what follows them stays for the next pass.
      size_t total = end + 4 + contentLength(buffer.substr(0, end));
      while (buffer.size() < total) {
        ssize_t n = read(fd, chunk, sizeof(chunk));
        if (n <= 0) return close(fd), void();
        buffer.append(chunk, n);
      }
      buffer.erase(0, total);
      if (write(fd, reply.data(), reply.size()) != static_cast<ssize_t>(reply.size())) return close(fd), void();
    }
  }

  int m_listen = -1;
  int m_port = 0;
  std::thread m_acceptor;
  std::mutex m_mutex;
  std::vector<int> m_connections;
  std::vector<std::thread> m_threads;
};

// Started by the first caller, before its timing begins, and shared by both benchmarks.
LoopbackServer* server() {
  static LoopbackServer instance;
  return &instance;
}

// Seconds of every run, summed, to compare the means.
struct Runs {
  double seconds = 0;
  int count = 0;
  void add(double s) { seconds += s, ++count; }
  double mean() const { return count ? seconds / count : 0; }
};
Runs queueRuns;
Runs plainRuns;

void BM_TaskQueueFourChannels(benchmark::State& state) {
  CommunicationManager* manager = CommunicationManager::instance();
  std::string url = server()->url();
  int failures = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRequests; ++i) manager->addJsonTask(kBody, url.c_str(), i % kChannels);
    for (int done = 0; done < kRequests;) {
      // -1 means nothing has finished yet, so the core is given up to the workers. Only tasks
      // taken off the queue raise done, which ends the loop after 2000 of them, failed ones
      // included.
      int id = manager->getFinishedTaskID();
      if (id == -1) {
        std::this_thread::yield();
        continue;
      }
      failures += manager->getFinishedTaskStatus(id) != 0;
      manager->removeFinishedTask(id);
      ++done;
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    queueRuns.add(seconds);
    state.SetIterationTime(seconds);
  }
  if (failures) state.SkipWithError("requests failed");
  state.SetItemsProcessed(state.iterations() * kRequests);
}

// Returning the full byte count tells libcurl all was taken; any other number would abort the
// transfer.
size_t keep(char* data, size_t size, size_t count, void* reply) {
  static_cast<std::string*>(reply)->append(data, size * count);
  return size * count;
}

// The same request as a JSON task with the default settings, on a handle
// kept from run to run like a worker's.
void plainRequests(CURL* curl, const std::string& url, int count, std::atomic<int>* failures) {
  std::string agent = AppInformation::getInstance()->getValue("vl-agent");
  curl_slist* headers = curl_slist_append(nullptr, "Content-Type:application/json;charset=UTF-8");
  headers = curl_slist_append(headers, "vl-zip-support: 1");
  headers = curl_slist_append(headers, "Accept-Encoding: ");
  headers = curl_slist_append(headers, "vl-enc-support: 1");
  if (!agent.empty()) headers = curl_slist_append(headers, ("User-Agent: " + agent).c_str());
  for (int i = 0; i < count; ++i) {
    std::string reply;
    // Clears the options but keeps the handle's open connection, which is the reuse being
    // compared, so each option has to be set again for each request.
    curl_easy_reset(curl);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "gzip");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, kBody);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &keep);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
    // A transfer that succeeds with a different body also counts as failed. That needs a fresh
    // reply string each pass, because keep only appends.
    if (curl_easy_perform(curl) != CURLE_OK || reply != kReply) ++*failures;
  }
  curl_slist_free_all(headers);
}

void BM_PlainCurlFourThreads(benchmark::State& state) {
  CommunicationManager::instance();  // libcurl initialised the same way
  std::string url = server()->url();
  std::atomic<int> failures{0};
  // One handle a thread, as a libcurl easy handle must not be used by two threads at once. They
  // outlive the timed runs so that connections carry over.
  CURL* handles[kChannels];
  for (CURL*& handle : handles) handle = curl_easy_init();
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> threads;
    for (CURL* handle : handles) threads.emplace_back(plainRequests, handle, url, kRequests / kChannels, &failures);
    for (std::thread& t : threads) t.join();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    plainRuns.add(seconds);
    state.SetIterationTime(seconds);
  }
  for (CURL* handle : handles) curl_easy_cleanup(handle);
  if (failures) state.SkipWithError("requests failed");
  state.SetItemsProcessed(state.iterations() * kRequests);
}

BENCHMARK(BM_PlainCurlFourThreads)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TaskQueueFourChannels)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (queueRuns.count && plainRuns.count) {
    // Both sides send the same number of requests, so the throughput ratio is the inverse of the
    // time ratio: plain 0.10 s and queue 0.125 s give 0.80. The check above covers a filter that
    // ran only one side.
    std::printf("http_queue_throughput ratio (task queue / plain libcurl throughput): %.2f\n",
                plainRuns.mean() / queueRuns.mean());
  }
  return 0;
}
