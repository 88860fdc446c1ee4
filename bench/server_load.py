# The class server under a class-sized load: PUPILS simulated pupils (default 500) submit finished
# games and read their class's ranking concurrently for SECONDS (default 60), against SQLite and
# against a throw-away PostgreSQL. Half-way the server is killed with SIGKILL and started again on
# the same data; at the end every submission it acknowledged must be in the games list. Prints
# requests per second and the p50 and p99 latency. Traffic goes to 127.0.0.1 only, and each loop
# stops by itself at its deadline. Usage: server_load.py BUILD_DIR [sqlite|postgres ...]
import http.client
import json
import os
import random
import signal
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "server"))
from servers import Client, Postgres, Server  # noqa: E402

BUILD = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
BACKENDS = sys.argv[2:] or ["sqlite", "postgres"]
PUPILS = int(os.environ.get("PUPILS", "500"))
SECONDS = float(os.environ.get("SECONDS", "60"))


def percentile(values, p):
    if not values:
        return float("nan")
    values = sorted(values)
    return values[min(len(values) - 1, int(len(values) * p))]


def run(backend):
    work = tempfile.mkdtemp(prefix="zt-bench-server.")
    pg = Postgres().start() if backend == "postgres" else None
    server = Server(os.path.join(BUILD, "zantiro-servidor"), os.path.join(work, "datos"),
                    postgres_url=pg.url() if pg else None, extra=["--envios-por-minuto", "100000000"]).start()
    try:
        teacher = Client(server.base())
        teacher.sign_in(teacher.request("POST", "/api/alta", {"token": server.setup_token(), "nombre": "ana",
                                                              "clave": "una clave larga"}))
        cls = teacher.request("POST", "/api/clases", {"nombre": "carga"}).json()
        port = [server.port]
        acked = [0] * PUPILS
        latencies, errors = [], [0]
        lock = threading.Lock()
        deadline = time.monotonic() + SECONDS
        start = threading.Barrier(PUPILS + 1)

        def pupil(i):
            rng = random.Random(i)
            conn = None
            mine = []
            start.wait()
            while time.monotonic() < deadline:
                for method, path, body in [
                        ("POST", "/api/clase/%s/partidas" % cls["codigo"],
                         json.dumps({"base": "CARGA", "nombre": "P%d" % i, "puntos": rng.randrange(0, 20000),
                                     "laberinto": rng.randrange(1, 16)})),
                        ("GET", "/api/clase/%s/ficheros/CARGA.rec" % cls["codigo"], None)]:
                    t0 = time.monotonic()
                    try:
                        if conn is None:
                            conn = http.client.HTTPConnection("127.0.0.1", port[0], timeout=30)
                        conn.request(method, path, body=body, headers={"Content-Type": "application/json"})
                        res = conn.getresponse()
                        res.read()
                        ok = res.status in (200, 201)
                    except (OSError, http.client.HTTPException):
                        ok = False
                        conn = None
                    mine.append(time.monotonic() - t0)
                    if ok and method == "POST":
                        acked[i] += 1
                    elif not ok:
                        with lock:
                            errors[0] += 1
                        time.sleep(0.05)
            with lock:
                latencies.extend(mine)

        threads = [threading.Thread(target=pupil, args=(i,)) for i in range(PUPILS)]
        for t in threads:
            t.start()
        start.wait()
        began = time.monotonic()
        # Half-way: killed outright, then started again on the same data.
        time.sleep(SECONDS / 2)
        server.stop(signal.SIGKILL)
        killed = time.monotonic()
        server.start()
        port[0] = server.port
        down = time.monotonic() - killed
        for t in threads:
            t.join()
        elapsed = time.monotonic() - began
        teacher.base = server.base()
        teacher.sign_in(teacher.request("POST", "/api/sesion", {"nombre": "ana", "clave": "una clave larga"}))
        games = [b for b in teacher.request("GET", "/api/clases/%d/resultados" % cls["id"]).json()["bases"]
                 if b["base"] == "CARGA"][0]["partidas"]
        stored = {}
        for g in games:
            stored[g["nombre"]] = stored.get(g["nombre"], 0) + 1
        lost = sum(max(0, acked[i] - stored.get("P%d" % i, 0)) for i in range(PUPILS))
        print("%-8s pupils %d, %.0f s: %d requests, %.0f per second, p50 %.1f ms, p99 %.1f ms; "
              "%d games acknowledged, %d stored, %d lost; %d failed requests while the server was down for %.2f s"
              % (backend, PUPILS, elapsed, len(latencies), len(latencies) / elapsed, percentile(latencies, 0.5) * 1000,
                 percentile(latencies, 0.99) * 1000, sum(acked), len(games), lost, errors[0], down))
        return lost == 0
    finally:
        server.stop()
        if pg:
            pg.stop()


ok = all([run(b) for b in BACKENDS])
sys.exit(0 if ok else 1)
