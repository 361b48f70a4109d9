"""Account passwords of the local platform server.

An account given a password in this run (seeded, registered, reset or
changed) holds it as "password"; what is written to a state file holds a
salted scrypt hash as "password_hash" instead, each account with a salt of
its own, and an account read back from a state file keeps only the hash. A
state file of an earlier run that holds "password" is converted as it is
read, so its players still sign in. No reply to a client carries either.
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


def matches(account, given):
    """Whether the password given with a request is the account's."""
    if "password" in account:
        return account["password"] == given
    stored = account.get("password_hash", "")
    parts = stored.split("$")
    if given is None or len(parts) != 6 or parts[0] != "scrypt":
        return False
    n, r, p = (int(cost) for cost in parts[1:4])
    digest = hashlib.scrypt(given.encode("utf-8"), salt=bytes.fromhex(parts[4]), n=n, r=r, p=p)
    return hmac.compare_digest(digest.hex(), parts[5])


def set_password(account, password):
    account["password"] = password
    account.pop("password_hash", None)


def kept(account):
    """The account as a state file keeps it, a hash in place of a password (also an earlier run's)."""
    if "password" not in account:
        return account
    stored = {key: value for key, value in account.items() if key != "password"}
    stored["password_hash"] = hashed(account["password"])
    return stored
