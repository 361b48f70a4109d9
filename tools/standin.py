#!/usr/bin/env python3
"""Runs a command with a loopback stand-in for the sample's servers.

Usage: standin.py [--state FILE] [--authority FOLDER] RESOURCES -- COMMAND [ARGS...]

For the length of COMMAND, serves on 127.0.0.1, at the addresses the game's
configuration in RESOURCES names:
  - the publishing platform's account (plain and TLS), customer-service and
    push-event bases ("platform_*server" in bridge_settings.json), answered by
    the tests' platform server (tests/peers/platform_server.py) seeded with
    the accounts below, the game's logo, a feedback form whose type is
    chosen from a list and the other service forms offering the game itself;
    as the platform does, it refuses an appeal that leaves a required row
    empty and lists an appeal only to the account that filed it;
  - the greeting ("greeting_url" in tour_settings.json): RESOURCES/greeting.json.
With --state, the platform server keeps its accounts (each password as a
salted hash) and sign-ins in FILE from one run to the next, as the game keeps
its signed-in player (else every run starts with the two accounts alone).
Each code the platform "sends" by text or mail is printed here instead, for
the player to type in.
The TLS base gets a certificate from an authority whose private key is
deleted once the certificate is signed (standin_authority.py): with
--authority, the set kept in FOLDER from one run to the next (made anew when
missing or near its end), else a throw-away one made for the run. COMMAND trusts the authority beside
the machine's own (SSL_CERT_FILE).
A port the stand-in needs that it cannot listen on (another run's, say),
found so before the start or while the servers start, is named in one line,
with what holds it where /proc tells and how to free it, and COMMAND is not
started: the exit status is then 1 (128 + SIGINT, and nothing said, for an
interrupt before COMMAND starts), else COMMAND's. SIGTERM, SIGHUP (the
terminal closed) and SIGINT (the terminal's interrupt, or one sent to this
script alone) are passed on to COMMAND, each unless this script was started
with it ignored. The platform server ignores a closed terminal and, in a
process group of its own, the terminal's interrupt when this script takes
that itself; this script stops it once COMMAND has ended, its state written
as on SIGTERM.
Should a server end while COMMAND runs, whatever came before (the platform
server interrupted, as a script's background job is by an interrupt to its
group, or dead), COMMAND is sent SIGTERM and the others are stopped the same
way. Every server answers only requests that name a loopback Host. The
platform server's control calls need the token it prints at its start, which
only this script reads; it keeps no request log. Should this script itself
be killed, COMMAND and the platform server are sent SIGTERM by the system, so
nothing is left behind.
"""
import ctypes
import errno
import hashlib
import json
import math
import os
import queue
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import urllib.parse
import urllib.request
from http.server import ThreadingHTTPServer

import png_rgba
import port_holder
import standin_authority

THIS_SCRIPT = os.path.realpath(__file__)
ROOT = os.path.dirname(os.path.dirname(THIS_SCRIPT))
PEERS = os.path.join(ROOT, "tests", "peers")
sys.path.insert(0, PEERS)
import loopback_only  # noqa: E402
import service_forms as peer_forms  # noqa: E402

PLATFORM_SERVER = os.path.join(PEERS, "platform_server.py")
SYSTEM_TRUST = "/etc/ssl/certs/ca-certificates.crt"
# The accounts a player can sign in with (the README lists them).
ACCOUNTS = {
    "player@example.com": {"password": "player1", "email": "player@example.com"},
    "13800138000": {"password": "mobile1", "mobile": "13800138000"},
}
# The customer-service feedback form: its type is the first level of the
# form's choice chain, so its row opens a list (the tests' form has none).
FEEDBACK_FORM = {
    "form_fields": [
        {"name": "feedback_type", "label": "反馈类型", "type": "dropdown", "required": False, "data_source": "types"},
        {"name": "contact", "label": "联系方式", "type": "text", "required": False},
        {"name": "content", "label": "反馈内容", "type": "text", "required": True},
        {"name": "screenshot", "label": "截图", "type": "file", "required": False},
    ],
    "game_servers": [{"name": "游戏咨询"}, {"name": "意见建议"}, {"name": "问题反馈"}],
}
# The other forms' choice chain starts with the game: the sample's own (the
# shell's display name), its one server and, for a top-up, the payment channel.
GAME_CHOICES = [{"name": "Vesk", "subs": [{"name": "一区", "subs": [{"name": "App Store"}]}]}]
LISTENERS = (("plain", "platform_server"), ("tls", "platform_https_server"),
             ("service", "platform_service_server"), ("push", "platform_push_server"))


