// The class server's routes.
#include "api.h"

#include <httplib.h>
#include <sodium.h>
#include <stdlib.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "formats/hall_of_fame_record.h"
#include "formats/ranking_entry.h"
#include "formats/saved_game.h"
#include "platform/services.h"
#include "platform/utf8.h"
#include "security.h"
#include "zbuild/questions.h"
#include "zpreguntas/class_results.h"
#include "zpreguntas/commands.h"

namespace zt::server {

// The teacher's page, compiled in (profesor_files.cpp is made from server/profesor/ by the build).
struct EmbeddedFile {
    const char* name;
    const char* type;
    const unsigned char* data;
    std::size_t size;
};
extern const EmbeddedFile kTeacherPage[];
extern const std::size_t kTeacherPageFiles;

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

constexpr std::size_t kJsonMax = 16 * 1024;         // every JSON body but bases
constexpr std::size_t kBasesMax = 8 * 1024 * 1024;  // the files of bases, as base64 in JSON
constexpr int kMaxLevel = 16;                       // the final challenge follows the fifteenth labyrinth
constexpr int kSaveNameMax = 20;                    // the save dialog's field

// The most a labyrinth can give: every one of its cells a prisoner freed (500), the whole time
// bar as bonus (1410) and the wager of the fifteenth (3000). A score beyond that many times the
// labyrinths reached, either way, was not played.
constexpr std::int64_t kMostPerLabyrinth = 36 * 90 * 500 + 1410 + 3000;

// --- answers ---------------------------------------------------------------------------------

void Json(httplib::Response& res, const json& body, int status = 200) {
    res.status = status;
    res.set_header("Cache-Control", "no-store");
    res.set_content(body.dump(), "application/json; charset=utf-8");
}

void Refuse(httplib::Response& res, int status, const std::string& message) { Json(res, {{"error", message}}, status); }

void Bytes(httplib::Response& res, const std::string& bytes, const std::string& type = "application/octet-stream") {
    res.set_header("Cache-Control", "no-store");
    res.set_content(bytes, type);
}

// A body read as a JSON object no larger than `most`; false with the refusal given.
bool ReadJson(const httplib::Request& req, httplib::Response& res, json& body, std::size_t most = kJsonMax) {
    if (req.body.size() > most) {
        Refuse(res, 413, "la petición es demasiado grande");
        return false;
    }
    body = json::parse(req.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) {
        Refuse(res, 400, "la petición no es un objeto JSON");
        return false;
    }
    return true;
}

bool Text(const json& body, const char* key, std::string& out) {
    auto it = body.find(key);
    if (it == body.end() || !it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

// A short text a person types: UTF-8, no control characters, 1 to `most` characters.
bool PlainText(const std::string& s, std::size_t most) {
    std::size_t chars = 0;
    for (std::string_view rest = s; !rest.empty();) {
        const Utf8Char c = DecodeUtf8(rest);
        if (c.fault != Utf8Fault::None || c.cp < 0x20 || c.cp == 0x7F) return false;
        rest.remove_prefix(c.size);
        ++chars;
    }
    return chars >= 1 && chars <= most;
}

// A player's name as the game keeps it: at most 8 characters, each one of the game's code page
// (the capitals with an acute accent, which it lacks, written plain as the name field does).
bool PlayerName(const std::string& utf8, std::string& cp437) {
    if (!PlainText(utf8, kRankingNameMax)) return false;
    cp437.clear();
    for (std::string_view rest = utf8; !rest.empty();) {
        const Utf8Char c = DecodeUtf8(rest);
        const int b = TextCharToCp437(c.cp);
        if (b < 0x20) return false;
        cp437 += static_cast<char>(b);
        rest.remove_prefix(c.size);
    }
    return true;
}

// --- rate limits -----------------------------------------------------------------------------

// At most `limit` requests of one kind per address in each minute.
class RateLimit {
public:
    explicit RateLimit(int limit) : limit_(limit) {}
    bool Allow(const std::string& address) {
        const auto minute = std::chrono::duration_cast<std::chrono::minutes>(
                                std::chrono::steady_clock::now().time_since_epoch()).count();
        std::lock_guard lock(mutex_);
        if (minute != minute_) {
            counts_.clear();
            minute_ = minute;
        }
        return ++counts_[address] <= limit_;
    }

private:
    int limit_;
    std::mutex mutex_;
    std::int64_t minute_ = -1;
    std::map<std::string, int> counts_;
};

// --- the teacher's session ---------------------------------------------------------------------

constexpr char kCookie[] = "zs_sesion";

std::string CookieToken(const httplib::Request& req) {
    const std::string cookies = req.get_header_value("Cookie");
    const std::string key = std::string(kCookie) + "=";
    for (std::size_t at = 0; at < cookies.size();) {
        std::size_t end = cookies.find(';', at);
        if (end == std::string::npos) end = cookies.size();
        std::string part = cookies.substr(at, end - at);
        while (!part.empty() && part.front() == ' ') part.erase(0, 1);
        if (part.rfind(key, 0) == 0) return part.substr(key.size());
        at = end + 1;
    }
    return {};
}

std::string SessionCookie(const httplib::Request& req, const std::string& token, std::int64_t seconds) {
    // Behind a proxy that speaks HTTPS to the browser, the cookie goes only over HTTPS.
    const bool https = req.get_header_value("X-Forwarded-Proto") == "https";
    return std::string(kCookie) + "=" + token + "; Path=/; HttpOnly; SameSite=Strict; Max-Age=" +
           std::to_string(seconds) + (https ? "; Secure" : "");
}

// --- bases -----------------------------------------------------------------------------------

struct TempFolder {
    fs::path path;
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "zantiro-servidor.XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no se puede crear una carpeta temporal");
        path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// The tool's lines, as messages for the page: its name before its own words and the temporary
// folder before the file names say nothing there.
void TakeLines(const std::string& text, const std::string& folder, std::vector<std::string>& into) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        for (std::size_t at; (at = line.find(folder + "/hecho/")) != std::string::npos;)
            line.erase(at, folder.size() + 7);
        for (std::size_t at; (at = line.find(folder + "/")) != std::string::npos;) line.erase(at, folder.size() + 1);
        if (line.rfind("zpreguntas: ", 0) == 0) line.erase(0, 12);
        if (!line.empty()) into.push_back(line);
    }
}

std::string FileBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Incoming {
    std::string name;  // as the teacher gave it
    std::string stem, ext;  // ext upper case, with its dot
    std::string bytes;
};

struct AddResult {
    bool ok = true;
    std::vector<std::string> added, messages;
};

// Each base given (NAME.csv, NAME.txt, or NAME.pgs with NAME.AUT) built or checked by the teacher's
// tool in a temporary folder of its own, with the tool's messages; a base with a problem is not
// added. The files there are named only after names that passed the game's check of base names.
AddResult AddBases(Store& store, std::int64_t classId, const std::vector<Incoming>& files,
                   const std::vector<std::string>& shipped) {
    AddResult r;
    std::map<std::string, std::vector<const Incoming*>> byBase;
    for (const Incoming& f : files) {
        if (f.ext != ".CSV" && f.ext != ".TXT" && f.ext != ".PGS" && f.ext != ".AUT") {
            r.messages.push_back(f.name + ": no es una base; se añaden NOMBRE.csv (hoja de cálculo), NOMBRE.txt "
                                          "(texto) o NOMBRE.pgs con su NOMBRE.AUT");
            r.ok = false;
            continue;
        }
        if (!zbuild::ValidBaseName(f.stem)) {
            r.messages.push_back(f.name + ": el nombre de la base, «" + f.stem +
                                 "», ha de tener de 1 a 8 letras sin acentos, cifras o «_»");
            r.ok = false;
            continue;
        }
        byBase[UpperAscii(f.stem)].push_back(&f);
    }
    if (files.empty()) {
        r.messages.push_back("no se ha dado ningún fichero");
        r.ok = false;
    }
    static std::mutex toolMutex;  // the tool's messages and files of one base at a time
    for (auto& [key, group] : byBase) {
        const Incoming *source = nullptr, *pgs = nullptr, *aut = nullptr;
        for (const Incoming* f : group) {
            if (f->ext == ".CSV" || f->ext == ".TXT") source = f;
            else if (f->ext == ".PGS") pgs = f;
            else aut = f;
        }
        const std::string& name = group.front()->stem;
        const std::string& baseKey = key;  // a structured binding cannot be captured before C++20's last rules
        if (std::any_of(shipped.begin(), shipped.end(), [&](const std::string& b) { return UpperAscii(b) == baseKey; })) {
            r.messages.push_back(name + ": el juego ya trae una base con ese nombre; dele otro nombre al fichero");
            r.ok = false;
            continue;
        }
        TempFolder tmp;
        const std::string folder = tmp.path.string();
        std::ostringstream out, err;
        bool made = false;
        fs::path madePgs, madeAut;
        auto write = [&](const Incoming* f) {
            std::ofstream(tmp.path / f->name, std::ios::binary).write(f->bytes.data(), static_cast<std::streamsize>(f->bytes.size()));
            return tmp.path / f->name;
        };
        {
            std::lock_guard lock(toolMutex);
            if (source) {
                const fs::path input = write(source);
                made = zpreguntas::Create(input, tmp.path / "hecho", out, err) == zpreguntas::kDone;
                madePgs = tmp.path / "hecho" / (source->stem + ".pgs");
                madeAut = tmp.path / "hecho" / (source->stem + ".AUT");
            } else if (!pgs) {
                err << aut->name << ": falta la base " << name << ".pgs que va con estos créditos\n";
            } else if (!aut) {
                err << pgs->name << ": falta " << name << ".AUT, el fichero de los créditos; añada los dos a la vez\n";
            } else {
                madePgs = write(pgs);
                madeAut = write(aut);
                made = zpreguntas::Check(madePgs, out, err) == zpreguntas::kDone;
            }
        }
        TakeLines(out.str(), folder, r.messages);
        TakeLines(err.str(), folder, r.messages);
        if (!made) {
            r.ok = false;
            continue;
        }
        const std::string baseName = source ? source->stem : name;
        store.PutBase(classId, baseName, FileBytes(madePgs), FileBytes(madeAut));
        r.added.push_back(baseName);
    }
    return r;
}

// --- results ---------------------------------------------------------------------------------

std::string Cp437Text(const std::string& s) { return Cp437ToUtf8(s); }

zpreguntas::ClassResults Results(Store& store, std::int64_t classId, const std::string& base) {
    zpreguntas::ClassResults r;
    r.baseName = base;
    const std::string rec = store.RankingBytes(classId, base);
    for (int i = 0; i < kRankingEntries; ++i) {
        const auto entry = DecodeRankingEntry(
            std::span(reinterpret_cast<const std::uint8_t*>(rec.data()) + i * kRankingEntrySize, kRankingEntrySize)
                .first<kRankingEntrySize>());
        if (entry.name == kRankingPlaceholder && entry.score == 0) {
            ++r.freePlaces;
            continue;
        }
        r.ranking.push_back({i + 1, Cp437Text(entry.name), entry.score});
    }
    const std::string sdf = store.HallBytes(classId, base);
    for (std::size_t i = 0; i + kHallOfFameRecordSize <= sdf.size(); i += kHallOfFameRecordSize) {
        const auto winner = DecodeHallOfFameRecord(
            std::span(reinterpret_cast<const std::uint8_t*>(sdf.data()) + i, kHallOfFameRecordSize)
                .first<kHallOfFameRecordSize>());
        r.hall.push_back({static_cast<int>(i / kHallOfFameRecordSize + 1), Cp437Text(winner.name),
                          Cp437Text(winner.scoreText)});
    }
    return r;
}

std::string When(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
    return text;
}

// A cell of the sheet as the teacher's tool writes it: quoted when it holds the separator, a quote
// or a line end, and a text a spreadsheet would take for a formula kept as text.
std::string CsvCell(const std::string& text) {
    std::string s = text;
    if (!s.empty() && std::string_view("=+-@").find(s[0]) != std::string_view::npos) s = "'" + s;
    if (s.find_first_of(";\"\r\n") == std::string::npos) return s;
    std::string quoted = "\"";
    for (char ch : s) quoted += ch == '"' ? std::string("\"\"") : std::string(1, ch);
    return quoted + "\"";
}

json ResultsJson(Store& store, std::int64_t classId, const std::string& base) {
    const auto r = Results(store, classId, base);
    json ranking = json::array(), hall = json::array(), games = json::array();
    for (const auto& l : r.ranking) ranking.push_back({{"puesto", l.place}, {"nombre", l.name}, {"puntos", l.score}});
    for (const auto& l : r.hall) hall.push_back({{"numero", l.number}, {"nombre", l.name}, {"puntos", l.score}});
    for (const GameRow& g : store.Games(classId, base))
        games.push_back({{"nombre", g.name}, {"puntos", g.score}, {"laberinto", g.level}, {"victoria", g.victory},
                         {"fecha", When(g.when)}});
    return {{"base", base}, {"clasificacion", ranking}, {"salon", hall}, {"partidas", games}};
}

// --- file names of a class, as the game asks for them -------------------------------------------

enum class ClassFile { Base, Credits, Ranking, Hall, Save, None };

// NAME.EXT split and sorted into the game's kinds of files; names are never made into paths.
ClassFile KindOf(const std::string& file, std::string& stem) {
    const std::size_t dot = file.rfind('.');
    if (dot == std::string::npos || dot == 0) return ClassFile::None;
    stem = file.substr(0, dot);
    const std::string ext = UpperAscii(file.substr(dot));
    if (ext == ".CCL") return PlainText(stem, kSaveNameMax) ? ClassFile::Save : ClassFile::None;
    if (!zbuild::ValidBaseName(stem)) return ClassFile::None;
    if (ext == ".PGS") return ClassFile::Base;
    if (ext == ".AUT") return ClassFile::Credits;
    if (ext == ".REC") return ClassFile::Ranking;
    if (ext == ".SDF") return ClassFile::Hall;
    return ClassFile::None;
}

// --- the browser edition's files -----------------------------------------------------------------

std::string TypeOf(const std::string& name) {
    static const std::map<std::string, std::string> types = {
        {".html", "text/html; charset=utf-8"}, {".js", "text/javascript; charset=utf-8"},
        {".css", "text/css; charset=utf-8"},   {".wasm", "application/wasm"},
        {".png", "image/png"},                 {".data", "application/octet-stream"},
        {".json", "application/json"},         {".ico", "image/x-icon"}};
    const auto it = types.find(fs::path(name).extension().string());
    return it == types.end() ? "application/octet-stream" : it->second;
}

// The files of the folder, listed once at the start: a request is answered from this list by its
// name and never turned into a path.
std::map<std::string, fs::path> ListWebFolder(const std::string& folder) {
    std::map<std::string, fs::path> files;
    if (folder.empty()) return files;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) files["/" + it->path().filename().string()] = fs::absolute(it->path());
    return files;
}

}  // namespace

