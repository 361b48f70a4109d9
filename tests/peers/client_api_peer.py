#!/usr/bin/env python3
"""The client SDK's server API for its tests, on loopback only.

Usage: client_api_peer.py --script FILE --log FILE [--tls CERT KEY]

FILE is JSON, read again for every request so a test may change it:
  {"signing_key": KEY, "routes": {"/path": REPLY or [REPLY, ...]},
   "signed_sign": TEXT}
A list answers its requests in turn, the last one repeating. A REPLY holds
  "status"  reply status (200)
  "json"    a JSON value sent as the body, or
  "body"    reply text sent as it is (not JSON, say)
  "silent"  true: never answer (the client's time-out runs)
Every form body is checked: "sign" must equal
MD5(MD5(the other values joined in key order) + KEY), keys ordered with
case ignored and digit runs compared by value, ties by plain byte order.
The client signs its whole dictionary, so when its caller put a "sign" of
its own in the body, "signed_sign" names that value: it joins the others
under "sign" before the check (the sent "sign" replaced it). A
mismatch is refused with status 403 and result 40001 whatever the script
says. Each request is appended to the log as one JSON line (path, the raw
body, the parsed form, sign_ok). "PORT <n>" is printed once it listens.
"""
import argparse
import hashlib
import json
import re
import ssl
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import unquote


def finder_key(key):
    # Digits sort before letters as characters do: compare a digit run
    # against a character by the run's first digit.
    out = []
    for run in re.findall(r"\d+|\D", key):
        if run.isdigit():
            out.append((ord("0"), int(run), ""))
        else:
            out.append((ord(run.lower()), 0, ""))
    return (out, key.encode("utf-8"))


def parse_form(body):
    pairs = []
    for item in body.split("&") if body else []:
        key, _, value = item.partition("=")
        pairs.append((key, unquote(value, encoding="utf-8", errors="replace")))
    return pairs


def signature(pairs, signing_key, signed_sign=None):
    values = dict(pairs)
    values.pop("sign", None)
    if signed_sign is not None:
        values["sign"] = signed_sign
    joined = "".join(values[k] for k in sorted(values, key=finder_key))
    first = hashlib.md5(joined.encode("utf-8")).hexdigest()
    return hashlib.md5((first + signing_key).encode("utf-8")).hexdigest()


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    script_path = None
    log_path = None
    lock = threading.Lock()
    served = {}

    def log_message(self, format, *args):
        pass

    def next_reply(self, script):
        route = script.get("routes", {}).get(self.path.split("?")[0])
        if route is None:
            return {"status": 404, "body": "not found"}
        if isinstance(route, list):
            with self.lock:
                index = self.served.get(self.path, 0)
                self.served[self.path] = index + 1
            return route[min(index, len(route) - 1)] if route else {}
        return route

    def do_POST(self):
        length = int(self.headers.get("Content-Length") or 0)
        raw = self.rfile.read(length) if length else b""
        with open(self.script_path) as f:
            script = json.load(f)
        text = raw.decode("utf-8", errors="replace")
        form = parse_form(text)
        given = dict(form).get("sign")
        sign_ok = given is not None and given == signature(form, script.get("signing_key", ""),
                                                               script.get("signed_sign"))
        with self.lock, open(self.log_path, "a") as log:
            log.write(json.dumps({"path": self.path, "body": text, "form": form, "sign_ok": sign_ok}) + "\n")
        reply = self.next_reply(script)
        if not sign_ok:
            reply = {"status": 403, "json": {"result": 40001, "descriptions": "sign mismatch", "data": {}}}
        if reply.get("silent"):
            time.sleep(3600)
            return
        if "json" in reply:
            body = json.dumps(reply["json"]).encode("utf-8")
        else:
            body = reply.get("body", "").encode("utf-8")
        self.send_response(reply.get("status", 200))
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


class QuietServer(ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        if isinstance(sys.exc_info()[1], OSError):
            return
        super().handle_error(request, client_address)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--script", required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--tls", nargs=2, metavar=("CERT", "KEY"))
    args = parser.parse_args()
    Handler.script_path = args.script
    Handler.log_path = args.log
    server = QuietServer(("127.0.0.1", 0), Handler)
    if args.tls:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.tls[0], args.tls[1])
        server.socket = context.wrap_socket(server.socket, server_side=True)
    print("PORT %d" % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    sys.exit(main())
