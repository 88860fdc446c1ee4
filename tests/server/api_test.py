# The class server's API against a real server process on 127.0.0.1 and a real database: SQLite in
# a temporary data folder, or a throw-away PostgreSQL (--postgres). Every endpoint's main paths and
# its refusals. Usage: api_test.py BUILD_DIR SOURCE_DIR sqlite|postgres
import base64
import concurrent.futures
import os
import re
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from servers import Client, Postgres, Server  # noqa: E402

BUILD, SOURCE, BACKEND = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]), sys.argv[3]
SERVER_BIN = os.path.join(BUILD, "zantiro-servidor")
TOOL = os.path.join(BUILD, "zpreguntas")
WORK = tempfile.mkdtemp(prefix="zt-server-test.")
CODE_LETTERS = "ABCDEFGHJKMNPQRSTUVWXYZ"

GOOD_CSV = ("@descripcion;Repaso\n@autor;Ana\n@centro;CEIP\n@fecha;2026\n"
            "pregunta;correcta;incorrecta1;incorrecta2;incorrecta3;incorrecta4\n"
            "¿Cuánto es 2+2?;4;3;5;6;7\n¿Capital de Francia?;París;Roma;Lyon;Niza;Berlín\n")
# A right answer missing in one row, a header missing a column in none: the tool's own findings.
BAD_CSV = ("@descripcion;Repaso\n@autor;Ana\n@centro;CEIP\n@fecha;2026\n"
           "pregunta;correcta;incorrecta1;incorrecta2;incorrecta3;incorrecta4\n"
           "¿Cuánto es 2+2?;;3;5;6;7\n" + "P" * 200 + ";a;b;c;d;e\n")

results = []


def test(fn):
    results.append(fn)
    return fn


def b64(data):
    return base64.b64encode(data if isinstance(data, bytes) else data.encode()).decode()


def tool(*args, cwd):
    return subprocess.run([TOOL, *args], cwd=cwd, capture_output=True, text=True)


# --- the servers of the run ---
pg = Postgres().start() if BACKEND == "postgres" else None
DATA = os.path.join(WORK, "datos")
server = Server(SERVER_BIN, DATA, postgres_url=pg.url() if pg else None,
                extra=["--entradas-por-minuto", "40"]).start()
BASE = server.base()
TOKEN = server.setup_token()

teacher = Client(BASE)
other = Client(BASE)
pupil = Client(BASE)
state = {}


def new_teacher(client, name):
    token = subprocess.run([SERVER_BIN, "enlace", "--datos", DATA] + (["--postgres", pg.url()] if pg else []),
                           capture_output=True, text=True, check=True).stdout
    token = re.search(r"alta=([0-9a-f]+)", token).group(1)
    return client.sign_in(client.request("POST", "/api/alta", {"token": token, "nombre": name, "clave": "clave-de-" + name}))


@test
def health_and_headers():
    a = pupil.request("GET", "/salud")
    assert a.status == 200 and a.json()["estado"] == "bien" and a.json()["esquema"] >= 1, a
    for path in ["/salud", "/profesor", "/api/clases", "/no-existe", "/api/clase/ZZZZZZ"]:
        h = pupil.request("GET", path).headers
        assert "default-src 'self'" in h.get("Content-Security-Policy", ""), (path, h)
        assert h.get("X-Content-Type-Options") == "nosniff" and h.get("X-Frame-Options") == "DENY", path
        assert h.get("Referrer-Policy") == "no-referrer", path
    page = pupil.request("GET", "/profesor")
    assert page.status == 200 and b"Profesor" in page.body and "text/html" in page.headers["Content-Type"]


