// The sample's headless walk as ./dev run plays it: with the loopback
// stand-in (tools/standin.py) every server stop works, the walk signs in to
// the platform and opens its user centre, whose screen the frames show;
// started directly, the stops say that no server is running.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "hostkit/media/ImageDecoder.h"
#include "tests/support/hostkit/ChildProcess.h"
#include "tests/support/hostkit/Eventually.h"
#include "tests/support/hostkit/Files.h"
#include "tests/support/hostkit/SampleServers.h"
#include "tests/support/hostkit/ScratchFolder.h"

namespace {

// Eleven shares of 240 frames: the title, then each stop; the platform stop
// is the ninth and its walk logs in at a third of its share.
constexpr int kFrames = 2640;
// A frame two thirds into the platform stop, after the user centre opened.
constexpr int kPlatformFrame = 9 * 240 + 180;

struct WalkRun {
  int status = -1;
  std::string output;  // both outputs
};

// Starts `command` with both its outputs kept; its process id (the command's
// own), or -1.
pid_t startLogged(const testsupport::ScratchFolder& writable, const std::vector<std::string>& command) {
  const int outputFile = ::open(writable.path("output.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (outputFile < 0) return -1;
  std::vector<std::string> argv{"sh", "-c", "exec \"$0\" \"$@\" 2>&1"};
  argv.insert(argv.end(), command.begin(), command.end());
  const pid_t child = testsupport::spawnChild(argv, {outputFile, -1});
  ::close(outputFile);
  return child;
}

// Waits for a command started so to end.
WalkRun finishLogged(const testsupport::ScratchFolder& writable, pid_t child) {
  WalkRun run;
  if (child <= 0) return run;
  run.status = testsupport::waitForChild(child, std::chrono::steady_clock::now() + std::chrono::minutes(8));
  run.output = testsupport::readFile(writable.path("output.txt"));
  return run;
}

// Runs `command` to its end, both its outputs kept.
WalkRun runLogged(const testsupport::ScratchFolder& writable, const std::vector<std::string>& command) {
  return finishLogged(writable, startLogged(writable, command));
}

// The walk of the sample in `resources` headless, with `prefix` in front of
// the shell (the stand-in, or nothing).
std::vector<std::string> walkCommand(const testsupport::ScratchFolder& writable, const std::string& resources,
                                     std::vector<std::string> prefix) {
  for (const std::string& arg :
       {std::string(SHELL_BINARY_DIR "/ios/gameshell"), std::string("--resources"), resources,
        std::string("--writable"), writable.path("game"), std::string("--frames"), std::to_string(kFrames),
        std::string("--capture"), writable.path("frames"), std::string("--capture-every"), std::string("60")})
    prefix.push_back(arg);
  return prefix;
}

// Plays that walk.
WalkRun walk(const testsupport::ScratchFolder& writable, const std::string& resources,
             const std::vector<std::string>& prefix) {
  return runLogged(writable, walkCommand(writable, resources, prefix));
}

std::vector<std::string> withStandIn(const std::string& resources, std::vector<std::string> command,
                                     const std::string& state = "", const std::string& authority = "") {
  command.insert(command.begin(), {"python3", SHELL_SOURCE_DIR "/tools/standin.py", resources, "--"});
  if (!state.empty()) command.insert(command.begin() + 2, {"--state", state});
  if (!authority.empty()) command.insert(command.begin() + 2, {"--authority", authority});
  return command;
}

// Python that asks the stand-in's platform as the game does: ask(base, path,
// {part: text}, session) posts the parts with the header fields (and the
// session's cookie) and answers the JSON; `device` is the header's device
// record, `host` a Host to name instead of the address's own. bases holds the
// sample's server addresses (the script's first argument).
const char* const kAsk = R"(
import json, sys, urllib.request
bases = json.load(open(sys.argv[1] + "/bridge_settings.json"))
def ask(base, path, parts, session="", device="d", host=None):
    body = b"".join(b'--b\r\nContent-Disposition: form-data; name="%s"\r\n\r\n%s\r\n'
                    % (name.encode(), value.encode()) for name, value in parts.items()) + b"--b--\r\n"
    headers = {"Content-Type": "multipart/form-data; boundary=b", "device": device, "appid": "10110",
               "sdk_version": "1", "language": "zh", "Cookie": "quorla_go=" + session}
    if host:
        headers["Host"] = host
    request = urllib.request.Request(bases[base] + path, data=body, headers=headers)
    return json.load(urllib.request.urlopen(request, timeout=10))
)";

// The script after kAsk, with the sample's resources and `more` as its arguments.
std::vector<std::string> python(const std::string& script, const std::string& resources,
                                const std::vector<std::string>& more = {}) {
  std::vector<std::string> command{"python3", "-c", std::string(kAsk) + script, resources};
  command.insert(command.end(), more.begin(), more.end());
  return command;
}

bool holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(HelloStandIn, TheWalkSignsInOpensTheUserCentreAndGetsTheGreeting) {
  testsupport::ScratchFolder writable("hello-standin");
  const std::string resources = testsupport::sampleWithServersOn(writable, testsupport::freeLoopbackPorts(5));
  const WalkRun run = walk(writable, resources, withStandIn(resources, {}));
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_FALSE(holds(run.output, "stand-in:")) << "every stand-in started: " << run.output;
  EXPECT_TRUE(holds(run.output, "hello: signed in to the platform as ")) << run.output;
  EXPECT_TRUE(holds(run.output, "hello: the user centre is asked for")) << run.output;
  EXPECT_TRUE(holds(run.output, "hello: the greeting stop shows: hello from the server")) << run.output;
  EXPECT_FALSE(holds(run.output, "not running")) << run.output;

  // A trial player's user centre is the platform's login screen: its orange
  // sign-in button across the middle of the drawn frame.
  char name[32];
  std::snprintf(name, sizeof name, "frame-%05d.png", kPlatformFrame);
  const std::vector<uint8_t> png = testsupport::readBytes(writable.path("frames/" + std::string(name)));
  hostkit::DecodedImage frame;
  ASSERT_TRUE(hostkit::decodePng(png.data(), png.size(), frame)) << name;
  const uint8_t* pixel =
      &frame.rgba[(static_cast<size_t>(frame.height) * 657 / 960 * frame.width + frame.width / 2) * 4];
  EXPECT_GT(pixel[0], 220);
  EXPECT_GT(pixel[1], 70);
  EXPECT_LT(pixel[1], 150);
  EXPECT_LT(pixel[2], 60);
}

// What the stand-in serves beyond the tests' platform: the game's own logo, and
// a feedback form whose type row opens a list (the form's first choice level).
TEST(HelloStandIn, ServesTheGamesLogoAndAFeedbackFormWhoseTypeIsChosenFromAList) {
  testsupport::ScratchFolder writable("hello-standin-content");
  const std::string resources = testsupport::sampleWithServersOn(writable, testsupport::freeLoopbackPorts(5));
  const char* fetch = R"(
import json, struct, sys, urllib.request
bases = json.load(open(sys.argv[1] + "/bridge_settings.json"))
logo = urllib.request.urlopen(bases["platform_server"] + "logo.png", timeout=10).read()
print("logo is a picture:", logo.startswith(b"\x89PNG") and min(struct.unpack(">II", logo[16:24])) > 1)
body = b'--b\r\nContent-Disposition: form-data; name="id"\r\n\r\n10\r\n--b--\r\n'
ask = urllib.request.Request(bases["platform_service_server"] + "api/getFormDetails", data=body,
                             headers={"Content-Type": "multipart/form-data; boundary=b", "device": "d",
                                      "appid": "10110", "sdk_version": "1", "language": "zh"})
form = json.load(urllib.request.urlopen(ask, timeout=10))
print("opens a list:", "data_source" in form["form_fields"][0], len(form["game_servers"]) > 1)
)";
  const WalkRun run = runLogged(writable, withStandIn(resources, {"python3", "-c", fetch, resources}));
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(holds(run.output, "logo is a picture: True")) << run.output;
  EXPECT_TRUE(holds(run.output, "opens a list: True True")) << run.output;
}

// The customer-service forms as a player of the sample meets them: the game
// chosen is the sample's own, an appeal that leaves a required row empty is
// refused with the server's reason (which the form shows) and no ticket, and
// the player's list holds the tickets the player filed signed in, each typed
// by its form's name.
TEST(HelloStandIn, RefusesAnAppealWithAnEmptyRequiredRowAndOffersTheSamplesGame) {
  testsupport::ScratchFolder writable("hello-standin-forms");
  const std::string resources = testsupport::sampleWithServersOn(writable, testsupport::freeLoopbackPorts(5));
  const char* appeals = R"(
service = "platform_service_server"
for form in ("1", "5", "12"):
    games = ask(service, "api/getFormDetails", {"id": form})["game_servers"]
    print("form %s offers:" % form, [game["name"] for game in games])
print("feedback types:", [kind["name"] for kind in ask(service, "api/getFormDetails", {"id": "10"})["game_servers"]])
recovery = {"fsecondarytype_id": "1", "game_name": "Vesk", "server_name": "一区", "role_name": "Ana",
            "lost_account": "ana@example.com", "contact_email": "ana@example.com"}
cases = [("recovery, nothing filled", {"fsecondarytype_id": "1", "player_account": "ana"}),
         ("recovery, a blank role", dict(recovery, role_name="  ")),
         ("feedback, no content", {"fsecondarytype_id": "10", "contact": "ana@example.com"}),
         ("recovery, every required row", recovery),
         ("feedback, its content alone", {"fsecondarytype_id": "10", "content": "hello", "player_account": "ana"})]
for name, parts in cases:
    answer = ask(service, "api/createAppeal", parts)
    print("%s: %s %s" % (name, answer["result"], answer.get("errMsg", answer.get("appeal_code"))))
tickets = ask(service, "/api/getMyAppeals", {"username": "ana", "page": "1"})["appeals"]
print("tickets:", [(ticket["appealcode"], ticket["type"]) for ticket in tickets])
)";
  const WalkRun run = runLogged(writable, withStandIn(resources, python(appeals, resources)));
  ASSERT_EQ(run.status, 0) << run.output;
  for (const char* line : {
           "form 1 offers: ['Vesk']",
           "form 5 offers: ['Vesk']",
           "form 12 offers: ['Vesk']",
           "feedback types: ['游戏咨询', '意见建议', '问题反馈']",
           "recovery, nothing filled: False 游戏名称不能为空",
           "recovery, a blank role: False 角色名不能为空",
           "feedback, no content: False 反馈内容不能为空",
           "recovery, every required row: True KF",
           "feedback, its content alone: True KF00000002",
           "tickets: [('KF00000002', '意见反馈')]",
       })
    EXPECT_TRUE(holds(run.output, line)) << line << "\n" << run.output;
}

