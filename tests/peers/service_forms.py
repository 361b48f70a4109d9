"""Customer-service paths of the local platform server (the customer-service listener).

The customer-service server answers with a boolean "result" and, on a
failure, a text "errMsg". Paths are matched without their leading slashes,
so "//api/getFormDetails" (as the client formats it) and "/api/getFormDetails"
reach the same answer; the log's "received" keeps the path as it arrived.

  api/getFormDetails  "id" -> "form_fields", "game_servers": a form seeded
                      under "service_forms" in the state, else the fixture
                      tests/fixtures/service_forms/<id>.json
  api/uploadfile      file part "value" (JPEG bytes) -> "value" {"name", "hash"}
  api/createAppeal    the text parts -> "appeal_code"; the appeal joins
                      STATE["appeals"] as {"appeal_id", "appeal_code",
                      "username", "fields", "status", "result", "unread"},
                      "username" the account that filed it: filed signed in
                      (the request carries "player_account"), the session's
                      account, else that name; filed signed out, None. With
                      CHECK_REQUIRED, a row that the form of
                      "fsecondarytype_id" marks required and that is
                      missing or blank refuses it: "<label>不能为空"

Every path needs the header fields the account paths need. A form's type is
named as the service menu names it (TITLES).
"""
import hashlib
import json
import os
import re

FORMS_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures", "service_forms")
HEADER_FIELDS = ("device", "appid", "sdk_version", "language")
FORM_ID = re.compile(r"^[A-Za-z0-9_-]{1,40}$")
PATHS = {}
CHECK_REQUIRED = False  # the platform's own check; the tests' cases send partial forms
TITLES = {"1": "找回账号", "2": "修改手机", "3": "修改邮箱", "4": "非常用设备", "5": "充值未到账",
          "8": "活动异常", "9": "数据异常", "10": "意见反馈", "12": "卡机运行登录"}


def service_path(path):
    """Registers a handler(state, form, files) for a path without leading slashes."""
    def register(handler):
        PATHS[path] = handler
        return handler
    return register


def failure(message):
    return {"result": False, "errMsg": message}


def handles(path):
    return path.lstrip("/") in PATHS


def service_reply(state, path, form, files, headers, account):
    """The answer for a customer-service path (see handles); account: the session's, or None."""
    if any(headers.get(field) is None for field in HEADER_FIELDS):
        return failure("缺少请求头")
    return PATHS[path.lstrip("/")](state, form, files, account)


def load_form(state, form_id):
    seeded = state.get("service_forms", {}).get(form_id)
    if seeded is not None:
        return seeded
    if not FORM_ID.match(form_id):
        return None
    try:
        with open(os.path.join(FORMS_DIR, form_id + ".json"), encoding="utf-8") as fixture:
            return json.load(fixture)
    except (OSError, ValueError):
        return None


@service_path("api/getFormDetails")
def form_details(state, form, files, account):
    description = load_form(state, form.get("id", ""))
    if description is None:
        return failure("表单不存在")
    return {"result": True, "form_fields": description.get("form_fields", []),
            "game_servers": description.get("game_servers", [])}


@service_path("api/uploadfile")
def upload_file(state, form, files, account):
    data = files.get("value")
    if not data:
        return failure("请选择要上传的图片")
    if not data.startswith(b"\xff\xd8"):
        return failure("图片格式不正确")
    uploads = state.setdefault("uploads", [])
    digest = hashlib.sha1(data).hexdigest()
    uploads.append({"hash": digest, "size": len(data)})
    return {"result": True, "value": {"name": "attachment-%d.jpg" % len(uploads), "hash": digest}}


def marked(value):
    """A field record's "required" as the screens read it: a flag, a number or a text such as "1" or "true"."""
    if isinstance(value, (bool, int, float)):
        return bool(value)
    text = str(value).lstrip()
    text = (text[1:] if text[:1] in ("+", "-") else text).lstrip("0")
    return text != "" and text[0] in "YyTt123456789"


def first_empty_required(description, form):
    """The label of the first required row the appeal leaves blank, or None."""
    for field in description.get("form_fields", []):
        if marked(field.get("required")) and not form.get(field.get("name"), "").strip():
            return field.get("label") or field.get("name")
    return None


@service_path("api/createAppeal")
def create_appeal(state, form, files, account):
    if not form.get("fsecondarytype_id"):
        return failure("问题类型不能为空")
    description = load_form(state, form["fsecondarytype_id"]) if CHECK_REQUIRED else None
    empty = first_empty_required(description, form) if description is not None else None
    if empty is not None:
        return failure("%s不能为空" % empty)
    appeal_id = state["next_appeal"]
    state["next_appeal"] += 1
    code = "KF%08d" % appeal_id
    # Only a signed-in player names the account: a client signed out may still send its last session.
    claimed = form.get("player_account")
    state["appeals"].append({"appeal_id": str(appeal_id), "appeal_code": code,
                             "username": (account or claimed) if claimed else None, "fields": dict(form),
                             "status": "待处理", "result": None, "unread": False})
    return {"result": True, "appeal_code": code}