@test
def setup_link_is_used_once():
    a = teacher.request("POST", "/api/alta", {"token": "0" * 64, "nombre": "ana", "clave": "una clave larga"})
    assert a.status == 403, a
    a = teacher.request("POST", "/api/alta", {"token": TOKEN, "nombre": "ana", "clave": "corta"})
    assert a.status == 400, a
    a = teacher.sign_in(teacher.request("POST", "/api/alta", {"token": TOKEN, "nombre": "ana", "clave": "una clave larga"}))
    assert a.status == 201, a
    cookie = a.headers["Set-Cookie"]
    assert "HttpOnly" in cookie and "SameSite=Strict" in cookie and "Max-Age=" in cookie, cookie
    again = Client(BASE).request("POST", "/api/alta", {"token": TOKEN, "nombre": "otro", "clave": "una clave larga"})
    assert again.status == 403, again


@test
def sign_in_and_out():
    c = Client(BASE)
    assert c.request("POST", "/api/sesion", {"nombre": "ana", "clave": "otra clave"}).status == 401
    assert c.request("POST", "/api/sesion", {"nombre": "nadie", "clave": "una clave larga"}).status == 401
    a = c.sign_in(c.request("POST", "/api/sesion", {"nombre": "ana", "clave": "una clave larga"}))
    assert a.status == 200 and c.request("GET", "/api/sesion").json()["nombre"] == "ana"
    # Signing out needs the CSRF token too; afterwards the cookie opens nothing.
    assert c.request("DELETE", "/api/sesion", csrf=False).status == 403
    assert c.request("DELETE", "/api/sesion").status == 200
    assert c.request("GET", "/api/clases").status == 401


@test
def classes_need_a_session_and_csrf():
    assert pupil.request("GET", "/api/clases").status == 401
    assert pupil.request("POST", "/api/clases", {"nombre": "4ºA"}).status == 401
    assert teacher.request("POST", "/api/clases", {"nombre": "4ºA"}, csrf=False).status == 403
    assert teacher.request("POST", "/api/clases", {"nombre": "4ºA"}, headers={"X-CSRF-Token": "x" * 64}, csrf=False).status == 403
    a = teacher.request("POST", "/api/clases", {"nombre": "4ºA"})
    assert a.status == 201, a
    c = a.json()
    assert len(c["codigo"]) == 6 and all(ch in CODE_LETTERS for ch in c["codigo"]), c
    state["class"] = c
    renamed = teacher.request("PATCH", "/api/clases/%d" % c["id"], {"nombre": "4º A"})
    assert renamed.status == 200 and renamed.json()["nombre"] == "4º A", renamed
    listed = teacher.request("GET", "/api/clases").json()["clases"]
    assert [x["codigo"] for x in listed] == [c["codigo"]]
    assert teacher.request("POST", "/api/clases", {"nombre": ""}).status == 400


