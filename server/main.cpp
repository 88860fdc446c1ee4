// zantiro-servidor: one server for a school's browsers. It serves the browser edition and the
// teacher's page, and keeps each class's bases, rankings, halls of fame, finished games and saved
// games in a database: SQLite in its data folder, or PostgreSQL with --postgres.
#include <httplib.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <thread>

#include "api.h"
#include "db.h"
#include "security.h"
#include "store.h"

namespace fs = std::filesystem;
using namespace zt::server;

namespace {

// Reads the command line and then makes a backup, prints a teacher's sign-up link, or runs the
// HTTP server until a signal stops it. ParseOptions fills Options over the defaults; main then
// picks SQLite or PostgreSQL through the pool's opener and brings the schema up to date before
// anything else uses the store. The port is bound before listening starts, so the real address can
// be printed first. Signals are blocked before the server's threads exist, and one waiting thread
// turns them into a stop. The exit code is 2 for bad options and 1 for a failure.
constexpr char kUsage[] =
    "Uso: zantiro-servidor [OPCIONES]\n"
    "     zantiro-servidor copia FICHERO [--datos CARPETA]\n"
    "     zantiro-servidor enlace [OPCIONES]\n"
    "\n"
    "Sirve la edición para navegador de ZANTIRO y guarda las clases en una base de datos.\n"
    "\n"
    "  --escuchar DIR:PUERTO  dirección y puerto (por omisión 127.0.0.1:8080)\n"
    "  --datos CARPETA        carpeta de los datos (por omisión $XDG_DATA_HOME/zantiro-servidor)\n"
    "  --postgres URL         guarda los datos en PostgreSQL en lugar de SQLite\n"
    "  --web CARPETA          ficheros de la edición para navegador\n"
    "  --envios-por-minuto N  partidas y grabaciones por dirección y minuto (por omisión 600)\n"
    "  --entradas-por-minuto N  intentos de entrada por dirección y minuto (por omisión 10)\n"
    "\n"
    "copia FICHERO   copia la base de datos SQLite mientras el servidor sigue en marcha\n"
    "enlace          da un enlace nuevo de alta de profesor, de un solo uso\n";

// An empty command runs the server, and an empty postgres means SQLite in dataFolder.
struct Options {
    std::string command;  // "", "copia" or "enlace"
    std::string backupTo;
    Settings settings;
    std::string dataFolder;
    std::string postgres;
};

std::string DefaultDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Only absolute paths count, for HOME as well; with neither, the folder is relative to the
    // current directory. HOME=/home/escuela gives /home/escuela/.local/share/zantiro-servidor.
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/zantiro-servidor";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.local/share/zantiro-servidor";
    return "zantiro-servidor";
}

// The browser edition beside an installed server (ZT_WEB_FROM_BIN), when it is there.
std::string DefaultWebFolder(const char* argv0) {
#ifdef ZT_WEB_FROM_BIN
    std::error_code ec;
    // The link in /proc leads to the running program itself, however it was started, so the web
    // folder is found relative to the binary and not to the current directory.
    const fs::path self = fs::canonical("/proc/self/exe", ec);
    if (!ec) {
        const fs::path web = self.parent_path() / ZT_WEB_FROM_BIN;
        if (fs::exists(web / "index.html", ec)) return fs::canonical(web, ec).string();
    }
#endif
    (void)argv0;
    return {};
}

