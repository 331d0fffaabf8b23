"""A local FTP server for the client's tests (pyftpdlib from Debian).

Serves --root to one user on 127.0.0.1 at a free port, prints "PORT <n>" once
it listens, and ends by itself after --lifetime seconds at the latest.

Modes:
  normal     plain pyftpdlib
  multiline  every reply comes as a multi-line reply; RETR answers
             "150-..." then "150 <size> kbytes to download" (a file whose
             name ends in ".nosize" gets a plain "150" without a size)
  stall      RETR sends the first 4096 bytes of a file, then nothing more
  masquerade PASV announces 192.0.2.1 (a host that does not exist) instead
             of 127.0.0.1
"""

import argparse
import logging
import os
import sys
import threading
import time

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


class MultiLineHandler(FTPHandler):
    _kbytes = None

    def ftp_RETR(self, file):
        try:
            self._kbytes = "%.1f" % (self.fs.getsize(file) / 1024.0)
        except OSError:
            self._kbytes = None
        if file.endswith(".nosize"):
            self._kbytes = None
        try:
            return super().ftp_RETR(file)
        finally:
            self._kbytes = None

    def respond(self, resp, logfun=logging.debug):
        code = resp[:3]
        if len(resp) > 3 and code.isdigit() and resp[3] == " ":
            if code in ("125", "150") and self._kbytes is not None:
                self.push("150-Accepted data connection\r\n")
                resp = "150 %s kbytes to download" % self._kbytes
            else:
                self.push("%s-First line of a multi-line reply\r\n" % code)
                self.push(" a continuation line without a code\r\n")
                self.push("%s-Third line\r\n" % code)
        super().respond(resp, logfun)


class StallingFile:
    """Gives the first 4096 bytes, then blocks the whole server."""

    def __init__(self, wrapped):
        self._wrapped = wrapped
        self.name = wrapped.name
        self.closed = False
        self._reads = 0

    def read(self, size=-1):
        self._reads += 1
        if self._reads == 1:
            return self._wrapped.read(min(size, 4096) if size > 0 else 4096)
        time.sleep(3600)
        return b""

    def seek(self, *args):
        return self._wrapped.seek(*args)

    def tell(self):
        return self._wrapped.tell()

    def close(self):
        self.closed = True
        self._wrapped.close()


class StallingFS(AbstractedFS):
    def open(self, filename, mode):
        opened = super().open(filename, mode)
        return StallingFile(opened) if "r" in mode else opened


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--mode", default="normal")
    parser.add_argument("--lifetime", type=float, default=60.0)
    args = parser.parse_args()

    logging.basicConfig(level=logging.ERROR)
    # A test that dies must not leave its server behind.
    killer = threading.Timer(args.lifetime, os._exit, args=(0,))
    killer.daemon = True
    killer.start()

    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.root, perm="elradfmw")
    handler = MultiLineHandler if args.mode == "multiline" else FTPHandler
    handler.authorizer = authorizer
    handler.use_sendfile = False
    # Refused logins are answered at once (the default waits 3 s).
    handler.auth_failed_timeout = 0.05
    if args.mode == "stall":
        handler.abstracted_fs = StallingFS
    if args.mode == "masquerade":
        handler.masquerade_address = "192.0.2.1"

    server = FTPServer(("127.0.0.1", 0), handler)
    sys.stdout.write("PORT %d\n" % server.socket.getsockname()[1])
    sys.stdout.flush()
    server.serve_forever(timeout=0.5)


if __name__ == "__main__":
    main()