// Accounts outlive a run in the state file as salted hashes: an older file
// with a password in clear still signs in and is converted, and no reply
// carries a password or its hash.
TEST(HelloStandIn, TheStateFileKeepsSaltedHashesAndAnOlderClearOneStillSignsIn) {
  testsupport::ScratchFolder writable("hello-standin-passwords");
  const std::string resources = testsupport::sampleWithServersOn(writable, testsupport::freeLoopbackPorts(5));
  const std::string state = writable.write(
      "state.json", R"({"accounts": {"old@example.com": {"password": "oldpass1", "uid": "1001", "pid": "p1001",
                       "mobile": "", "email": "old@example.com"}}, "pids": {"p1001": "old@example.com"},
                       "next_uid": 1001})");
  const char* first = R"(
tls = "platform_https_server"
for name in ("twin1@example.com", "twin2@example.com"):
    print("registered:", ask(tls, "api/do-regist", {"username": name, "password": "samepass"})["data"]["result"])
for name, password in (("old@example.com", "oldpass1"), ("player@example.com", "player1")):
    answer = ask(tls, "api/do-login", {"username": name, "password": password})
    print("signed in:", name, answer["result"])
    print("reply:", json.dumps(answer))
    print("profile:", json.dumps(ask("platform_server", "api/user-info", {}, answer["data"]["quorla_go"])))
)";
  WalkRun run = runLogged(writable, withStandIn(resources, python(first, resources), state));
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(holds(run.output, "signed in: old@example.com 0")) << "the older clear password: " << run.output;
  EXPECT_TRUE(holds(run.output, "signed in: player@example.com 0")) << run.output;
  const std::string firstOutput = run.output;

  const nlohmann::json kept = nlohmann::json::parse(testsupport::readFile(state));
  std::vector<std::string> hashes;
  for (const char* name :
       {"old@example.com", "player@example.com", "13800138000", "twin1@example.com", "twin2@example.com"}) {
    const nlohmann::json& account = kept["accounts"][name];
    EXPECT_FALSE(account.contains("password")) << name;
    ASSERT_TRUE(account.contains("password_hash")) << name;
    hashes.push_back(account["password_hash"]);
    EXPECT_EQ(hashes.back().rfind("scrypt$", 0), 0u) << hashes.back();
  }
  EXPECT_NE(hashes[3], hashes[4]) << "each account has a salt of its own";
  const std::string file = testsupport::readFile(state);
  for (const char* password : {"oldpass1", "player1", "mobile1", "samepass"})
    EXPECT_FALSE(holds(file, password)) << password;

  // The next run signs in with the hashes alone; a wrong password is still wrong.
  const char* second = R"(
