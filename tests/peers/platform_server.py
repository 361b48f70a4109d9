#!/usr/bin/env python3
"""A local publishing-platform account server for the tests, on loopback only.

Usage: platform_server.py --tls CERT KEY [--port NAME=PORT ...] [--state FILE]
                          [--show-codes] [--logo PNG] [--check-required] [--log]

Each server base the SDK knows is its own listener on one shared state, and
answers only its own paths (anything else is 404, forced or not):
  "tls"      the account server's TLS base: the "vesk/..." paths,
             "api/do-login", "api/do-regist", "api/send-captcha",
             "api/change-pass-word", "api/reset-pwd"
  "plain"    the account server's plain base: the other account paths, and
             GET of the game logo and of uploaded avatars
  "service"  the customer-service base: tickets, forms, uploads, appeals
  "push"     the push-event base: "service/clientActionSend"
and a fifth, "control", takes the control calls below. Each listens on a
free port unless --port names one for it ("plain=8643"). With --state, the
state (accounts, sessions, appeals, uploads; not the log or forced replies)
is read from FILE at start when it exists and written back there when the
server is interrupted or terminated (SIGINT, SIGTERM), so players and their sign-ins outlive a run.
A password is held only as a salted hash from the moment it is set
(account_passwords.py): not in the state, its file or the control answers.
With --check-required an appeal that leaves a row its form marks required
empty is refused (service_forms.py); without it, any appeal is taken.
The game logo is one red pixel unless --logo names a PNG file. With --log
every request is kept as the client sent it, passwords included, for the
tests to read (/__control/log); without it none is kept.
It prints "CONTROL_TOKEN <t>", "TLS_PORT <m>" and then "PORT <n>" (the
control listener) once all listen; /__control/ports names every listener's
port.

Every account path answers as the platform does: a JSON object with
"result" (code text), "data" and "description". Codes used here:
  "0" success, "97" sign-in expired (no or unknown "quorla_go" cookie),
  "98" device already known, 14 a header field missing (or, on
  "api/do-login", an unknown account), 16 unknown account or wrong password,
  19 user name taken, 21 user name not allowed (or, on a sign-in, an account
  seeded with "asks_continue" signed into without "is_login"), 311 unknown
  pid or one asked from another device (below), 306 the platform password
  checked right, 22 wrong, used or spent captcha, 23 unknown captcha
  receiver, 24 mobile bound to another account, 26 reset token not valid, 28
  unknown profile field; the legacy device check answers the code the legacy
  account is seeded with (302 to 307).

Registrations answer nested: an outer "0" with the inner reply in "data"; a
real name and identity number given with one ("truename", "idcard") are kept,
and "api/user-info" reports them checked ("is_validate_idcard_truename" 1)
unless the account is seeded with another value.
Captchas: "api/send-captcha" ("to", "type") puts a six-digit code in the
outbox instead of sending a text or a mail (with --show-codes also printed
as "CODE <to> <type> <code>" on the standard output); only the newest code
for a receiver and kind counts, once, and the fifth wrong try of it spends
it; after 30 wrong tries of one receiver's codes for one check, no code is
right for that check until the next run. The outbox, the tries and the reset
tokens are not kept in the state file: a code does not outlive the run.
"phone_pwd_back" and "email_pwd_back" need an account with that mobile or
e-mail; "phone_bind", "phone_change_bind", "phone_change_check" and
"email_bind" need a signed-in account (the
re-binding kinds after a passed "api/phone-change-check"). The recovery
check "api/check-phone-bind-or-email-bind" finds the account by the e-mail
or name ("from_type" "email") or the mobile given as "from", and answers its
"email" and "mobile", each only when the account has one. A recovery code
checked by "api/check-pwd-captcha" gives a one-time "get_pwd_token" for
"api/reset-pwd". Profile changes ("api/change-info" "type"/"value") and
bindings show in "api/user-info"; an uploaded avatar (file part "value") is
served back by GET at the address stored in "avatar".
The header fields "device", "appid", "sdk_version" and "language" must be
present on every account request.

Pid sign-ins: each login record given out (a sign-in by a password, a
cookie token or a legacy pid, a registration) binds the account to the
device that asked, and "api/pid-login" answers only that device ("311" to
any other, and for an account no device signed in to). The device is the
installation's id in the "device" header's record: its "idfv", else its
"device_id" (the game makes a new device id at each launch when the
advertising id is withheld; its vendor id stays), else the field's whole
text. The binding is kept with the account ("device"; a seeded account may
carry one). "vesk/vesk-pid-login" makes the account of a legacy player the
first time, as a registration, and then answers only the bound device too.

Every listener answers only requests whose Host names a loopback address or
name (loopback_only.py): a web page on the same machine, behind a name of
its own that resolves to 127.0.0.1, is refused (421) before its body is read.

Push events: POST service/clientActionSend with the
parts "action" and "pid" and the header fields "sdk-version" (1.0.1),
"regist-id", "device-token" and "device-info" answers {"ret": true} plus
{"detail": {"taglist": [...]}} when tags are seeded ("push": {"taglist":
[...]}); a missing or wrong header field answers {"ret": false}.

Customer-service tickets: see service_tickets.py; forms, uploads and
appeals: see service_forms.py.

Control paths (control listener, POST JSON, answer JSON), answered only to
the program that started the server: each call carries the token printed at
the start in its "X-Control-Token" header; any other call is refused (403)
and changes nothing, as the listener's port is open to every local program.
  /__control/ports   {"plain": n, "tls": n, "service": n, "push": n}
  /__control/seed    merge into the state: {"accounts": {name: {...}},
                     "legacy": {email: {...}}, "legacy_pids": {pid: {...}},
                     "devices": [id...], "game": {...},
                     "service_forms": {id: {"form_fields", "game_servers"}}}
  /__control/force   queue a forced reply for a path: {"path": "api/user-info",
                     "result": "97"} (a code, with optional "data" and
                     "description"), {"raw": TEXT, "status": N} (not JSON),
                     {"hold": true} (never answered while the server runs) or
                     {"drop": true} (connection closed without a reply);
                     a path no listener owns is forced on every listener
  /__control/outbox  every captcha sent so far: to, type, code
  /__control/log     every request so far (with --log): listener, path,
                     headers and the parsed multipart parts ([name, value,
                     filename or null])
  /__control/clear_log  empty the log
  /__control/state   the whole state
  /__control/reset   empty the state, the forced replies and the log
"""
import argparse
import base64
import hmac
import json
import os
import random
import secrets
import signal
import socket
import ssl
import sys
import threading
import uuid
from http.server import ThreadingHTTPServer

