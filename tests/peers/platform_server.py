#!/usr/bin/env python3
"""A local publishing-platform account server for the tests, on loopback only.

Usage: platform_server.py --tls CERT KEY

Two listeners share one state: plain HTTP and TLS. It prints "TLS_PORT <m>"
and then "PORT <n>" once both listen.

Every account path answers as the platform does: a JSON object with
"result" (code text), "data" and "description". Codes used here:
  "0" success, "97" sign-in expired (no or unknown "quorla_go" cookie),
  "98" device already known, 14 a header field missing, 16 unknown account
  or wrong password, 19 user name taken, 21 user name not allowed,
  311 unknown pid, 306 the platform password checked right; the legacy
  device check answers the code the legacy
  account is seeded with (302 to 307).
The header fields "device", "appid", "sdk_version" and "language" must be
present on every account request.

Push events (plain listener only): POST service/clientActionSend with the
parts "action" and "pid" and the header fields "sdk-version" (1.0.1),
"regist-id", "device-token" and "device-info" answers {"ret": true} plus
{"detail": {"taglist": [...]}} when tags are seeded ("push": {"taglist":
[...]}); a missing or wrong header field answers {"ret": false}.

Control paths (plain listener only, POST JSON, answer JSON):
  /__control/seed    merge into the state: {"accounts": {name: {...}},
                     "legacy": {email: {...}}, "legacy_pids": {pid: {...}},
                     "devices": [id...], "game": {...}}
  /__control/force   queue a forced reply for a path: {"path": "api/user-info",
                     "result": "97"} (a code, with optional "data" and
                     "description"), {"raw": TEXT, "status": N} (not JSON),
                     {"hold": true} (never answered while the server runs) or
                     {"drop": true} (connection closed without a reply)
  /__control/log     every request so far: listener, path, headers and the
                     parsed multipart parts ([name, value, filename or null])
  /__control/clear_log  empty the log
  /__control/state   the whole state
  /__control/reset   empty the state, the forced replies and the log
"""
import argparse
import base64
import json
import socket
import ssl
import sys
import threading
import uuid
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

