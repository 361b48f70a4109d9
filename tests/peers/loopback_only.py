"""Request handling for a server that answers on loopback only.

A server bound to 127.0.0.1 is still reached by a web page in a browser on
the same machine, behind a name of its own that resolves to 127.0.0.1: the
request then names that name as its Host. A request whose one Host is not a
loopback name or address (127.0.0.1, localhost, [::1], each with or without a
port) is refused (421) once its header is read, before its body, and its
connection closed.
"""
import re
from http import HTTPStatus
from http.server import BaseHTTPRequestHandler

LOOPBACK_HOST = re.compile(r"(127\.0\.0\.1|localhost|\[::1\])(:[0-9]{1,5})?", re.IGNORECASE)


def loopback_host(headers):
    """Whether the request names exactly one Host, a loopback one."""
    hosts = headers.get_all("Host") or []
    return len(hosts) == 1 and LOOPBACK_HOST.fullmatch(hosts[0].strip()) is not None


class LoopbackOnlyHandler(BaseHTTPRequestHandler):
    def refused(self):
        """Refuses a request for another host, closing its connection; whether it did."""
        if loopback_host(self.headers):
            return False
        self.close_connection = True
        try:
            self.send_error(HTTPStatus.MISDIRECTED_REQUEST, "Not a loopback host")
        except OSError:  # the client has gone
            pass
        return True

    def handle_expect_100(self):
        # Checked before the client is asked for the body.
        return not self.refused() and super().handle_expect_100()

    def parse_request(self):
        return super().parse_request() and not self.refused()