tls = "platform_https_server"
for name, password in (("old@example.com", "oldpass1"), ("twin1@example.com", "samepass"),
                       ("twin2@example.com", "oldpass1"), ("player@example.com", "player1")):
    answer = ask(tls, "api/do-login", {"username": name, "password": password})
    print("signed in: %s with %s: %s" % (name, password, answer["result"]))
    print("reply:", json.dumps(answer))
)";
  run = runLogged(writable, withStandIn(resources, python(second, resources), state));
  ASSERT_EQ(run.status, 0) << run.output;
  for (const char* line :
       {"signed in: old@example.com with oldpass1: 0", "signed in: twin1@example.com with samepass: 0",
        "signed in: twin2@example.com with oldpass1: 16", "signed in: player@example.com with player1: 0"})
    EXPECT_TRUE(holds(run.output, line)) << line << "\n" << run.output;
  EXPECT_TRUE(holds(firstOutput, "profile: {\"result\": \"0\"")) << firstOutput;
  for (const std::string& hash : hashes) {
    const std::string digest = hash.substr(hash.rfind('$') + 1);
    EXPECT_FALSE(holds(firstOutput + run.output, digest)) << "a reply carried the stored hash";
  }
}

// With --authority the certificate set is kept in that folder, without the
// authority's key, and the next run serves TLS with the same set.
TEST(HelloStandIn, KeepsItsAuthorityInTheFolderGivenFromOneRunToTheNext) {
  testsupport::ScratchFolder writable("hello-standin-authority");
  const std::string resources = testsupport::sampleWithServersOn(writable, testsupport::freeLoopbackPorts(5));
  const std::string authority = writable.path("tls");
  const char* signIn = R"(
answer = ask("platform_https_server", "api/do-login", {"username": "player@example.com", "password": "player1"})
print("signed in over TLS:", answer["result"])
)";
  std::string served;
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    const WalkRun walked = runLogged(writable, withStandIn(resources, python(signIn, resources), "", authority));
    ASSERT_EQ(walked.status, 0) << walked.output;
    EXPECT_TRUE(holds(walked.output, "signed in over TLS: 0")) << walked.output;
    std::vector<std::string> kept;
    for (const auto& entry : std::filesystem::directory_iterator(authority))
      kept.push_back(entry.path().filename().string());
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"ca.pem", "server.key", "server.pem"}));
    const std::string certificate = testsupport::readFile(authority + "/server.pem");
    if (run == 2) {
      EXPECT_EQ(certificate, served) << "the set was made anew";
    }
    served = certificate;
  }
}