@test
def bases_built_by_the_teachers_tool():
    cid = state["class"]["id"]
    folder = os.path.join(WORK, "tool")
    os.makedirs(folder, exist_ok=True)
    # A good sheet: added, and the stored files are byte for byte what zpreguntas crear makes.
    open(os.path.join(folder, "REPASO.csv"), "w").write(GOOD_CSV)
    assert tool("crear", "REPASO.csv", "hecho", cwd=folder).returncode == 0
    a = teacher.request("POST", "/api/clases/%d/bases" % cid, {"ficheros": [{"nombre": "REPASO.csv", "datos": b64(GOOD_CSV)}]})
    assert a.status == 200 and a.json()["anadidas"] == ["REPASO"], a
    assert a.json()["mensajes"] == ["REPASO.pgs: 2 preguntas", "REPASO.AUT: créditos de la base"], a.json()
    code = state["class"]["codigo"]
    pgs = pupil.request("GET", "/api/clase/%s/ficheros/REPASO.pgs" % code).body
    assert pgs == open(os.path.join(folder, "hecho", "REPASO.pgs"), "rb").read()
    # A bad sheet: refused with the tool's own messages, nothing added.
    open(os.path.join(folder, "MALA.csv"), "w").write(BAD_CSV)
    told = tool("crear", "MALA.csv", "hecho", cwd=folder)
    assert told.returncode != 0
    expected = [l.removeprefix("zpreguntas: ") for l in told.stderr.splitlines() if l]
    a = teacher.request("POST", "/api/clases/%d/bases" % cid, {"ficheros": [{"nombre": "MALA.csv", "datos": b64(BAD_CSV)}]})
    assert a.status == 422 and a.json()["mensajes"] == expected, (a.json(), expected)
    assert a.json()["bases"] == ["REPASO"]
    # A base ready made comes with its credits; alone it is refused.
    made_pgs = open(os.path.join(folder, "hecho", "REPASO.pgs"), "rb").read()
    made_aut = open(os.path.join(folder, "hecho", "REPASO.AUT"), "rb").read()
    a = teacher.request("POST", "/api/clases/%d/bases" % cid, {"ficheros": [{"nombre": "LISTA.pgs", "datos": b64(made_pgs)}]})
    assert a.status == 422 and "falta LISTA.AUT" in a.json()["mensajes"][0], a.json()
    a = teacher.request("POST", "/api/clases/%d/bases" % cid, {"ficheros": [
        {"nombre": "LISTA.pgs", "datos": b64(made_pgs)}, {"nombre": "LISTA.AUT", "datos": b64(made_aut)}]})
    assert a.status == 200 and a.json()["bases"] == ["LISTA", "REPASO"], a.json()
    # Names that are no base: a path, a shipped base's name, another kind of file.
    for name, words in [("../../etc/x.csv", "nombre de fichero no válido"), ("CIENCIAS.csv", "el juego ya trae"),
                        ("notas.xlsx", "no es una base"), ("DEMASIADOLARGO.csv", "de 1 a 8 letras")]:
        a = teacher.request("POST", "/api/clases/%d/bases" % cid, {"ficheros": [{"nombre": name, "datos": b64(GOOD_CSV)}]})
        said = a.json().get("error", "") + " ".join(a.json().get("mensajes", []))
        assert a.status in (400, 422) and words in said, (name, a.json())
    assert teacher.request("POST", "/api/clases/%d/bases" % cid, {"ficheros": [{"nombre": "X.csv", "datos": "@@no base64@@"}]}).status == 400
    assert teacher.request("DELETE", "/api/clases/%d/bases/LISTA" % cid).json()["bases"] == ["REPASO"]
    assert teacher.request("DELETE", "/api/clases/%d/bases/LISTA" % cid).status == 404


@test
def another_teacher_sees_no_other_class():
    new_teacher(other, "berta")
    cid = state["class"]["id"]
    assert other.request("GET", "/api/clases").json()["clases"] == []
    for method, path, body in [("GET", "/api/clases/%d/resultados" % cid, None),
                               ("PATCH", "/api/clases/%d" % cid, {"cerrada": True}),
                               ("POST", "/api/clases/%d/bases" % cid, {"ficheros": [{"nombre": "B.csv", "datos": b64(GOOD_CSV)}]}),
                               ("DELETE", "/api/clases/%d/bases/REPASO" % cid, None),
                               ("GET", "/api/clases/%d/resultados/REPASO.csv" % cid, None),
                               ("DELETE", "/api/clases/%d/clasificacion/REPASO" % cid, None),
                               ("GET", "/api/clases/%d/ficheros/REPASO.rec" % cid, None)]:
        a = other.request(method, path, body)
        assert a.status == 404, (method, path, a)
    assert teacher.request("GET", "/api/clases/%d" % cid).status in (404, 405)  # nothing at this path


@test
def pupils_join_with_the_code():
    code = state["class"]["codigo"]
    a = pupil.request("GET", "/api/clase/" + code.lower())
    assert a.status == 200 and a.json()["bases"] == ["REPASO"] and a.json()["codigo"] == code, a
    for wrong in ["AAAAAA" if code != "AAAAAA" else "BBBBBB", "ABC", "IIIIII", "' OR 1=1 --", "%27%20OR%201%3D1"]:
        assert pupil.request("GET", "/api/clase/" + wrong.replace(" ", "%20")).status == 404, wrong
    rec = pupil.request("GET", "/api/clase/%s/ficheros/repaso.REC" % code)
    assert rec.status == 200 and len(rec.body) == 130


