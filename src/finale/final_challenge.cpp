// The final challenge, in its steps: the introduction (the hero walks in, the wizard speaks word
// by word), the riddle in the mirror against the candle clock, then the victory or the failure.
// Owns no state: its screen blocks live in locals and in the kept mirror for one challenge.
#include "finale/final_challenge.h"

#include <array>
#include <span>
#include <string>

#include "finale/candle_clock.h"
#include "finale/hero.h"
#include "finale/riddles.h"
#include "game_state.h"
#include "platform/fonts.h"
#include "platform/graphics.h"
#include "platform/services.h"
// The winner's name goes into the hall of fame, which lists it in the challenge's mirror.
#include "records/hall_of_fame.h"
// The game ends here, and its score enters the base's ranking as any other end of a game does.
#include "records/ranking.h"
#include "ui/keys.h"
#include "ui/mirror.h"
#include "ui/stops.h"
#include "world/pictures.h"
#include "world/sprites.h"

namespace zt {
namespace {

constexpr int kTypeSpacing = 1, kTypeDelayMs = 50;
constexpr int kMirrorTextX = 109, kMirrorTextY = 28, kMirrorLinePitch = 7;
constexpr int kHeroStandX = 255;  // where the hero stands before the mirror

// One line typed into the mirror: its colour and text.
struct MirrorLine {
    int colour;
    std::string_view text;
};

// --- the introduction -----------------------------------------------------------------------------

// The wizard's five lines, 44 characters each, said word by word in the window under his face.
constexpr std::array<std::string_view, 5> kIntroLines = {
    "HAS DEMOSTRADO UN ALTO NIVEL DE PREPARACION ",
    "PERO  EL  RETO ES AHORA AUN MAYOR, TE QUEDA ",
    "PROBAR TUS CONOCIMIENTOS ANTE EL ESPEJO DEL ",
    "SABER Y RESPONDER MI ULTIMO ACERTIJO. SI TE ",
    "  EQUIVOCAS AQUI QUEDARAS JUNTO AL RESTO.   ",
};
constexpr int kIntroTextX = 30, kIntroTextY = 75, kIntroLinePitch = 10;
constexpr int kWordPauseMs = 50;  // per two characters of the word, before it and after it

// The open mouth, drawn whole (0 included) at (155, 59) while a word is said.
constexpr int kMouthX = 155, kMouthY = 59;
constexpr std::array<std::string_view, 6> kMouthPattern = {
    "111100000001111", "110033333330011", "100300000003001",
    "110000000000011", "111000222000111", "111110000011111",
};

void DrawMouth() {
    for (int row = 0; row < static_cast<int>(kMouthPattern.size()); ++row)
        for (int col = 0; col < static_cast<int>(kMouthPattern[row].size()); ++col)
            PutPixel(kMouthX + col, kMouthY + row, kMouthPattern[row][col] - '0');
}

// One line said word by word: a pause, the word, the mouth open, a pause, the mouth closed.
void SayLine(std::string line, int y, const Image& closedMouth) {
    int offset = 0;
    while (!line.empty()) {
        std::string word;
        int length = 0;
        NextWord(line, word, length);
        line.erase(0, static_cast<size_t>(length));
        Delay(length / 2 * kWordPauseMs);
        OutTextXY(kIntroTextX + offset, y, word);
        offset += TextWidth(word);
        DrawMouth();
        Delay(length / 2 * kWordPauseMs);
        PutImage(kMouthX, kMouthY, closedMouth, NormalPut);
    }
}

void Introduction() {
    SetViewPort(0, 0, GetMaxX(), GetMaxY(), ClipOn);
    LoadPicture(4);
    ClearDevice();
    SetBkColor(0);
    ShowPicture();
    LoadPicture(5);  // shown when the riddle is asked

    Image floor;
    GetImage(155, kHeroFloorY, 165, 200, floor);
    WalkHero(320, 155, kHeroFloorY);

    SetTextStyle(SmallFont, HorizDir, 4);
    SavedWindow window;
    OpenWindow(20, 70, 300, 130, 0, 3, window, DoubleFrame);
    SetColor(0);
    Image closedMouth;
    GetImage(kMouthX, kMouthY, 170, 65, closedMouth);
    for (size_t i = 0; i < kIntroLines.size(); ++i)
        SayLine(std::string(kIntroLines[i]), kIntroTextY + kIntroLinePitch * static_cast<int>(i), closedMouth);

    ReadKeyPress();
    CloseWindow(window);
    PutImage(155, kHeroFloorY, floor, NormalPut);
    WalkHero(155, -10, kHeroFloorY);  // out by the left edge
    ClearDevice();
}

// --- the riddle -------------------------------------------------------------------------------------

constexpr std::array<MirrorLine, 5> kChallengeLines = {{
    {1, "DEBERAS RESPONDER ESTE"},
    {1, "ACERTIJO ANTES DE  QUE"},
    {1, "TODO SEA TINIEBLAS."},
    {2, "         LA IGNORANCIA"},
    {1, "  OPRIMA UNA TECLA... "},
}};
constexpr std::array<int, 5> kChallengeLineY = {28, 35, 42, 56, 70};

// Picture 5, the hero before the mirror and the challenge's words in it, until a key.
void ShowMirror() {
    ShowPicture();
    SaveMirror();
    SetFillStyle(SolidFill, 0);
    Bar(109, 28, 214, 170);
    WalkHero(320, kHeroStandX, kHeroFloorY);
    SetTextStyle(SmallFont, HorizDir, 3);
    for (size_t i = 0; i < kChallengeLines.size(); ++i) {
        SetColor(kChallengeLines[i].colour);
        TypeText(kMirrorTextX, kChallengeLineY[i], kTypeSpacing, kTypeDelayMs, kChallengeLines[i].text);
    }
    WaitKey();
    RestoreMirror();
}

void TypeMirrorLines(std::span<const MirrorLine> lines) {
    SetTextStyle(SmallFont, HorizDir, 3);
    for (size_t k = 0; k < lines.size(); ++k) {
        SetColor(lines[k].colour);
        TypeText(kMirrorTextX, kMirrorTextY + kMirrorLinePitch * static_cast<int>(k), kTypeSpacing, kTypeDelayMs,
                 lines[k].text);
    }
}

// --- the victory ------------------------------------------------------------------------------------

constexpr std::array<MirrorLine, 13> kVictoryLines = {{
    {3, "ME HAS VENCIDO, MI IM-"},
    {3, "PERIO HA TERMINADO YA."},
    {3, "TODOS MIS  PRISIONEROS"},
    {3, "FUERON LIBERADOS. NADA"},
    {3, "TENGO QUE  BUSCAR AQUI"},
    {3, "PUES TU HAS DEMOSTRADO"},
    {3, "QUE ESTE MUNDO NO ESTA"},
    {3, "PERDIDO. TU VALOR QUE-"},
    {3, "DARA AQUI POR  SIEMPRE"},
    {3, "EN EL SALON DE LA FAMA"},
    {3, "DE ESTE, TU:"},
    {3, ""},
    {2, "               ZANTIRO"},  // the game's name, right-aligned in 22 characters
}};

[[noreturn]] void Victory() {
    TypeMirrorLines(kVictoryLines);
    WaitKey();
    HallOfFameEntry();
    WaitKey();
    UpdateRanking();
    CloseGraph();
    ShowExitScreen();
}

// --- the failure ------------------------------------------------------------------------------------

constexpr std::array<MirrorLine, 13> kDefeatLines = {{
    {3, "NO LOGRASTE  RESPONDER"},
    {3, "BIEN. TU SABIDURIA  NO"},
    {3, "LOGRO  ALCANZARME,  MI"},
    {3, "PODER SE MANTIENE  IN-"},
    {3, "TACTO Y TU QUEDARAS DE"},
    {3, "ESTA MANERA,  FORMANDO"},
    {3, "PARTE DE  MI COLECCION"},
    {3, "DE  IGNORANTES.  RUEGA"},
    {3, "POR AQUEL  QUE VENGA A"},
    {3, "SALVAR TU CUERPO.     "},
    {3, ""},
    {2, " LA IGNORANCIA SONRIE "},
    {2, "    UNA VEZ MAS...    "},
}};

// The hero freezes in three images, each with a hiss of 500 random tones.
void Freeze() {
    Randomize();
    constexpr std::array<int, 3> kImages = {56, 57, 58};
    constexpr std::array<int, 3> kPausesMs = {500, 500, 1000};
    for (size_t i = 0; i < kImages.size(); ++i) {
        PutImage(kHeroStandX, kHeroFloorY, Sprites()[kImages[i]], NormalPut);
        for (int tone = 0; tone < 500; ++tone) {
            Sound(Random(1500) + 500);
            // The old hiss gave each tone no time at all, so it lasted as long as the machine
            // took; a millisecond a tone makes it half a second, as the time-up freezing does.
            Delay(1);
        }
        NoSound();
        Delay(kPausesMs[i]);
    }
}

void Failure() {
    GameState& s = State();
    Freeze();
    RestoreMirror();
    TypeMirrorLines(kDefeatLines);
    SetTextStyle(SmallFont, HorizDir, 4);
    SavedWindow prompt;
    OpenPromptBox(140, 0, 2, 0, "DESEA VOLVER A INTENTARLO (S/N)?", prompt);
    const char answer = ReadYesNo();
    if (answer == 'S') LoadPicture(3);  // for the progress boards of the next game
    s.game.keepPlaying = answer;
    s.game.level = 0;  // below the challenge's 16, so that the labyrinth loop goes on
    SetTextStyle(DefaultFont, HorizDir, 1);
    // The box stays on screen until the next screen replaces it; its pixels are let go.
    prompt = SavedWindow{};
    if (answer == 'N') {
        UpdateRanking();
        ShowExitScreen();
    }
    DisarmRankingOnClose();  // trying again is a new game: this one's score goes nowhere
    // Trying again begins a new game at the title screen, which asks for a name again: the old
    // reading kept the score, the bonus count and the difficulty for whoever signed in next; the
    // new game starts them afresh, as after a restart or a time-up answered "S".
    s.game.restartPending = true;
}

}  // namespace

void NextWord(const std::string& line, std::string& word, int& wordLength) {
    const size_t blank = line.find(' ');
    // A line with no blank left is one last word (the old split gave a word of length 0 then, and
    // the line never shrank).
    wordLength = static_cast<int>(blank == std::string::npos ? line.size() : blank + 1);
    word = line.substr(0, static_cast<size_t>(wordLength));
}

void OpenPromptBox(int y, int frameColour, int fillColour, int textColour, std::string_view text,
                   SavedWindow& window) {
    const int x = (GetMaxX() - TextWidth(text)) / 2;
    OpenWindow(x - 10, y, GetMaxX() - x + 10, y + 20, frameColour, fillColour, window, DoubleFrame);
    SetColor(textColour);
    OutTextXY(x, y + 5, text);
}

void FinalChallenge() {
    // The old game entered no score when a game ended after the final challenge, won or lost,
    // while a player who left in the third labyrinth was listed. The game's end enters it now, as
    // leaving or the time running out does (closing the window too).
    ArmRankingOnClose();
    Introduction();
    ShowMirror();
    Randomize();
    const int riddle = Random(kRiddleCount) + 1;
    DrawRiddle(riddle);
    const ClockResult result = CandleClock(riddle);
    if (result.outcome == ClockOutcome::Answered && RiddleAnswered(riddle, result.answer)) Victory();
    Failure();
}

}  // namespace zt