// Python run as the game under the stand-in: `ports` lists every port the
// stand-in's platform server listens on, found through /proc as a scan of the
// machine's ports finds them.
const char* const kServerPorts = R"(
import os, re
def listening_ports(pid):
    inodes = {re.sub(r"\D", "", os.readlink("/proc/%d/fd/%s" % (pid, fd)))
              for fd in os.listdir("/proc/%d/fd" % pid)
              if os.readlink("/proc/%d/fd/%s" % (pid, fd)).startswith("socket:")}
    ports = set()
    for row in open("/proc/net/tcp").read().splitlines()[1:]:
        fields = row.split()
        if fields[3] == "0A" and fields[9] in inodes:
            ports.add(int(fields[1].split(":")[1], 16))
    return sorted(ports)
standin = os.getppid()
children = open("/proc/%d/task/%d/children" % (standin, standin)).read().split()
server = [int(child) for child in children if b"platform_server.py" in open("/proc/%s/cmdline" % child, "rb").read()][0]
ports = listening_ports(server)
)";

// Then calls each control path of that server, as any local program could: on
// every one of those ports, without the server's token and with a made-up
// one. Prints each answer's status; "answers:" lists every answer's text.
const char* const kCallEveryControlPath = R"(
print("ports found:", len(ports))
answers = []
for port in ports:
    for command in ("ports", "seed", "force", "outbox", "log", "clear_log", "state", "seed_appeals", "reset"):
        for token in (None, "0" * 64):
            request = urllib.request.Request("http://127.0.0.1:%d/__control/%s" % (port, command),
                                             data=b"{}", method="POST",
                                             headers={"X-Control-Token": token} if token else {})
            try:
                answer = urllib.request.urlopen(request, timeout=10)
                status, text = answer.status, answer.read().decode()
            except urllib.error.HTTPError as refused:
                status, text = refused.code, refused.read().decode()
            except Exception as error:  # a TLS port spoken to in plain
                status, text = "no answer", str(error)
            print("control", command, status)
            answers.append(text)
)";

// No program but the stand-in reaches its platform server's control paths:
// the game's sign-ins and password change leave nothing there to read, and
// nothing there empties the accounts, which the state file keeps.
TEST(HelloStandIn, ItsControlPathsAnswerOnlyTheStandIn) {
  testsupport::ScratchFolder writable("hello-standin-control");
  const std::string resources = testsupport::sampleWithServersOn(writable, testsupport::freeLoopbackPorts(5));
  const std::string state = writable.path("state.json");
  const std::string play = std::string(R"(
tls = "platform_https_server"
registered = ask(tls, "api/do-regist", {"username": "ctl@example.com", "password": "firstpass1"})["data"]
print("registered:", registered["result"])
signed = ask(tls, "api/do-login", {"username": "ctl@example.com", "password": "firstpass1"})["data"]
changed = ask(tls, "api/change-pass-word", {"oldpass": "firstpass1", "newpass": "nextpass2"}, signed["quorla_go"])
print("changed:", changed["result"])
)") + kServerPorts + kCallEveryControlPath +
                           R"(
secrets = ["firstpass1", "nextpass2", signed["quorla_go"], signed["login_cookie_token"], signed["account_token"],
           registered["data"]["quorla_go"]]
print("leaked:", [secret for secret in secrets if any(secret in text for text in answers)])
again = ask(tls, "api/do-login", {"username": "ctl@example.com", "password": "nextpass2"})
print("signs in with the new password:", again["result"])
)";
  const WalkRun run = runLogged(writable, withStandIn(resources, python(play, resources), state));
  ASSERT_EQ(run.status, 0) << run.output;
  for (const char* line :
       {"registered: 0", "changed: 0", "ports found: 5", "leaked: []", "signs in with the new password: 0"})
    EXPECT_TRUE(holds(run.output, line)) << line << "\n" << run.output;
  size_t calls = 0;
  for (size_t at = run.output.find("control "); at != std::string::npos; at = run.output.find("control ", at + 1)) {
    const std::string call = run.output.substr(at, run.output.find('\n', at) - at);
    ++calls;
    EXPECT_TRUE(holds(call, " 403") || holds(call, " 404") || holds(call, " no answer")) << call;
  }
  EXPECT_EQ(calls, 5u * 9 * 2) << run.output;

  const nlohmann::json kept = nlohmann::json::parse(testsupport::readFile(state), nullptr, false);
  ASSERT_TRUE(kept.is_object()) << "the state file was written";
  EXPECT_TRUE(kept["accounts"].contains("ctl@example.com")) << "the account outlives the run";
  EXPECT_TRUE(kept["accounts"].contains("player@example.com"));
  const char* check = R"(
