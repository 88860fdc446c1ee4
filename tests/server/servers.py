# The real processes the class server's tests talk to: a throw-away PostgreSQL (initdb and postgres
# from Debian's package, on a Unix socket in a temporary folder, as an unprivileged user when the
# tests run as root) and zantiro-servidor itself on 127.0.0.1. Each is stopped by its pid.
import glob
import json
import os
import re
import shutil
import signal
import subprocess
import tempfile
import time
import urllib.error
import urllib.request


def wait_for(condition, what, seconds=30.0):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.02)
    raise RuntimeError("gave up waiting for " + what)


def pg_bin(name):
    found = sorted(glob.glob("/usr/lib/postgresql/*/bin/" + name))
    if found:
        return found[-1]
    return shutil.which(name)


class Postgres:
    """A PostgreSQL cluster of its own in a temporary folder, reached on a Unix socket there."""

    def __init__(self):
        self.folder = tempfile.mkdtemp(prefix="zt-pg.")
        self.data = os.path.join(self.folder, "data")
        self.proc = None
        # PostgreSQL will not run as root: then it runs as nobody, who must own the folder.
        self.prefix = []
        if os.geteuid() == 0:
            import pwd
            nobody = pwd.getpwnam("nobody")
            os.chown(self.folder, nobody.pw_uid, nobody.pw_gid)
            self.prefix = ["setpriv", "--reuid=%d" % nobody.pw_uid, "--regid=%d" % nobody.pw_gid, "--clear-groups"]
            self.user = "nobody"
        else:
            import getpass
            self.user = getpass.getuser()

    def start(self):
        initdb, postgres = pg_bin("initdb"), pg_bin("postgres")
        if not initdb or not postgres:
            raise RuntimeError("PostgreSQL is not installed (scripts/deps installs it)")
        env = dict(os.environ, LC_ALL="C.UTF-8", HOME=self.folder)
        subprocess.run(self.prefix + [initdb, "-D", self.data, "-A", "trust", "-U", self.user, "-E", "UTF8"],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env, cwd=self.folder)
        self.log = open(os.path.join(self.folder, "postgres.log"), "w")
        self.proc = subprocess.Popen(self.prefix + [postgres, "-D", self.data, "-k", self.folder, "-c", "listen_addresses=",
                                                    "-c", "fsync=off", "-c", "max_connections=200"],
                                     stdout=self.log, stderr=subprocess.STDOUT, env=env, cwd=self.folder)
        wait_for(lambda: os.path.exists(os.path.join(self.folder, ".s.PGSQL.5432")) or self.proc.poll() is not None,
                 "PostgreSQL's socket")
        if self.proc.poll() is not None:
            raise RuntimeError("PostgreSQL did not start: " + open(os.path.join(self.folder, "postgres.log")).read())
        # The socket is there a moment before connections are taken.
        pg_isready = pg_bin("pg_isready")
        wait_for(lambda: subprocess.run([pg_isready, "-q", "-h", self.folder, "-U", self.user]).returncode == 0,
                 "PostgreSQL to take connections")
        return self

    def url(self):
        return "host=%s user=%s dbname=postgres" % (self.folder, self.user)

    def stop(self):
        if self.proc and self.proc.poll() is None:
            os.kill(self.proc.pid, signal.SIGINT)  # the fast shutdown
            try:
                self.proc.wait(30)
            except subprocess.TimeoutExpired:
                os.kill(self.proc.pid, signal.SIGKILL)
                self.proc.wait()
        shutil.rmtree(self.folder, ignore_errors=True)


class Server:
    """zantiro-servidor on 127.0.0.1 on a port of its own choosing."""

    def __init__(self, binary, data, postgres_url=None, web=None, extra=()):
        self.binary, self.data, self.postgres_url, self.web, self.extra = binary, data, postgres_url, web, list(extra)
        self.proc = None
        self.port = None

    def args(self):
        a = [self.binary, "--escuchar", "127.0.0.1:0", "--datos", self.data]
        if self.postgres_url:
            a += ["--postgres", self.postgres_url]
        if self.web:
            a += ["--web", self.web]
        return a + self.extra

    def start(self):
        os.makedirs(self.data, exist_ok=True)
        self.out = open(os.path.join(self.data, "out.log"), "a")
        self.err_path = os.path.join(self.data, "err.log")
        self.err = open(self.err_path, "a")
        start = self.out.tell()
        self.proc = subprocess.Popen(self.args(), stdout=self.out, stderr=self.err)
        out_path = os.path.join(self.data, "out.log")

        def listening():
            with open(out_path) as f:
                f.seek(start)
                text = f.read()
            m = re.search(r"escucha en http://127\.0\.0\.1:(\d+)/", text)
            if self.proc.poll() is not None:
                raise RuntimeError("the server ended at once:\n" + open(self.err_path).read())
            return (int(m.group(1)), text) if m else None

        self.port, self.started_text = wait_for(listening, "the server to listen")
        return self

    def setup_token(self):
        """The token of the setup link printed at the start, when it printed one."""
        def token():
            with open(os.path.join(self.data, "out.log")) as f:
                found = re.findall(r"/profesor\?alta=([0-9a-f]+)", f.read())
            return found[-1] if found else None
        return wait_for(token, "the setup link", 5)

    def base(self):
        return "http://127.0.0.1:%d" % self.port

    def stop(self, sig=signal.SIGTERM):
        if self.proc and self.proc.poll() is None:
            os.kill(self.proc.pid, sig)
            try:
                return self.proc.wait(30)
            except subprocess.TimeoutExpired:
                os.kill(self.proc.pid, signal.SIGKILL)
                return self.proc.wait()
        return self.proc.returncode if self.proc else None


class Client:
    """One browser's worth of HTTP: its cookie and the CSRF token the server gave with it."""

    def __init__(self, base):
        self.base = base
        self.cookie = None
        self.csrf = None

    def request(self, method, path, body=None, raw=None, headers=None, csrf=True):
        h = dict(headers or {})
        data = None
        if body is not None:
            data = json.dumps(body).encode()
            h["Content-Type"] = "application/json"
        if raw is not None:
            data = raw
            h.setdefault("Content-Type", "application/octet-stream")
        if self.cookie:
            h["Cookie"] = self.cookie
        if csrf and self.csrf and method != "GET":
            h["X-CSRF-Token"] = self.csrf
        req = urllib.request.Request(self.base + path, data=data, method=method, headers=h)
        try:
            with urllib.request.urlopen(req, timeout=60) as res:
                return Answer(res.status, res.headers, res.read())
        except urllib.error.HTTPError as e:
            return Answer(e.code, e.headers, e.read())

    def sign_in(self, answer):
        if answer.status in (200, 201):
            cookie = answer.headers.get("Set-Cookie", "")
            self.cookie = cookie.split(";")[0]
            self.csrf = answer.json()["csrf"]
        return answer


class Answer:
    def __init__(self, status, headers, body):
        self.status, self.headers, self.body = status, headers, body

    def json(self):
        return json.loads(self.body.decode())

    def __repr__(self):
        return "<%d %r>" % (self.status, self.body[:200])
