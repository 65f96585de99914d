"""A loopback HTTPS server for the tests: it serves the files under a folder, and under "/_/"
the misbehaviours a client must survive. It prints its port on its first line, logs every
request path to a file, and runs until it is killed.

usage: httpsserver.py CERT KEY ROOT LOG
"""
import http.server
import os
import ssl
import sys
import threading
import time
import urllib.parse


class Handler(http.server.SimpleHTTPRequestHandler):
    # One connection a request: a cut-off body is the end of the connection.
    protocol_version = "HTTP/1.0"

    def __init__(self, request, client_address, server):
        super().__init__(request, client_address, server, directory=server.root)

    def setup(self):
        # The handshake happens in the request's own thread, so a stalled client stalls
        # nobody else.
        self.request.do_handshake()
        super().setup()

    def log_message(self, format, *args):
        pass

    def log_request(self, code="-", size="-"):
        pass

    def number(self, query, name, default):
        return int(query.get(name, [default])[0])

    def send_body(self, status, body, length=None, headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        if length is not None:
            self.send_header("Content-Length", str(length))
        self.end_headers()
        self.wfile.write(body)
        self.wfile.flush()

    def do_GET(self):
        with self.server.lock:
            with open(self.server.log, "a") as log:
                log.write(self.path + "\n")
        url = urllib.parse.urlsplit(self.path)
        if not url.path.startswith("/_/"):
            return super().do_GET()
        query = urllib.parse.parse_qs(url.query)
        what = url.path[3:]
        port = self.server.server_address[1]
        if what == "status":
            code = self.number(query, "code", 404)
            self.send_body(code, b"status page", 11)
        elif what == "cut":
            # Announces twice what it sends, then hangs up.
            n = self.number(query, "bytes", 100)
            self.send_body(200, b"x" * n, 2 * n)
        elif what == "big":
            # No length announced: the client finds out only by counting.
            n = self.number(query, "bytes", 2000000)
            self.send_body(200, b"y" * n)
        elif what == "bigannounced":
            n = self.number(query, "bytes", 2000000)
            self.send_body(200, b"y" * n, n)
        elif what == "slow":
            time.sleep(self.number(query, "ms", 3000) / 1000.0)
            self.send_body(200, b"late", 4)
        elif what == "redirect":
            target = query.get("to", ["/"])[0]
            if target.startswith("/"):
                target = "https://127.0.0.1:%d%s" % (port, target)
            self.send_body(302, b"", 0, [("Location", target)])
        elif what == "redirecthttp":
            self.send_body(302, b"", 0, [("Location", "http://127.0.0.1:%d/_/status?code=200" % port)])
        else:
            self.send_body(400, b"unknown", 7)


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, cert, key, root, log):
        super().__init__(("127.0.0.1", 0), Handler)
        self.root = root
        self.log = log
        self.lock = threading.Lock()
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(cert, key)
        self.socket = context.wrap_socket(self.socket, server_side=True, do_handshake_on_connect=False)

    def handle_error(self, request, client_address):
        pass  # a client that hung up or refused the certificate


def leave_with_parent():
    # A test that crashes leaves no server behind.
    parent = os.getppid()
    while os.getppid() == parent:
        time.sleep(0.5)
    os._exit(0)


def main():
    cert, key, root, log = sys.argv[1:5]
    server = Server(cert, key, root, log)
    threading.Thread(target=leave_with_parent, daemon=True).start()
    sys.stdout.write("%d\n" % server.server_address[1])
    sys.stdout.flush()
    server.serve_forever()


if __name__ == "__main__":
    main()
