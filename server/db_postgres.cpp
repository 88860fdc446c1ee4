// The database on a PostgreSQL server, through libpq.
#include <libpq-fe.h>

#include <cstring>

#include "db.h"

namespace zt::server {
namespace {

// Runs SQL over one libpq connection and hands back the reply as cells of text or raw bytes.
// OpenPostgres connects in the constructor, which throws DbError when the server cannot be
// reached. Each Query numbers the placeholders, sends the values apart from the SQL and copies the
// reply into Rows before the result is freed. A failed statement becomes a DbError, flagged when a
// duplicate key caused it.
constexpr Oid kByteaOid = 17;

// "?" placeholders as PostgreSQL numbers them: $1, $2, ... (the store's SQL has no "?" elsewhere).
std::string Numbered(const std::string& sql) {
    // The n-th "?" takes the n-th value: "a = ? AND b = ?" becomes "a = $1 AND b = $2".
    std::string out;
    int n = 0;
    for (char c : sql) {
        if (c == '?') out += "$" + std::to_string(++n);
        else out += c;
    }
    return out;
}

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}

// A BYTEA column in the text form of results: "\x" and two hex digits a byte.
std::string FromHex(const char* text, std::size_t size) {
    std::string out;
    // Text without the "\x" prefix gives an empty string. With it, "\x4a6f" gives the two bytes 4a
    // and 6f, "Jo".
    if (size < 2 || text[0] != '\\' || text[1] != 'x') return out;
    out.reserve((size - 2) / 2);
    for (std::size_t i = 2; i + 1 < size; i += 2) out += static_cast<char>(Hex(text[i]) * 16 + Hex(text[i + 1]));
    return out;
}

class PostgresDb final : public Db {
public:
    explicit PostgresDb(const std::string& url) : conn_(PQconnectdb(url.c_str())) {
        if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
            // Copied into a string first, because PQfinish frees the connection that owns the
            // message.
            std::string why = conn_ ? PQerrorMessage(conn_) : "sin memoria";
            PQfinish(conn_);
            throw DbError("no se puede conectar con PostgreSQL: " + why);
        }
        Query("SET client_min_messages TO WARNING");
    }
    ~PostgresDb() override { PQfinish(conn_); }

    Dialect Kind() const override { return Dialect::Postgres; }

    Rows Query(const std::string& sql, const std::vector<Value>& values = {}) override {
        std::vector<std::string> texts(values.size());
        // A pointer left null here is how libpq is told of SQL NULL; an empty string still gets a
        // non-null pointer, so the two stay apart.
        std::vector<const char*> pointers(values.size(), nullptr);
        std::vector<int> lengths(values.size(), 0), formats(values.size(), 0);
        for (std::size_t i = 0; i < values.size(); ++i) {
            const Value& v = values[i];
            if (std::holds_alternative<std::nullptr_t>(v)) continue;
            if (auto* k = std::get_if<std::int64_t>(&v)) texts[i] = std::to_string(*k);
            else if (auto* s = std::get_if<std::string>(&v)) texts[i] = *s;
            else {
                texts[i] = std::get<Blob>(v).bytes;
                // Format 1 sends the bytes raw with their length, so zero bytes survive. Integers
                // and strings go as text, and the server works out their types from the statement.
                formats[i] = 1;
            }
            pointers[i] = texts[i].data();
            lengths[i] = static_cast<int>(texts[i].size());
        }
        const std::string numbered = Numbered(sql);
        PGresult* res = PQexecParams(conn_, numbered.c_str(), static_cast<int>(values.size()), nullptr,
                                     pointers.data(), lengths.data(), formats.data(), 0);
        struct Clear {
            PGresult* r;
            ~Clear() { PQclear(r); }
        } clear{res};
        const ExecStatusType status = PQresultStatus(res);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
            // A null res also arrives here, since libpq gives it a fatal status; its SQLSTATE is
            // then null too, so state is tested before strcmp.
            const char* state = PQresultErrorField(res, PG_DIAG_SQLSTATE);
            // SQLSTATE 23505 is a unique violation. Store::CreateClass needs this flag to know
            // that it may draw another code.
            const bool unique = state && std::strcmp(state, "23505") == 0;
            throw DbError(PQerrorMessage(conn_), unique);
        }
        Rows rows;
        const int n = PQntuples(res), cols = PQnfields(res);
        rows.reserve(static_cast<std::size_t>(n));
        for (int r = 0; r < n; ++r) {
            Row row(static_cast<std::size_t>(cols));
            for (int c = 0; c < cols; ++c) {
                Cell& cell = row[static_cast<std::size_t>(c)];
                if (PQgetisnull(res, r, c)) {
                    cell.null = true;
                    continue;
                }
                const char* p = PQgetvalue(res, r, c);
                const auto size = static_cast<std::size_t>(PQgetlength(res, r, c));
                cell.text = PQftype(res, c) == kByteaOid ? FromHex(p, size) : std::string(p, size);
            }
            rows.push_back(std::move(row));
        }
        return rows;
    }

    void BeginWrite() override { Query("BEGIN"); }
    std::string Returning() const override { return " RETURNING id"; }
    std::string ForUpdate() const override { return " FOR UPDATE"; }
    std::string SerialKey() const override { return "BIGSERIAL PRIMARY KEY"; }
    std::string BytesType() const override { return "BYTEA"; }

private:
    PGconn* conn_;
};

}  // namespace

std::unique_ptr<Db> OpenPostgres(const std::string& url) { return std::make_unique<PostgresDb>(url); }

}  // namespace zt::server
