// The top-ten ranking of each question base, NAME.rec: ten entries, best first, created with
// placeholders the first time it is needed, listed on the title screen, measured against the
// player's score when a game ends and rewritten when the player made the list. Owns the game
// state's `rankingFile`, the binding from the title screen to the end of the game.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "formats/ranking_entry.h"

namespace zt {

using RankingList = std::array<RankingEntry, kRankingEntries>;

// Binds the ranking to baseName + ".rec" and lists it at x 165, y 50 to 140, a line each tenth
// of a second; "IMPOSIBLE LEER EL RANKING" in a message box when it cannot be used.
void ShowRanking();
// Measures `score` against the ranking, says so in one of three message boxes (each closed by
// Enter) and writes the new list when the player made it. A ranking that cannot be used is
// skipped without a word. Leaves the small font at size 4 selected when it got that far.
void UpdateRanking();

// While a labyrinth is played, closing the window enters the score as UpdateRanking would, without
// its message boxes. The score is entered once a game: UpdateRanking disarms it.
void ArmRankingOnClose();
void DisarmRankingOnClose();

// The opening of the ranking: the ten entries of the bound file, which is created with the
// placeholders when it does not exist. False when it cannot be used: it cannot be opened or
// created, or it is damaged (fewer than ten entries, a read that fails, a name longer than 8).
bool ReadRanking(RankingList& list);
// Ten placeholder entries into the bound file.
bool CreateDefaultRanking();
// The list written to the bound file through a temporary file renamed over it; false, with the
// old file as it was, when any step fails.
bool WriteRanking(const RankingList& list);

// Whether `score` beats an entry (made) and whether no entry beats it (best); signed comparisons.
void MeasureScore(const RankingList& list, std::int32_t score, bool& made, bool& best);
// The list with the player put in by the exchange sort, best first; the lowest of the eleven is
// dropped. An entry of the same score keeps its place above the player.
RankingList WithPlayer(const RankingList& list, const std::string& name, std::int32_t score);
// A line of the title screen's list: " 1. NAME     SCORE", the name padded to 8.
std::string RankingLine(int rank, const RankingEntry& entry);

}  // namespace zt
