// The ranking: its opening (with the placeholders of a new file), the title screen's list, the
// measure of a score with its three messages, the insertion, and the rewrite through a temporary
// file, each change under the lock among the games of one folder.
#include "records/ranking.h"

#include <array>
#include <span>
#include <string_view>

#include "game_state.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/services.h"
#include "ui/keys.h"
#include "ui/windows.h"

namespace zt {
namespace {

constexpr int kListX = 165;
constexpr int kLineMs = 100;

// One line of a message box: where it stands and what it says.
struct MessageLine {
    int x, y;
    std::string_view text;
};

// The player is out of the list: in a window (45, 5)-(255, 45), colour 2.
constexpr std::array<MessageLine, 3> kOutOfList = {{
    {50, 10, "LO SENTIMOS, HAS QUEDADO  FUERA DE"},
    {50, 20, "LOS  DIEZ  MEJORES DEL  \"ZANTIRO\""},
    {50, 30, " CON LOS PUNTOS LOGRADOS"},
}};
// The best score of the list: in a window (45, 5)-(255, 25), colour 2.
constexpr MessageLine kNewRecord = {50, 10, "NUEVO MAXIMO RECORD, FELICIDADES !"};
// In the list, not first: in a window (40, 5)-(260, 55), three lines in colour 1 and one in 2.
constexpr std::array<MessageLine, 3> kMadeList = {{
    {45, 10, "CON LOS PUNTOS QUE LOGRO HASTA AQUI"},
    {45, 20, "CONSIGUIO CLASIFICAR ENTRE LOS DIEZ"},
    {45, 30, "PRIMEROS  DEL \"ZANTIRO\""},
}};
constexpr MessageLine kMadeListCheer = {45, 42, "            FELICIDADES"};

void ShowLines(std::span<const MessageLine> lines) {
    for (const MessageLine& line : lines) OutTextXY(line.x, line.y, line.text);
}

void ShowOutOfList() {
    SavedWindow window;
    OpenWindow(45, 5, 255, 45, 3, 1, window, DoubleFrame);
    SetColor(2);
    ShowLines(kOutOfList);
    WaitForEnter();
    CloseWindow(window);
}

void ShowNewRecord() {
    SavedWindow window;
    OpenWindow(45, 5, 255, 25, 1, 0, window, DoubleFrame);
    SetColor(2);
    OutTextXY(kNewRecord.x, kNewRecord.y, kNewRecord.text);
    WaitForEnter();
    CloseWindow(window);
}

void ShowMadeList() {
    SavedWindow window;
    OpenWindow(40, 5, 260, 55, 1, 0, window, DoubleFrame);
    SetColor(1);
    ShowLines(kMadeList);
    SetColor(2);
    OutTextXY(kMadeListCheer.x, kMadeListCheer.y, kMadeListCheer.text);
    WaitForEnter();
    CloseWindow(window);
}

// The score entered under the ranking's lock: read, placed, put in and written, so that a game
// ending at the same moment in the same folder cannot write its list over this one. `place` is
// where it went (0: out of the list). Unusable, with nothing written, when the ranking cannot be
// used or another game kept it past the lock's wait; NotKept when the list with the player could
// not be written (the old list stays whole).
enum class Entered { Unusable, Kept, NotKept };
Entered EnterScore(const std::string& name, std::int32_t score, int& place) {
    const RankingLock lock;
    RankingList list;
    if (!lock.Held() || !ReadRanking(list)) return Entered::Unusable;
    place = RankingPlace(list, score);
    if (place != 0 && !WriteRanking(WithPlayer(list, name, score))) return Entered::NotKept;
    return Entered::Kept;
}

// The window was closed while the game was played: the score goes in as UpdateRanking would put
// it, without a word on the screen, which is going away.
void EnterScoreQuietly() {
    const GameState& s = State();
    int place = 0;
    EnterScore(s.game.playerName, s.game.score, place);
}

}  // namespace

bool CreateDefaultRanking() {
    RankingList list;
    for (RankingEntry& entry : list) entry = {kRankingPlaceholder, 0};
    return WriteRanking(list);
}

bool ReadRanking(RankingList& list, bool create) {
    const std::string& name = State().game.rankingFile;
    if (name.empty()) return false;  // no title screen bound it
    RecordFile file;
    file.Assign(name);
    file.Reset(kRankingEntrySize, false);
    int result = file.IoResult();
    if (result == IoFileNotFound && create) {
        if (!CreateDefaultRanking()) return false;
        file.Reset(kRankingEntrySize, false);
        result = file.IoResult();
    }
    if (result != IoOk) return false;
    // The old game stopped with a run-time error at every title screen of a base whose ranking was
    // shorter than ten entries, for ever, and showed the bytes after a name whose length said more
    // than 8. Such a file is taken as a ranking that cannot be used, and left as it is.
    if (file.FileSize() < kRankingEntries) return false;
    for (RankingEntry& entry : list) {
        RankingEntryBytes bytes{};
        file.Read(bytes.data(), false);
        if (file.IoResult() != IoOk) return false;
        if (StoredLength(bytes, Field(RankingField::Name)) > kRankingNameMax) return false;
        entry = DecodeRankingEntry(bytes);
    }
    file.Close();
    return true;
}

bool WriteRanking(const RankingList& list) {
    // The old game created the file anew and then wrote it, so a failure in between lost the
    // list. The new list goes to a temporary file that replaces the old one only once it is whole;
    // its name is its own, so that two games never write into one temporary.
    const std::string& name = State().game.rankingFile;
    if (name.empty()) return false;
    std::vector<std::uint8_t> bytes;
    for (const RankingEntry& entry : list) {
        const RankingEntryBytes encoded = EncodeRankingEntry(entry);
        bytes.insert(bytes.end(), encoded.begin(), encoded.end());
    }
    return ReplaceWithRecords(name, kRankingEntrySize, bytes);
}

RankingLock::RankingLock() : lock(State().game.rankingFile) {}

int RankingPlace(const RankingList& list, std::int32_t score) {
    // The old game put the player in with an exchange sort, which swapped entries of equal scores
    // past one another: players of the same score changed order, and the one dropped was not
    // always the last. The player goes in below every entry of the same score or more instead.
    int below = 0;
    for (int i = 0; i < kRankingEntries; ++i)
        if (list[i].score >= score) below = i + 1;
    return below < kRankingEntries ? below + 1 : 0;
}

RankingList WithPlayer(const RankingList& list, const std::string& name, std::int32_t score) {
    const int place = RankingPlace(list, score);
    if (place == 0) return list;
    RankingList with;
    for (int i = 0, from = 0; i < kRankingEntries; ++i)
        with[i] = i == place - 1 ? RankingEntry{name.substr(0, kRankingNameMax), score} : list[from++];
    return with;
}

std::string RankingLine(int rank, const RankingEntry& entry) {
    std::string line = rank < 10 ? " " + std::to_string(rank) : std::to_string(rank);
    std::string name = entry.name;
    name.resize(kRankingNameMax, ' ');
    return line + ". " + name + " " + std::to_string(entry.score);
}

void ShowRanking() {
    GameState& s = State();
    s.game.rankingFile = s.game.baseName + ".rec";
    RankingList list;
    bool usable = false;
    {
        // A new file is made under the lock, so that its placeholders never replace a list another
        // game has just made. Without the lock (a folder that may only be read, where no lock file
        // can be made) an existing list is still shown.
        const RankingLock lock;
        usable = ReadRanking(list, lock.Held());
    }
    if (!usable) {
        ShowMessage(100, 3, 2, 0, "IMPOSIBLE LEER EL RANKING");
        return;
    }
    SetColor(2);
    for (int i = 1; i <= kRankingEntries; ++i) {
        OutTextXY(kListX, 40 + 10 * i, RankingLine(i, list[i - 1]));
        Delay(kLineMs);
    }
}

void UpdateRanking() {
    const GameState& s = State();
    // The list is written before the message is shown rather than after it, so that the lock is
    // not held while the player reads: the other games of the folder wait only for the write.
    int place = 0;
    const Entered entered = EnterScore(s.game.playerName, s.game.score, place);
    DisarmRankingOnClose();
    if (entered == Entered::Unusable) return;
    // The old game congratulated a player whose place a full disk had not kept.
    if (entered == Entered::NotKept) {
        ShowMessage(100, 3, 2, 0, "IMPOSIBLE GUARDAR EL RANKING");
        return;
    }
    SetTextStyle(SmallFont, HorizDir, 4);
    // The new record is the score above every entry: one equal to the first goes in below it, in
    // place 2, which the old game still called a new record.
    if (place == 0)
        ShowOutOfList();
    else if (place == 1)
        ShowNewRecord();
    else
        ShowMadeList();
}

void ArmRankingOnClose() { SetCloseHook(EnterScoreQuietly); }
void DisarmRankingOnClose() { SetCloseHook(nullptr); }

}  // namespace zt
