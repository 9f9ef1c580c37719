#!/usr/bin/env python3
"""Local stand-in for the account service, for tests and manual runs.

Speaks the signed JSON protocol of the account client on 127.0.0.1:
POST <base>/kvx/user/login, /user/check, /user/register, /user/edit,
/user/loginOut, /user/fopassword, /user/rpasswordPhone, /system/getSmsCode
and /system/verifySms. Every request must carry "requestTime" (14 digits)
and "requestKey" (upper-case hex MD5 of requestTime followed by the signing
key); a bad signature is refused with info "1009".

Control endpoints (tests drive the service through them):
  GET  /control/requests        every account request so far: [{"path", "body",
                                 "contentType", "contentLength"}]
  POST /control/reset           forget requests, failures and canned replies
  POST /control/fail            {"mode": "http500" | "notjson" | "wrongtypes" |
                                 "delay" | "empty", "seconds": s, "count": n}
                                 the next n requests (all when n is missing) fail so
  POST /control/next            {"status": http status, "body": text} answers the
                                 next account request with exactly that
  POST /control/user            {"account", "password", "nick", "gender",
                                 "phone", "email", "countryCode"} adds a user
  GET  /control/sms?account=A   the last SMS code sent to A

Seeds for fuzzing: account_service.py --key K --write-replies DIR.

Start: account_service.py --key SIGNINGKEY [--port 0] [--cert FILE --certkey FILE]
(with a certificate it answers https). The first line on standard output is
"PORT <n>".
"""
import argparse
import hashlib
import json
import random
import re
import ssl
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlparse

INFO_WRONG_PASSWORD = "1001"
INFO_NO_ACCOUNT = "1002"
INFO_ACCOUNT_EXISTS = "1003"
INFO_BAD_CODE = "1004"
INFO_BAD_TOKEN = "1005"
INFO_BAD_REQUEST = "1008"
INFO_BAD_SIGNATURE = "1009"
INFO_EXISTS = "1111"


class State:
    def __init__(self, key):
        self.key = key
        self.lock = threading.Lock()
        self.users = {}
        self.next_id = 1000
        self.requests = []
        self.failure = None
        self.canned = []
        self.sms = {}

    def add_user(self, account, password, nick="", gender="0", phone="", email="", country=""):
        with self.lock:
            self.next_id += 1
            user = {"account": account, "password": password, "nick": nick, "gender": gender,
                    "phone": phone, "email": email, "countryCode": country,
                    "userId": self.next_id, "token": ""}
            self.users[account] = user
            return user


def record(user):
    return {"token": user["token"], "userId": user["userId"], "userName": user["nick"],
            "userPhone": user["phone"], "userEmail": user["email"], "userGender": user["gender"],
            "countryCode": user["countryCode"]}


def ok(user=None, info="0"):
    reply = {"status": True, "info": info}
    if user is not None:
        reply["models"] = [record(user)]
    return reply


def refused(info):
    return {"status": False, "info": info}


def new_token():
    return "%032x" % random.getrandbits(128)