std::string MaskedPath(const std::string& path) {
    static const std::regex code("^/api/clase/[^/]+");
    return std::regex_replace(path, code, "/api/clase/******", std::regex_constants::format_first_only);
}

void SetUpRoutes(httplib::Server& server, Store& store, const Settings& settings) {
    auto signIns = std::make_shared<RateLimit>(settings.signInsPerMinute);
    auto submissions = std::make_shared<RateLimit>(settings.submissionsPerMinute);
    const auto webFiles = std::make_shared<std::map<std::string, fs::path>>(ListWebFolder(settings.webFolder));
    const Settings s = settings;

    server.set_payload_max_length(kBasesMax);
    server.set_default_headers({
        {"Content-Security-Policy",
         "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; img-src 'self' data:; "
         "connect-src 'self'; object-src 'none'; base-uri 'none'; form-action 'self'; frame-ancestors 'none'"},
        {"X-Content-Type-Options", "nosniff"},
        {"X-Frame-Options", "DENY"},
        {"Referrer-Policy", "no-referrer"},
        {"Cross-Origin-Opener-Policy", "same-origin"},
        {"Permissions-Policy", "camera=(), microphone=(), geolocation=()"},
    });
    server.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr ep) {
        try {
            std::rethrow_exception(ep);
        } catch (const std::exception& e) {
            std::cerr << "zantiro-servidor: error: " << e.what() << "\n";
        } catch (...) {
        }
        Refuse(res, 500, "error interno del servidor");
    });
    server.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (!res.body.empty()) return;
        if (res.status == 413) Refuse(res, 413, "la petición es demasiado grande");
        else if (res.status == 404) Refuse(res, 404, "no existe");
    });

    // The teacher of the request, or the refusal given. Changes need the session's CSRF token too.
    auto teacher = [&store](const httplib::Request& req, httplib::Response& res, bool change) -> std::optional<SessionInfo> {
        const std::string token = CookieToken(req);
        std::optional<SessionInfo> who;
        if (!token.empty()) who = store.FindSession(token);
        if (!who) {
            Refuse(res, 401, "hay que entrar como profesor");
            return std::nullopt;
        }
        if (change && !SameSecret(req.get_header_value("X-CSRF-Token"), who->csrf)) {
            Refuse(res, 403, "falta la ficha de seguridad de la sesión; vuelva a cargar la página");
            return std::nullopt;
        }
        return who;
    };
    auto classOf = [&store](const SessionInfo& who, const std::string& id, httplib::Response& res) -> std::optional<ClassInfo> {
        std::optional<ClassInfo> c;
        if (id.size() <= 18) c = store.ClassOf(who.teacher, std::stoll(id));
        if (!c) Refuse(res, 404, "no existe esa clase");
        return c;
    };
    auto pupilClass = [&store](const std::string& typed, httplib::Response& res) -> std::optional<ClassInfo> {
        std::string code;
        std::optional<ClassInfo> c;
        if (NormalCode(typed, code)) c = store.OpenClassByCode(code);
        if (!c) Refuse(res, 404, "no hay ninguna clase abierta con ese código");
        return c;
    };

    // --- health and pages ---
    server.Get("/salud", [&store](const httplib::Request&, httplib::Response& res) {
        Json(res, {{"estado", "bien"}, {"esquema", store.SchemaVersion()}});
    });
    for (std::size_t i = 0; i < kTeacherPageFiles; ++i) {
        const EmbeddedFile f = kTeacherPage[i];
        const std::string path = std::string("/profesor") + (std::string(f.name) == "index.html" ? "" : "/" + std::string(f.name));
        server.Get(path, [f](const httplib::Request&, httplib::Response& res) {
            res.set_header("Cache-Control", "no-cache");
            res.set_content(reinterpret_cast<const char*>(f.data), f.size, f.type);
        });
    }
    server.Get(R"(/[^/]*)", [webFiles](const httplib::Request& req, httplib::Response& res) {
        const auto it = webFiles->find(req.path == "/" ? "/index.html" : req.path);
        if (it == webFiles->end()) {
            Refuse(res, 404, "no existe");
            return;
        }
        std::ifstream in(it->second, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        if (!in.good() && !in.eof()) {
            Refuse(res, 500, "no se puede leer el fichero");
            return;
        }
        res.set_header("Cache-Control", "no-cache");
        res.set_content(std::move(bytes), TypeOf(it->first));
    });

    // --- teachers ---
    server.Post("/api/alta", [&store, signIns, s](const httplib::Request& req, httplib::Response& res) {
        if (!signIns->Allow(req.remote_addr)) return Refuse(res, 429, "demasiados intentos; espere un minuto");
        json body;
        if (!ReadJson(req, res, body)) return;
        std::string token, name, password;
        if (!Text(body, "token", token) || !Text(body, "nombre", name) || !Text(body, "clave", password))
            return Refuse(res, 400, "faltan el enlace de alta, el nombre o la clave");
        if (!PlainText(name, 40)) return Refuse(res, 400, "el nombre ha de tener de 1 a 40 caracteres");
        if (password.size() < 8 || password.size() > 200) return Refuse(res, 400, "la clave ha de tener al menos 8 caracteres");
        std::optional<std::int64_t> id;
        try {
            id = store.UseSetupToken(token, name, HashPassword(password));
        } catch (const DbError& e) {
            if (!e.unique) throw;
            return Refuse(res, 409, "ya hay un profesor con ese nombre");
        }
        if (!id) return Refuse(res, 403, "el enlace de alta no vale o ya se usó");
        const NewSession session = store.CreateSession(*id, s.sessionSeconds);
        res.set_header("Set-Cookie", SessionCookie(req, session.token, s.sessionSeconds));
        Json(res, {{"nombre", name}, {"csrf", session.csrf}}, 201);
    });
    server.Post("/api/sesion", [&store, signIns, s](const httplib::Request& req, httplib::Response& res) {
        if (!signIns->Allow(req.remote_addr)) return Refuse(res, 429, "demasiados intentos; espere un minuto");
        json body;
        if (!ReadJson(req, res, body)) return;
        std::string name, password;
        if (!Text(body, "nombre", name) || !Text(body, "clave", password) || password.size() > 200)
            return Refuse(res, 400, "faltan el nombre o la clave");
        const auto found = store.TeacherByName(name);
        // A name that does not exist costs the same time as a wrong password.
        static const std::string dummy = HashPassword(RandomToken());
        const bool good = PasswordMatches(found ? found->second : dummy, password) && found;
        if (!good) return Refuse(res, 401, "nombre o clave equivocados");
        const NewSession session = store.CreateSession(found->first, s.sessionSeconds);
        res.set_header("Set-Cookie", SessionCookie(req, session.token, s.sessionSeconds));
        Json(res, {{"nombre", name}, {"csrf", session.csrf}});
    });
    server.Get("/api/sesion", [teacher](const httplib::Request& req, httplib::Response& res) {
        if (auto who = teacher(req, res, false)) Json(res, {{"nombre", who->teacherName}, {"csrf", who->csrf}});
    });
    server.Delete("/api/sesion", [&store, teacher](const httplib::Request& req, httplib::Response& res) {
        if (!teacher(req, res, true)) return;
        store.EndSession(CookieToken(req));
        res.set_header("Set-Cookie", std::string(kCookie) + "=; Path=/; HttpOnly; SameSite=Strict; Max-Age=0");
        Json(res, {{"hecho", true}});
    });

    // --- classes ---
    auto classJson = [](const ClassInfo& c) {
        return json{{"id", c.id}, {"nombre", c.name}, {"codigo", c.code}, {"cerrada", c.closed}};
    };
    server.Get("/api/clases", [&store, teacher, classJson](const httplib::Request& req, httplib::Response& res) {
        auto who = teacher(req, res, false);
        if (!who) return;
        json list = json::array();
        for (const ClassInfo& c : store.Classes(who->teacher)) {
            json j = classJson(c);
            j["bases"] = store.BaseNames(c.id);
            list.push_back(j);
        }
        Json(res, {{"clases", list}});
    });
    server.Post("/api/clases", [&store, teacher, classJson](const httplib::Request& req, httplib::Response& res) {
        auto who = teacher(req, res, true);
        if (!who) return;
        json body;
        if (!ReadJson(req, res, body)) return;
        std::string name;
        if (!Text(body, "nombre", name) || !PlainText(name, 60))
            return Refuse(res, 400, "el nombre de la clase ha de tener de 1 a 60 caracteres");
        Json(res, classJson(store.CreateClass(who->teacher, name)), 201);
    });
    server.Patch(R"(/api/clases/(\d+))", [&store, teacher, classOf, classJson](const httplib::Request& req, httplib::Response& res) {
        auto who = teacher(req, res, true);
        if (!who) return;
        auto c = classOf(*who, req.matches[1], res);
        if (!c) return;
        json body;
        if (!ReadJson(req, res, body)) return;
        std::optional<std::string> name;
        std::optional<bool> closed;
        if (body.contains("nombre")) {
            std::string n;
            if (!Text(body, "nombre", n) || !PlainText(n, 60))
                return Refuse(res, 400, "el nombre de la clase ha de tener de 1 a 60 caracteres");
            name = n;
        }
        if (body.contains("cerrada")) {
            if (!body["cerrada"].is_boolean()) return Refuse(res, 400, "«cerrada» es true o false");
            closed = body["cerrada"].get<bool>();
        }
        store.UpdateClass(who->teacher, c->id, name, closed);
        Json(res, classJson(*store.ClassOf(who->teacher, c->id)));
    });
    server.Post(R"(/api/clases/(\d+)/bases)", [&store, teacher, classOf, s](const httplib::Request& req, httplib::Response& res) {
        auto who = teacher(req, res, true);
        if (!who) return;
        auto c = classOf(*who, req.matches[1], res);
        if (!c) return;
        json body;
        if (!ReadJson(req, res, body, kBasesMax)) return;
        std::vector<Incoming> files;
        if (!body.contains("ficheros") || !body["ficheros"].is_array() || body["ficheros"].size() > 20)
            return Refuse(res, 400, "«ficheros» ha de ser una lista de hasta 20 ficheros");
        for (const json& f : body["ficheros"]) {
            std::string name, data;
            if (!f.is_object() || !Text(f, "nombre", name) || !Text(f, "datos", data))
                return Refuse(res, 400, "cada fichero lleva «nombre» y «datos» (base64)");
            Incoming in;
            in.name = name;
            if (!PlainText(name, 40) || name.find_first_of("/\\") != std::string::npos)
                return Refuse(res, 400, "nombre de fichero no válido");
            const std::size_t dot = name.rfind('.');
            in.stem = dot == std::string::npos ? name : name.substr(0, dot);
            in.ext = dot == std::string::npos ? "" : UpperAscii(name.substr(dot));
            in.bytes.resize(data.size());
            std::size_t size = 0;
            if (sodium_base642bin(reinterpret_cast<unsigned char*>(in.bytes.data()), in.bytes.size(), data.data(),
                                  data.size(), "\n\r ", &size, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0)
                return Refuse(res, 400, name + ": los datos no están en base64");
            in.bytes.resize(size);
            files.push_back(std::move(in));
        }
        const AddResult r = AddBases(store, c->id, files, s.shippedBases);
        Json(res, {{"ok", r.ok}, {"anadidas", r.added}, {"mensajes", r.messages}, {"bases", store.BaseNames(c->id)}},
             r.ok ? 200 : 422);
    });
    server.Delete(R"(/api/clases/(\d+)/bases/([A-Za-z0-9_]{1,8}))", [&store, teacher, classOf](const httplib::Request& req, httplib::Response& res) {
        auto who = teacher(req, res, true);
        if (!who) return;
        auto c = classOf(*who, req.matches[1], res);
        if (!c) return;
        if (!store.DeleteBase(c->id, req.matches[2])) return Refuse(res, 404, "la clase no tiene esa base");
        Json(res, {{"bases", store.BaseNames(c->id)}});
    });
    server.Get(R"(/api/clases/(\d+)/resultados)", [&store, teacher, classOf](const httplib::Request& req, httplib::Response& res) {
        auto who = teacher(req, res, false);
        if (!who) return;
        auto c = classOf(*who, req.matches[1], res);
        if (!c) return;
        json bases = json::array();
        for (const std::string& key : store.BasesWithResults(c->id)) {
            const auto added = store.Base(c->id, key);
            // The base's name as the teacher spelled it, or as the pupils' games did.
            std::string name = added ? added->name : key;
            if (!added) {
                const auto games = store.Games(c->id, key);
                if (!games.empty()) name = games.back().base;
            }
            bases.push_back(ResultsJson(store, c->id, name));
        }
        Json(res, {{"bases", bases}});
    });
    server.Get(R"(/api/clases/(\d+)/resultados/([A-Za-z0-9_]{1,8})\.csv)", [&store, teacher, classOf](const httplib::Request& req, httplib::Response& res) {
        auto who = teacher(req, res, false);
        if (!who) return;
        auto c = classOf(*who, req.matches[1], res);
        if (!c) return;
        const std::string base = req.matches[2];
        std::string csv = zpreguntas::ResultsCsv(Results(store, c->id, base));
        csv += "\nbase;partida;nombre;puntos;laberinto;fecha\n";
        int n = 0;
        for (const GameRow& g : store.Games(c->id, base))
            csv += CsvCell(base) + ";" + std::to_string(++n) + ";" + CsvCell(g.name) + ";" + std::to_string(g.score) + ";" +
                   std::to_string(g.level) + ";" + When(g.when) + "\n";
        res.set_header("Content-Disposition", "attachment; filename=\"" + base + ".csv\"");
        Bytes(res, csv, "text/csv; charset=utf-8");
    });
    server.Get(R"(/api/clases/(\d+)/ficheros/([A-Za-z0-9_]{1,8})\.(rec|REC|sdf|SDF))", [&store, teacher, classOf](const httplib::Request& req, httplib::Response& res) {
        auto who = teacher(req, res, false);
        if (!who) return;
        auto c = classOf(*who, req.matches[1], res);
        if (!c) return;
        const bool ranking = UpperAscii(req.matches[3]) == "REC";
        res.set_header("Content-Disposition", "attachment; filename=\"" + std::string(req.matches[2]) +
                                                  (ranking ? ".rec" : ".SDF") + "\"");
        Bytes(res, ranking ? store.RankingBytes(c->id, req.matches[2]) : store.HallBytes(c->id, req.matches[2]));
    });
    server.Delete(R"(/api/clases/(\d+)/clasificacion/([A-Za-z0-9_]{1,8}))", [&store, teacher, classOf](const httplib::Request& req, httplib::Response& res) {
        auto who = teacher(req, res, true);
        if (!who) return;
        auto c = classOf(*who, req.matches[1], res);
        if (!c) return;
        store.EmptyRanking(c->id, req.matches[2]);
        Json(res, ResultsJson(store, c->id, req.matches[2]));
    });

    // --- pupils ---
    server.Get(R"(/api/clase/([^/]{1,20}))", [&store, pupilClass](const httplib::Request& req, httplib::Response& res) {
        auto c = pupilClass(req.matches[1], res);
        if (!c) return;
        Json(res, {{"nombre", c->name}, {"codigo", c->code}, {"bases", store.BaseNames(c->id)}});
    });
    server.Get(R"(/api/clase/([^/]{1,20})/ficheros)", [&store, pupilClass](const httplib::Request& req, httplib::Response& res) {
        auto c = pupilClass(req.matches[1], res);
        if (!c) return;
        json files = json::array();
        for (const std::string& b : store.BaseNames(c->id)) {
            files.push_back(b + ".pgs");
            files.push_back(b + ".AUT");
        }
        for (const std::string& key : store.BasesWithResults(c->id)) {
            files.push_back(key + ".rec");
            if (!store.HallBytes(c->id, key).empty()) files.push_back(key + ".SDF");
        }
        for (const std::string& save : store.SaveNames(c->id)) files.push_back(save + ".CCL");
        Json(res, {{"ficheros", files}});
    });
    server.Get(R"(/api/clase/([^/]{1,20})/ficheros/([^/]{1,40}))", [&store, pupilClass](const httplib::Request& req, httplib::Response& res) {
        auto c = pupilClass(req.matches[1], res);
        if (!c) return;
        std::string stem;
        std::optional<std::string> bytes;
        switch (KindOf(req.matches[2], stem)) {
            case ClassFile::Base:
            case ClassFile::Credits: {
                if (auto b = store.Base(c->id, stem))
                    bytes = KindOf(req.matches[2], stem) == ClassFile::Base ? b->pgs : b->aut;
                break;
            }
            case ClassFile::Ranking: bytes = store.RankingBytes(c->id, stem); break;
            case ClassFile::Hall: {
                std::string sdf = store.HallBytes(c->id, stem);
                if (!sdf.empty()) bytes = std::move(sdf);
                break;
            }
            case ClassFile::Save: bytes = store.Save(c->id, stem); break;
            case ClassFile::None: return Refuse(res, 400, "no es un fichero del juego");
        }
        if (!bytes) return Refuse(res, 404, "no existe ese fichero");
        Bytes(res, *bytes);
    });
    server.Put(R"(/api/clase/([^/]{1,20})/ficheros/([^/]{1,40}))", [&store, pupilClass, submissions](const httplib::Request& req, httplib::Response& res) {
        if (!submissions->Allow(req.remote_addr)) return Refuse(res, 429, "demasiados envíos; espere un minuto");
        auto c = pupilClass(req.matches[1], res);
        if (!c) return;
        std::string stem;
        const ClassFile kind = KindOf(req.matches[2], stem);
        // A ranking or a hall of fame changes only by a finished game, never by its bytes.
        if (kind != ClassFile::Save) return Refuse(res, 403, "solo se guardan partidas grabadas (NOMBRE.CCL)");
        if (req.body.size() != kSavedGameSize) return Refuse(res, 400, "una partida grabada tiene " + std::to_string(kSavedGameSize) + " bytes");
        store.PutSave(c->id, stem, req.body, static_cast<std::int64_t>(std::time(nullptr)));
        Json(res, {{"hecho", true}});
    });
    server.Delete(R"(/api/clase/([^/]{1,20})/ficheros/([^/]{1,40}))", [&store, pupilClass](const httplib::Request& req, httplib::Response& res) {
        auto c = pupilClass(req.matches[1], res);
        if (!c) return;
        std::string stem;
        if (KindOf(req.matches[2], stem) != ClassFile::Save) return Refuse(res, 403, "solo se borran partidas grabadas (NOMBRE.CCL)");
        if (!store.DeleteSave(c->id, stem)) return Refuse(res, 404, "no existe ese fichero");
        Json(res, {{"hecho", true}});
    });
    server.Post(R"(/api/clase/([^/]{1,20})/partidas)", [&store, pupilClass, submissions](const httplib::Request& req, httplib::Response& res) {
        if (!submissions->Allow(req.remote_addr)) return Refuse(res, 429, "demasiados envíos; espere un minuto");
        auto c = pupilClass(req.matches[1], res);
        if (!c) return;
        json body;
        if (!ReadJson(req, res, body)) return;
        FinishedGame g;
        if (!Text(body, "base", g.base) || !zbuild::ValidBaseName(g.base))
            return Refuse(res, 400, "«base» ha de ser el nombre de una base (1 a 8 letras, cifras o «_»)");
        if (!Text(body, "nombre", g.name) || !PlayerName(g.name, g.name437))
            return Refuse(res, 400, "«nombre» ha de tener de 1 a 8 caracteres del juego");
        g.name = Cp437ToUtf8(g.name437);
        if (!body.contains("puntos") || !body["puntos"].is_number_integer() || !body.contains("laberinto") ||
            !body["laberinto"].is_number_integer())
            return Refuse(res, 400, "«puntos» y «laberinto» son números enteros");
        const std::int64_t score = body["puntos"].get<std::int64_t>();
        const std::int64_t level = body["laberinto"].get<std::int64_t>();
        g.victory = body.value("victoria", false);
        if (level < 1 || level > kMaxLevel) return Refuse(res, 422, "«laberinto» va de 1 a 16");
        if (g.victory && level != kMaxLevel) return Refuse(res, 422, "solo se gana en el reto final (laberinto 16)");
        const std::int64_t most = std::min<std::int64_t>(level, 15) * kMostPerLabyrinth;
        if (score > most || score < -most) return Refuse(res, 422, "esos puntos no se pueden lograr hasta ese laberinto");
        g.score = static_cast<std::int32_t>(score);
        g.level = static_cast<int>(level);
        const int place = store.SubmitGame(c->id, g, static_cast<std::int64_t>(std::time(nullptr)));
        Json(res, g.victory ? json{{"salon", place}} : json{{"puesto", place}}, 201);
    });
}

}  // namespace zt::server
