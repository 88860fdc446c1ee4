// The hall of fame of a question base, NAME.SDF: one HallOfFameRecord per victory, in the order
// of the victories, never sorted or shortened. The winner is added and the list typed into the
// mirror of the final challenge, its last lines when it is longer than the mirror. Owns no state;
// the file is open only during the call, and changed only under the lock among the games that
// share its folder.
#include "records/hall_of_fame.h"

#include <cstdint>
#include <string>
#include <vector>

#include "formats/hall_of_fame_record.h"
#include "game_state.h"
#include "platform/files.h"
#include "platform/fonts.h"
#include "platform/graphics.h"
#include "ui/keys.h"
#include "ui/mirror.h"  // the list is typed into the mirror of the final challenge, which keeps its glass
#include "ui/windows.h"

namespace zt {
namespace {

constexpr int kListX = 109;
constexpr int kHeadingY = 30;
constexpr int kFirstLineY = 50;
constexpr int kLinePitch = 7;
constexpr std::size_t kLineMax = 24;
// The lowest row a line may reach and stay in the mirror's glass, above its frame: 18 lines, the
// 18th at y 169.
constexpr int kListBottomY = 175;
constexpr std::size_t kLinesShown = (kListBottomY + 1 - kFirstLineY) / kLinePitch;

using Records = std::vector<HallOfFameRecordBytes>;

enum class Attempt { Kept, CannotRead, CannotCreate };

// The whole records of the open file, into `held`; false when a read fails (what was read before
// it stays in `held`).
bool ReadRecords(RecordFile& file, Records& held) {
    held.assign(static_cast<std::size_t>(file.FileSize()), HallOfFameRecordBytes{});
    if (held.empty()) return true;
    const std::int64_t got = file.BlockRead(held.data(), static_cast<std::int64_t>(held.size()), false);
    const bool ok = file.IoResult() == IoOk && got == static_cast<std::int64_t>(held.size());
    held.resize(static_cast<std::size_t>(got < 0 ? 0 : got));
    return ok;
}

// The held records and the winner after them, written whole under a name of their own and put
// in the file's place in one step.
bool WriteWhole(const std::string& name, const Records& held, const HallOfFameRecordBytes& winner) {
    std::vector<std::uint8_t> bytes;
    for (const HallOfFameRecordBytes& record : held) bytes.insert(bytes.end(), record.begin(), record.end());
    bytes.insert(bytes.end(), winner.begin(), winner.end());
    return ReplaceWithRecords(name, kHallOfFameRecordSize, bytes);
}

// One attempt at adding the winner, under the lock: the file read whole (a missing one is an
// empty list), then the list with the winner written whole in its place. `held` keeps what the
// file holds as far as it could be read, to be listed whatever the outcome.
//
// The old game added the record to the end of the open file: a disk that filled up during the
// write stopped the program with a run-time error and left part of a record behind. The file is
// now either the old one or the new one, and a failure is told as a failure to make the file.
Attempt TryToAdd(const std::string& name, const HallOfFameRecordBytes& winner, Records& held) {
    held.clear();
    const FileLock lock(name);
    // Another game of the folder keeps it longer than the wait: told as a file that cannot be
    // read, and tried again after the player's key, when that game is long done.
    if (!lock.Held()) return Attempt::CannotRead;
    RecordFile file;
    file.Assign(name);
    file.Reset(kHallOfFameRecordSize, false);
    const int result = file.IoResult();
    if (result == IoOk) {
        const bool read = ReadRecords(file, held);
        // A file that may only be read fails as the old open for reading and writing failed;
        // what it holds is still listed.
        const bool writable = file.Writable();
        file.Close();
        if (!read || !writable) return Attempt::CannotRead;
    } else if (result != IoFileNotFound) {
        return Attempt::CannotRead;
    }
    // After the last whole record: a shorter tail left by a damaged file is not copied.
    return WriteWhole(name, held, winner) ? Attempt::Kept : Attempt::CannotCreate;
}

// The winner added, asked again after every failure for as long as the player lets it: the old
// game tried again after each message for as long as the file failed, so a player in a folder
// that cannot be written never reached the end; Esc on a message now gives up, and nothing is
// kept then. `held` is what the file holds, the winner not among it.
void AddWinner(const std::string& name, const HallOfFameRecordBytes& winner, Records& held) {
    for (;;) {
        const Attempt attempt = TryToAdd(name, winner, held);
        if (attempt == Attempt::Kept) return;
        SetTextStyle(TriplexFont, HorizDir, 1);
        const char* message = attempt == Attempt::CannotCreate ? "ERROR CREANDO \"SALON DE LA FAMA\""
                                                               : "ERROR LEYENDO \"SALON DE LA FAMA\"";
        if (ShowMessage(100, 0, 2, 0, message).ascii == KeyEsc) return;
    }
}

// One line of the list: the name, an arrow and the score, cut to 24 characters. The record's
// texts are no longer than 12 and 10 characters, whatever their length bytes say, so a damaged
// record cannot stretch its line.
std::string ListLine(const HallOfFameRecordBytes& record) {
    const HallOfFameRecord r = DecodeHallOfFameRecord(record);
    return (r.name + " --> " + r.scoreText).substr(0, kLineMax);
}

}  // namespace

void HallOfFameEntry() {
    const GameState& s = State();
    const std::string name = s.game.baseName + ".SDF";
    const HallOfFameRecordBytes winner = EncodeHallOfFameRecord({s.game.playerName, HallOfFameScoreText(s.game.score)});
    Records list;
    AddWinner(name, winner, list);
    // The winner is the last line, kept or not: the list as it ends with this victory.
    list.push_back(winner);

    SetColor(2);
    SetTextStyle(SmallFont, HorizDir, 4);
    RestoreMirror();
    OutTextXY(kListX, kHeadingY, "SALON DE LA FAMA:");
    SetTextStyle(SmallFont, HorizDir, 3);
    SetColor(1);
    // The old game typed every line, 7 pixels below the one before, over the mirror's frame and
    // the answer's plate and on below the screen, where the newest winners could not be seen. The
    // mirror shows the last lines that fit in it instead, down to the new winner.
    const std::size_t first = list.size() > kLinesShown ? list.size() - kLinesShown : 0;
    for (std::size_t k = first; k < list.size(); ++k)
        TypeText(kListX, kFirstLineY + kLinePitch * static_cast<int>(k - first), 1, 50, ListLine(list[k]));
}

}  // namespace zt