def submit(name, score, level=3, base="REPASO", victory=False, code=None):
    return pupil.request("POST", "/api/clase/%s/partidas" % (code or state["class"]["codigo"]),
                         {"base": base, "nombre": name, "puntos": score, "laberinto": level, "victoria": victory})


@test
def finished_games_enter_by_the_games_rules():
    assert submit("ANA", 0).json() == {"puesto": 0}      # 0 beats no placeholder
    assert submit("LUIS", 1200).json() == {"puesto": 1}
    assert submit("EVA", 1200).json() == {"puesto": 2}   # an equal score goes below
    assert submit("PEPE", 5000, level=7).json() == {"puesto": 1}
    assert submit("MARÍA", 800).json() == {"puesto": 4}   # kept as the game writes it: MARIA
    assert submit("MUÑOZ", 700).json() == {"puesto": 5}
    assert submit("GANA", 90000, level=16, victory=True).json() == {"salon": 1}
    assert submit("PIERDE", 90000, level=16).json() == {"puesto": 0}  # a lost riddle enters no list
    # Implausible or malformed games are refused and leave no trace.
    for body, status in [(("NOMBRELARGO", 10), 400), (("", 10), 400), (("A\u0007B", 10), 400), (("名前", 10), 400),
                         (("ANA", 10, 0), 422), (("ANA", 10, 17), 422), (("ANA", 10**9, 15), 422),
                         (("ANA", -(10**9), 2), 422), (("ANA", 10, 5, "REPASO", True), 422),
                         (("ANA", 10, 3, "../x"), 400), (("ANA", 2**40, 3), 422)]:
        a = submit(*body)
        assert a.status == status, (body, a)
    assert pupil.request("POST", "/api/clase/%s/partidas" % state["class"]["codigo"], raw=b"{not json",
                         headers={"Content-Type": "application/json"}).status == 400
    # A pupil cannot write a ranking or a hall of fame directly.
    code = state["class"]["codigo"]
    for name in ["REPASO.rec", "REPASO.SDF", "REPASO.pgs"]:
        assert pupil.request("PUT", "/api/clase/%s/ficheros/%s" % (code, name), raw=b"\0" * 130).status == 403, name
    res = teacher.request("GET", "/api/clases/%d/resultados" % state["class"]["id"]).json()["bases"]
    repaso = [b for b in res if b["base"] == "REPASO"][0]
    assert [(l["nombre"], l["puntos"]) for l in repaso["clasificacion"]] == [
        ("PEPE", 5000), ("LUIS", 1200), ("EVA", 1200), ("MARIA", 800), ("MUÑOZ", 700)], repaso
    assert [(l["nombre"], l["puntos"]) for l in repaso["salon"]] == [("GANA", "90000")]
    assert [g["nombre"] for g in repaso["partidas"]] == ["ANA", "LUIS", "EVA", "PEPE", "MARIA", "MUÑOZ", "GANA", "PIERDE"]
    assert repaso["partidas"][3]["laberinto"] == 7 and re.match(r"\d{4}-\d\d-\d\d \d\d:\d\d", repaso["partidas"][3]["fecha"])


