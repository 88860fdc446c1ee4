// The server's one way to the database: SQL with "?" placeholders and values bound to them, never
// pasted into the text, over SQLite (a file in the data folder) or PostgreSQL (a server many
// schools share). Each connection belongs to one request at a time, lent by a Pool. The SQL the
// store writes is the part common to both; the few words that differ are asked of the Db.
#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace zt::server {

// Bytes that go in and out as a BLOB (SQLite) or BYTEA (PostgreSQL).
struct Blob {
    std::string bytes;
};
using Value = std::variant<std::nullptr_t, std::int64_t, std::string, Blob>;

// One cell of a result: its text, or its bytes for a BLOB; `null` for SQL NULL.
struct Cell {
    bool null = false;
    std::string text;
    std::int64_t Int() const { return null ? 0 : std::stoll(text); }
};
using Row = std::vector<Cell>;
using Rows = std::vector<Row>;

// A statement that the database refused; `unique` when it broke a unique constraint (a class code
// or a name already taken).
struct DbError : std::runtime_error {
    DbError(const std::string& what, bool isUnique = false) : std::runtime_error(what), unique(isUnique) {}
    bool unique;
};

enum class Dialect { Sqlite, Postgres };

class Db {
public:
    virtual ~Db() = default;
    virtual Dialect Kind() const = 0;
    // Runs one statement with its values; the rows it gives, if any.
    virtual Rows Query(const std::string& sql, const std::vector<Value>& values = {}) = 0;
    // A transaction that writes: SQLite takes its write lock at once, so two of them wait for each
    // other instead of failing halfway.
    virtual void BeginWrite() = 0;
    void Commit() { Query("COMMIT"); }
    void Rollback() { Query("ROLLBACK"); }
    // The id of the row an INSERT made, for a statement ending in the returned clause.
    virtual std::string Returning() const = 0;
    // The words that keep a row read in a transaction from being changed by another until it ends.
    virtual std::string ForUpdate() const = 0;
    // The column type of an id that counts up by itself, and of bytes.
    virtual std::string SerialKey() const = 0;
    virtual std::string BytesType() const = 0;
};

// SQLite: the file, made when missing, in WAL mode.
std::unique_ptr<Db> OpenSqlite(const std::string& file);
// PostgreSQL: a connection string or URL as libpq takes it.
std::unique_ptr<Db> OpenPostgres(const std::string& url);
// SQLite's online backup of `from` into `to` (replaced), a page range at a time while the server
// may go on writing. False with `error`.
bool BackupSqlite(const std::string& from, const std::string& to, std::string& error);

// Runs `work` inside one writing transaction: committed when it returns, rolled back when it
// throws (and the exception goes on).
template <typename F>
auto InTransaction(Db& db, F&& work) {
    db.BeginWrite();
    try {
        if constexpr (std::is_void_v<decltype(work())>) {
            work();
            db.Commit();
        } else {
            auto result = work();
            db.Commit();
            return result;
        }
    } catch (...) {
        try {
            db.Rollback();
        } catch (...) {
        }
        throw;
    }
}

// Connections lent to requests, at most `size` open at once; a request waits for one.
class Pool {
public:
    using Opener = std::function<std::unique_ptr<Db>()>;
    Pool(Opener opener, std::size_t size) : open_(std::move(opener)), size_(size) {}

    class Lease {
    public:
        Lease(Pool& pool, std::unique_ptr<Db> db) : pool_(&pool), db_(std::move(db)) {}
        Lease(Lease&& other) noexcept = default;
        ~Lease() {
            if (db_) pool_->Give(std::move(db_), broken_);
        }
        Db& operator*() { return *db_; }
        Db* operator->() { return db_.get(); }
        // A connection that failed mid-way is closed rather than lent again.
        void Broken() { broken_ = true; }

    private:
        Pool* pool_;
        std::unique_ptr<Db> db_;
        bool broken_ = false;
    };

    Lease Take() {
        std::unique_lock lock(mutex_);
        free_.wait(lock, [this] { return !idle_.empty() || open_count_ < size_; });
        if (!idle_.empty()) {
            auto db = std::move(idle_.back());
            idle_.pop_back();
            return Lease(*this, std::move(db));
        }
        ++open_count_;
        lock.unlock();
        try {
            return Lease(*this, open_());
        } catch (...) {
            std::lock_guard again(mutex_);
            --open_count_;
            free_.notify_one();
            throw;
        }
    }

private:
    void Give(std::unique_ptr<Db> db, bool broken) {
        std::lock_guard lock(mutex_);
        if (broken) --open_count_;
        else idle_.push_back(std::move(db));
        free_.notify_one();
    }

    Opener open_;
    std::size_t size_;
    std::size_t open_count_ = 0;
    std::vector<std::unique_ptr<Db>> idle_;
    std::mutex mutex_;
    std::condition_variable free_;
};

}  // namespace zt::server
