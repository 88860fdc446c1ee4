// The top-ten ranking of each question base, NAME.rec: ten entries, best first, created with
// placeholders the first time it is needed, listed on the title screen, measured against the
// player's score when a game ends and rewritten when the player made the list. Several games may
// share one folder (a class on a network folder): each reads, changes and replaces the file under
// a lock among them, so no game's entry is lost to another's. Owns the game state's
// `rankingFile`, the binding from the title screen to the end of the game.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "formats/ranking_entry.h"
#include "platform/files.h"

namespace zt {

using RankingList = std::array<RankingEntry, kRankingEntries>;

// Binds the ranking to baseName + ".rec" and lists it at x 165, y 50 to 140, a line each tenth
// of a second; "IMPOSIBLE LEER EL RANKING" in a message box when it cannot be used.
void ShowRanking();
// Measures `score` against the ranking, writes the new list when the player made it and says so
// in one of three message boxes (each closed by Enter). A ranking that cannot be used, or that
// another game holds past the lock's wait, is skipped without a word. Leaves the small font at
// size 4 selected when it got that far.
void UpdateRanking();

// While a labyrinth or the final challenge is played, closing the window enters the score as
// UpdateRanking would, without its message boxes. The score is entered once a game:
// UpdateRanking disarms it.
void ArmRankingOnClose();
void DisarmRankingOnClose();

// The opening of the ranking: the ten entries of the bound file, which is created with the
// placeholders when it does not exist and `create` allows it. False when it cannot be used: it
// cannot be opened or created, or it is damaged (fewer than ten entries, a read that fails, a
// name longer than 8). A file is only ever replaced whole, so reading needs no lock; creating
// does (RankingLock), or a new file's placeholders could replace another game's list.
bool ReadRanking(RankingList& list, bool create = true);
// Ten placeholder entries into the bound file.
bool CreateDefaultRanking();
// The list written to the bound file through a temporary file of a name of its own, renamed over
// it; false, with the old file as it was, when any step fails.
bool WriteRanking(const RankingList& list);

// The lock on the bound ranking among the games of one folder; Held() is false when another game
// kept it for longer than the wait.
struct RankingLock {
    RankingLock();
    bool Held() const { return lock.Held(); }
    FileLock lock;
};

// The place (1 to 10) that `score` takes in the list: just below the last entry of the same
// score or more, so 0 (out of the list) when that is the tenth. Signed comparisons.
int RankingPlace(const RankingList& list, std::int32_t score);
// The list with the player put in at RankingPlace: the entries from there on move down one
// place and the tenth is dropped. The list as it was when the score is out of it.
RankingList WithPlayer(const RankingList& list, const std::string& name, std::int32_t score);
// A line of the title screen's list: " 1. NAME     SCORE", the name padded to 8.
std::string RankingLine(int rank, const RankingEntry& entry);

}  // namespace zt