import json, sys
sys.path.insert(0, sys.argv[2])
import account_passwords
account = json.load(open(sys.argv[1]))["accounts"]["ctl@example.com"]
print("kept:", [password for password in ("firstpass1", "nextpass2") if account_passwords.matches(account, password)])
)";
  const WalkRun read = runLogged(writable, {"python3", "-c", check, state, SHELL_SOURCE_DIR "/tests/peers"});
  EXPECT_TRUE(holds(read.output, "kept: ['nextpass2']")) << "the new password's hash: " << read.output;
}

// A pid sign-in is answered only to the device that last signed that account
// in by a password, a cookie or a registration: the installation's id in the
// "device" header's record (the vendor id, which outlives a launch, unlike
// the record's device id), kept in the state file from one run to the next.
// Another local program, holding no token, gets no account by the pids, which
// run in order.
TEST(HelloStandIn, APidSignInIsAnsweredOnlyToTheDeviceThatLastSignedTheAccountIn) {
  testsupport::ScratchFolder writable("hello-standin-pid");
  const std::string resources = testsupport::sampleWithServersOn(writable, testsupport::freeLoopbackPorts(5));
  const std::string state = writable.path("state.json");
  const std::string devices = R"(
plain, tls = "platform_server", "platform_https_server"
def device(vendor):
    return json.dumps({"idfa": "00000000-0000-0000-0000-000000000000", "idfv": vendor,
                       "device_id": sys.argv[2], "model": "iPhone", "os": "ios8.100000"})
mine, other = device("A1A1A1A1-0000-4000-8000-000000000001"), device("B2B2B2B2-0000-4000-8000-000000000002")
pids = ["p1001", "p1002", "p1003", "p1004"]
def pid_sign_ins(when):
    for who, record in (("mine", mine), ("another", other), ("no record", "d")):
        print("%s, by %s:" % (when, who), [ask(plain, "api/pid-login", {"pid": pid}, device=record)["result"]
                                           for pid in pids])
)";
  const char* first = R"(
registered = ask(tls, "api/do-regist", {"username": "me@example.com", "password": "mypass1"}, device=mine)
trial = ask(plain, "api/quick-regist", {}, device=mine)["data"]
print("pids:", ["p1001", "p1002", registered["data"]["data"]["pid"], trial["pid"]])
pid_sign_ins("registered")
cookie = registered["data"]["data"]["login_cookie_token"]
ask(plain, "api/cookie-token-login", {"username": "me@example.com", "login_cookie_token": cookie}, device=other)
pid_sign_ins("after another's cookie sign-in")
ask(tls, "api/do-login", {"username": "me@example.com", "password": "mypass1"}, device=mine)
pid_sign_ins("after my password sign-in")
)";
  WalkRun run = runLogged(writable, withStandIn(resources, python(devices + first, resources, {"launch-1"}), state));
  ASSERT_EQ(run.status, 0) << run.output;
  for (const char* line : {
           "pids: ['p1001', 'p1002', 'p1003', 'p1004']",
           "registered, by mine: ['311', '311', '0', '0']",
           "registered, by another: ['311', '311', '311', '311']",
           "registered, by no record: ['311', '311', '311', '311']",
           "after another's cookie sign-in, by mine: ['311', '311', '311', '0']",
           "after another's cookie sign-in, by another: ['311', '311', '0', '311']",
           "after my password sign-in, by mine: ['311', '311', '0', '0']",
           "after my password sign-in, by another: ['311', '311', '311', '311']",
       })
    EXPECT_TRUE(holds(run.output, line)) << line << "\n" << run.output;

  // The next run, the game launched anew (another device id in the record).
  run = runLogged(
      writable,
      withStandIn(resources, python(devices + "pid_sign_ins(\"after a restart\")", resources, {"launch-2"}), state));
  ASSERT_EQ(run.status, 0) << run.output;
  for (const char* line : {"after a restart, by mine: ['311', '311', '0', '0']",
                           "after a restart, by another: ['311', '311', '311', '311']"})
    EXPECT_TRUE(holds(run.output, line)) << line << "\n" << run.output;
}