class CannotServe(Exception):
    """A stand-in that could not start: why, and what frees the way (or None), for the one line shown."""

    def __init__(self, reason, freeing=None):
        super().__init__(reason)
        self.reason, self.freeing = reason, freeing


def ends_with_this_script():
    """In a child before it runs: SIGTERM when this script ends (Linux's parent-death signal)."""
    ctypes.CDLL(None, use_errno=True).prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG


def takes_interrupts():
    """Whether this script takes SIGINT (it does not in a script's background job)."""
    return signal.getsignal(signal.SIGINT) != signal.SIG_IGN


def serves_on_its_own():
    """In the platform server before it runs: as above, a closed terminal's SIGHUP is ignored, and the terminal's
    interrupt, when this script takes it, is left to this script, which passes it on to the game alone."""
    ends_with_this_script()
    signal.signal(signal.SIGHUP, signal.SIG_IGN)
    if takes_interrupts():
        os.setpgid(0, 0)


def read_settings(resources, name):
    try:
        with open(os.path.join(resources, name), encoding="utf-8") as settings:
            value = json.load(settings)
        return value if isinstance(value, dict) else {}
    except (OSError, ValueError):
        return {}


def loopback_port(url):
    """The port of a loopback address, or None for any other address."""
    parts = urllib.parse.urlsplit(url or "")
    return parts.port if parts.hostname == "127.0.0.1" and parts.port else None


def logo_png(size=128):
    """The game's logo as the platform shows it: a white ring and a V on the title's night-to-plum fade."""
    def colour(x, y):
        centre = (size - 1) / 2
        ring = abs(math.hypot(x - centre, y - centre) - size * 0.4) < size * 0.045
        # the V: two strokes from the top corners of the ring's inner box to its foot
        top, foot, half = size * 0.3, size * 0.72, size * 0.2
        along = (y - top) / (foot - top)
        stroke = 0 <= along <= 1 and abs(abs(x - centre) - half * (1 - along)) < size * 0.05
        if ring or stroke:
            return (250, 246, 236, 255)
        fade = y / (size - 1)
        return (int(34 + 92 * fade), int(38 + 4 * fade), int(104 - 8 * fade), 255)
    return png_rgba.png(size, size, colour)


def service_forms():
    """The platform's service forms by id: the tests' rows, the game's choices and the feedback form."""
    forms = {"10": FEEDBACK_FORM}
    for name in sorted(os.listdir(peer_forms.FORMS_DIR)):
        form_id, extension = os.path.splitext(name)
        if extension != ".json" or not form_id.isdigit() or form_id in forms:
            continue
        rows = peer_forms.load_form({}, form_id)["form_fields"]
        forms[form_id] = {"form_fields": rows, "game_servers": GAME_CHOICES}
    return forms


def certificates(folder, kept):
    """The folder of the certificate set (the kept one, else one made in the run's folder), or None."""
    if kept:
        return standin_authority.kept(kept)
    made = os.path.join(folder, "tls")
    return made if standin_authority.made(made, 2) else None


def make_trust(folder, tls):
    """The run's trust file: the machine's authorities and the set's."""
    trust = os.path.join(folder, "trust.pem")
    with open(trust, "wb") as out:
        if os.path.exists(SYSTEM_TRUST):
            with open(SYSTEM_TRUST, "rb") as system:
                out.write(system.read())
        with open(os.path.join(tls, "ca.pem"), "rb") as ca:
            out.write(ca.read())
    return trust


def control(port, token, command, request):
    call = urllib.request.Request("http://127.0.0.1:%d/__control/%s" % (port, command),
                                  data=json.dumps(request).encode(), method="POST",
                                  headers={"X-Control-Token": token})
    with urllib.request.urlopen(call, timeout=10) as answer:
        return json.load(answer)