@test
def stored_files_are_the_games_own():
    # The exported NAME.rec and NAME.SDF read by the teacher's tool give the server's own sheet.
    cid, code = state["class"]["id"], state["class"]["codigo"]
    folder = os.path.join(WORK, "export")
    os.makedirs(folder, exist_ok=True)
    rec = teacher.request("GET", "/api/clases/%d/ficheros/REPASO.rec" % cid).body
    sdf = teacher.request("GET", "/api/clases/%d/ficheros/REPASO.SDF" % cid).body
    assert rec == pupil.request("GET", "/api/clase/%s/ficheros/REPASO.rec" % code).body
    assert len(rec) == 130 and len(sdf) == 24
    open(os.path.join(folder, "REPASO.rec"), "wb").write(rec)
    open(os.path.join(folder, "REPASO.SDF"), "wb").write(sdf)
    told = tool("resultados", "REPASO", "--csv", cwd=folder)
    assert told.returncode == 0, told.stderr
    csv = teacher.request("GET", "/api/clases/%d/resultados/REPASO.csv" % cid)
    assert csv.status == 200 and "text/csv" in csv.headers["Content-Type"]
    text = csv.body.decode("utf-8")
    sheet, games = text.split("\n\n", 1)
    assert sheet + "\n" == told.stdout, (sheet, told.stdout)
    rows = games.splitlines()
    assert rows[0] == "base;partida;nombre;puntos;laberinto;fecha" and len(rows) == 9
    assert rows[4].startswith("REPASO;4;PEPE;5000;7;"), rows


@test
def games_at_the_same_moment_lose_no_entry():
    code = state["class"]["codigo"]
    scores = list(range(100, 3100, 100))

    def one(i):
        return submit("P%d" % i, scores[i], base="CARRERA", code=code).status

    with concurrent.futures.ThreadPoolExecutor(max_workers=15) as pool:
        statuses = list(pool.map(one, range(len(scores))))
    assert statuses == [201] * len(scores), statuses
    res = teacher.request("GET", "/api/clases/%d/resultados" % state["class"]["id"]).json()["bases"]
    carrera = [b for b in res if b["base"] == "CARRERA"][0]
    assert len(carrera["partidas"]) == len(scores)
    assert [l["puntos"] for l in carrera["clasificacion"]] == sorted(scores, reverse=True)[:10]


@test
def saved_games_under_the_class():
    code = state["class"]["codigo"]
    game = bytes(range(256)) * 12 + bytes(3265 - 256 * 12)
    path = "/api/clase/%s/ficheros/%s" % (code, "MI%20PARTIDA.CCL")
    assert pupil.request("PUT", path, raw=game).status == 200
    # Another browser of the class reads it back, by the name in any case.
    assert Client(BASE).request("GET", "/api/clase/%s/ficheros/mi%%20partida.ccl" % code).body == game
    assert "MI PARTIDA.CCL" in pupil.request("GET", "/api/clase/%s/ficheros" % code).json()["ficheros"]
    assert pupil.request("PUT", path, raw=game[:100]).status == 400
    # Another class does not see it.
    b = other.request("POST", "/api/clases", {"nombre": "5ºB"}).json()
    assert pupil.request("GET", "/api/clase/%s/ficheros/MI%%20PARTIDA.CCL" % b["codigo"]).status == 404
    assert pupil.request("DELETE", path).status == 200
    assert pupil.request("GET", path).status == 404 and pupil.request("DELETE", path).status == 404
    assert pupil.request("GET", "/api/clase/%s/ficheros/..%%2F..%%2Fetc%%2Fpasswd" % code).status in (400, 404)


@test
def sql_looking_input_is_data():
    nasty = "x'); DROP TABLE classes;--"
    a = teacher.request("POST", "/api/clases", {"nombre": nasty})
    assert a.status == 201 and a.json()["nombre"] == nasty
    assert nasty in [c["nombre"] for c in teacher.request("GET", "/api/clases").json()["clases"]]
    code = a.json()["codigo"]
    for name in ["'OR'1'='", "A;--", 'B"%']:
        assert pupil.request("POST", "/api/clase/%s/partidas" % code,
                             {"base": "REPASO", "nombre": name, "puntos": 100, "laberinto": 2}).status == 201, name
    got = teacher.request("GET", "/api/clases/%d/resultados" % a.json()["id"]).json()["bases"][0]
    assert sorted(g["nombre"] for g in got["partidas"]) == sorted(["'OR'1'='", "A;--", 'B"%'])
    assert teacher.request("POST", "/api/sesion", {"nombre": "' OR '1'='1", "clave": "' OR '1'='1"}).status == 401


