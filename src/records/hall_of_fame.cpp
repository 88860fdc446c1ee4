// The hall of fame of a question base, NAME.SDF: one HallOfFameRecord per victory, in the order
// of the victories, never sorted or shortened. The winner is appended and the whole list typed
// into the mirror of the final challenge. Owns no state; the file is open only during the call.
#include "records/hall_of_fame.h"

#include <cstdint>
#include <string>

#include "formats/hall_of_fame_record.h"
#include "game_state.h"
#include "platform/files.h"
#include "platform/fonts.h"
#include "platform/graphics.h"
// The list is typed into the mirror of the final challenge, which keeps its glass.
#include "finale/mirror.h"
#include "ui/keys.h"
#include "ui/windows.h"

namespace zt {
namespace {

constexpr int kListX = 109;
constexpr int kHeadingY = 30;
constexpr int kFirstLineY = 50;
constexpr int kLinePitch = 7;
constexpr std::size_t kLineMax = 24;

// The file open for reading and writing, created when missing. The old game tried again after
// every message for as long as the file failed, so a player in a folder that cannot be written
// never reached the end; Esc on a message now gives up, and false says nothing is kept then.
bool OpenHallOfFame(RecordFile& file) {
    for (;;) {
        file.Reset(kHallOfFameRecordSize, false);
        int result = file.IoResult();
        if (result == IoOk && !file.Writable()) {
            file.Close();
            result = IoAccessDenied;
        }
        if (result == IoOk) return true;
        SetTextStyle(TriplexFont, HorizDir, 1);
        if (result == IoFileNotFound) {
            file.Rewrite(kHallOfFameRecordSize, false);
            if (file.IoResult() == IoOk) return true;
            if (ShowMessage(100, 0, 2, 0, "ERROR CREANDO \"SALON DE LA FAMA\"").ascii == KeyEsc) return false;
        } else if (ShowMessage(100, 0, 2, 0, "ERROR LEYENDO \"SALON DE LA FAMA\"").ascii == KeyEsc) {
            return false;
        }
    }
}

// One line of the list: the name, an arrow and the score, cut to 24 characters. The record's
// texts are no longer than 12 and 10 characters, whatever their length bytes say, so a damaged
// record cannot stretch its line.
std::string ListLine(const HallOfFameRecord& record) {
    return (record.name + " --> " + record.scoreText).substr(0, kLineMax);
}

void TypeListLine(int k, const std::string& line) {
    TypeText(kListX, kFirstLineY + kLinePitch * (k - 1), 1, 50, line);
}

}  // namespace

void HallOfFameEntry() {
    const GameState& s = State();
    RecordFile file;
    file.Assign(s.baseName + ".SDF");
    const bool open = OpenHallOfFame(file);

    const HallOfFameRecord winner{s.playerName, HallOfFameScoreText(s.score)};
    if (open) {
        // After the last whole record: a shorter tail left by a damaged file is written over.
        file.Seek(file.FileSize());
        const HallOfFameRecordBytes bytes = EncodeHallOfFameRecord(winner);
        file.Write(bytes.data());
        file.Seek(0);
    }

    SetColor(2);
    SetTextStyle(SmallFont, HorizDir, 4);
    RestoreMirror();
    OutTextXY(kListX, kHeadingY, "SALON DE LA FAMA:");
    SetTextStyle(SmallFont, HorizDir, 3);
    SetColor(1);
    if (!open) {
        // Nothing could be kept: the winner alone, as the list would have ended.
        TypeListLine(1, ListLine(winner));
        return;
    }
    const std::int64_t entries = file.FileSize();
    HallOfFameRecordBytes bytes{};
    for (std::int64_t k = 1; k <= entries; ++k) {
        file.Read(bytes.data());
        TypeListLine(static_cast<int>(k), ListLine(DecodeHallOfFameRecord(bytes)));
    }
    file.Close();
}

}  // namespace zt