def holder(port):
    """What holds the port, as far as /proc tells (another stand-in of this checkout by its process id, or a
    program), and how to free it."""
    pid = port_holder.listener(port)
    if pid is None:
        return "another program", "end the program that holds it"
    script = port_holder.script(pid)
    if script == PLATFORM_SERVER:  # a stand-in's server: the stand-in is what ./dev run started
        parent = port_holder.parent(pid)
        if parent and port_holder.script(parent) == THIS_SCRIPT:
            pid, script = parent, THIS_SCRIPT
    if script == THIS_SCRIPT:
        return ("another ./dev run of this checkout (process %d)" % pid,
                "close that run's window or press Ctrl+C in its terminal")
    return "process %d (%s)" % (pid, port_holder.name(pid)), "end that program"


def check_ports(ports):
    """Raises CannotServe for the first port that cannot be listened on."""
    for port in ports:
        with socket.socket() as probe:
            # As the servers bind: a port left in TIME_WAIT is free.
            probe.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
            try:
                probe.bind(("127.0.0.1", port))
            except OSError as error:
                if error.errno != errno.EADDRINUSE:
                    raise CannotServe("port %d on 127.0.0.1 is %s" % (port, error.strerror)) from None
                held, freeing = holder(port)
                raise CannotServe("port %d on 127.0.0.1 is in use by %s" % (port, held), freeing) from None


def tell_codes(lines):
    """Shows each captcha the server 'sends': a player finds it here, as on a phone's messages."""
    for line in lines:
        parts = line.split()
        if len(parts) == 4 and parts[0] == "CODE":
            print("stand-in: the code sent to %s is %s" % (parts[1], parts[3]), file=sys.stderr, flush=True)


def platform_ports(settings):
    """The platform's listeners and their loopback ports, or None when the settings name other servers."""
    ports = [(listener, loopback_port(settings.get(key))) for listener, key in LISTENERS]
    return ports if all(port for _, port in ports) else None


def start_platform(settings, folder, tls, state):
    """The running platform server, or None when the settings name other servers; CannotServe when it fails."""
    ports = platform_ports(settings)
    if not ports:
        print("stand-in: bridge_settings.json names no loopback platform servers; none started", file=sys.stderr)
        return None
    command = [sys.executable, PLATFORM_SERVER, "--tls", os.path.join(tls, "server.pem"),
               os.path.join(tls, "server.key")]
    for listener, port in ports:
        command += ["--port", "%s=%d" % (listener, port)]
    if state:
        command += ["--state", state]
    logo = logo_png()
    with open(os.path.join(folder, "logo.png"), "wb") as out:
        out.write(logo)
    command += ["--show-codes", "--check-required", "--logo", out.name]
    errors_path = os.path.join(folder, "platform_server.err")
    with open(errors_path, "w") as errors:
        server = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=errors, text=True,
                                  preexec_fn=serves_on_its_own)
    control_port = token = None
    for line in server.stdout:
        if line.startswith("CONTROL_TOKEN "):
            token = line.split()[1]
        elif line.startswith("PORT "):
            control_port = int(line.split()[1])
            break
    if control_port is None or token is None:
        server.wait()
        # A port taken since the check is named as it would have been then.
        check_ports([port for _, port in ports])
        with open(errors_path) as errors:
            reason = errors.read().strip().splitlines()
        raise CannotServe("the platform server did not start: %s" % (reason[-1] if reason else "no reason given"))
    threading.Thread(target=tell_codes, args=(server.stdout,), daemon=True).start()
    known = control(control_port, token, "state", {}).get("accounts", {})
    # The logo's address names its picture: a game that kept an older one fetches it anew.
    logo_url = settings["platform_server"].rstrip("/") + "/logo.png?" + hashlib.sha1(logo).hexdigest()[:12]
    control(control_port, token, "seed",
            {"accounts": {name: fields for name, fields in ACCOUNTS.items() if name not in known},
             "game": {"logo_url": logo_url}, "service_forms": service_forms()})
    return server