// A code the platform "sends" is spent by the fifth wrong try of it, wherever
// a code is taken (the password recovery's check, a phone's binding, the
// check of the bound phone before a change); only the newest code sent
// counts; a check whose codes took 30 wrong tries in the run takes none
// (asking for new codes gives a guesser no more tries); a code or a reset
// token left unused does not outlive the run. A fresh code used at once still
// resets a password. The script reads each code where the
// stand-in prints it, as the person does.
TEST(HelloStandIn, ACodeIsSpentByItsFifthWrongTryAndDoesNotOutliveTheRun) {
  testsupport::ScratchFolder writable("hello-standin-codes");
  const std::string resources = testsupport::sampleWithServersOn(writable, testsupport::freeLoopbackPorts(5));
  const std::string state = writable.path("state.json");
  const char* guesses = R"py(
import os, re, time
plain, tls = "platform_server", "platform_https_server"
terminal = os.readlink("/proc/self/fd/2")
def printed():
    return re.findall(r"the code sent to (\S+) is (\d{6})", open(terminal).read())
def send(kind, to, session=""):
    before = len(printed())
    assert ask(tls, "api/send-captcha", {"to": to, "type": kind}, session)["result"] == "0"
    for _ in range(1000):
        if len(printed()) > before:
            return printed()[-1][1]
        time.sleep(0.01)
def recovery(code):
    return ask(plain, "api/check-pwd-captcha", {"mobile": "13800138000", "captcha": code})
player = ask(tls, "api/do-login", {"username": "player@example.com", "password": "player1"})["data"]["quorla_go"]
mobile = ask(tls, "api/do-login", {"username": "13800138000", "password": "mobile1"})["data"]["quorla_go"]
ways = [("recovery", "phone_pwd_back", "13800138000", "", recovery),
        ("binding", "phone_bind", "13900000001", player, lambda code: ask(
            plain, "api/phone-bind", {"mobile": "13900000001", "captcha": code, "type": "phone_bind"}, player)),
        ("change check", "phone_change_check", "13800138000", mobile, lambda code: ask(
            plain, "api/phone-change-check", {"mobile": "13800138000", "captcha": code}, mobile))]
for way, kind, to, session, check in ways:
    answers = []
    for wrong in (0, 4, 5, 10):
        code = send(kind, to, session)
        for guess in range(1, wrong + 1):
            check("%06d" % ((int(code) + guess) % 10 ** 6))
        answers.append(check(code)["result"])
    older = send(kind, to, session)
    newest = send(kind, to, session)
    for guess in range(1, 6):
        check("%06d" % ((int(newest) + guess) % 10 ** 6))
    answers.append(check(older)["result"])
    print("%s after 0, 4, 5 and 10 wrong tries, and an older code:" % way, answers)
token = recovery(send("phone_pwd_back", "13800138000"))["data"]["get_pwd_token"]
print("reset:", ask(tls, "api/reset-pwd", {"token": token, "from": "13800138000", "password": "newpass9"})["result"])
print("signs in with it:", ask(tls, "api/do-login", {"username": "13800138000", "password": "newpass9"})["result"])
print("token left unused: %s." % recovery(send("phone_pwd_back", "13800138000"))["data"]["get_pwd_token"])
# The recovery check's codes took 4 + 5 + 5 + 5 wrong tries so far (a spent code's count no more); 11 more
# reach 30, after which new codes give no more.
for _ in range(3):
    code = send("phone_pwd_back", "13800138000")
    for guess in range(1, 5):
        recovery("%06d" % ((int(code) + guess) % 10 ** 6))
print("a fresh code after 30 wrong tries in the run:", recovery(send("phone_pwd_back", "13800138000"))["result"])
print("left unused: %s." % send("phone_pwd_back", "13800138000"))
)py";
  WalkRun run = runLogged(writable, withStandIn(resources, python(guesses, resources), state));
  ASSERT_EQ(run.status, 0) << run.output;
  for (const char* line : {
           "recovery after 0, 4, 5 and 10 wrong tries, and an older code: ['0', '0', '22', '22', '22']",
           "binding after 0, 4, 5 and 10 wrong tries, and an older code: ['0', '0', '22', '22', '22']",
           "change check after 0, 4, 5 and 10 wrong tries, and an older code: ['0', '0', '22', '22', '22']",
           "reset: 0",
           "signs in with it: 0",
           "a fresh code after 30 wrong tries in the run: 22",
       })
    EXPECT_TRUE(holds(run.output, line)) << line << "\n" << run.output;
  const size_t at = run.output.find("left unused: ");
  ASSERT_NE(at, std::string::npos) << run.output;
  const std::string unused = run.output.substr(at + 13, 6);
  EXPECT_FALSE(holds(testsupport::readFile(state), "\"" + unused + "\"")) << "the unused code is in the state file";
  const size_t tokenAt = run.output.find("token left unused: ");
  ASSERT_NE(tokenAt, std::string::npos) << run.output;
  const std::string token = run.output.substr(tokenAt + 19, run.output.find('.', tokenAt) - tokenAt - 19);
  EXPECT_FALSE(holds(testsupport::readFile(state), token)) << "the unused reset token is in the state file";

  run = runLogged(writable, withStandIn(resources,
                                        python(R"(
answer = ask("platform_server", "api/check-pwd-captcha", {"mobile": "13800138000", "captcha": sys.argv[2]})
print("the last run's code:", answer["result"])
)",
                                               resources, {unused}),
                                        state));
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(holds(run.output, "the last run's code: 22")) << run.output;
}

