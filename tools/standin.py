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
A stand-in that cannot start (a port in use) is named in one line and the
command runs without it. The exit status is COMMAND's. SIGTERM and SIGHUP (the
terminal closed) are passed on to COMMAND; the platform server leaves a closed
terminal to this script, which stops it once COMMAND has ended, its state
written as on SIGTERM. Should a server end first (the platform server
interrupted, as a script's background job is by an interrupt to its group,
or dead), COMMAND is sent SIGTERM and the others are stopped the same way.
Should this script itself be killed, COMMAND and the platform server are sent
SIGTERM by the system, so nothing is left behind.
"""
import ctypes
import hashlib
import json
import math
import os
import queue
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import urllib.parse
import urllib.request
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

import png_rgba
import standin_authority

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PEERS = os.path.join(ROOT, "tests", "peers")
sys.path.insert(0, PEERS)
import service_forms as peer_forms  # noqa: E402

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


def ends_with_this_script():
    """In a child before it runs: SIGTERM when this script ends (Linux's parent-death signal)."""
    ctypes.CDLL(None, use_errno=True).prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG


def outlives_a_hangup():
    """In the platform server before it runs: as above, and a closed terminal's SIGHUP is ignored."""
    ends_with_this_script()
    signal.signal(signal.SIGHUP, signal.SIG_IGN)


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


def control(port, command, request):
    call = urllib.request.Request("http://127.0.0.1:%d/__control/%s" % (port, command),
                                  data=json.dumps(request).encode(), method="POST")
    with urllib.request.urlopen(call, timeout=10) as answer:
        return json.load(answer)


def tell_codes(lines):
    """Shows each captcha the server 'sends': a player finds it here, as on a phone's messages."""
    for line in lines:
        parts = line.split()
        if len(parts) == 4 and parts[0] == "CODE":
            print("stand-in: the code sent to %s is %s" % (parts[1], parts[3]), file=sys.stderr, flush=True)


def start_platform(settings, folder, tls, state):
    """The running platform server, or None (with the reason printed)."""
    ports = [(listener, loopback_port(settings.get(key))) for listener, key in LISTENERS]
    if not all(port for _, port in ports):
        print("stand-in: bridge_settings.json names no loopback platform servers; none started", file=sys.stderr)
        return None
    command = [sys.executable, os.path.join(PEERS, "platform_server.py"), "--tls",
               os.path.join(tls, "server.pem"), os.path.join(tls, "server.key")]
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
                                  preexec_fn=outlives_a_hangup)
    control_port = None
    for line in server.stdout:
        if line.startswith("PORT "):
            control_port = int(line.split()[1])
            break
    if control_port is None:
        server.wait()
        with open(errors_path) as errors:
            reason = errors.read().strip().splitlines()
        print("stand-in: the platform server did not start: %s" % (reason[-1] if reason else "no reason given"),
              file=sys.stderr)
        return None
    threading.Thread(target=tell_codes, args=(server.stdout,), daemon=True).start()
    known = control(control_port, "state", {}).get("accounts", {})
    # The logo's address names its picture: a game that kept an older one fetches it anew.
    logo_url = settings["platform_server"].rstrip("/") + "/logo.png?" + hashlib.sha1(logo).hexdigest()[:12]
    control(control_port, "seed", {"accounts": {name: fields for name, fields in ACCOUNTS.items() if name not in known},
                                   "game": {"logo_url": logo_url}, "service_forms": service_forms()})
    return server


def start_greeting(url, resources):
    """The server of RESOURCES/greeting.json at the greeting's address, not yet serving; or None."""
    port = loopback_port(url)
    if not port:
        print("stand-in: tour_settings.json names no loopback greeting address; none served", file=sys.stderr)
        return None
    path = urllib.parse.urlsplit(url).path
    with open(os.path.join(resources, "greeting.json"), "rb") as greeting:
        body = greeting.read()

    class Greeting(BaseHTTPRequestHandler):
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
        print("stand-in: the greeting could not be served on port %d: %s" % (port, error.strerror), file=sys.stderr)
        return None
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


def next_end(ended):
    while True:
        try:
            return ended.get()
        except KeyboardInterrupt:
            # The terminal's interrupt reached the game too: it ends on its own.
            continue


def run(command, environment, ended):
    """Runs COMMAND to its end, ended as on SIGTERM when a watched server ends first; its status."""
    child = subprocess.Popen(command, env=environment, preexec_fn=ends_with_this_script)
    for number in (signal.SIGTERM, signal.SIGHUP):
        if signal.getsignal(number) != signal.SIG_IGN:  # started under nohup: it stays ignored
            signal.signal(number, lambda number, frame: child.send_signal(number))
    watch(ended, "the game", child.wait)
    first = next_end(ended)
    if first != "the game":
        print("stand-in: %s has stopped; the game is ended as on SIGTERM" % first, file=sys.stderr, flush=True)
        child.send_signal(signal.SIGTERM)
        while first != "the game":
            first = next_end(ended)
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
    environment = dict(os.environ)
    folder = tempfile.mkdtemp(prefix="standin-")
    platform = greeting = None
    ended = queue.Queue()
    try:
        tls = certificates(folder, options["--authority"])
        if tls:
            platform = start_platform(read_settings(resources, "bridge_settings.json"), folder, tls,
                                      options["--state"])
            if platform:
                environment["SSL_CERT_FILE"] = make_trust(folder, tls)
                watch(ended, "the platform server", platform.wait)
        else:
            print("stand-in: no certificate could be made; the platform servers are not started", file=sys.stderr)
        greeting = start_greeting(read_settings(resources, "tour_settings.json").get("greeting_url"), resources)
        if greeting:
            watch(ended, "the greeting", greeting.serve_forever)
        return run(command, environment, ended)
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
