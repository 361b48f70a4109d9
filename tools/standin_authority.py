"""The stand-in's certificate set: ca.pem (the authority the game trusts),
server.pem and server.key (the TLS listener's certificate for 127.0.0.1 and
localhost, signed by that authority).

The authority's private key is deleted once the server certificate is signed,
so nothing else can be minted with it. kept() reuses the set in a folder from
one run to the next while it is whole, the folder is its owner's alone and the
set stays valid for MARGIN more; else it makes a new one, valid for DAYS days,
in a folder beside and renames it into place, so a run cut short never leaves
a half-made set that a later run would take.
"""
import os
import shutil
import ssl
import stat
import subprocess
import tempfile
import time

DAYS = 30
MARGIN = 24 * 3600
FILES = ("ca.pem", "server.pem", "server.key")
MAKER = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tests", "peers",
                     "make_test_ca.sh")


def made(folder, days):
    """Makes a set in the folder; whether it could. Nothing but the set stays."""
    if subprocess.run(["sh", MAKER, folder, str(days)]).returncode != 0:
        return False
    for name in os.listdir(folder):
        if name not in FILES:
            os.remove(os.path.join(folder, name))
    for name in FILES:
        os.chmod(os.path.join(folder, name), 0o600)
    return True


def usable(folder, now=None):
    """Whether the folder, its owner's alone, holds a set valid from now until MARGIN past it."""
    now = time.time() if now is None else now
    ca, server, key = (os.path.join(folder, name) for name in FILES)
    try:
        info = os.lstat(folder)
        if not stat.S_ISDIR(info.st_mode) or info.st_uid != os.getuid() or info.st_mode & 0o077:
            return False
        ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER).load_cert_chain(server, key)  # the key is the certificate's
    except (OSError, ssl.SSLError):
        return False
    for moment in (now, now + MARGIN):
        check = subprocess.run(["openssl", "verify", "-no-CApath", "-no-CAstore", "-attime", str(int(moment)),
                                "-CAfile", ca, server], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if check.returncode != 0:
            return False
    return True


def kept(folder, now=None):
    """The folder holding a usable set, made anew when it held none; None when none could be made."""
    if usable(folder, now):
        return folder
    parent, name = os.path.split(os.path.abspath(folder))
    fresh = stale = None
    try:
        os.makedirs(parent, exist_ok=True)
        fresh = tempfile.mkdtemp(prefix=name + ".new-", dir=parent)  # mode 0700
        if not made(fresh, DAYS):
            return None
        if os.path.lexists(folder):
            stale = tempfile.mkdtemp(prefix=name + ".old-", dir=parent)
            os.rename(folder, os.path.join(stale, "set"))
        os.rename(fresh, folder)
        fresh = None
    except OSError:
        return None
    finally:
        for leftover in (fresh, stale):
            if leftover:
                shutil.rmtree(leftover, ignore_errors=True)
    return folder