def start_greeting(url, resources):
    """The server of RESOURCES/greeting.json at the greeting's address, not yet serving; None when the
    address is not a loopback one; CannotServe when it cannot listen."""
    port = loopback_port(url)
    if not port:
        print("stand-in: tour_settings.json names no loopback greeting address; none served", file=sys.stderr)
        return None
    path = urllib.parse.urlsplit(url).path
    with open(os.path.join(resources, "greeting.json"), "rb") as greeting:
        body = greeting.read()

    class Greeting(loopback_only.LoopbackOnlyHandler):
        def log_message(self, format, *args):
            pass

        def answer(self):
            found = self.path.split("?")[0] == path
            self.send_response(200 if found else 404)
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", str(len(body) if found else 0))
            self.end_headers()
            if found:
                self.wfile.write(body)

        do_GET = do_POST = answer

    try:
        server = ThreadingHTTPServer(("127.0.0.1", port), Greeting)
    except OSError as error:
        check_ports([port])  # taken since the check
        raise CannotServe("the greeting cannot be served on port %d: %s" % (port, error.strerror)) from None
    server.daemon_threads = True
    return server


def watch(ended, name, work):
    """Runs work (a wait or a serving loop) on a thread of its own; its name goes to ended when it returns."""
    def watched():
        try:
            work()
        finally:
            ended.put(name)
    threading.Thread(target=watched, daemon=True).start()


def run(command, environment, ended):
    """Runs COMMAND to its end, ended as on SIGTERM when a watched server ends while it plays; its status."""
    child = subprocess.Popen(command, env=environment, preexec_fn=ends_with_this_script)
    for number in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
        if signal.getsignal(number) != signal.SIG_IGN:  # started under nohup or in the background: it stays ignored
            signal.signal(number, lambda number, frame: child.send_signal(number))
    watch(ended, "the game", child.wait)
    first = ended.get()
    if first != "the game" and child.poll() is None:
        print("stand-in: %s has stopped; the game is ended as on SIGTERM" % first, file=sys.stderr, flush=True)
        child.send_signal(signal.SIGTERM)
    while first != "the game":
        first = ended.get()
    return child.returncode


def main():
    args = sys.argv[1:]
    options = {"--state": None, "--authority": None}
    while args[:1] and args[0] in options and len(args) > 1:
        options[args[0]], args = os.path.abspath(args[1]), args[2:]
    if len(args) < 3 or args[1] != "--":
        print("usage: standin.py [--state FILE] [--authority FOLDER] RESOURCES -- COMMAND [ARGS...]",
              file=sys.stderr)
        return 2
    resources, command = args[0], args[2:]
    bridge = read_settings(resources, "bridge_settings.json")
    greeting_url = read_settings(resources, "tour_settings.json").get("greeting_url")
    greeting_port = loopback_port(greeting_url)
    environment = dict(os.environ)
    folder = tempfile.mkdtemp(prefix="standin-")
    platform = greeting = None
    ended = queue.Queue()  # the name of each server, or the game, that ends
    try:
        # A game started beside servers of another run would play on them.
        check_ports([port for _, port in platform_ports(bridge) or []] + ([greeting_port] if greeting_port else []))
        tls = certificates(folder, options["--authority"])
        if tls:
            platform = start_platform(bridge, folder, tls, options["--state"])
            if platform:
                environment["SSL_CERT_FILE"] = make_trust(folder, tls)
                watch(ended, "the platform server", platform.wait)
        else:
            print("stand-in: no certificate could be made; the platform servers are not started", file=sys.stderr)
        greeting = start_greeting(greeting_url, resources)
        if greeting:
            watch(ended, "the greeting", greeting.serve_forever)
        return run(command, environment, ended)
    except CannotServe as cannot:
        print("stand-in: %s, so the game is not started%s"
              % (cannot.reason, "; to free the port, " + cannot.freeing if cannot.freeing else ""), file=sys.stderr)
        return 1
    except KeyboardInterrupt:  # the terminal's interrupt before the game started: the run ends, quietly
        return 128 + signal.SIGINT
    finally:
        if greeting:
            greeting.shutdown()
        if platform:
            platform.send_signal(signal.SIGTERM)
            try:
                platform.wait(5)
            except subprocess.TimeoutExpired:
                platform.kill()
                platform.wait()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