// A web page in a browser on the same machine, behind a name that resolves to
// 127.0.0.1, is not answered as the game: every listener of the stand-in (the
// platform's plain, TLS, customer-service, push and control ones, and the
// greeting's) refuses a request that names no loopback Host once its header
// is read, before any body comes, and the game's sign-in with it; the
// loopback names still reach them.
TEST(HelloStandIn, AnswersOnlyRequestsThatNameALoopbackHost) {
  testsupport::ScratchFolder writable("hello-standin-host");
  const std::string resources = testsupport::sampleWithServersOn(writable, testsupport::freeLoopbackPorts(5));
  const std::string hosts = std::string(kServerPorts) + R"(
import socket, ssl, urllib.parse
def port_of(url):
    return urllib.parse.urlsplit(url).port
listeners = [(name, port_of(bases[key]), name == "tls") for name, key in (
    ("plain", "platform_server"), ("tls", "platform_https_server"), ("service", "platform_service_server"),
    ("push", "platform_push_server"))]
listeners += [("control", port, False) for port in ports if port not in [port for _, port, _ in listeners]]
listeners.append(("greeting", port_of(json.load(open(sys.argv[1] + "/tour_settings.json"))["greeting_url"]), False))
def status(port, tls, method, host, length):
    """The status answered to a request naming the host (None: none) and a body of the length, never sent."""
    connection = socket.create_connection(("127.0.0.1", port), timeout=5)
    if tls:
        connection = ssl.create_default_context().wrap_socket(connection, server_hostname="127.0.0.1")
    named = "Host: %s\r\n" % (host % port if "%d" in host else host) if host else ""
    connection.sendall(("%s / HTTP/1.1\r\n%sContent-Length: %d\r\n\r\n" % (method, named, length)).encode())
    try:
        return connection.recv(64).decode().split(" ")[1]
    except Exception:
        return "no answer"
    finally:
        connection.close()
refused = [("POST", "evil.example"), ("POST", "evil.example:%d"), ("GET", "127.0.0.1.evil.example"), ("GET", None)]
answered = [("GET", "127.0.0.1:%d"), ("GET", "localhost"), ("GET", "[::1]:%d"), ("GET", "LocalHost:%d")]
for name, port, tls in listeners:
    print("%s:" % name, " ".join(status(port, tls, method, host, 100000) for method, host in refused), "|",
          " ".join(status(port, tls, method, host, 0) for method, host in answered))
for host in ("evil.example", "localhost:%d" % port_of(bases["platform_https_server"])):
    try:
        result = ask("platform_https_server", "api/do-login", {"username": "player@example.com",
                                                               "password": "player1"}, host=host)["result"]
    except urllib.error.HTTPError as refusal:
        result = refusal.code
    print("signs in under %s: %s" % (host.split(":")[0], result))
)";
  const WalkRun run = runLogged(writable, withStandIn(resources, python(hosts, resources)));
  ASSERT_EQ(run.status, 0) << run.output;
  for (const char* listener : {"plain", "tls", "service", "push", "control", "greeting"}) {
    const std::string line = std::string(listener) + ": 421 421 421 421 | 404 404 404 404";
    EXPECT_TRUE(holds(run.output, line)) << line << "\n" << run.output;
  }
  EXPECT_TRUE(holds(run.output, "signs in under evil.example: 421")) << run.output;
  EXPECT_TRUE(holds(run.output, "signs in under localhost: 0")) << run.output;
}

sockaddr_in loopbackAddress(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  return address;
}

// Listens on the loopback port as some other program would; -1 when it cannot.
int listenOn(int port) {
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  const sockaddr_in address = loopbackAddress(port);
  if (socket >= 0 && ::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
      ::listen(socket, 4) == 0)
    return socket;
  if (socket >= 0) ::close(socket);
  return -1;
}

bool takesConnections(int port) {
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  const sockaddr_in address = loopbackAddress(port);
  const bool taken = ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(socket);
  return taken;
}

// A file of the process in /proc ("" once it has ended, even midway through the read).
std::string procFile(pid_t pid, const std::string& name) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The child of `parent` whose command line holds `part`, or 0.
pid_t childWith(pid_t parent, const std::string& part) {
  std::istringstream children(procFile(parent, "task/" + std::to_string(parent) + "/children"));
  for (pid_t child = 0; children >> child;)
    if (holds(procFile(child, "cmdline"), part)) return child;
  return 0;
}

bool stopped(pid_t pid) {
  const std::string stat = procFile(pid, "stat");
  const size_t name = stat.rfind(") ");
  return name != std::string::npos && stat.compare(name + 2, 1, "T") == 0;
}

