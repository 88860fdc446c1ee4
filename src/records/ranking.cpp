// The ranking: its opening (with the placeholders of a new file), the title screen's list, the
// measure of a score with its three messages, the insertion, and the rewrite through a temporary
// file.
#include "records/ranking.h"

#include <array>
#include <span>
#include <string_view>
#include <utility>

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

// The temporary file the new list is written to before it replaces the old one: the ranking's
// name with the last character of its extension turned into '$', a name no base uses.
std::string TemporaryName(const std::string& name) {
    std::string temp = name;
    if (!temp.empty()) temp.back() = '$';
    return temp;
}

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

// The window was closed while a labyrinth was played: the score goes in as UpdateRanking would
// put it, without a word on the screen, which is going away.
void EnterScoreQuietly() {
    const GameState& s = State();
    RankingList list;
    if (!ReadRanking(list)) return;
    bool made = false, best = true;
    MeasureScore(list, s.score, made, best);
    if (made) WriteRanking(WithPlayer(list, s.playerName, s.score));
}

}  // namespace

bool CreateDefaultRanking() {
    RankingList list;
    for (RankingEntry& entry : list) entry = {kRankingPlaceholder, 0};
    return WriteRanking(list);
}

bool ReadRanking(RankingList& list) {
    const std::string& name = State().rankingFile;
    if (name.empty()) return false;  // no title screen bound it
    RecordFile file;
    file.Assign(name);
    file.Reset(kRankingEntrySize, false);
    int result = file.IoResult();
    if (result == IoFileNotFound) {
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
    // list. The new list goes to a temporary file that replaces the old one only once it is whole.
    const std::string& name = State().rankingFile;
    if (name.empty()) return false;
    const std::string temp = TemporaryName(name);
    RecordFile file;
    file.Assign(temp);
    file.Rewrite(kRankingEntrySize, false);
    bool ok = file.IoResult() == IoOk;
    for (const RankingEntry& entry : list) {
        if (!ok) break;
        const RankingEntryBytes bytes = EncodeRankingEntry(entry);
        file.Write(bytes.data(), false);
        ok = file.IoResult() == IoOk;
    }
    file.Close();
    ok = file.IoResult() == IoOk && ok;
    if (ok) ok = RenameFile(temp, name) == IoOk;
    if (!ok) EraseFile(temp);
    return ok;
}

void MeasureScore(const RankingList& list, std::int32_t score, bool& made, bool& best) {
    made = false;
    best = true;
    for (const RankingEntry& entry : list) {
        if (score > entry.score) made = true;
        if (score < entry.score) best = false;
    }
}

RankingList WithPlayer(const RankingList& list, const std::string& name, std::int32_t score) {
    std::array<RankingEntry, kRankingEntries + 1> all;
    for (int i = 0; i < kRankingEntries; ++i) all[i] = list[i];
    all[kRankingEntries] = {name.substr(0, kRankingNameMax), score};
    // The exchange sort of the old game, best first: only a higher score moves up, so the player
    // stays below every entry of the same score.
    for (int i = 0; i < kRankingEntries; ++i)
        for (int j = i + 1; j <= kRankingEntries; ++j)
            if (all[i].score < all[j].score) std::swap(all[i], all[j]);
    RankingList top;
    for (int i = 0; i < kRankingEntries; ++i) top[i] = all[i];
    return top;
}

std::string RankingLine(int rank, const RankingEntry& entry) {
    std::string line = rank < 10 ? " " + std::to_string(rank) : std::to_string(rank);
    std::string name = entry.name;
    name.resize(kRankingNameMax, ' ');
    return line + ". " + name + " " + std::to_string(entry.score);
}

void ShowRanking() {
    GameState& s = State();
    s.rankingFile = s.baseName + ".rec";
    RankingList list;
    if (!ReadRanking(list)) {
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
    RankingList list;
    if (!ReadRanking(list)) {
        DisarmRankingOnClose();
        return;
    }
    bool made = false, best = true;
    MeasureScore(list, s.score, made, best);
    SetTextStyle(SmallFont, HorizDir, 4);
    // Closing the window during a message still enters the score, as the message's Enter would.
    if (!made)
        ShowOutOfList();
    else if (best)
        ShowNewRecord();
    else
        ShowMadeList();
    DisarmRankingOnClose();
    if (made) WriteRanking(WithPlayer(list, s.playerName, s.score));  // a failure says nothing
}

void ArmRankingOnClose() { SetCloseHook(EnterScoreQuietly); }
void DisarmRankingOnClose() { SetCloseHook(nullptr); }

}  // namespace zt