// Puts the defaults in first, so that each option given replaces one and the last of a repeated
// option wins. A false return makes main print the usage text.
bool ParseOptions(int argc, char** argv, Options& o) {
    o.dataFolder = DefaultDataFolder();
    o.settings.webFolder = DefaultWebFolder(argv[0]);
    int i = 1;
    // The command is recognised only as the first argument, and the file of "copia" must follow it
    // directly; options come after.
    if (i < argc && (std::string(argv[i]) == "copia" || std::string(argv[i]) == "enlace")) {
        o.command = argv[i++];
        if (o.command == "copia") {
            if (i >= argc) return false;
            o.backupTo = argv[i++];
        }
    }
    for (; i < argc; ++i) {
        const std::string a = argv[i];
        // Moves i on to the value, so the loop does not read it again as an option. It fails when
        // the option is the last word.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--escuchar") {
            if (!value(v)) return false;
            // The last colon separates the port, since an IPv6 address has colons of its own:
            // "[::1]:8080" splits into "[::1]" and "8080", and the next step strips the brackets
            // to leave "::1".
            const std::size_t colon = v.rfind(':');
            if (colon == std::string::npos) return false;
            o.settings.host = v.substr(0, colon);
            if (o.settings.host.size() > 2 && o.settings.host.front() == '[') o.settings.host = o.settings.host.substr(1, o.settings.host.size() - 2);
            try {
                // std::stoi throws on an empty or non-numeric port and on one too big for an int;
                // each counts as a bad option.
                o.settings.port = std::stoi(v.substr(colon + 1));
            } catch (...) {
                return false;
            }
            // Port 0 is allowed: main then lets the system choose a free one.
            if (o.settings.port < 0 || o.settings.port > 65535) return false;
        } else if (a == "--datos") {
            if (!value(o.dataFolder)) return false;
        } else if (a == "--postgres") {
            if (!value(o.postgres)) return false;
        } else if (a == "--web") {
            if (!value(o.settings.webFolder)) return false;
        } else if (a == "--envios-por-minuto" || a == "--entradas-por-minuto") {
            if (!value(v)) return false;
            int n = 0;
            try {
                n = std::stoi(v);
            } catch (...) {
                return false;
            }
            if (n < 1) return false;
            (a == "--envios-por-minuto" ? o.settings.submissionsPerMinute : o.settings.signInsPerMinute) = n;
        } else if (a == "--ayuda" || a == "--help" || a == "-h") {
            std::cout << kUsage;
            std::exit(0);
        } else {
            return false;
        }
    }
    return true;
}

std::string Stamp() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    // The form that fills the caller's own tm, because the plain localtime shares one buffer among
    // all threads.
    localtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &tm);
    return text;
}

// One for each worker thread: the pre-routing handler sets it and the logger reads it on the same
// thread, so requests running side by side do not mix their times.
thread_local std::chrono::steady_clock::time_point requestStart;

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!ParseOptions(argc, argv, o)) {
        std::cerr << kUsage;
        return 2;
    }
    // Comes before the store is used, as setup tokens need libsodium's random bytes.
    if (!InitSecurity()) {
        std::cerr << "zantiro-servidor: no se puede iniciar libsodium\n";
        return 1;
    }
#ifdef ZT_SHIPPED_BASES
    {
        const std::string list = ZT_SHIPPED_BASES;
        // Splits the list at commas and skips empty names: "A,,B" gives "A" and "B".
        for (std::size_t at = 0; at < list.size();) {
            std::size_t end = list.find(',', at);
            if (end == std::string::npos) end = list.size();
            if (end > at) o.settings.shippedBases.push_back(list.substr(at, end - at));
            at = end + 1;
        }
    }
