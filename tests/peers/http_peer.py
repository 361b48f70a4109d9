#!/usr/bin/env python3
"""Scripted HTTP(S) server for the network tests, on loopback only.

Usage: http_peer.py --script FILE [--log FILE] [--tls CERT KEY]

FILE is JSON: {"routes": {"/path": ROUTE, ...}}. A ROUTE may hold
  "status"    reply status (200)
  "headers"   [name, value] pairs (or an object of them) sent as given
  "raw_headers" list of header lines sent verbatim
  "body"      reply text, or "body_b64" for bytes
  "delay_ms"  wait before answering (slow replies, time-outs)
  "redirect"  a Location; the status defaults to 302
  "echo"      true: the reply body is the request body
Unknown paths get 404 "not found". Each request is appended to the log as
one JSON line (method, path, headers, body as a list of byte values) before
it is answered.
The chosen port is printed as "PORT <n>" once the server listens.
"""
import argparse
import base64
import json
import ssl
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    routes = {}
    log_path = None
    log_lock = threading.Lock()

    def log_message(self, format, *args):  # keep the test output quiet
        pass

    def read_body(self):
        length = int(self.headers.get("Content-Length") or 0)
        if length:
            return self.rfile.read(length)
        if self.headers.get("Transfer-Encoding", "").lower() == "chunked":
            body = b""
            while True:
                size = int(self.rfile.readline().split(b";")[0].strip() or b"0", 16)
                if size == 0:
                    self.rfile.readline()
                    return body
                body += self.rfile.read(size)
                self.rfile.readline()
        return b""

    def record(self, body):
        if not self.log_path:
            return
        entry = {
            "method": self.command,
            "path": self.path,
            "headers": [[k, v] for k, v in self.headers.items()],
            "body": list(body),
        }
        with self.log_lock, open(self.log_path, "a") as log:
            log.write(json.dumps(entry) + "\n")

    def answer(self):
        body_in = self.read_body()
        self.record(body_in)
        route = self.routes.get(self.path.split("?")[0])
        if route is None:
            self.reply(404, [], b"not found")
            return
        time.sleep(route.get("delay_ms", 0) / 1000.0)
        headers = route.get("headers", [])
        headers = list(headers.items() if isinstance(headers, dict) else headers)
        status = route.get("status", 200)
        if "redirect" in route:
            headers.append(["Location", route["redirect"]])
            status = route.get("status", 302)
        if route.get("echo"):
            body = body_in
        elif "body_b64" in route:
            body = base64.b64decode(route["body_b64"])
        else:
            body = route.get("body", "").encode("utf-8")
        self.reply(status, headers, body, route.get("raw_headers", []))

    def reply(self, status, headers, body, raw_headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        for line in raw_headers:
            self._headers_buffer.append((line + "\r\n").encode("latin-1"))
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    do_GET = answer
    do_POST = answer
    do_PUT = answer
    do_HEAD = answer


class QuietServer(ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        if isinstance(sys.exc_info()[1], OSError):
            return  # refused TLS handshakes and dropped clients are expected
        super().handle_error(request, client_address)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--script", required=True)
    parser.add_argument("--log")
    parser.add_argument("--tls", nargs=2, metavar=("CERT", "KEY"))
    args = parser.parse_args()

    with open(args.script) as f:
        Handler.routes = json.load(f).get("routes", {})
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
