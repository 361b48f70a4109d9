"""Account passwords of the local platform server.

A password is held only as a salted scrypt hash, "password_hash", each
record with a salt of its own. It is hashed the moment it is set (seeded,
registered, reset or changed) or read (a state file of an earlier run that
holds "password"), so no clear password stays in memory, in the state file
or in any answer, a client's or the control port's.
"""
import hashlib
import hmac
import os

SCRYPT = {"n": 2 ** 14, "r": 8, "p": 1}


def hashed(password, salt=None):
    """The "password_hash" text for a password: the method, its costs, the salt and the digest."""
    salt = salt if salt is not None else os.urandom(16)
    digest = hashlib.scrypt(password.encode("utf-8"), salt=salt, **SCRYPT)
    return "scrypt$%d$%d$%d$%s$%s" % (SCRYPT["n"], SCRYPT["r"], SCRYPT["p"], salt.hex(), digest.hex())


def matches(record, given):
    """Whether the password given with a request is the record's; a record without one matches nothing."""
    parts = record.get("password_hash", "").split("$")
    if given is None or len(parts) != 6 or parts[0] != "scrypt":
        return False
    n, r, p = (int(cost) for cost in parts[1:4])
    digest = hashlib.scrypt(given.encode("utf-8"), salt=bytes.fromhex(parts[4]), n=n, r=r, p=p)
    return hmac.compare_digest(digest.hex(), parts[5])


def set_password(record, password):
    record["password_hash"] = hashed(password)
    record.pop("password", None)


def with_hash(record):
    """A copy of the record with the clear password it carries replaced by its hash."""
    taken = dict(record)
    if "password" in taken:
        set_password(taken, taken["password"])
    return taken
