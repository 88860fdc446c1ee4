// The class server's HTTP side: the browser edition's files, the teacher's page, and the JSON API
// under /api/ for teachers (with a session) and pupils (with their class's code).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "store.h"

namespace httplib {
class Server;
}

namespace zt::server {

struct Settings {
    std::string host = "127.0.0.1";
    int port = 8080;
    std::string webFolder;                 // the browser edition's files; empty: none served
    std::vector<std::string> shippedBases; // names a class's base may not take
    int signInsPerMinute = 10;             // per address
    int submissionsPerMinute = 600;        // per address: a class behind one school address
    std::int64_t sessionSeconds = 8 * 3600;
};

// Every route and header on `server`.
void SetUpRoutes(httplib::Server& server, Store& store, const Settings& settings);

// One request's line in the log, without anything secret: no query string, no cookie, and a
// class code in a path masked.
std::string MaskedPath(const std::string& path);

}  // namespace zt::server
