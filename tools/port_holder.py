"""Which process listens on a TCP port, as far as /proc shows this user."""
import os

LISTENING = "0A"


def listening_sockets(port):
    """The socket inodes listening on the port, IPv4 or IPv6."""
    inodes = set()
    for table in ("/proc/net/tcp", "/proc/net/tcp6"):
        try:
            with open(table) as rows:
                next(rows, None)
                for row in rows:
                    fields = row.split()
                    if len(fields) > 9 and fields[3] == LISTENING and int(fields[1].rsplit(":", 1)[1], 16) == port:
                        inodes.add(fields[9])
        except (OSError, ValueError):
            continue
    return inodes


def listener(port):
    """The id of a process holding a socket that listens on the port, or None where that cannot be seen."""
    wanted = {"socket:[%s]" % inode for inode in listening_sockets(port)}
    if not wanted:
        return None
    for pid in filter(str.isdigit, os.listdir("/proc")):
        descriptors = "/proc/%s/fd" % pid
        try:
            if any(os.readlink(os.path.join(descriptors, fd)) in wanted for fd in os.listdir(descriptors)):
                return int(pid)
        except OSError:  # another user's process, or one that just ended
            continue
    return None


def script(pid):
    """The real path of the first .py file the process was started with, or None."""
    try:
        with open("/proc/%d/cmdline" % pid, "rb") as cmdline:
            args = cmdline.read().split(b"\0")
        folder = os.readlink("/proc/%d/cwd" % pid)
    except OSError:
        return None
    for arg in args[1:]:
        if arg.endswith(b".py"):
            return os.path.realpath(os.path.join(folder, os.fsdecode(arg)))
    return None


def parent(pid):
    try:
        with open("/proc/%d/stat" % pid) as stat:
            return int(stat.read().rsplit(")", 1)[1].split()[1])
    except (OSError, ValueError, IndexError):
        return None


def name(pid):
    try:
        with open("/proc/%d/comm" % pid) as comm:
            return comm.read().strip()
    except OSError:
        return "?"