class Handler(BaseHTTPRequestHandler):
    server_version = "MirvoAccountService/1.0"
    protocol_version = "HTTP/1.1"

    def log_message(self, fmt, *args):  # keep test output quiet
        pass

    @property
    def state(self):
        return self.server.state

    def send(self, status, body, content_type="application/json"):
        data = body if isinstance(body, bytes) else body.encode("utf-8")
        try:
            self.send_response(status)
            self.send_header("Content-Type", content_type)
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data)
        except (BrokenPipeError, ConnectionResetError):
            pass

    def send_json(self, value, status=200):
        self.send(status, json.dumps(value))

    def read_body(self):
        length = int(self.headers.get("Content-Length") or 0)
        return self.rfile.read(length) if length > 0 else b""

    # --- control ---------------------------------------------------------
    def do_GET(self):
        url = urlparse(self.path)
        if url.path == "/control/requests":
            with self.state.lock:
                self.send_json(list(self.state.requests))
        elif url.path == "/control/sms":
            account = parse_qs(url.query).get("account", [""])[0]
            with self.state.lock:
                self.send_json({"code": self.state.sms.get(account, "")})
        else:
            self.send_json(refused(INFO_BAD_REQUEST), 404)

    def control(self, path, body):
        try:
            args = json.loads(body.decode("utf-8") or "{}")
        except ValueError:
            args = {}
        state = self.state
        if path == "/control/reset":
            with state.lock:
                state.requests.clear()
                state.failure = None
                state.canned.clear()
        elif path == "/control/fail":
            with state.lock:
                state.failure = {"mode": args.get("mode", ""), "seconds": float(args.get("seconds", 0)),
                                 "count": args.get("count")}
        elif path == "/control/next":
            with state.lock:
                state.canned.append((int(args.get("status", 200)), args.get("body", "")))
        elif path == "/control/user":
            state.add_user(args["account"], args.get("password", ""), args.get("nick", ""),
                           args.get("gender", "0"), args.get("phone", ""), args.get("email", ""),
                           args.get("countryCode", ""))
        else:
            self.send_json(refused(INFO_BAD_REQUEST), 404)
            return
        self.send_json({"status": True})

    # --- account service ---------------------------------------------------
    def do_POST(self):
        url = urlparse(self.path)
        body = self.read_body()
        if url.path.startswith("/control/"):
            self.control(url.path, body)
            return
        if not url.path.startswith("/kvx/"):
            self.send_json(refused(INFO_BAD_REQUEST), 404)
            return
        path = url.path[len("/kvx"):]
        state = self.state
        with state.lock:
            state.requests.append({"path": path, "body": body.decode("utf-8", "replace"),
                                   "contentType": self.headers.get("Content-Type", ""),
                                   "contentLength": self.headers.get("Content-Length", "")})
            canned = state.canned.pop(0) if state.canned else None
            failure = state.failure
            if failure is not None and failure["count"] is not None:
                failure["count"] -= 1
                if failure["count"] <= 0:
                    state.failure = None
        if canned is not None:
            self.send(canned[0], canned[1])
            return
        if failure is not None and self.fail(failure):
            return
        self.send_json(self.answer(path, body))

    def fail(self, failure):
        mode = failure["mode"]
        if mode == "http500":
            self.send_json({"status": True, "info": "0"}, 500)
        elif mode == "notjson":
            self.send(200, "<html><body>Service unavailable</body></html>", "text/html")
        elif mode == "wrongtypes":
            self.send_json({"status": "true", "info": 1001,
                            "models": {"token": 7, "userId": "12", "userName": ["x"]}})
        elif mode == "empty":
            self.send(200, b"")
        elif mode == "delay":
            time.sleep(failure["seconds"])
            return False
        else:
            return False
        return True

    def signed(self, request):
        request_time = request.get("requestTime")
        request_key = request.get("requestKey")
        if not isinstance(request_time, str) or not re.fullmatch(r"\d{14}", request_time):
            return False
        if not isinstance(request_key, str):
            return False
        digest = hashlib.md5((request_time + self.state.key).encode("utf-8")).hexdigest().upper()
        return digest == request_key and request.get("appType") == 1

    def answer(self, path, body):
        try:
            request = json.loads(body.decode("utf-8"))
        except (UnicodeDecodeError, ValueError):
            return refused(INFO_BAD_REQUEST)
        if not isinstance(request, dict):
            return refused(INFO_BAD_REQUEST)
        if not self.signed(request):
            return refused(INFO_BAD_SIGNATURE)
        handler = ROUTES.get(path)
        if handler is None:
            return refused(INFO_BAD_REQUEST)
        with self.state.lock:
            return handler(self.state, request)


def find_user(state, request):
    for field in ("userName", "userPhone", "userEmail", "phoneNumber"):
        value = request.get(field)
        if isinstance(value, str) and value in state.users:
            return state.users[value]
    return None


def by_id_token(state, request):
    for user in state.users.values():
        if str(user["userId"]) == str(request.get("userId")) and user["token"] \
                and user["token"] == request.get("token"):
            return user
    return None


def login(state, request):
    user = state.users.get(request.get("userName"))
    if user is None:
        return refused(INFO_NO_ACCOUNT)
    if user["password"] != request.get("userPassword"):
        return refused(INFO_WRONG_PASSWORD)
    user["token"] = new_token()
    return ok(user)


def check(state, request):
    return ok(info=INFO_EXISTS if find_user(state, request) else "0")