#endif
    std::error_code ec;
    const fs::path database = fs::absolute(fs::path(o.dataFolder) / "zantiro-servidor.sqlite", ec);
    // Done before the data folder is made or the schema touched, so a backup changes neither. It
    // reads the SQLite file of the data folder whatever --postgres says.
    if (o.command == "copia") {
        std::string error;
        if (!BackupSqlite(database.string(), o.backupTo, error)) {
            std::cerr << "zantiro-servidor: no se puede copiar " << database.string() << " en " << o.backupTo << ": " << error << "\n";
            return 1;
        }
        std::cout << "Copia hecha: " << o.backupTo << "\n";
        return 0;
    }

    Pool::Opener opener;
    if (o.postgres.empty()) {
        fs::create_directories(o.dataFolder, ec);
        if (ec) {
            std::cerr << "zantiro-servidor: no se puede crear la carpeta de datos " << o.dataFolder << "\n";
            return 1;
        }
        // Only the owner may enter the folder, which also covers the extra files SQLite keeps
        // beside the database in WAL mode.
        fs::permissions(o.dataFolder, fs::perms::owner_all, fs::perm_options::replace, ec);
        opener = [database] { return OpenSqlite(database.string()); };
    } else {
        opener = [url = o.postgres] { return OpenPostgres(url); };
    }
    Pool pool(opener, 16);
    Store store(pool);
    try {
        // Also runs for "enlace", which therefore works on a database that no server has opened
        // yet.
        store.Migrate();
    } catch (const std::exception& e) {
        std::cerr << "zantiro-servidor: " << e.what() << "\n";
        return 1;
    }

    // An IPv6 host gets back the brackets that ParseOptions took off, or its colons would run into
    // the port.
    const std::string where = "http://" + (o.settings.host.find(':') != std::string::npos ? "[" + o.settings.host + "]" : o.settings.host);
    // The port is a parameter because with port 0 it is known only after binding. Each call voids
    // the link printed before, as NewSetupToken deletes the older tokens.
    auto setupLink = [&](int port) {
        // Shown on the terminal only, never in the log of requests: the link lets one person in.
        const std::string token = store.NewSetupToken();
        std::cout << "Enlace de alta de profesor (de un solo uso): " << where << ":" << port << "/profesor?alta=" << token
                  << std::endl;
    };
    // Leaves before any port is bound, so it can run beside a working server. The link shows the
    // address given to this command, so pass the same --escuchar as the server has.
    if (o.command == "enlace") {
        setupLink(o.settings.port);
        return 0;
    }

    // SIGTERM and SIGINT stop the server cleanly: blocked here in every thread, waited for by one.
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGTERM);
    sigaddset(&stops, SIGINT);
    // New threads inherit this mask, so it must be set before the waiter and the workers start; in
    // a thread without it, SIGTERM would end the process at once.
    pthread_sigmask(SIG_BLOCK, &stops, nullptr);
    // Writing to a connection the browser has closed then returns an error instead of killing the
    // server.
    signal(SIGPIPE, SIG_IGN);

    httplib::Server server;
    SetUpRoutes(server, store, o.settings);
    // A connection holds a worker while it is kept alive: many workers, and a short keep-alive,
    // so a class of browsers does not wait for each other's idle connections.
    server.new_task_queue = [] { return new httplib::ThreadPool(64); };
    server.set_keep_alive_max_count(1000);
    server.set_keep_alive_timeout(2);
    server.set_tcp_nodelay(true);
    // A browser that goes silent in the middle of a request gives its worker back after ten
    // seconds.
    server.set_read_timeout(10);
    server.set_write_timeout(10);
    std::mutex logMutex;
    server.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
        requestStart = std::chrono::steady_clock::now();
        // Unhandled lets the request go on to its route; Handled would end it here.
        return httplib::Server::HandlerResponse::Unhandled;
    });
    server.set_logger([&logMutex](const httplib::Request& req, const httplib::Response& res) {
        const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - requestStart).count();
        // Workers finish at the same time; the lock keeps each log line whole.
        std::lock_guard lock(logMutex);
        std::clog << Stamp() << " " << req.remote_addr << " " << req.method << " " << MaskedPath(req.path) << " "
                  << res.status << " " << res.body.size() << " " << static_cast<long>(ms) << "ms\n";
    });

    // Both ways of binding end in one number: the port in use, or -1 on failure.
    const int port = o.settings.port == 0 ? server.bind_to_any_port(o.settings.host) : (server.bind_to_port(o.settings.host, o.settings.port) ? o.settings.port : -1);
    if (port < 0) {
        std::cerr << "zantiro-servidor: no se puede escuchar en " << o.settings.host << ":" << o.settings.port << "\n";
        return 1;
    }
    std::cout << "zantiro-servidor escucha en " << where << ":" << port << "/ ("
              << (o.postgres.empty() ? "SQLite: " + database.string() : std::string("PostgreSQL")) << ")" << std::endl;
    if (o.settings.webFolder.empty()) std::cout << "Sin la edición para navegador (--web CARPETA)" << std::endl;
    if (!store.AnyTeacher()) setupLink(port);

    // Stopping from an ordinary thread avoids the narrow limits on what a signal handler may call.
    std::thread waiter([&server, stops] {
        int sig = 0;
        sigwait(&stops, &sig);
        server.stop();
    });
    // Blocks until the server stops.
    const bool ok = server.listen_after_bind();
    // The server stopped by itself: let the waiter go too.
    pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    std::cout << "zantiro-servidor: parado" << std::endl;
    return ok ? 0 : 1;
}
