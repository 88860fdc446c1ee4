// The database as one SQLite file in the data folder.
#include <sqlite3.h>

#include <thread>

#include "db.h"

namespace zt::server {
namespace {

class SqliteDb final : public Db {
public:
    explicit SqliteDb(const std::string& file) {
        if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            // A failed open can still leave a handle, which holds the message and must be closed;
            // the text is copied before that.
            std::string why = db_ ? sqlite3_errmsg(db_) : "sin memoria";
            sqlite3_close(db_);
            throw DbError("no se puede abrir la base de datos " + file + ": " + why);
        }
        // Writers wait for each other (up to half a minute) instead of failing at once; readers
        // never wait for a writer in WAL mode.
        sqlite3_busy_timeout(db_, 30000);
        Query("PRAGMA journal_mode=WAL");
        Query("PRAGMA synchronous=FULL");
        Query("PRAGMA foreign_keys=ON");
    }
    ~SqliteDb() override { sqlite3_close(db_); }

    Dialect Kind() const override { return Dialect::Sqlite; }

    Rows Query(const std::string& sql, const std::vector<Value>& values = {}) override {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &st, nullptr) != SQLITE_OK)
            throw DbError(sqlite3_errmsg(db_));
        struct Finalize {
            sqlite3_stmt* st;
            ~Finalize() { sqlite3_finalize(st); }
        } finalize{st};
        for (std::size_t i = 0; i < values.size(); ++i) {
            // SQLite counts parameters from 1, so values[0] goes to parameter 1.
            const int n = static_cast<int>(i + 1);
            const Value& v = values[i];
            int rc = SQLITE_OK;
            if (std::holds_alternative<std::nullptr_t>(v)) rc = sqlite3_bind_null(st, n);
            else if (auto* k = std::get_if<std::int64_t>(&v)) rc = sqlite3_bind_int64(st, n, *k);
            else if (auto* s = std::get_if<std::string>(&v))
                rc = sqlite3_bind_text(st, n, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
            else {
                const std::string& b = std::get<Blob>(v).bytes;
                // An empty string still has a non-null data pointer, so it is bound as an empty
                // blob; a null pointer would bind NULL.
                rc = sqlite3_bind_blob(st, n, b.data(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
            }
            if (rc != SQLITE_OK) throw DbError(sqlite3_errmsg(db_));
        }
        Rows rows;
        for (;;) {
            const int rc = sqlite3_step(st);
            if (rc == SQLITE_DONE) break;
            if (rc != SQLITE_ROW) {
                // The plain error code says only that some constraint failed; the extended one
                // tells a duplicate key from, say, a missing foreign key.
                const int extended = sqlite3_extended_errcode(db_);
                throw DbError(sqlite3_errmsg(db_), extended == SQLITE_CONSTRAINT_UNIQUE ||
                                                       extended == SQLITE_CONSTRAINT_PRIMARYKEY);
            }
            Row row(static_cast<std::size_t>(sqlite3_column_count(st)));
            for (int c = 0; c < static_cast<int>(row.size()); ++c) {
                Cell& cell = row[static_cast<std::size_t>(c)];
                const int type = sqlite3_column_type(st, c);
                if (type == SQLITE_NULL) {
                    cell.null = true;
                } else if (type == SQLITE_BLOB) {
                    const void* p = sqlite3_column_blob(st, c);
                    const int size = sqlite3_column_bytes(st, c);
                    // SQLite gives a null pointer for a blob of no bytes: the cell stays empty but
                    // is not marked null.
                    if (p) cell.text.assign(static_cast<const char*>(p), static_cast<std::size_t>(size));
                } else {
                    // Integers are turned into text by this call, so the size must be asked for
                    // after it.
                    const unsigned char* p = sqlite3_column_text(st, c);
                    const int size = sqlite3_column_bytes(st, c);
                    if (p) cell.text.assign(reinterpret_cast<const char*>(p), static_cast<std::size_t>(size));
                }
            }
            rows.push_back(std::move(row));
        }
        return rows;
    }

    // Takes the write lock at the start. A plain BEGIN would take it at the first write, which can
    // fail at once if another connection has written since this one read.
    void BeginWrite() override { Query("BEGIN IMMEDIATE"); }
    std::string Returning() const override { return " RETURNING id"; }
    // SQLite has no row locks; BEGIN IMMEDIATE already keeps other writers out.
    std::string ForUpdate() const override { return ""; }
    std::string SerialKey() const override { return "INTEGER PRIMARY KEY AUTOINCREMENT"; }
    std::string BytesType() const override { return "BLOB"; }

private:
    sqlite3* db_ = nullptr;
};

}  // namespace

std::unique_ptr<Db> OpenSqlite(const std::string& file) { return std::make_unique<SqliteDb>(file); }

bool BackupSqlite(const std::string& from, const std::string& to, std::string& error) {
    sqlite3* src = nullptr;
    sqlite3* dst = nullptr;
    // The message is read before its connection is closed. Closing a null handle does nothing, so
    // this serves at any stage.
    auto fail = [&](sqlite3* which) {
        error = which ? sqlite3_errmsg(which) : "sin memoria";
        sqlite3_close(src);
        sqlite3_close(dst);
        return false;
    };
    // Read-only, so a missing source is an error and not a new empty file.
    if (sqlite3_open_v2(from.c_str(), &src, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return fail(src);
    if (sqlite3_open_v2(to.c_str(), &dst, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        return fail(dst);
    sqlite3_busy_timeout(src, 30000);
    sqlite3_backup* backup = sqlite3_backup_init(dst, "main", src, "main");
    if (!backup) return fail(dst);
    // Needed after the loop to tell success from failure. With 250 pages and no writer between,
    // the steps copy 100, 100 and 50, and the last returns SQLITE_DONE.
    int rc;
    // A hundred pages at a time; a writer in between makes the backup start over on its own.
    while ((rc = sqlite3_backup_step(backup, 100)) == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
        std::this_thread::sleep_for(std::chrono::milliseconds(rc == SQLITE_OK ? 0 : 20));
    // Must come before the closes, also after a failed step: it releases the backup, and leaves
    // any error on dst, where fail reads it.
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) return fail(dst);
    sqlite3_close(src);
    sqlite3_close(dst);
    return true;
}

}  // namespace zt::server