LOCK = threading.Lock()
STOP = threading.Event()
HEADER_FIELDS = ("device", "appid", "sdk_version", "language")
LOGO = base64.b64decode(
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg==")


def fresh_state():
    return {"accounts": {}, "cookies": {}, "sessions": {}, "pids": {}, "legacy": {},
            "legacy_pids": {}, "devices": [], "game": {"check_status": 1, "logo": True}, "push": {},
            "next_uid": 1000, "forced": {}, "log": []}


STATE = fresh_state()


def parse_multipart(content_type, body):
    parts = []
    marker = "boundary="
    if marker not in content_type:
        return parts
    boundary = content_type.split(marker, 1)[1].split(";")[0].strip().encode()
    for chunk in body.split(b"\r\n--" + boundary)[1:]:
        if chunk.startswith(b"--"):
            break
        head, _, value = chunk[2:].partition(b"\r\n\r\n")
        name, filename = None, None
        for line in head.decode("utf-8", "replace").split("\r\n"):
            if line.lower().startswith("content-disposition:"):
                for item in line.split(";")[1:]:
                    key, _, val = item.strip().partition("=")
                    if key == "name":
                        name = val.strip('"')
                    elif key == "filename":
                        filename = val.strip('"')
        if filename is None:
            parts.append([name, value.decode("utf-8", "replace"), None])
        else:
            parts.append([name, base64.b64encode(value).decode("ascii"), filename])
    return parts


def new_token():
    return uuid.uuid4().hex


def login_record(name):
    """A fresh login record for the account, with new cookie token and session."""
    account = STATE["accounts"][name]
    token, session = new_token(), new_token()
    STATE["cookies"][token] = name
    account["cookie_token"] = token
    STATE["sessions"][session] = name
    record = {"quorla_go": session, "uid": account["uid"], "pid": account["pid"],
              "account_token": "at-" + new_token()[:12], "login_cookie_token": token,
              "mobile_bind": "1" if account.get("mobile") else "0"}
    return record


def add_account(name, fields):
    STATE["next_uid"] += 1
    account = {"password": "", "uid": str(STATE["next_uid"]), "pid": "p" + str(STATE["next_uid"]),
               "mobile": "", "email": ""}
    account.update(fields)
    STATE["accounts"][name] = account
    STATE["pids"][account["pid"]] = name
    return account


def reply(result, data=None, description=""):
    answer = {"result": result, "description": description}
    if data is not None:
        answer["data"] = data
    return answer


def signed_in(handler):
    cookie = handler.headers.get("Cookie", "")
    for item in cookie.split(";"):
        key, _, value = item.strip().partition("=")
        if key == "quorla_go" and value in STATE["sessions"]:
            return STATE["sessions"][value]
    return None


def account_reply(handler, path, form):
    accounts = STATE["accounts"]
    if path == "api/cookie-token-login":
        name = form.get("username", "")
        if name in accounts and STATE["cookies"].get(form.get("login_cookie_token")) == name:
            return reply("0", login_record(name))
        return reply("16", description="登录已失效，请重新登录")
    if path == "api/pid-login":
        name = STATE["pids"].get(form.get("pid", ""))
        return reply("0", login_record(name)) if name else reply("311", description="玩家不存在")
    if path == "api/quick-regist":
        name = "guest-" + new_token()[:8]
        add_account(name, {"device_only": True})
        record = login_record(name)
        return reply("0", record)
    if path in ("api/do-login", "vesk/vesk-login"):
        name = form.get("username", "")
        if name in accounts and accounts[name]["password"] == form.get("password"):
            record = login_record(name)
            return reply("0", {"data": record} if path.startswith("vesk") else record)
        return reply("16", description="用户名或密码错误")
    if path in ("api/do-regist", "vesk/do-regist"):
        name = form.get("username", "")
        if name in accounts:
            inner = reply("19", description="用户名已存在")
        elif not name or " " in name:
            inner = reply("21", description="用户名不合法")
        else:
            add_account(name, {"password": form.get("password", ""), "email": name})
            inner = reply("0", login_record(name))
        return reply("0", inner) if path.startswith("vesk") else inner
    if path == "api/update-device":
        old, new = form.get("old_device", ""), form.get("new_device", "")
        known = new in STATE["devices"]
        STATE["devices"] = [d for d in STATE["devices"] if d != old] + ([] if known else [new])
        return reply("98" if known else "0")
    if path == "api/game-config":
        game = STATE["game"]
        data = {}
        if game.get("logo"):
            data["logo_url"] = game.get("logo_url") or handler.own_base() + "logo.png"
        answer = reply(game.get("result", "0"), data)
        answer["check_status"] = game.get("check_status", 1)
        return answer
    if path == "vesk/vesk-quorla-check-device":
        legacy = STATE["legacy"].get(form.get("game_user", ""))
        if not legacy:
            return reply("306", description="没有旧账号")
        if legacy.get("password") != form.get("game_pass"):
            return reply("307", description="旧账号密码错误")
        data = {"device_bind_token": legacy.get("device_bind_token", "dbt-" + new_token()[:8])}
        legacy["device_bind_token"] = data["device_bind_token"]
        return reply(legacy.get("check", "302"), data)
    if path == "vesk/vesk-pid-login":
        legacy = STATE["legacy_pids"].get(form.get("vesk_pid", ""))
        if not legacy:
            return reply("311", description="旧玩家不存在")
        name = legacy.get("account")
        if name not in accounts:
            add_account(name, legacy.get("fields", {}))
        return reply("0", login_record(name))
    if path == "vesk/bind-game-user":
        legacy = STATE["legacy"].get(form.get("game_user", ""))
        if not legacy or legacy.get("password") != form.get("game_pass"):
            return reply("16", description="旧账号不存在")
        if form.get("is_device") == "true" and form.get("password") != legacy.get("device_bind_token"):
            return reply("16", description="设备令牌错误")
        if form.get("is_device") != "true":
            name = form.get("username", "")
            if name not in accounts or accounts[name]["password"] != form.get("password"):
                return reply("16", description="用户名或密码错误")
        return reply("0", {"bind_type": legacy.get("bind_type", "password")})
    if path == "vesk/check-quorla-pass":
        name = form.get("quorla_name", "")
        ok = name in accounts and accounts[name]["password"] == form.get("quorla_pass")
        return reply("306" if ok else "16", description="" if ok else "密码错误")
    # Paths that need a signed-in account.
    name = signed_in(handler)
    if name is None:
        return reply("97", description="登录已过期")
    account = accounts[name]
    if path == "api/user-info":
        data = {key: account.get(key, "") for key in
                ("email", "mobile", "truename", "sex", "birth", "idcard", "city", "avatar")}
        data["emailbind"] = 1 if account.get("email") else 0
        data["count"] = 0
        return reply("0", data)
    if path == "api/change-info":
        for key, value in form.items():
            account[key] = value
        return reply("0")
    if path == "api/phone-bind":
        account["mobile"] = form.get("mobile", "")
        return reply("0")
    if path == "api/change-pass-word":
        if account["password"] != form.get("old_password", form.get("password")):
            return reply("16", description="原密码错误")
        account["password"] = form.get("new_password", "")
        return reply("0")
    if path == "api/del-user-list":
        return reply("0")
    if path in ("api/send-captcha", "api/check-pwd-captcha", "api/phone-change-check",
                "api/check-phone-bind-or-email-bind", "api/reset-pwd"):
        return reply("0", {})
    return None


PUSH_HEADER_FIELDS = ("sdk-version", "regist-id", "device-token", "device-info")


def push_reply(handler, form):
    if any(handler.headers.get(field) is None for field in PUSH_HEADER_FIELDS) or \
            handler.headers.get("sdk-version") != "1.0.1":
        return {"ret": False, "msg": "header"}
    answer = {"ret": True}
    if "taglist" in STATE["push"]:
        answer["detail"] = {"taglist": STATE["push"]["taglist"]}
    return answer


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    listener = "plain"

    def log_message(self, format, *args):  # keep the test output quiet
        pass

    def own_base(self):
        host, port = self.server.server_address[:2]
        return "%s://%s:%d/" % ("https" if self.listener == "tls" else "http", host, port)

    def read_body(self):
        length = int(self.headers.get("Content-Length") or 0)
        return self.rfile.read(length) if length else b""

    def send(self, status, body, content_type="application/json; charset=utf-8"):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def send_json(self, value):
        self.send(200, json.dumps(value, ensure_ascii=False).encode("utf-8"))

    def do_GET(self):
        path = self.path.split("?")[0]
        with LOCK:
            STATE["log"].append({"listener": self.listener, "method": "GET", "path": path.lstrip("/"),
                                 "headers": [[k, v] for k, v in self.headers.items()], "parts": []})
            forced = STATE["forced"].get(path.lstrip("/"), [])
            force = forced.pop(0) if forced else None
        if force and self.forced(force):
            return
        if path == "/logo.png":
            self.send(200, LOGO, "image/png")
        else:
            self.send(404, b"not found", "text/plain")

    def do_POST(self):
        body = self.read_body()
        path = self.path.split("?")[0]
        if path.startswith("/__control/"):
            self.control(path[len("/__control/"):], body)
            return
        parts = parse_multipart(self.headers.get("Content-Type", ""), body)
        form = {name: value for name, value, filename in parts if filename is None}
        key = path.lstrip("/")
        with LOCK:
            STATE["log"].append({"listener": self.listener, "method": "POST", "path": key,
                                 "headers": [[k, v] for k, v in self.headers.items()], "parts": parts,
                                 "body_b64": base64.b64encode(body).decode("ascii")})
            forced = STATE["forced"].get(key, [])
            force = forced.pop(0) if forced else None
            answer = None
            if force is None and key == "service/clientActionSend":
                answer = push_reply(self, form) if self.listener == "plain" else None
            elif force is None:
                if any(self.headers.get(field) is None for field in HEADER_FIELDS):
                    answer = reply("14", description="缺少请求头")
                else:
                    answer = account_reply(self, key, form)
        if force is not None:
            if not self.forced(force):
                self.send_json(reply(force["result"], force.get("data"), force.get("description", "")))
            return
        if answer is None:
            self.send(404, b"not found", "text/plain")
        else:
            self.send_json(answer)

    def forced(self, force):
        """Answers a forced reply that is not a plain code; False for a code."""
        if force.get("hold"):
            STOP.wait(600)
            self.close_connection = True
            return True
        if force.get("drop"):
            self.close_connection = True
            self.connection.shutdown(socket.SHUT_RDWR)
            return True
        if "raw" in force:
            self.send(force.get("status", 200), force["raw"].encode("utf-8"), "text/html")
            return True
        return False

    def control(self, command, body):
        if self.listener != "plain":
            self.send(404, b"not found", "text/plain")
            return
        request = json.loads(body or b"{}")
        global STATE
        with LOCK:
            if command == "seed":
                for name, fields in request.get("accounts", {}).items():
                    account = add_account(name, fields)
                    if "cookie_token" in fields:
                        STATE["cookies"][fields["cookie_token"]] = name
                    if "session" in fields:
                        STATE["sessions"][fields["session"]] = name
                    STATE["pids"][account["pid"]] = name
                STATE["legacy"].update(request.get("legacy", {}))
                STATE["legacy_pids"].update(request.get("legacy_pids", {}))
                STATE["devices"] += request.get("devices", [])
                STATE["game"].update(request.get("game", {}))
                STATE["push"].update(request.get("push", {}))
                answer = {"ok": True}
            elif command == "force":
                STATE["forced"].setdefault(request["path"], []).append(request)
                answer = {"ok": True}
            elif command == "log":
                answer = STATE["log"]
            elif command == "clear_log":
                STATE["log"] = []
                answer = {"ok": True}
            elif command == "state":
                answer = {k: v for k, v in STATE.items() if k != "log"}
            elif command == "reset":
                STATE = fresh_state()
                answer = {"ok": True}
            else:
                answer = {"error": "unknown command"}
        self.send_json(answer)


class TlsHandler(Handler):
    listener = "tls"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tls", nargs=2, metavar=("CERT", "KEY"), required=True)
    args = parser.parse_args()
    plain = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    secure = ThreadingHTTPServer(("127.0.0.1", 0), TlsHandler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(args.tls[0], args.tls[1])
    secure.socket = context.wrap_socket(secure.socket, server_side=True)
    for server in (plain, secure):
        server.daemon_threads = True
        threading.Thread(target=server.serve_forever, daemon=True).start()
    print("TLS_PORT %d" % secure.server_address[1], flush=True)
    print("PORT %d" % plain.server_address[1], flush=True)
    try:
        threading.Event().wait()
    except KeyboardInterrupt:
        pass
    finally:
        STOP.set()


if __name__ == "__main__":
    sys.exit(main())