@test
def bodies_are_limited():
    cid = state["class"]["id"]
    assert teacher.request("POST", "/api/clases", {"nombre": "x" * 20000}).status == 413
    assert teacher.request("PATCH", "/api/clases/%d" % cid, raw=b"{" + b" " * 20000 + b"}",
                           headers={"Content-Type": "application/json"}).status == 413
    huge = teacher.request("POST", "/api/clases/%d/bases" % cid, raw=b"x" * (9 * 1024 * 1024),
                           headers={"Content-Type": "application/json"})
    assert huge.status == 413, huge


@test
def empty_a_ranking_for_a_new_term():
    cid = state["class"]["id"]
    assert teacher.request("DELETE", "/api/clases/%d/clasificacion/REPASO" % cid, csrf=False).status == 403
    a = teacher.request("DELETE", "/api/clases/%d/clasificacion/REPASO" % cid)
    assert a.status == 200 and a.json()["clasificacion"] == [] and len(a.json()["partidas"]) == 8
    assert a.json()["salon"] != []
    assert submit("NUEVO", 10).json() == {"puesto": 1}


@test
def closed_class_takes_no_games():
    cid, code = state["class"]["id"], state["class"]["codigo"]
    assert teacher.request("PATCH", "/api/clases/%d" % cid, {"cerrada": True}).json()["cerrada"] is True
    assert pupil.request("GET", "/api/clase/" + code).status == 404
    assert submit("TARDE", 10).status == 404
    assert teacher.request("PATCH", "/api/clases/%d" % cid, {"cerrada": False}).json()["cerrada"] is False
    assert submit("PRONTO", 10).status == 201


@test
def sign_in_is_rate_limited():
    c = Client(BASE)
    statuses = [c.request("POST", "/api/sesion", {"nombre": "ana", "clave": "mala"}).status for _ in range(45)]
    assert statuses[0] == 401 and statuses[-1] == 429, statuses


@test
def backup_while_running():
    if BACKEND != "sqlite":
        return
    copy = os.path.join(WORK, "copia.sqlite")
    done = subprocess.run([SERVER_BIN, "copia", copy, "--datos", DATA], capture_output=True, text=True)
    assert done.returncode == 0, done.stderr
    with sqlite3.connect(copy) as db:
        names = [r[0] for r in db.execute("SELECT name FROM classes ORDER BY id")]
    assert "4º A" in names, names


@test
def restart_keeps_everything_and_logs_no_secret():
    cid = state["class"]["id"]
    assert server.stop(signal.SIGTERM) == 0
    log = open(server.err_path).read()
    assert TOKEN not in log and state["class"]["codigo"] not in log and teacher.cookie.split("=")[1] not in log
    assert "/api/clase/****** " in log or "/api/clase/******/" in log
    server.start()
    teacher.base = server.base()
    a = teacher.request("GET", "/api/clases/%d/resultados" % cid)
    assert a.status == 200 and any(b["base"] == "CARRERA" for b in a.json()["bases"])
    assert "Enlace de alta" not in server.started_text


failed = 0
try:
    for fn in results:
        try:
            fn()
            print("ok   " + fn.__name__)
        except Exception:
            failed += 1
            print("FAIL " + fn.__name__)
            traceback.print_exc()
finally:
    server.stop()
    if pg:
        pg.stop()
    if failed:
        print("server log:\n" + open(server.err_path).read()[-3000:])
    shutil.rmtree(WORK, ignore_errors=True)
print("%d passed, %d failed" % (len(results) - failed, failed))
sys.exit(1 if failed else 0)
