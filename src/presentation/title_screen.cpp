// The title screen, step by step. Its heading and credit lines are kept scrambled in the program,
// like the closing screen's credit line, and unscrambled as they are shown.
#include "presentation/title_screen.h"

#include <array>
#include <cstdint>
#include <vector>

#include "game_state.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/services.h"
#include "presentation/help_viewer.h"
#include "quiz/question_base.h"
#include "records/ranking.h"
#include "ui/edit_field.h"
#include "ui/file_picker.h"
#include "ui/keys.h"
#include "ui/stops.h"
#include "ui/windows.h"
#include "world/sprites.h"

namespace zt {
namespace {

constexpr int kFirstDelayMs = 50;
constexpr int kCursorBeepHz = 300;
constexpr int kCursorBeepMs = 20;
constexpr int kBlinkMs = 120;
constexpr int kBlinkPasses = 3;
constexpr std::string_view kAuthorsPrefix = "KX#";
constexpr std::string_view kAuthorsName = "AUTORES";
constexpr int kNameMax = 8;

// "ZANTIRO: LABERINTO DEL SABER" (28 characters).
constexpr std::string_view kHeading = "Pi\\VaX[p ^iheXa\\V[ fe^ WiheX";
// "Programa," "dibujos y" "música:" "Equipo" "ZANTIRO" "" "Preguntas:" "autores de" "cada base".
constexpr std::array<std::string_view, kCreditLineCount> kCredits = {{
    "Z8;C8I=I,",
    "FAH5@;7 1",
    "=\xA3" "7AGIp",
    "e95A:;",
    "Pi\\VaX[",
    "",
    "Z8EC5<6I7p",
    "I56;8E7 FE",
    "GIFI HI7E",
}};

// A key waiting while the credits are typed: Esc ends the program, any other key takes the pauses
// away (an extended key is taken whole, so its scan code is not read as a key of its own).
void CheckCreditsKey(int& delay) {
    if (!KeyPressed()) return;
    const std::uint8_t key = ReadKey();
    if (key == KeyEsc) EndWithoutClosingScreen();
    if (key == 0 && KeyPressed()) ReadKey();
    delay = 0;
}

// The note of the bases in the folder that the picker cannot list: a line for each (up to
// kUnlistedShown), with why in a word, and a line for each reason given. A base is left out when
// its name cut to 8 letters is another file's already, or when no name of the game can stand
// for it (a full stop before the extension, a letter outside the code page, a '?' or a ':').
constexpr std::size_t kUnlistedShown = 8;
constexpr std::size_t kUnlistedNameMax = 24;
constexpr int kNoteX1 = 8, kNoteX2 = 311, kNotePitch = 10;
constexpr std::string_view kNoteHeading = "Bases que no salen en la lista:";
constexpr std::string_view kTakenShort = "repetido";
constexpr std::string_view kUnusableShort = "no v\xA0lido";
constexpr std::string_view kTakenWhy = "repetido: mismas 8 primeras letras";
constexpr std::string_view kUnusableWhy = "no v\xA0lido: un punto o un signo raro";

std::string NoteLine(const UnlistedFile& file) {
    std::string name = Utf8ToCp437(file.name);
    if (name.size() > kUnlistedNameMax) {
        // Shortened in the middle, so that the extension still says which file it is.
        const std::size_t dot = name.rfind('.');
        const std::string ext = dot == std::string::npos || name.size() - dot > 4 ? std::string() : name.substr(dot);
        name = name.substr(0, kUnlistedNameMax - 2 - ext.size()) + ".." + ext;
    }
    name.resize(kUnlistedNameMax + 1, ' ');
    return name + std::string(file.why == UnlistedFile::Why::NameTaken ? kTakenShort : kUnusableShort);
}

// Told once in a run, before the first choice of a base, so that a teacher who dropped a base
// into the folder learns why it is not offered. The old game listed 8.3 names alone and said
// nothing of the rest. A key closes the note; Esc ends the program, as everywhere before a base
// is chosen.
void TellUnlistedBases() {
    GameState& s = State();
    if (s.run.unlistedBasesTold) return;
    s.run.unlistedBasesTold = true;
    const std::vector<UnlistedFile> files = UnlistedFiles("*.pgs");
    if (files.empty()) return;

    std::vector<std::string> lines;
    bool taken = false, unusable = false;
    for (std::size_t i = 0; i < files.size() && i < kUnlistedShown; ++i) lines.push_back("  " + NoteLine(files[i]));
    if (files.size() > kUnlistedShown) lines.push_back("  y " + std::to_string(files.size() - kUnlistedShown) + " m\xA0s");
    for (const UnlistedFile& file : files) (file.why == UnlistedFile::Why::NameTaken ? taken : unusable) = true;
    const std::size_t reasons = (taken ? 1 : 0) + (unusable ? 1 : 0);

    SetTextStyle(DefaultFont, HorizDir, 1);
    const int height = kNotePitch * static_cast<int>(lines.size() + reasons + 2) + 8;
    const int y1 = (GetMaxY() - height) / 2;
    SavedWindow note;
    OpenWindow(kNoteX1, y1, kNoteX2, y1 + height, 3, 2, note, DoubleFrame);
    SetColor(0);
    int y = y1 + 7;
    OutTextXY(kNoteX1 + 7, y, kNoteHeading);
    for (const std::string& line : lines) OutTextXY(kNoteX1 + 7, y += kNotePitch, line);
    y += kNotePitch;
    if (taken) OutTextXY(kNoteX1 + 7, y += kNotePitch, kTakenWhy);
    if (unusable) OutTextXY(kNoteX1 + 7, y += kNotePitch, kUnusableWhy);
    const KeyEvent key = ReadKeyPress();
    CloseWindow(note);
    if (key.ascii == KeyEsc) EndWithoutClosingScreen();
}

// A name typed into the picker that reaches outside the game's folder (through a path separator
// or a drive) would have been opened there, its ranking written there. Such a name is taken as a
// base that cannot be opened.
bool IsPlainBaseName(std::string_view name) { return name.find_first_of("/\\:") == std::string_view::npos; }

}  // namespace

std::string TitleHeading() { return TextScrambler(kHeading); }

std::string CreditLine(int i) {
    if (i < 1 || i > kCreditLineCount) return {};
    return TextScrambler(kCredits[static_cast<std::size_t>(i - 1)]);
}

void DrawTitleFrame() {
    SetBkColor(State().labyrinth.backgroundColour);
    SetColor(3);
    Rectangle(1, 10, 319, 199);
    Line(50, 10, 50, 199);
    SetColor(2);
    OutTextXY(45, 0, TitleHeading());
}

void TypeCredits(int& delay) {
    SetColor(1);
    if (delay != 0) delay = kFirstDelayMs;
    for (int i = 1; i <= kCreditLineCount; ++i) {
        const std::string line = CreditLine(i);
        for (int j = 1; j <= static_cast<int>(line.size()); ++j) {
            CheckCreditsKey(delay);
            const int x = 8 * j + 50, y = 20 * i + 3;
            SetFillStyle(SolidFill, 1);
            Bar(x, y, x + 7, y + 5);
            Delay(delay);
            SetFillStyle(SolidFill, 0);
            Bar(x, y, x + 7, y + 5);
            Beep(kCursorBeepHz, kCursorBeepMs);
            SetColor(1);
            OutTextXY(x, y, line.substr(static_cast<std::size_t>(j - 1), 1));
            Delay(delay);
        }
    }
}

void ChooseBase() {
    GameState& s = State();
    for (;;) {
        // The label is never closed: the error's window, a new label or the ranking's header
        // covers it.
        SavedWindow label;
        OpenWindow(177, 15, 301, 28, 3, 2, label, SingleFrame);
        SetColor(0);
        OutTextXY(219, 18, "Bases");
        char key = 0;
        do {
            FilePicker(194, 35, 2, 0, 1, 0, 1, "*.pgs", s.game.baseName, key);
        } while (s.game.baseName.empty() && key != KeyEsc);
        if (key == KeyEsc) EndWithoutClosingScreen();

        SetTextStyle(DefaultFont, HorizDir, 1);
        if (IsPlainBaseName(s.game.baseName) && OpenQuestionBase(s.game.baseName) == IoOk) return;
        SavedWindow error;
        OpenWindow(172, 15, 306, 30, 3, 2, error, SingleFrame);
        SetColor(0);
        OutTextXY(175, 19, "ERROR DE LECTURA");
        WaitKey();
        CloseWindow(error);
    }
}

void BlinkRankingHeader() {
    constexpr std::string_view kHeader = "Ranking";
    SetFillStyle(SolidFill, 1);
    Bar(169, 15, 309, 30);
    SetColor(2);
    Rectangle(169, 15, 309, 30);
    OutTextXY(217, 19, kHeader);
    for (int pass = 0; pass < kBlinkPasses; ++pass)
        for (int i = 1; i <= static_cast<int>(kHeader.size()); ++i) {
            const std::string_view letter = kHeader.substr(static_cast<std::size_t>(i - 1), 1);
            SetColor(0);
            OutTextXY(8 * i + 209, 19, letter);
            Delay(kBlinkMs);
            SetColor(2);
            OutTextXY(8 * i + 209, 19, letter);
        }
}

int AuthorsLevel(std::string_view rest) {
    std::size_t at = rest.find_first_not_of(' ');
    int level = 0;
    if (at != std::string_view::npos) {
        bool negative = false;
        if (rest[at] == '+' || rest[at] == '-') negative = rest[at++] == '-';
        std::int32_t value = 0;
        bool whole = at < rest.size();
        for (; at < rest.size() && whole; ++at) {
            whole = rest[at] >= '0' && rest[at] <= '9';
            if (whole) value = value * 10 + (rest[at] - '0');
            if (value > 32768) whole = false;  // more than the labyrinth counter holds
        }
        if (negative) value = -value;
        if (whole && value >= -32768 && value <= 32767) level = value;
    }
    // The old game went on from labyrinth 0 for the prefix alone (showing "00") and asked the
    // labyrinth file for records it does not hold below that; every number below 1 starts at
    // the first labyrinth instead.
    return level < 1 ? 1 : level;
}

void SignIn() {
    GameState& s = State();
    SetColor(1);
    s.game.playerName.clear();
    OutTextXY(165, 160, "Su Nombre: ");
    SetColor(3);
    s.game.authorsModeActive = false;
    char key = 0;
    EditField(245, 160, 0, 3, kNameMax, s.game.playerName, key);
    if (s.game.playerName.starts_with(kAuthorsPrefix)) {
        const int level = AuthorsLevel(std::string_view(s.game.playerName).substr(kAuthorsPrefix.size()));
        s.game.playerName = kAuthorsName;
        s.game.authorsModeActive = true;
        s.game.level = static_cast<std::int16_t>(level);
    }
}

void OfferInstructions() {
    SetTextStyle(SmallFont, HorizDir, 4);
    SetColor(3);
    OutTextXY(180, 180, "Instrucciones (S/N)");
    SetTextStyle(DefaultFont, HorizDir, 1);
    if (ReadYesNo() == 'S') HelpViewer();
}

void TitleScreen() {
    SetTextStyle(DefaultFont, HorizDir, 1);
    DrawTitleFrame();
    int delay = kFirstDelayMs;
    LoadSprites(delay);  // Esc ends the program there too; it also turns the player to the right
    TypeCredits(delay);
    SetColor(3);
    Line(159, 10, 159, 199);
    TellUnlistedBases();
    ChooseBase();
    BlinkRankingHeader();
    ShowRanking();
    SignIn();
    OfferInstructions();
    ClearDevice();
}

}  // namespace zt