import account_passwords
import loopback_only
import service_forms
import service_tickets

LOCK = threading.Lock()
STOP = threading.Event()
SHOW_CODES = False  # --show-codes: each captcha also printed, for a person playing against the server
KEEP_LOG = False  # --log: every request kept, as sent, for the tests to read
# The control listener's port is open to every local program; only its
# starter, which read this token from the server's output, may call it.
CONTROL_TOKEN = secrets.token_hex(32)
HEADER_FIELDS = ("device", "appid", "sdk_version", "language")
PROFILE_FIELDS = ("truename", "idcard", "sex", "birth", "city")
CAPTCHA_FOR_SESSION = ("phone_bind", "phone_change_bind", "phone_change_check", "email_bind")
WRONG_TRIES = 5  # the wrong try of a code that spends it
# Wrong tries a receiver's codes of one check may take in a run: past them no
# code of that check is right until the next run, or asking for new codes
# would give a guesser five tries each without end.
WRONG_TRIES_IN_A_RUN = 30
LOGO = base64.b64decode(
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg==")


def fresh_state():
    return {"accounts": {}, "cookies": {}, "sessions": {}, "pids": {}, "legacy": {},
            "legacy_pids": {}, "devices": [], "game": {"check_status": 1, "logo": True}, "push": {},
            "next_uid": 1000, "forced": {}, "log": [], "outbox": [], "reset_tokens": {}, "wrong_tries": {},
            "avatars": {}, "appeals": [], "next_appeal": 1}


STATE = fresh_state()


def parse_multipart(content_type, body):
    parts = []
    marker = "boundary="
    if marker not in content_type:
        return parts
    boundary = content_type.split(marker, 1)[1].split(";")[0].strip().encode()
    # A body may open straight with its first boundary, or with a CRLF first.
    for chunk in (b"\r\n" + body).split(b"\r\n--" + boundary)[1:]:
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


def device_of(handler):
    """The device a request comes from: the installation's id in its "device" header's record (the vendor id,
    else the device id), else the field's whole text."""
    text = handler.headers.get("device", "")
    try:
        record = json.loads(text)
    except ValueError:
        return text
    if isinstance(record, dict):
        for key in ("idfv", "device_id"):
            if isinstance(record.get(key), str) and record[key]:
                return record[key]
    return text


def signs_in_by_pid(name, device):
    """Whether the account's pid sign-in is the device's: the one that last signed it in (never an unknown one)."""
    return bool(device) and STATE["accounts"][name].get("device") == device


def login_record(name, device):
    """A fresh login record for the account, with new cookie token and session; the account's pid sign-in is the
    device's from now on."""
    account = STATE["accounts"][name]
    account["device"] = device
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
    account = {"uid": str(STATE["next_uid"]), "pid": "p" + str(STATE["next_uid"]), "mobile": "", "email": ""}
    account.update(account_passwords.with_hash(fields))
    STATE["accounts"][name] = account
    STATE["pids"][account["pid"]] = name
    return account


def legacy_accounts(records):
    """Legacy game accounts by address as kept: each password hashed."""
    return {email: account_passwords.with_hash(record) for email, record in records.items()}


def legacy_players(records):
    """Legacy players by pid as kept: the password of the account each one becomes, hashed."""
    return {pid: dict(record, fields=account_passwords.with_hash(record.get("fields", {})))
            for pid, record in records.items()}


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


def find_account(field, value):
    """The name of the account whose field holds the value."""
    if not value:
        return None
    for name, account in STATE["accounts"].items():
        if account.get(field) == value:
            return name
    return None


def take_code(to, kinds, code):
    """Whether the code is the newest one sent to the receiver in those kinds, unused; uses it. A wrong code
    counts against the newest one, which the fifth wrong try spends, and against the check's tries in the run."""
    check = "%s %s" % (to, " ".join(kinds))
    if STATE["wrong_tries"].get(check, 0) >= WRONG_TRIES_IN_A_RUN:
        return False
    for entry in reversed(STATE["outbox"]):
        if entry["to"] == to and entry["type"] in kinds:
            if entry["used"]:
                return False
            right = hmac.compare_digest(entry["code"].encode(), (code or "").encode())
            if not right:
                entry["wrong"] = entry.get("wrong", 0) + 1
                STATE["wrong_tries"][check] = STATE["wrong_tries"].get(check, 0) + 1
            entry["used"] = right or entry["wrong"] >= WRONG_TRIES
            return right
    return False


def send_captcha(handler, form):
    to, kind = form.get("to", ""), form.get("type", "")
    name = signed_in(handler)
    if kind in CAPTCHA_FOR_SESSION and name is None:
        return reply("97", description="登录已过期")
    if kind == "phone_pwd_back":
        known = find_account("mobile", to) is not None
    elif kind == "email_pwd_back":
        known = find_account("email", to) is not None
    elif kind in ("phone_bind", "phone_change_bind"):
        if find_account("mobile", to) not in (None, name):
            return reply("24", description="该手机号已绑定其他账号")
        known = len(to) == 11 and to.isdigit()
    elif kind == "phone_change_check":
        known = bool(to) and STATE["accounts"][name].get("mobile") == to
    elif kind == "email_bind":
        known = to == name
    else:
        known = False
    if not known:
        return reply("23", description="接收验证码的账号有误")
    code = "%06d" % random.randrange(10 ** 6)
    STATE["outbox"].append({"to": to, "type": kind, "code": code, "used": False})
    if SHOW_CODES:
        print("CODE %s %s %s" % (to, kind, code), flush=True)
    return reply("0", {})


def account_check(form):
    """The recovery ways of an account typed as an address (its e-mail, or its name) or a mobile number."""
    given = form.get("from", "")
    if form.get("from_type") == "email":
        name = find_account("email", given) or (given if given in STATE["accounts"] else None)
    else:
        name = find_account("mobile", given)
    if name is None:
        return reply("16", description="账号不存在")
    account = STATE["accounts"][name]
    # Only the addresses the account has: a phone-only account has no mail way.
    data = {field: account[field] for field in ("email", "mobile") if account.get(field)}
    return reply("0", data)


def recovery_paths(path, form):
    """The password recovery paths, which need no sign-in; None for other paths."""
    if path == "api/send-captcha":
        return None
    if path == "api/check-phone-bind-or-email-bind":
        return account_check(form)
    if path == "api/check-pwd-captcha":
        mobile = form.get("mobile", "")
        name = find_account("mobile", mobile)
        if name is None or not take_code(mobile, ("phone_pwd_back",), form.get("captcha")):
            return reply("22", description="验证码错误")
        token = new_token()
        STATE["reset_tokens"][token] = name
        return reply("0", {"get_pwd_token": token})
    if path == "api/reset-pwd":
        name = STATE["reset_tokens"].get(form.get("token", ""))
        if name is None or STATE["accounts"][name].get("mobile") != form.get("from"):
            return reply("26", description="重置链接已失效")
        del STATE["reset_tokens"][form["token"]]
        account_passwords.set_password(STATE["accounts"][name], form.get("password", ""))
        return reply("0")
    return None


def change_info(handler, account, form, files):
    kind = form.get("type", "")
    if kind == "avatar":
        if "value" not in files:
            return reply("28", description="头像为空")
        STATE["avatars"][account["uid"]] = files["value"]
        account["avatar"] = handler.own_base() + "avatar/%s.jpg" % account["uid"]
        return reply("0")
    if kind not in PROFILE_FIELDS:
        return reply("28", description="未知的资料项")
    account[kind] = form.get("value", "")
    return reply("0")


def account_reply(handler, path, form, files=None):
    accounts = STATE["accounts"]
    device = device_of(handler)
    if path == "api/cookie-token-login":
        name = form.get("username", "")
        if name in accounts and STATE["cookies"].get(form.get("login_cookie_token")) == name:
            return reply("0", login_record(name, device))
        return reply("16", description="登录已失效，请重新登录")
    if path == "api/pid-login":
        name = STATE["pids"].get(form.get("pid", ""))
        if name is None or not signs_in_by_pid(name, device):
            return reply("311", description="玩家不存在")
        return reply("0", login_record(name, device))
    if path == "api/quick-regist":
        name = "guest-" + new_token()[:8]
        add_account(name, {"device_only": True})
        record = login_record(name, device)
        return reply("0", record)
    if path in ("api/do-login", "vesk/vesk-login"):
        name = form.get("username", "")
        bind = path.startswith("vesk")
        if name not in accounts and not bind:
            return reply("14", description="账号不存在")
        if name not in accounts or not account_passwords.matches(accounts[name], form.get("password")):
            return reply("16", description="用户名或密码错误")
        account = accounts[name]
        # An account seeded with "asks_continue" first asks before replacing a trial.
        if account.get("asks_continue") and form.get("is_login") != "true":
            return reply("21", {"is_old_user": account.get("is_old_user", "false")} if bind else None,
                         description="账号已存在")
        record = login_record(name, device)
        return reply("0", {"data": record} if bind else record)
    if path in ("api/do-regist", "vesk/do-regist"):
        name = form.get("username", "")
        if name in accounts:
            inner = reply("19", description="用户名已存在")
        elif not name or " " in name:
            inner = reply("21", description="用户名不合法")
        else:
            fields = {"password": form.get("password", ""), "email": name}
            # The real name and identity number given with the registration stay on the account.
            fields.update({key: form[key] for key in ("truename", "idcard") if form.get(key)})
            add_account(name, fields)
            inner = reply("0", login_record(name, device))
        return reply("0", inner)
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
        if not account_passwords.matches(legacy, form.get("game_pass")):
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
        elif not signs_in_by_pid(name, device):
            return reply("311", description="旧玩家不存在")
        return reply("0", login_record(name, device))
    if path == "vesk/bind-game-user":
        legacy = STATE["legacy"].get(form.get("game_user", ""))
        if not legacy or not account_passwords.matches(legacy, form.get("game_pass")):
            return reply("16", description="旧账号不存在")
        if form.get("is_device") == "true" and form.get("password") != legacy.get("device_bind_token"):
            return reply("16", description="设备令牌错误")
        if form.get("is_device") != "true":
            name = form.get("username", "")
            if name not in accounts or not account_passwords.matches(accounts[name], form.get("password")):
                return reply("16", description="用户名或密码错误")
        return reply("0", {"bind_type": legacy.get("bind_type", "password")})
    if path == "vesk/check-quorla-pass":
        name = form.get("quorla_name", "")
        ok = name in accounts and account_passwords.matches(accounts[name], form.get("quorla_pass"))
        return reply("306" if ok else "16", description="" if ok else "密码错误")
    if path == "api/send-captcha":
        return send_captcha(handler, form)
    recovery = recovery_paths(path, form)
    if recovery is not None:
        return recovery
    # Paths that need a signed-in account.
    name = signed_in(handler)
    if name is None:
        return reply("97", description="登录已过期")
    account = accounts[name]
    if path == "api/user-info":
        data = {key: account.get(key, "") for key in
                ("email", "mobile", "truename", "sex", "birth", "idcard", "city", "avatar")}
        data["emailbind"] = account.get("emailbind", 1 if account.get("email") else 0)
        # A real name with an identity number counts as checked unless seeded otherwise.
        named = bool(account.get("truename") and account.get("idcard"))
        data["is_validate_idcard_truename"] = account.get("is_validate_idcard_truename", 1 if named else 0)
        data["count"] = account.get("count", 0)
        return reply("0", data)
    if path == "api/change-info":
        return change_info(handler, account, form, files or {})
    if path == "api/phone-bind":
        mobile, kind = form.get("mobile", ""), form.get("type", "")
        if kind == "phone_change_bind" and not account.get("change_checked"):
            return reply("22", description="请先验证原手机号")
        if find_account("mobile", mobile) not in (None, name):
            return reply("24", description="该手机号已绑定其他账号")
        # A re-binding's resent code goes out as "phone_bind" (the client's way).
        if kind not in ("phone_bind", "phone_change_bind") or \
                not take_code(mobile, ("phone_bind", "phone_change_bind"), form.get("captcha")):
            return reply("22", description="验证码错误")
        account["mobile"] = mobile
        account.pop("change_checked", None)
        return reply("0")
    if path == "api/phone-change-check":
        mobile = form.get("mobile", "")
        if not mobile or mobile != account.get("mobile") or \
                not take_code(mobile, ("phone_change_check",), form.get("captcha")):
            return reply("22", description="验证码错误")
        account["change_checked"] = True
        return reply("0")
    if path == "api/change-pass-word":
        if not account_passwords.matches(account, form.get("oldpass")):
            return reply("16", description="原密码错误")
        account_passwords.set_password(account, form.get("newpass", ""))
        return reply("0")
    if path == "api/del-user-list":
        return reply("0")
    return None


PUSH_HEADER_FIELDS = ("sdk-version", "regist-id", "device-token", "device-info")
TLS_PATHS = {"vesk/vesk-quorla-check-device", "vesk/vesk-pid-login", "vesk/do-regist", "vesk/bind-game-user",
             "vesk/vesk-login", "vesk/check-quorla-pass", "api/do-login", "api/do-regist", "api/send-captcha",
             "api/change-pass-word", "api/reset-pwd"}
PLAIN_PATHS = {"api/cookie-token-login", "api/pid-login", "api/quick-regist", "api/update-device", "api/game-config",
               "api/user-info", "api/del-user-list", "api/change-info", "api/send-captcha", "api/check-pwd-captcha",
               "api/phone-bind", "api/phone-change-check", "api/check-phone-bind-or-email-bind"}
PUSH_PATHS = {"service/clientActionSend"}


def owns(listener, key):
    """Whether the path belongs to the listener's base."""
    if listener == "tls":
        return key in TLS_PATHS
    if listener == "plain":
        return key in PLAIN_PATHS
    if listener == "service":
        return service_tickets.serves(key) or service_forms.handles(key)
    if listener == "push":
        return key in PUSH_PATHS
    return False


def owned_anywhere(key):
    return any(owns(listener, key) for listener in ("tls", "plain", "service", "push"))


def push_reply(handler, form):
    if any(handler.headers.get(field) is None for field in PUSH_HEADER_FIELDS) or \
            handler.headers.get("sdk-version") != "1.0.1":
        return {"ret": False, "msg": "header"}
    answer = {"ret": True}
    if "taglist" in STATE["push"]:
        answer["detail"] = {"taglist": STATE["push"]["taglist"]}
    return answer


class Handler(loopback_only.LoopbackOnlyHandler):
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
        if self.listener == "control":
            self.send(404, b"not found", "text/plain")
            return
        with LOCK:
            keep_in_log({"listener": self.listener, "method": "GET", "path": path.lstrip("/"),
                         "headers": [[k, v] for k, v in self.headers.items()], "parts": []})
            key = path.lstrip("/")
            owned = self.listener == "plain" or not owned_anywhere(key)
            forced = STATE["forced"].get(key, []) if owned else []
            force = forced.pop(0) if forced else None
        if force and self.forced(force):
            return
        avatar = path[len("/avatar/"):-len(".jpg")] if path.startswith("/avatar/") and path.endswith(".jpg") else None
        with LOCK:
            picture = STATE["avatars"].get(avatar) if avatar else None
        if self.listener != "plain":
            self.send(404, b"not found", "text/plain")
        elif path == "/logo.png":
            self.send(200, LOGO, "image/png")
        elif picture is not None:
            self.send(200, picture, "image/jpeg")
        else:
            self.send(404, b"not found", "text/plain")

    def do_POST(self):
        body = self.read_body()
        path = self.path.split("?")[0]
        if self.listener == "control":
            self.control(path[len("/__control/"):] if path.startswith("/__control/") else "", body)
            return
        parts = parse_multipart(self.headers.get("Content-Type", ""), body)
        form = {name: value for name, value, filename in parts if filename is None}
        files = {name: base64.b64decode(value) for name, value, filename in parts if filename is not None}
        key = path.lstrip("/")
        with LOCK:
            keep_in_log({"listener": self.listener, "method": "POST", "path": key,
                         "received": service_tickets.received_path(self),
                         "headers": [[k, v] for k, v in self.headers.items()], "parts": parts,
                         "body_b64": base64.b64encode(body).decode("ascii")})
            mine = owns(self.listener, key)
            forced = STATE["forced"].get(key, []) if mine or not owned_anywhere(key) else []
            force = forced.pop(0) if forced else None
            answer = None
            if force is None and mine:
                answer = self.answer(key, form, files)
        if force is not None:
            if not self.forced(force):
                self.send_json(reply(force["result"], force.get("data"), force.get("description", "")))
            return
        if answer is None:
            self.send(404, b"not found", "text/plain")
        else:
            self.send_json(answer)

    def answer(self, key, form, files):
        if self.listener == "push":
            return push_reply(self, form)
        if self.listener == "service":
            # Appeals are the signed-in player's: the customer-service requests carry the session too.
            account = signed_in(self)
            if service_tickets.serves(key):
                return service_tickets.answer(STATE, key, form, account)
            return service_forms.service_reply(STATE, key, form, files, self.headers, account)
        if any(self.headers.get(field) is None for field in HEADER_FIELDS):
            return reply("14", description="缺少请求头")
        return account_reply(self, key, form, files)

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
        if not hmac.compare_digest(self.headers.get("X-Control-Token", "").encode(), CONTROL_TOKEN.encode()):
            self.send(403, json.dumps({"error": "not the server's starter"}).encode())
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
                STATE["legacy"].update(legacy_accounts(request.get("legacy", {})))
                STATE["legacy_pids"].update(legacy_players(request.get("legacy_pids", {})))
                STATE["devices"] += request.get("devices", [])
                STATE["game"].update(request.get("game", {}))
                STATE["push"].update(request.get("push", {}))
                STATE.setdefault("service_forms", {}).update(request.get("service_forms", {}))
                answer = {"ok": True}
            elif command == "force":
                STATE["forced"].setdefault(request["path"], []).append(request)
                answer = {"ok": True}
            elif command == "outbox":
                answer = [{k: v for k, v in entry.items() if k != "used"} for entry in STATE["outbox"]]
            elif command == "log":
                answer = STATE["log"]
            elif command == "clear_log":
                STATE["log"] = []
                answer = {"ok": True}
            elif command == "state":
                answer = {k: v for k, v in STATE.items() if k not in ("log", "avatars")}
            elif command in service_tickets.CONTROLS:
                answer = service_tickets.control(STATE, command, request)
            elif command == "ports":
                answer = dict(PORTS)
            elif command == "reset":
                STATE = fresh_state()
                answer = {"ok": True}
            else:
                answer = {"error": "unknown command"}
        self.send_json(answer)


PORTS = {}
# Codes, their tries and the reset tokens they gave live for one run.
KEPT_OUT_OF_STATE_FILE = ("log", "forced", "outbox", "wrong_tries", "reset_tokens")


def load_state(path):
    try:
        with open(path, encoding="utf-8") as saved:
            state = json.load(saved)
    except (OSError, ValueError):
        return
    for key in KEPT_OUT_OF_STATE_FILE:  # a file of an earlier run may still hold codes
        state.pop(key, None)
    state["avatars"] = {uid: base64.b64decode(picture) for uid, picture in state.get("avatars", {}).items()}
    # A file of an earlier run may still hold passwords in clear.
    state["accounts"] = {name: account_passwords.with_hash(account)
                         for name, account in state.get("accounts", {}).items()}
    state["legacy"] = legacy_accounts(state.get("legacy", {}))
    state["legacy_pids"] = legacy_players(state.get("legacy_pids", {}))
    STATE.update(state)


def save_state(path):
    with LOCK:
        state = {key: value for key, value in STATE.items() if key not in KEPT_OUT_OF_STATE_FILE}
        state["avatars"] = {uid: base64.b64encode(picture).decode("ascii")
                            for uid, picture in STATE["avatars"].items()}
        text = json.dumps(state, ensure_ascii=False)
    # Written beside and renamed over the old file, readable by its owner alone
    # (it holds sign-ins): a stop cut short leaves the last whole state.
    fresh = path + ".new"
    with open(os.open(fresh, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600), "w", encoding="utf-8") as saved:
        saved.write(text)
    os.chmod(fresh, 0o600)
    os.replace(fresh, path)


def keep_in_log(entry):
    if KEEP_LOG:
        STATE["log"].append(entry)


def handler_for(name):
    return type(name.capitalize() + "Handler", (Handler,), {"listener": name})


def listen(name, port):
    """The listener's server on loopback; a port it cannot have ends the program, naming it."""
    try:
        return ThreadingHTTPServer(("127.0.0.1", port), handler_for(name))
    except OSError as error:
        sys.exit("cannot listen on port %d (%s): %s" % (port, name, error.strerror))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tls", nargs=2, metavar=("CERT", "KEY"), required=True)
    parser.add_argument("--port", action="append", default=[], metavar="NAME=PORT")
    parser.add_argument("--state", metavar="FILE")
    parser.add_argument("--show-codes", action="store_true")
    parser.add_argument("--logo", metavar="PNG")
    parser.add_argument("--check-required", action="store_true")
    parser.add_argument("--log", action="store_true")
    args = parser.parse_args()
    global SHOW_CODES, KEEP_LOG, LOGO
    SHOW_CODES = args.show_codes
    KEEP_LOG = args.log
    service_forms.CHECK_REQUIRED = args.check_required
    if args.logo:
        with open(args.logo, "rb") as logo:
            LOGO = logo.read()
    if args.state:
        load_state(args.state)
    names = ("plain", "tls", "service", "push", "control")
    fixed = {}
    for item in args.port:
        name, _, port = item.partition("=")
        if name not in names or not port.isdigit():
            parser.error("--port takes NAME=PORT with NAME one of " + ", ".join(names))
        fixed[name] = int(port)
    servers = {name: listen(name, fixed.get(name, 0)) for name in names}
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(args.tls[0], args.tls[1])
    servers["tls"].socket = context.wrap_socket(servers["tls"].socket, server_side=True)
    for name, server in servers.items():
        PORTS[name] = server.server_address[1]
        server.daemon_threads = True
        threading.Thread(target=server.serve_forever, daemon=True).start()
    del PORTS["control"]
    print("CONTROL_TOKEN %s" % CONTROL_TOKEN, flush=True)
    print("TLS_PORT %d" % PORTS["tls"], flush=True)
    print("PORT %d" % servers["control"].server_address[1], flush=True)
    # Interrupted or terminated, the state is written back: a stand-in started in
    # the background has SIGINT ignored and is stopped with SIGTERM.
    stopped = threading.Event()
    for number in (signal.SIGINT, signal.SIGTERM):
        signal.signal(number, lambda *_: stopped.set())
    try:
        stopped.wait()
    finally:
        STOP.set()
        if args.state:
            save_state(args.state)


if __name__ == "__main__":
    sys.exit(main())
