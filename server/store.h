// What the class server keeps: teachers and their sessions, classes with their codes, the bases
// added to a class, and per class and base the ranking, the hall of fame and every finished game,
// and the pupils' saved games. The ranking and the hall of fame are kept as the bytes of the
// game's own files (NAME.rec, NAME.SDF) and changed by the game's own record code, so what the
// desktop game and the teacher's tool read is what is stored. Every change is one transaction.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "db.h"

namespace zt::server {

struct ClassInfo {
    std::int64_t id = 0;
    std::string name;
    std::string code;
    bool closed = false;
};

struct SessionInfo {
    std::int64_t teacher = 0;
    std::string teacherName;
    std::string csrf;
};

struct NewSession {
    std::string token;  // goes to the browser in the cookie, kept here only as its hash
    std::string csrf;
};

// A finished game as a pupil's page reports it.
struct FinishedGame {
    std::string base;     // the base's name as the page spells it (checked)
    std::string name;     // the player's name, UTF-8, at most 8 characters
    std::string name437;  // the same in the game's code page
    std::int32_t score = 0;
    int level = 1;        // the labyrinth reached, 1 to 15, or 16 for the final challenge
    bool victory = false; // the final riddle solved: the hall of fame, not the ranking
};

struct GameRow {
    std::string base;
    std::string name;
    std::int32_t score = 0;
    int level = 0;
    bool victory = false;
    std::int64_t when = 0;  // seconds since 1970
};

struct BaseFiles {
    std::string name, pgs, aut;
};

class Store {
public:
    explicit Store(Pool& pool) : pool_(pool) {}

    // Brings the schema up to date: each version's statements once, in order, recorded.
    void Migrate();
    int SchemaVersion();

    // Teachers. A setup link's token, shown once; a new one replaces the one before.
    bool AnyTeacher();
    std::string NewSetupToken();
    // Makes the teacher with a setup token that is still good, and uses the token up. Nothing
    // when the token is not good; throws DbError{unique} when the name is taken.
    std::optional<std::int64_t> UseSetupToken(const std::string& token, const std::string& name,
                                              const std::string& passwordHash);
    // The teacher's id and stored password hash.
    std::optional<std::pair<std::int64_t, std::string>> TeacherByName(const std::string& name);

    NewSession CreateSession(std::int64_t teacher, std::int64_t lifetimeSeconds);
    std::optional<SessionInfo> FindSession(const std::string& token);
    void EndSession(const std::string& token);

    // Classes of one teacher; another teacher's class is not found.
    std::vector<ClassInfo> Classes(std::int64_t teacher);
    ClassInfo CreateClass(std::int64_t teacher, const std::string& name);
    std::optional<ClassInfo> ClassOf(std::int64_t teacher, std::int64_t id);
    bool UpdateClass(std::int64_t teacher, std::int64_t id, const std::optional<std::string>& name,
                     std::optional<bool> closed);
    // A class open to its pupils, by its code.
    std::optional<ClassInfo> OpenClassByCode(const std::string& code);

    // A class's bases, NAME.pgs with its NAME.AUT; a base of the same name (any case) is replaced.
    void PutBase(std::int64_t classId, const std::string& name, const std::string& pgs, const std::string& aut);
    bool DeleteBase(std::int64_t classId, const std::string& name);
    std::vector<std::string> BaseNames(std::int64_t classId);
    std::optional<BaseFiles> Base(std::int64_t classId, const std::string& name);
    // Every base name the class has records of, added or shipped.
    std::vector<std::string> BasesWithResults(std::int64_t classId);

    // Enters a finished game: into the games list always, and by the game's rules into the
    // ranking (a game that ended in the labyrinths) or the hall of fame (a victory). Gives the
    // place taken in the ranking (0: out of it) or the winner's number in the hall of fame.
    int SubmitGame(std::int64_t classId, const FinishedGame& game, std::int64_t now);
    // NAME.rec as the game reads it: ten entries, the placeholders while nobody made the list.
    std::string RankingBytes(std::int64_t classId, const std::string& base);
    // NAME.SDF: one record per victory, in order; empty before the first.
    std::string HallBytes(std::int64_t classId, const std::string& base);
    std::vector<GameRow> Games(std::int64_t classId, const std::string& base);
    // The ranking back to its placeholders (a new term); the games list and the hall stay.
    void EmptyRanking(std::int64_t classId, const std::string& base);

    // Pupils' saved games, by the file name typed (without regard to case).
    void PutSave(std::int64_t classId, const std::string& name, const std::string& bytes, std::int64_t now);
    std::optional<std::string> Save(std::int64_t classId, const std::string& name);
    bool DeleteSave(std::int64_t classId, const std::string& name);
    std::vector<std::string> SaveNames(std::int64_t classId);

private:
    Pool& pool_;
};

// Names compared as the game compares file names: A to Z without regard to case.
std::string UpperAscii(std::string s);

}  // namespace zt::server