// A port the stand-in needs that something else holds (another run's, or
// any program's), or that is taken while the stand-in starts: the game would
// play on another run's servers or speak to that program, so the stand-in
// says in one line which port, what holds it and how to free it, names no
// command to play meanwhile, and ends without starting the game.
TEST(HelloStandIn, EndsBeforeTheGameWhenAPortItNeedsIsHeld) {
  enum class Taken { BeforeTheStart, ByAnotherStandIn, WhileTheCertificateIsMade };
  const struct {
    const char* name;
    Taken taken;
    size_t port;  // of the sample's: the platform's plain, TLS, service and push ones, then the greeting's
  } cases[] = {
      {"held by the test", Taken::BeforeTheStart, 3},
      {"held by another stand-in", Taken::ByAnotherStandIn, 0},
      {"the platform's push port taken while the stand-in starts", Taken::WhileTheCertificateIsMade, 3},
      {"the greeting's port taken while the stand-in starts", Taken::WhileTheCertificateIsMade, 4},
  };
  std::string name = testsupport::readFile("/proc/self/comm");
  name.erase(name.find_last_not_of('\n') + 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::ScratchFolder writable("hello-standin-port-held");
    const std::vector<int> ports = testsupport::freeLoopbackPorts(5);
    const std::string resources = testsupport::sampleWithServersOn(writable, ports);
    int listener = -1;
    pid_t first = -1;
    std::string holder = "process " + std::to_string(::getpid()) + " (" + name + ")";
    std::string freeing = "end that program";
    if (c.taken == Taken::BeforeTheStart) {
      listener = listenOn(ports[c.port]);
      ASSERT_GE(listener, 0);
    } else if (c.taken == Taken::ByAnotherStandIn) {
      first = testsupport::spawnChild(withStandIn(resources, {"sleep", "120"}));
      ASSERT_GT(first, 0);
      ASSERT_TRUE(testsupport::eventually([&] { return takesConnections(ports[4]); }));
      holder = "another ./dev run of this checkout (process " + std::to_string(first) + ")";
      freeing = "close that run's window or press Ctrl+C in its terminal";
    }
    const pid_t standIn = startLogged(writable, walkCommand(writable, resources, withStandIn(resources, {})));
    ASSERT_GT(standIn, 0);
    if (c.taken == Taken::WhileTheCertificateIsMade) {
      // Its ports checked, the stand-in waits for its certificate's maker,
      // held stopped while the test takes the port.
      pid_t maker = 0;
      const bool held = testsupport::eventually([&] { return (maker = childWith(standIn, "make_test_ca.sh")) > 0; }) &&
                        ::kill(maker, SIGSTOP) == 0 &&
                        testsupport::eventually([&] { return stopped(maker); }, std::chrono::seconds(5));
      if (held) listener = listenOn(ports[c.port]);
      if (maker > 0) ::kill(maker, SIGCONT);
      if (!held || listener < 0) testsupport::stopChild(standIn);
      ASSERT_TRUE(held) << "the certificate was made before the test could hold its maker";
      ASSERT_GE(listener, 0);
    }
    const WalkRun run = finishLogged(writable, standIn);
    if (listener >= 0) ::close(listener);
    if (first > 0) testsupport::stopChild(first);
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_EQ(run.output, "stand-in: port " + std::to_string(ports[c.port]) + " on 127.0.0.1 is in use by " + holder +
                              ", so the game is not started; to free the port, " + freeing + "\n");
    EXPECT_FALSE(std::filesystem::exists(writable.path("game"))) << "the game started";
  }
}

// An interrupt while the stand-in starts (its certificate being made) ends
// the run before the game, with the interrupt's status and without a word.
TEST(HelloStandIn, AnInterruptWhileItStartsEndsTheRunQuietly) {
  testsupport::ScratchFolder writable("hello-standin-interrupted");
  const std::string resources = testsupport::sampleWithServersOn(writable, testsupport::freeLoopbackPorts(5));
  const pid_t standIn = startLogged(writable, walkCommand(writable, resources, withStandIn(resources, {})));
  ASSERT_GT(standIn, 0);
  pid_t maker = 0;
  const bool held = testsupport::eventually([&] { return (maker = childWith(standIn, "make_test_ca.sh")) > 0; }) &&
                    ::kill(maker, SIGSTOP) == 0 &&
                    testsupport::eventually([&] { return stopped(maker); }, std::chrono::seconds(5));
  ::kill(standIn, SIGINT);
  if (maker > 0) ::kill(maker, SIGCONT);
  const WalkRun run = finishLogged(writable, standIn);
  ASSERT_TRUE(held) << "the certificate was made before the test could hold its maker";
  EXPECT_EQ(run.status, 128 + SIGINT) << run.output;
  EXPECT_EQ(run.output, "");
  EXPECT_FALSE(std::filesystem::exists(writable.path("game"))) << "the game started";
}

TEST(HelloStandIn, WithoutItTheServerStopsSayNoServerIsRunning) {
  testsupport::ScratchFolder writable("hello-no-standin");
  const int closed = testsupport::freeLoopbackPorts(1).at(0);
  const WalkRun run = walk(writable, testsupport::sampleWithServersOn(writable, std::vector<int>(5, closed)), {});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(holds(run.output, "hello: the platform stop shows: the account server is not running")) << run.output;
  EXPECT_TRUE(holds(run.output, "hello: the greeting stop shows: The server is not running. Start the tour with"))
      << run.output;
}

}  // namespace
