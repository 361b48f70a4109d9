"""Customer-service tickets for the local platform server (its own listener).

The customer-service base ends in "/" and the client adds "/api/...", so
these paths arrive as "//api/getMyAppeals" and "//api/getAppeal"; the server
log keeps the request target as received under "received".

  //api/getMyAppeals  "username", "page" (from 1), "limit" (default 10):
                      {"result": true, "appeals": [list record...]} for that
                      page of the tickets the player filed, oldest first
                      (the player: the session's account, else "username");
                      one filed signed out is in no player's list
  //api/getAppeal     "appeal_id", else "appeal_code" (compared exactly):
                      {"result": true, "appeal": detail record} or
                      {"result": false, "errMsg": ...}

Appeals live in STATE["appeals"] as {"appeal_id", "appeal_code", "fields",
"status", "result", "unread"} (optional "username", "type", "description").
Its owner is "username" (None: filed signed out), else, for an appeal that
does not say, the fields' "player_account". A list record is "id",
"appealcode", "type" (the appeal's "type", else the name of its form,
service_forms.TITLES), "status", "if_gamer_view"; a
detail record is "appealcode", "status", "description", "result" (fields
that are None left out). An appeal's "list" and "detail" objects replace
record fields as given, so a test can send a number or a null.

Control /__control/seed_appeals {"appeals": [{...}, ...]} appends appeals;
missing ids and codes are made up.
"""

from service_forms import TITLES, failure

PATHS = ("api/getMyAppeals", "api/getAppeal")
CONTROLS = ("seed_appeals",)


def received_path(handler):
    """The request target as the client sent it (the handler folds a leading "//")."""
    words = handler.requestline.split()
    return words[1].split("?")[0] if len(words) > 1 else handler.path


def serves(key):
    return key in PATHS


def owner(appeal):
    return appeal["username"] if "username" in appeal else appeal.get("fields", {}).get("player_account")


def list_record(appeal):
    fields = appeal.get("fields", {})
    record = {"id": appeal["appeal_id"], "appealcode": appeal["appeal_code"],
              "type": appeal.get("type", TITLES.get(fields.get("fsecondarytype_id"), "")),
              "status": appeal.get("status") or "处理中",
              "if_gamer_view": not appeal.get("unread", False)}
    record.update(appeal.get("list", {}))
    return record


def detail_record(appeal):
    fields = appeal.get("fields", {})
    record = {"appealcode": appeal["appeal_code"], "status": appeal.get("status") or "处理中",
              "description": appeal.get("description", fields.get("description")),
              "result": appeal.get("result")}
    record = {key: value for key, value in record.items() if value is not None}
    record.update(appeal.get("detail", {}))
    return record


def my_appeals(state, form, account):
    try:
        page, limit = int(form.get("page", "1")), int(form.get("limit", "10"))
    except ValueError:
        return failure("参数错误")
    if page < 1 or limit < 1:
        return failure("参数错误")
    name = account or form.get("username")
    mine = [a for a in state["appeals"] if name and owner(a) == name]
    return {"result": True, "appeals": [list_record(a) for a in mine[(page - 1) * limit:page * limit]]}


def appeal(state, form):
    if "appeal_id" in form:
        key, value = "appeal_id", form["appeal_id"]
    else:
        key, value = "appeal_code", form.get("appeal_code")
    for entry in state["appeals"]:
        if str(entry.get(key)) == value:
            return {"result": True, "appeal": detail_record(entry)}
    return failure("工单不存在")


def answer(state, key, form, account):
    """account: the session's, or None."""
    return my_appeals(state, form, account) if key == "api/getMyAppeals" else appeal(state, form)


def control(state, command, request):
    for fields in request.get("appeals", []):
        number = state["next_appeal"]
        state["next_appeal"] += 1
        entry = {"appeal_id": str(number), "appeal_code": "QL%08d" % number, "fields": {},
                 "status": None, "result": None, "unread": False}
        entry.update(fields)
        state["appeals"].append(entry)
    return {"ok": True}
