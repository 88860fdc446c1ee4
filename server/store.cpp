// What the class server keeps, in SQL common to SQLite and PostgreSQL.
#include "store.h"

#include <array>
#include <span>

#include "formats/hall_of_fame_record.h"
#include "formats/ranking_entry.h"
#include "records/ranking.h"
#include "security.h"

namespace zt::server {
namespace {

using Statements = std::vector<std::string>;

// The schema, one list of statements per version; a version once released is never changed,
// the next change is a new version.
std::vector<Statements> Migrations(const Db& db) {
    // The key and bytes types are the two places where the databases differ here. A table comes
    // after those it refers to. The base_key and name_key columns hold names through UpperAscii,
    // beside the name as it was given.
    const std::string id = db.SerialKey(), bytes = db.BytesType();
    return {
        {
            "CREATE TABLE teachers (id " + id + ", name TEXT NOT NULL UNIQUE, password TEXT NOT NULL, "
            "created BIGINT NOT NULL)",
            "CREATE TABLE setup_tokens (token TEXT PRIMARY KEY, created BIGINT NOT NULL)",
            "CREATE TABLE sessions (token TEXT PRIMARY KEY, teacher BIGINT NOT NULL REFERENCES teachers(id), "
            "csrf TEXT NOT NULL, expires BIGINT NOT NULL)",
            "CREATE TABLE classes (id " + id + ", teacher BIGINT NOT NULL REFERENCES teachers(id), "
            "name TEXT NOT NULL, code TEXT NOT NULL UNIQUE, closed INTEGER NOT NULL DEFAULT 0, created BIGINT NOT NULL)",
            "CREATE TABLE bases (class BIGINT NOT NULL REFERENCES classes(id), base_key TEXT NOT NULL, "
            "name TEXT NOT NULL, pgs " + bytes + " NOT NULL, aut " + bytes + " NOT NULL, PRIMARY KEY (class, base_key))",
            "CREATE TABLE rankings (class BIGINT NOT NULL REFERENCES classes(id), base_key TEXT NOT NULL, "
            "rec " + bytes + " NOT NULL, PRIMARY KEY (class, base_key))",
            "CREATE TABLE halls (id " + id + ", class BIGINT NOT NULL REFERENCES classes(id), "
            "base_key TEXT NOT NULL, record " + bytes + " NOT NULL, won BIGINT NOT NULL)",
            "CREATE INDEX halls_base ON halls (class, base_key, id)",
            "CREATE TABLE games (id " + id + ", class BIGINT NOT NULL REFERENCES classes(id), "
            "base_key TEXT NOT NULL, base TEXT NOT NULL, name TEXT NOT NULL, score BIGINT NOT NULL, "
            "level INTEGER NOT NULL, victory INTEGER NOT NULL, finished BIGINT NOT NULL)",
            "CREATE INDEX games_base ON games (class, base_key, id)",
            "CREATE TABLE saves (class BIGINT NOT NULL REFERENCES classes(id), name_key TEXT NOT NULL, "
            "name TEXT NOT NULL, data " + bytes + " NOT NULL, saved BIGINT NOT NULL, PRIMARY KEY (class, name_key))",
        },
    };
}

// A full list of placeholder entries with score 0, in the layout that DecodeRanking reads: what a
// base has before a game enters its ranking.
std::string DefaultRanking() {
    std::string rec;
    for (int i = 0; i < kRankingEntries; ++i) {
        const RankingEntryBytes b = EncodeRankingEntry({kRankingPlaceholder, 0});
        rec.append(b.begin(), b.end());
    }
    return rec;
}

// Takes kRankingEntries records laid end to end. rec must be at least kRankingEntries *
// kRankingEntrySize bytes long, the length DefaultRanking writes.
RankingList DecodeRanking(const std::string& rec) {
    RankingList list;
    for (int i = 0; i < kRankingEntries; ++i) {
        std::array<std::uint8_t, kRankingEntrySize> b{};
        // Byte k of entry i lies at i * kRankingEntrySize + k, so entry 2 starts two whole records
        // in.
        for (std::size_t k = 0; k < kRankingEntrySize; ++k)
            b[k] = static_cast<std::uint8_t>(rec[static_cast<std::size_t>(i) * kRankingEntrySize + k]);
        list[static_cast<std::size_t>(i)] = DecodeRankingEntry(b);
    }
    return list;
}

// The reverse of DecodeRanking: entries go out in list order with nothing between them, so a
// change to one needs the same change in the other.
std::string EncodeRanking(const RankingList& list) {
    std::string rec;
    for (const RankingEntry& e : list) {
        const RankingEntryBytes b = EncodeRankingEntry(e);
        rec.append(b.begin(), b.end());
    }
    return rec;
}

// Seconds since the epoch, the unit in which sessions expire.
std::int64_t Now() { return static_cast<std::int64_t>(std::time(nullptr)); }

// Reads columns by position, so each SELECT passed here must ask for id, name, code, closed in
// that order.
ClassInfo ToClass(const Row& r) { return {r[0].Int(), r[1].text, r[2].text, r[3].Int() != 0}; }

}  // namespace

// Makes the key under which bases and saves are kept and found, so "Geo" and "GEO" are one. Bytes
// outside a to z stay as they are: "niño" becomes "NIñO", which differs from the key of "NIÑO".
// Changing this rule would leave rows already stored under keys that are no longer looked up.
std::string UpperAscii(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// Brings the schema up to date and must run before the other methods, which take the tables for
// granted. Running it again on a current database changes nothing.
void Store::Migrate() {
    auto db = pool_.Take();
    // Made outside the transaction, since the lock below needs a table that is already there.
    db->Query("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
    const auto migrations = Migrations(*db);
    InTransaction(*db, [&] {
        // Two servers starting on one PostgreSQL database take turns here.
        if (db->Kind() == Dialect::Postgres) db->Query("LOCK TABLE schema_version IN EXCLUSIVE MODE");
        // Read only after the lock: a second server then sees the version the first one left and
        // does not create the tables again.
        Rows rows = db->Query("SELECT version FROM schema_version");
        std::int64_t version = 0;
        if (rows.empty()) db->Query("INSERT INTO schema_version (version) VALUES (0)");
        else version = rows[0][0].Int();
        // The version is the number of lists already applied, and so also the index of the next. A
        // new database starts at 0, runs migrations[0] and records 1; at 1, with one list, the
        // loop does not run.
        for (std::size_t v = static_cast<std::size_t>(version); v < migrations.size(); ++v) {
            for (const std::string& sql : migrations[v]) db->Query(sql);
            // Written in the same transaction as the statements of that version, so that number
            // and tables change together.
            db->Query("UPDATE schema_version SET version = ?", {static_cast<std::int64_t>(v + 1)});
        }
    });
}

// Gives 0 for a table without a row. The table itself must exist, so Migrate comes first.
int Store::SchemaVersion() {
    auto db = pool_.Take();
    Rows rows = db->Query("SELECT version FROM schema_version");
    return rows.empty() ? 0 : static_cast<int>(rows[0][0].Int());
}

// LIMIT 1 is enough, as only the presence of a row matters. main prints a setup link at start
// while this is false.
bool Store::AnyTeacher() {
    auto db = pool_.Take();
    return !db->Query("SELECT id FROM teachers LIMIT 1").empty();
}

// Returns the token itself, which cannot be had again: the table gets only its hash.
std::string Store::NewSetupToken() {
    const std::string token = RandomToken();
    auto db = pool_.Take();
    InTransaction(*db, [&] {
        // Leaves one token valid at a time, so a new link replaces one that was lost or never
        // used.
        db->Query("DELETE FROM setup_tokens");
        db->Query("INSERT INTO setup_tokens (token, created) VALUES (?, ?)", {TokenHash(token), Now()});
    });
    return token;
}

// Trades a setup token for a teacher's account and returns the new id, or nothing when the token
// is unknown or spent. Taking the token and adding the teacher share one transaction. A name
// already in use breaks the UNIQUE rule and leaves as a DbError with unique set.
std::optional<std::int64_t> Store::UseSetupToken(const std::string& token, const std::string& name,
                                                 const std::string& passwordHash) {
    auto db = pool_.Take();
    return InTransaction(*db, [&]() -> std::optional<std::int64_t> {
        // Deleting it is how it is taken: of two requests with one token, one deletes a row.
        Rows used = db->Query("DELETE FROM setup_tokens WHERE token = ? RETURNING token", {TokenHash(token)});
        if (used.empty()) return std::nullopt;
        Rows made = db->Query("INSERT INTO teachers (name, password, created) VALUES (?, ?, ?)" + db->Returning(),
                              {name, passwordHash, Now()});
        return made[0][0].Int();
    });
}

// Returns the id and the stored password hash, for the caller to check with PasswordMatches. The
// name is compared as given, without UpperAscii.
std::optional<std::pair<std::int64_t, std::string>> Store::TeacherByName(const std::string& name) {
    auto db = pool_.Take();
    Rows rows = db->Query("SELECT id, password FROM teachers WHERE name = ?", {name});
    if (rows.empty()) return std::nullopt;
    return std::make_pair(rows[0][0].Int(), rows[0][1].text);
}

// Makes two separate secrets. The session token is stored only as a hash, but csrf is stored as it
// is, because FindSession has to hand it back.
NewSession Store::CreateSession(std::int64_t teacher, std::int64_t lifetimeSeconds) {
    NewSession s{RandomToken(), RandomToken()};
    auto db = pool_.Take();
    InTransaction(*db, [&] {
        // Old sessions are cleared here, whenever somebody signs in. FindSession does not depend
        // on it, as it checks the time itself.
        db->Query("DELETE FROM sessions WHERE expires < ?", {Now()});
        db->Query("INSERT INTO sessions (token, teacher, csrf, expires) VALUES (?, ?, ?, ?)",
                  {TokenHash(s.token), teacher, s.csrf, Now() + lifetimeSeconds});
    });
    return s;
}

// Hashes the token first, because that is the form in the table. An unknown token and an expired
// one both give nothing. A session made at 1000 for 3600 seconds is still found at 4600 and no
// longer at 4601.
std::optional<SessionInfo> Store::FindSession(const std::string& token) {
    auto db = pool_.Take();
    Rows rows = db->Query(
        "SELECT s.teacher, t.name, s.csrf FROM sessions s JOIN teachers t ON t.id = s.teacher "
        "WHERE s.token = ? AND s.expires >= ?",
        {TokenHash(token), Now()});
    if (rows.empty()) return std::nullopt;
    return SessionInfo{rows[0][0].Int(), rows[0][1].text, rows[0][2].text};
}

// Ending a session that is not there deletes no row and is not an error.
void Store::EndSession(const std::string& token) {
    auto db = pool_.Take();
    db->Query("DELETE FROM sessions WHERE token = ?", {TokenHash(token)});
}

std::vector<ClassInfo> Store::Classes(std::int64_t teacher) {
    auto db = pool_.Take();
    std::vector<ClassInfo> out;
    for (const Row& r : db->Query("SELECT id, name, code, closed FROM classes WHERE teacher = ? ORDER BY id", {teacher}))
        out.push_back(ToClass(r));
    return out;
}

// Each insert stands alone, outside a transaction. In PostgreSQL a failed statement spoils the
// whole transaction, so a second try inside one would fail as well.
ClassInfo Store::CreateClass(std::int64_t teacher, const std::string& name) {
    auto db = pool_.Take();
    // A code already taken (one chance in millions) is drawn again.
    for (int attempt = 0;; ++attempt) {
        const std::string code = NewClassCode();
        try {
            Rows made = db->Query("INSERT INTO classes (teacher, name, code, closed, created) VALUES (?, ?, ?, 0, ?)" +
                                      db->Returning(),
                                  {teacher, name, code, Now()});
            return {made[0][0].Int(), name, code, false};
        } catch (const DbError& e) {
            // Only a duplicate is worth another draw; other errors leave at once. Attempts run
            // from 0 to 20, so the 21st duplicate in a row is thrown to the caller.
            if (!e.unique || attempt >= 20) throw;
        }
    }
}

// The teacher is part of the search, so another teacher's class gives nothing, just like an id
// that does not exist.
std::optional<ClassInfo> Store::ClassOf(std::int64_t teacher, std::int64_t id) {
    auto db = pool_.Take();
    Rows rows = db->Query("SELECT id, name, code, closed FROM classes WHERE id = ? AND teacher = ?", {id, teacher});
    if (rows.empty()) return std::nullopt;
    return ToClass(rows[0]);
}

// Changes only what is given: an empty optional leaves its column alone. True means that the class
// exists and belongs to the teacher, even when there was nothing to change.
bool Store::UpdateClass(std::int64_t teacher, std::int64_t id, const std::optional<std::string>& name,
                        std::optional<bool> closed) {
    auto db = pool_.Take();
    return InTransaction(*db, [&] {
        // Checks the owner and, on PostgreSQL, locks the row until the transaction ends; the
        // updates below can then go by id alone.
        Rows found = db->Query("SELECT id FROM classes WHERE id = ? AND teacher = ?" + db->ForUpdate(), {id, teacher});
        if (found.empty()) return false;
        if (name) db->Query("UPDATE classes SET name = ? WHERE id = ?", {*name, id});
        if (closed) db->Query("UPDATE classes SET closed = ? WHERE id = ?", {std::int64_t{*closed ? 1 : 0}, id});
        return true;
    });
}

// The code must already be in capitals without blanks, as NormalCode leaves it. A closed class
// looks the same as a code that does not exist.
std::optional<ClassInfo> Store::OpenClassByCode(const std::string& code) {
    auto db = pool_.Take();
    Rows rows = db->Query("SELECT id, name, code, closed FROM classes WHERE code = ? AND closed = 0", {code});
    if (rows.empty()) return std::nullopt;
    return ToClass(rows[0]);
}

// Replaces the whole base, both files together. Since the match is on the key, storing "geo" takes
// the place of "GEO", and the base is listed as "geo" from then on.
void Store::PutBase(std::int64_t classId, const std::string& name, const std::string& pgs, const std::string& aut) {
    auto db = pool_.Take();
    InTransaction(*db, [&] {
        // The old row has to go first, or the insert would break the primary key of class and
        // base_key.
        db->Query("DELETE FROM bases WHERE class = ? AND base_key = ?", {classId, UpperAscii(name)});
        db->Query("INSERT INTO bases (class, base_key, name, pgs, aut) VALUES (?, ?, ?, ?, ?)",
                  {classId, UpperAscii(name), name, Blob{pgs}, Blob{aut}});
    });
}

bool Store::DeleteBase(std::int64_t classId, const std::string& name) {
    auto db = pool_.Take();
    // Query reports no count of changed rows, so RETURNING shows whether there was something to
    // delete.
    return !db->Query("DELETE FROM bases WHERE class = ? AND base_key = ? RETURNING name", {classId, UpperAscii(name)})
                .empty();
}

std::vector<std::string> Store::BaseNames(std::int64_t classId) {
    auto db = pool_.Take();
    std::vector<std::string> out;
    for (const Row& r : db->Query("SELECT name FROM bases WHERE class = ? ORDER BY base_key", {classId}))
        out.push_back(r[0].text);
    return out;
}

// Finds the base in any ASCII case and returns the name as it was stored, not as it was asked for.
std::optional<BaseFiles> Store::Base(std::int64_t classId, const std::string& name) {
    auto db = pool_.Take();
    Rows rows = db->Query("SELECT name, pgs, aut FROM bases WHERE class = ? AND base_key = ?", {classId, UpperAscii(name)});
    if (rows.empty()) return std::nullopt;
    return BaseFiles{rows[0][0].text, rows[0][1].text, rows[0][2].text};
}

// Lists keys, in capitals, and not names as stored. UNION drops repeats, so a base with files,
// games and a ranking appears once; one whose files were deleted stays while it has results. Halls
// need no part of their own, because SubmitGame writes a games row with every hall record.
std::vector<std::string> Store::BasesWithResults(std::int64_t classId) {
    auto db = pool_.Take();
    std::vector<std::string> out;
    for (const Row& r : db->Query(
             "SELECT base_key FROM bases WHERE class = ? UNION SELECT base_key FROM games WHERE class = ? "
             "UNION SELECT base_key FROM rankings WHERE class = ? ORDER BY 1",
             {classId, classId, classId}))
        out.push_back(r[0].text);
    return out;
}

// Records a finished game and returns its place. A victory goes to the hall of fame and gives the
// number of records there, the new one included; a defeat gives its place in the ranking, or 0
// when it has none. It all runs in one transaction, so the game and its list change together.
int Store::SubmitGame(std::int64_t classId, const FinishedGame& game, std::int64_t now) {
    const std::string key = UpperAscii(game.base);
    auto db = pool_.Take();
    return InTransaction(*db, [&] {
        // Comes before any branch, so games that reach no list are kept too.
        db->Query("INSERT INTO games (class, base_key, base, name, score, level, victory, finished) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                  {classId, key, game.base, game.name, std::int64_t{game.score}, std::int64_t{game.level},
                   std::int64_t{game.victory ? 1 : 0}, now});
        if (game.victory) {
            const HallOfFameRecordBytes b = EncodeHallOfFameRecord({game.name437, HallOfFameScoreText(game.score)});
            db->Query("INSERT INTO halls (class, base_key, record, won) VALUES (?, ?, ?, ?)",
                      {classId, key, Blob{std::string(b.begin(), b.end())}, now});
            // Counts after the insert: the first victory in a base returns 1.
            Rows n = db->Query("SELECT COUNT(*) FROM halls WHERE class = ? AND base_key = ?", {classId, key});
            return static_cast<int>(n[0][0].Int());
        }
        if (game.level > 15) return 0;  // the final riddle not solved: no list to enter
        // The list is made the first time it is needed, then read under a lock that keeps every
        // other game of this base waiting until this one is entered.
        db->Query("INSERT INTO rankings (class, base_key, rec) VALUES (?, ?, ?) ON CONFLICT DO NOTHING",
                  {classId, key, Blob{DefaultRanking()}});
        Rows rows = db->Query("SELECT rec FROM rankings WHERE class = ? AND base_key = ?" + db->ForUpdate(), {classId, key});
        const RankingList list = DecodeRanking(rows.at(0).at(0).text);
        // Worked out on the list read under the lock. On an older copy, two games at once would
        // each write back a list without the other.
        const int place = RankingPlace(list, game.score);
        // Without a place the stored list is left untouched.
        if (place > 0)
            db->Query("UPDATE rankings SET rec = ? WHERE class = ? AND base_key = ?",
                      {Blob{EncodeRanking(WithPlayer(list, game.name437, game.score))}, classId, key});
        return place;
    });
}

// Gives the placeholder list when the base has no ranking yet or the stored bytes have the wrong
// length, so the caller gets a full-sized list. Reading does not create a row; SubmitGame does
// that.
std::string Store::RankingBytes(std::int64_t classId, const std::string& base) {
    auto db = pool_.Take();
    Rows rows = db->Query("SELECT rec FROM rankings WHERE class = ? AND base_key = ?", {classId, UpperAscii(base)});
    if (rows.empty() || rows[0][0].text.size() != kRankingEntries * kRankingEntrySize) return DefaultRanking();
    return rows[0][0].text;
}

// Joins the records with nothing between them, in the order they were won. A base without
// victories gives an empty string.
std::string Store::HallBytes(std::int64_t classId, const std::string& base) {
    auto db = pool_.Take();
    std::string out;
    for (const Row& r : db->Query("SELECT record FROM halls WHERE class = ? AND base_key = ? ORDER BY id",
                                  {classId, UpperAscii(base)}))
        out += r[0].text;
    return out;
}

std::vector<GameRow> Store::Games(std::int64_t classId, const std::string& base) {
    auto db = pool_.Take();
    std::vector<GameRow> out;
    // The columns are read by position below, so their order here must match the fields of
    // GameRow.
    for (const Row& r : db->Query("SELECT base, name, score, level, victory, finished FROM games "
                                  "WHERE class = ? AND base_key = ? ORDER BY id",
                                  {classId, UpperAscii(base)}))
        out.push_back({r[0].text, r[1].text, static_cast<std::int32_t>(r[2].Int()), static_cast<int>(r[3].Int()),
                       r[4].Int() != 0, r[5].Int()});
    return out;
}

// Deletes the row instead of writing an empty list: RankingBytes then shows the placeholders, and
// the next game that needs a ranking makes a new one. Games and halls stay.
void Store::EmptyRanking(std::int64_t classId, const std::string& base) {
    auto db = pool_.Take();
    db->Query("DELETE FROM rankings WHERE class = ? AND base_key = ?", {classId, UpperAscii(base)});
}

// Like PutBase, replaces what the class has under the same key, so a save of the same name in
// another ASCII case is overwritten. Saves belong to the class as a whole, not to one pupil.
void Store::PutSave(std::int64_t classId, const std::string& name, const std::string& bytes, std::int64_t now) {
    auto db = pool_.Take();
    InTransaction(*db, [&] {
        db->Query("DELETE FROM saves WHERE class = ? AND name_key = ?", {classId, UpperAscii(name)});
        db->Query("INSERT INTO saves (class, name_key, name, data, saved) VALUES (?, ?, ?, ?, ?)",
                  {classId, UpperAscii(name), name, Blob{bytes}, now});
    });
}

// Nothing means that there is no such save; a save of no bytes comes back as an empty string.
std::optional<std::string> Store::Save(std::int64_t classId, const std::string& name) {
    auto db = pool_.Take();
    Rows rows = db->Query("SELECT data FROM saves WHERE class = ? AND name_key = ?", {classId, UpperAscii(name)});
    if (rows.empty()) return std::nullopt;
    return rows[0][0].text;
}

// False when the class had no save of that name; RETURNING tells, as in DeleteBase.
bool Store::DeleteSave(std::int64_t classId, const std::string& name) {
    auto db = pool_.Take();
    return !db->Query("DELETE FROM saves WHERE class = ? AND name_key = ? RETURNING name", {classId, UpperAscii(name)})
                .empty();
}

std::vector<std::string> Store::SaveNames(std::int64_t classId) {
    auto db = pool_.Take();
    std::vector<std::string> out;
    // Sorted by key but returned as typed, so "ana" comes before "Berta" although small letters
    // sort after capitals.
    for (const Row& r : db->Query("SELECT name FROM saves WHERE class = ? ORDER BY name_key", {classId}))
        out.push_back(r[0].text);
    return out;
}

}  // namespace zt::server
