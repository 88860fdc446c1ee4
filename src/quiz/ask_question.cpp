// The question dialog: draws an unused question of the base, shows its answers shuffled, reads
// the choice from the keys or the joystick, scores it and gives the verdict back to the one who
// asked. The used flags and the clock on entry are game state; everything else of a question
// lives as long as its dialog.
#include "quiz/ask_question.h"

#include <algorithm>
#include <string>

#include "game_state.h"
#include "platform/graphics.h"
#include "platform/services.h"
#include "quiz/question_base.h"
#include "ui/keys.h"
#include "ui/windows.h"
#include "world/status_line.h"

namespace zt {
namespace {

constexpr int kOptionX = 45;
constexpr int kAnswerLineY = 145;
constexpr int kKeyOption = 6;

int OptionY(int index) { return 65 + 10 * index; }
char Digit(int n) { return static_cast<char>('0' + n); }

// One question being asked.
struct Dialog {
    QuestionKind kind = QuestionKind::Door;
    QuestionRecord rec;
    std::array<std::string, 7> options;  // 1 to 5 the shuffled answers, 6 "Usar llave"
    int optionCount = 5;
    int highlighted = 1;
    int previous = 1;
    char answer = 0;
    bool keyUsed = false;
    bool titleOpen = false;
    SavedWindow titleWindow;
    SavedWindow questionWindow;
};

std::string OptionText(const Dialog& d, int index) { return "(" + std::to_string(index) + ") " + d.options[index]; }

// Redraws option `oldIndex` in its normal colour and option `newIndex` highlighted.
void HighlightOption(const Dialog& d, int newIndex, int oldIndex) {
    if (oldIndex >= 1 && oldIndex <= kKeyOption) {
        SetColor(oldIndex == kKeyOption ? 1 : 3);
        OutTextXY(kOptionX, OptionY(oldIndex), OptionText(d, oldIndex));
    }
    if (newIndex >= 1 && newIndex <= kKeyOption) {
        SetColor(2);
        OutTextXY(kOptionX, OptionY(newIndex), OptionText(d, newIndex));
    }
}

// --- the steps of the dialog ---

// Marks a random unused record and reads it; false (with the mark taken back) when the record
// is not a valid question, or when the base has no question at all.
bool DrawUnusedQuestion(QuestionRecord& rec) {
    GameState& s = State();
    // The flags table has room for 10,000 records. The old game marked flags beyond the table
    // for a larger base; ours asks such a base from its first 10,000 records.
    const int count = std::min<std::int32_t>(QuestionCount(), kMaxQuestionRecords);
    // An empty base (or none bound) used to send the draw below round for ever; nothing is asked.
    // A base cut to nothing while the game runs then made every door a silent dead end: an open
    // base without a record is said as for a record that is no question. (Without any base bound
    // the title screen lets no game begin.)
    if (count <= 0) {
        if (s.game.baseFile->IsOpen()) ShowMessage(10, 3, 2, 0, "BASE DE DATOS NO HALLADA");
        return false;
    }
    // The flags carry over from one game to the next, even into another base. When every record
    // number below this base's count is flagged while the count of flags says otherwise (a larger
    // base was used before), the old game searched for ever; the flags start again instead, as
    // they do once the whole base has been asked.
    bool anyFree = false;
    for (int i = 0; i < count && !anyFree; ++i) anyFree = !s.run.questionUsed[i];
    if (!anyFree) {
        s.run.questionUsed.reset();
        s.run.questionsUsed = 0;
    }
    int r = 0;
    do r = Random(count);
    while (s.run.questionUsed[r]);
    s.run.questionUsed[r] = true;
    ++s.run.questionsUsed;
    if (s.run.questionsUsed == count) {
        // Every question was asked: all are free again, the one just drawn among them.
        for (int i = 0; i <= count && i < kMaxQuestionRecords; ++i) s.run.questionUsed[i] = false;
        s.run.questionsUsed = 0;
    }
    if (!ReadQuestion(r, rec)) {
        s.run.questionUsed[r] = false;
        // When this draw had just cleared every flag, the old game took the count below zero;
        // the count then no longer matched the flags, and once the good records were flagged
        // again the damaged one was the only one left to draw, at every door. The count stays
        // the number of records flagged.
        if (s.run.questionsUsed > 0) --s.run.questionsUsed;
        return false;
    }
    return true;
}

// The title box (when the record has a title) and the question window.
void OpenDialogWindows(Dialog& d) {
    SetTextStyle(DefaultFont, HorizDir, 1);
    if (!d.rec.title.empty()) {
        const int w = 8 * static_cast<int>(d.rec.title.size());
        const int x = (300 - w) / 2;
        OpenWindow(x - 7, 23, x + w + 7, 37, 2, 3, d.titleWindow, DoubleFrame);
        d.titleOpen = true;
        SetColor(0);
        OutTextXY(x, 27, d.rec.title);
    }
    OpenWindow(35, 40, 270, 165, 3, 0, d.questionWindow, DoubleFrame);
    SetTextStyle(SmallFont, HorizDir, 4);
    SetColor(3);
}

void CloseDialogWindows(Dialog& d) {
    if (d.titleOpen) CloseWindow(d.titleWindow);
    d.titleOpen = false;
    CloseWindow(d.questionWindow);
}

// Puts the five answers in a random order; `correct` becomes the right answer's new place.
void ShuffleAnswers(Dialog& d) {
    for (int i = 1; i <= 5; ++i) d.options[i] = d.rec.answers[i];
    d.options[kKeyOption] = "Usar llave";
    std::array<int, 6> keys{};  // [1..5]: the place each answer goes to
    for (int i = 1; i <= 5; ++i) {
        int k = 0;
        do k = Random(5) + 1;
        while (std::find(keys.begin() + 1, keys.end(), k) != keys.end());
        keys[i] = k;
    }
    int p = d.rec.correct;
    for (int i = 1; i <= 4; ++i)
        for (int j = i + 1; j <= 5; ++j)
            if (keys[i] > keys[j]) {
                if (p == j) p = i;
                else if (p == i) p = j;
                std::swap(keys[i], keys[j]);
                std::swap(d.options[i], d.options[j]);
            }
    d.rec.correct = static_cast<std::uint8_t>(p);
}

// The question's two lines, the options (the sixth only for a door while a key is held), the
// answer line and the first option highlighted.
void ShowQuestion(Dialog& d) {
    const std::string& q = d.rec.question;
    OutTextXY(kOptionX, 45, q.substr(0, 35));
    OutTextXY(kOptionX, 55, q.size() > 35 ? q.substr(35, 35) : std::string());
    d.optionCount = d.kind == QuestionKind::Door && State().labyrinth.keys > 0 ? 6 : 5;
    for (int i = 1; i <= d.optionCount; ++i) {
        if (i == kKeyOption) SetColor(1);
        OutTextXY(kOptionX, OptionY(i), OptionText(d, i));
    }
    SetColor(3);
    OutTextXY(kOptionX, kAnswerLineY, "Respuesta: ");
    d.highlighted = 1;
    d.previous = 1;
    SetColor(2);
    OutTextXY(kOptionX, OptionY(1), OptionText(d, 1));
}

void MoveHighlight(Dialog& d, int by) {
    d.previous = d.highlighted;
    d.highlighted += by;
    if (d.highlighted > d.optionCount) d.highlighted = 1;
    if (d.highlighted < 1) d.highlighted = d.optionCount;
    HighlightOption(d, d.highlighted, d.previous);
}

// Until an option is chosen: Up and Down move the highlight round, Enter takes the highlighted
// option, a digit takes its option at once, and the hidden Alt+J takes the right one.
void ReadAnswer(Dialog& d) {
    const ReadingScope reading(Reading::Choice, d.optionCount);
    for (;;) {
        // Both fire buttons give Enter; a held stick steps the highlight ten times a second.
        const KeyEvent e = ReadKeyOrStick(KeyEnter, KeyEnter);
        const std::uint8_t scan = e.scan;
        char answer = static_cast<char>(e.ascii);
        if (scan == ScanUp) MoveHighlight(d, -1);
        if (scan == ScanDown) MoveHighlight(d, +1);
        if (answer == static_cast<char>(KeyEnter)) answer = Digit(d.highlighted);
        if (scan == ScanAltJ) answer = Digit(d.rec.correct);
        if (answer >= '1' && answer <= Digit(d.optionCount)) {
            d.previous = d.highlighted;
            d.highlighted = answer - '0';
            HighlightOption(d, d.highlighted, d.previous);
            d.answer = answer;
            return;
        }
    }
}

// "Usar llave" spends a key and counts as the right answer. Gives whether the answer is right.
bool JudgeAnswer(Dialog& d) {
    SetColor(3);
    if (d.answer == Digit(kKeyOption) && UseKey()) {
        d.answer = Digit(d.rec.correct);
        d.keyUsed = true;
    }
    SetTextStyle(SmallFont, HorizDir, 4);
    OutTextXY(115, kAnswerLineY, std::string(1, d.answer));
    return d.answer == Digit(d.rec.correct);
}

void AfterRightAnswer(Dialog& d) {
    GameState& s = State();
    SetColor(1);
    Beep(kSignalBeep);
    if (!d.keyUsed) OutTextXY(125, kAnswerLineY, "Correcto");
    SetTextStyle(DefaultFont, HorizDir, 1);
    if (d.kind != QuestionKind::Wager) {
        s.game.score += d.kind == QuestionKind::Prisoner ? points::FreedPrisoner : points::RightAnswer;
        ShowScore();
    }
    if (!d.keyUsed) WaitKey();
    SetTime(s.labyrinth.entryClock);
    CloseDialogWindows(d);
}

void AfterWrongAnswer(Dialog& d) {
    GameState& s = State();
    SetColor(2);
    Beep(kSignalBeep);
    Beep(kSignalBeep);
    if (d.kind == QuestionKind::Prisoner) {
        SetTextStyle(DefaultFont, HorizDir, 1);
        s.game.score += points::LostPrisoner;
        ShowScore();
    }
    SetTextStyle(SmallFont, HorizDir, 4);
    OutTextXY(125, kAnswerLineY, std::string("Incorrecto, es la ") + Digit(d.rec.correct));
    WaitForEnter();
    SetTime(s.labyrinth.entryClock);
    SetTextStyle(DefaultFont, HorizDir, 1);
    CloseDialogWindows(d);
}

}  // namespace

Verdict AskQuestion(QuestionKind kind) {
    GameState& s = State();
    s.labyrinth.entryClock = GetTime();
    Randomize();
    ClearKeyBuffer();

    Dialog d;
    d.kind = kind;
    // No window, no score, the clock untouched. (The old game left the caller's flag for the
    // kind of question set, so the next door's question was taken for a prisoner's: 500 points,
    // no key, the thaw at the door. The kind now comes with each question.)
    if (!DrawUnusedQuestion(d.rec)) return Verdict::NotAsked;

    OpenDialogWindows(d);
    ShuffleAnswers(d);
    ShowQuestion(d);
    ClearKeyBuffer();
    SetTime(0, 0, 0, 0);  // the clock runs from midnight while the player answers

    ReadAnswer(d);
    if (JudgeAnswer(d)) {
        AfterRightAnswer(d);
        return Verdict::Right;
    }
    AfterWrongAnswer(d);
    return Verdict::Wrong;
}

}  // namespace zt
