// Question bases (NAME.pgs) and their credits (NAME.AUT): opening and reading the base, and the
// credits. The open base is the game state's `baseFile`; nothing else is kept here.
#include "quiz/question_base.h"

#include <array>

#include "game_state.h"
#include "ui/keys.h"
#include "ui/windows.h"

namespace zt {
namespace {


}  // namespace

int OpenQuestionBase(const std::string& baseName) {
    RecordFile& f = *State().game.baseFile;
    f.Assign(baseName + ".pgs");
    f.Reset(kQuestionRecordSize, false);
    int result = f.IoResult();
    if (result != IoOk) return result;
    // A base without one whole record used to pass here, and every read of it then failed and
    // was retried for ever. It is refused like a base that cannot be read.
    if (f.FileSize() == 0) {
        f.Close();
        return IoDiskReadError;
    }
    return IoOk;
}

std::int32_t QuestionCount() { return static_cast<std::int32_t>(State().game.baseFile->FileSize()); }

bool ReadQuestion(int n, QuestionRecord& rec) {
    RecordFile& f = *State().game.baseFile;
    QuestionRecordBytes bytes{};
    for (;;) {
        // No whole record n in the base (an empty base, or a number beyond its end): reading again
        // could never succeed, so the question is simply not there.
        if (n < 0 || n >= QuestionCount()) return false;
        // The read is repeated until it succeeds, so that a disk that was not ready can be put
        // back. The old game read again from where the file stood; a failed read may have moved
        // our file on, so the record is positioned anew each time.
        f.Seek(n, false);
        if (f.IoResult() == IoOk) {
            f.Read(bytes.data(), false);
            if (f.IoResult() == IoOk) break;
        }
        // The old game tried again after every key for ever, so a base cut short while the game
        // ran held the player in this message; Esc now gives the question up, as an invalid
        // record does.
        if (ShowMessage(10, 3, 2, 0, "ERROR AL LEER LA BASE").ascii == KeyEsc) return false;
    }
    if (!QuestionRecordValid(bytes)) {
        ShowMessage(10, 3, 2, 0, "BASE DE DATOS NO HALLADA");
        return false;
    }
    rec = DecodeQuestionRecord(bytes);
    return true;
}

void CloseQuestionBase() { State().game.baseFile->Close(); }

bool ReadBaseCredits(const std::string& baseName, BaseCredits& credits) {
    RecordFile f;
    f.Assign(baseName + ".AUT");
    f.Reset(kBaseCreditsSize, false);
    if (f.IoResult() != IoOk) return false;
    BaseCreditsBytes bytes{};
    // The old game stopped every game of the base with a run-time error when its credits file
    // was shorter than one record; such a file shows no credits, as a missing one.
    f.Read(bytes.data(), false);
    if (f.IoResult() != IoOk) return false;
    f.Close();
    credits = DecodeBaseCredits(bytes);
    return true;
}

}  // namespace zt