def register(state, request):
    account = request.get("userName")
    password = request.get("userPassword")
    if not isinstance(account, str) or not account or not isinstance(password, str):
        return refused(INFO_BAD_REQUEST)
    if account in state.users:
        return refused(INFO_ACCOUNT_EXISTS)
    state.next_id += 1
    phone = request.get("type") == 0
    user = {"account": account, "password": password, "nick": "", "gender": "0",
            "phone": account if phone else "", "email": "" if phone else account,
            "countryCode": request.get("countryCode", "") if phone else "",
            "userId": state.next_id, "token": new_token()}
    state.users[account] = user
    return ok(user)


def edit(state, request):
    user = by_id_token(state, request)
    if user is None:
        return refused(INFO_BAD_TOKEN)
    if isinstance(request.get("userName"), str):
        user["nick"] = request["userName"]
    if isinstance(request.get("userGender"), str):
        user["gender"] = request["userGender"]
    return ok(user)


def login_out(state, request):
    user = by_id_token(state, request)
    if user is None:
        return refused(INFO_BAD_TOKEN)
    user["token"] = ""
    return ok()


def find_password(state, request):
    return ok() if find_user(state, request) else refused(INFO_NO_ACCOUNT)


def reset_password(state, request):
    user = find_user(state, request)
    if user is None:
        return refused(INFO_NO_ACCOUNT)
    # Every reset needs the SMS code sent to the account.
    code = state.sms.get(user["account"])
    if not code or request.get("code") != code:
        return refused(INFO_BAD_CODE)
    del state.sms[user["account"]]
    user["password"] = request.get("userPassword")
    return ok()


def get_sms_code(state, request):
    phone = request.get("code")
    if not isinstance(phone, str) or not phone.isdigit():
        return refused(INFO_BAD_REQUEST)
    state.sms[phone] = "%06d" % random.randrange(1000000)
    return ok()


def verify_sms(state, request):
    code = state.sms.get(request.get("phoneNumber"))
    return ok() if code and code == request.get("code") else refused(INFO_BAD_CODE)


ROUTES = {
    "/user/login": login,
    "/user/check": check,
    "/user/register": register,
    "/user/edit": edit,
    "/user/loginOut": login_out,
    "/user/fopassword": find_password,
    "/user/rpasswordPhone": reset_password,
    "/system/getSmsCode": get_sms_code,
    "/system/verifySms": verify_sms,
}


def write_replies(folder, key):
    """Writes every kind of reply the service gives, one file each."""
    import os
    os.makedirs(folder, exist_ok=True)
    state = State(key)
    phone = state.add_user("8613800000000", "abc123", "Robo", "2", "8613800000000", "", "86")
    phone["token"] = "0123456789abcdef0123456789abcdef"
    mail = state.add_user("robot@example.com", "abc123", "", "0", "", "robot@example.com", "")
    replies = {
        "login_phone": ok(phone),
        "login_mail": ok(mail),
        "wrong_password": refused(INFO_WRONG_PASSWORD),
        "account_exists": refused(INFO_ACCOUNT_EXISTS),
        "check_exists": ok(info=INFO_EXISTS),
        "check_free": ok(info="0"),
        "plain_ok": ok(),
        "bad_signature": refused(INFO_BAD_SIGNATURE),
        "wrong_types": {"status": "true", "info": 1001,
                        "models": {"token": 7, "userId": "12", "userName": ["x"]}},
    }
    for name, reply in replies.items():
        with open(os.path.join(folder, name + ".json"), "w", encoding="utf-8") as out:
            out.write(json.dumps(reply))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--key", required=True, help="16-character request signing key")
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--write-replies", metavar="DIR",
                        help="write one file per kind of reply into DIR (fuzzing seeds) and exit")
    parser.add_argument("--cert", help="certificate (PEM): serve https")
    parser.add_argument("--certkey", help="private key of the certificate (PEM)")
    args = parser.parse_args()
    if args.write_replies:
        write_replies(args.write_replies, args.key)
        return 0
    if len(args.key) != 16:
        parser.error("the signing key has 16 characters")
    server = ThreadingHTTPServer(("127.0.0.1", args.port), Handler)
    server.daemon_threads = True
    server.state = State(args.key)
    if args.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.certkey)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    print("PORT %d" % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    server.server_close()


if __name__ == "__main__":
    sys.exit(main())
