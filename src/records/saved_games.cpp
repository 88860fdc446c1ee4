// The save and restore dialogs. A saved game is one SavedGame record: the password (scrambled),
// the labyrinth number, the keys, shots, score and time used, and the whole grid. It names no
// question base and no player: a restore goes on with the ones of the game in play.
#include "records/saved_games.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "formats/saved_game.h"
#include "game_state.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/services.h"
#include "ui/edit_field.h"
#include "ui/keys.h"
#include "ui/stops.h"
#include "ui/windows.h"
#include "world/sectors.h"
#include "world/sprites.h"
#include "world/status_line.h"

namespace zt {
namespace {

constexpr char kExtension[] = ".CCL";
constexpr int kNameMax = 20;
constexpr int kLastLevel = 15;
// The most time a game can have used when it is saved: the last tick of 3 units may take 139 to
// 142 before the next pass ends the labyrinth.
constexpr int kMostTimeUsed = kTimeUnits + 2;
// Far beyond any score fifteen labyrinths and their wagers can bring, either way, and far enough
// inside the 32-bit range for the 100 points a restore holds back and gives again.
constexpr std::int32_t kScoreBound = 100'000'000;
constexpr char kIoError[] = "Error de Lectura/Escritura (I/O)";

// The I/O message of the dialogs: frame 0, fill 2, text 0, at height y.
void ShowIoError(int y) { ShowMessage(y, 0, 2, 0, kIoError); }

// The yes/no question that opens each dialog, in its own window, closed again before the answer
// counts.
char AskYesNo(int x1, int x2, const char* question) {
    SavedWindow window;
    OpenWindow(x1, 30, x2, 50, 2, 0, window, DoubleFrame);
    SetColor(3);
    OutTextXY(x1 + 10, 38, question);
    const char answer = ReadYesNo();
    CloseWindow(window);
    return answer;
}

// The file name, typed after "Fichero: " in a window that stays open. Enter and Esc both end the
// field; the name is what was typed by then.
std::string AskFileName(SavedWindow& window) {
    OpenWindow(20, 30, 270, 55, 0, 3, window, DoubleFrame);
    SetColor(0);
    OutTextXY(30, 38, "Fichero: ");
    std::string name;
    char exitKey = 0;
    EditField(95, 38, 3, 0, kNameMax, name, exitKey);
    return name;
}

// The password, typed after "Clave: " in a window that stays open, in the colour the file-name
// window left (0).
std::string AskPassword(SavedWindow& window) {
    OpenWindow(40, 60, 250, 85, 0, 1, window, DoubleFrame);
    OutTextXY(50, 68, "Clave: ");
    std::string password;
    char exitKey = 0;
    EditField(105, 68, 1, 0, kPasswordMax, password, exitKey);
    return password;
}

// A one-line note under the password window ("Grabando el juego...", "El juego fue grabado", ...).
void OpenNote(SavedWindow& window, int fillColour, int textColour, const char* text) {
    OpenWindow(40, 90, 250, 110, 0, fillColour, window, SingleFrame);
    SetColor(textColour);
    OutTextXY(50, 98, text);
}

// The name of the file on disk: the typed name (code page 437) in UTF-8, so that an "Ñ" is the
// file name's Ñ in any file manager, and the extension.
std::string SaveFileName(const std::string& name) { return Cp437ToUtf8(name) + kExtension; }

SavedGame GameAsItStands(const std::string& password) {
    const GameState& s = State();
    SavedGame game;
    game.password = password.substr(0, kPasswordMax);
    game.level = static_cast<std::uint8_t>(s.game.level & 0xFF);
    game.keys = static_cast<std::uint8_t>(s.labyrinth.keys & 0xFF);
    game.shots = static_cast<std::uint8_t>(s.labyrinth.shots & 0xFF);
    game.score = s.game.score;
    game.timeUsed = static_cast<std::uint16_t>(s.labyrinth.timeUsed);
    std::copy(s.labyrinth.grid.begin(), s.labyrinth.grid.end(), game.grid.begin());
    // The restore finds the player by the one player cell of the grid. The grid can have lost
    // it (a figure or a shot that wrote over the player's cell) or keep an old one where the
    // player no longer is; such a save came back with the player elsewhere or not at all. The
    // player's own place is the one player cell of the record.
    if (s.labyrinth.sector >= 1 && s.labyrinth.sector <= 9 && InsideSector(s.sector.playerRow, s.sector.playerCol)) {
        const SectorRect& r = SectorTable[s.labyrinth.sector];
        std::replace(game.grid.begin(), game.grid.end(), PlayerCell, Floor);
        GridCell(game.grid, r.rowOrigin + s.sector.playerRow, r.colOrigin + s.sector.playerCol) = PlayerCell;
    }
    return game;
}

// Whether a new file can be made in the game's folder now, before the password is asked for:
// a file of its own is made and erased at once, so nothing is left in the folder while the
// player types (a game ended at the password leaves no empty save behind).
bool CanCreateSave(const std::string& fileName) {
    RecordFile probe;
    probe.RewriteUnique(fileName, kSavedGameSize, false);
    if (probe.IoResult() != IoOk) return false;
    probe.Close();
    EraseFile(probe.Name());
    return true;
}

// Writes the record to a new file of its own beside the save and renames it over NAME.CCL, so
// that an old save of the name stays whole until the new one is; true when all went well. A
// failed write takes its partial file away.
bool WriteSave(const std::string& fileName, const SavedGame& game) {
    RecordFile file;
    file.RewriteUnique(fileName, kSavedGameSize, false);
    if (file.IoResult() != IoOk) return false;
    const SavedGameBytes bytes = EncodeSavedGame(game);
    file.Write(bytes.data(), false);
    const int written = file.IoResult();
    file.Close();
    const int closed = file.IoResult();
    if (written == IoOk && closed == IoOk && RenameFile(file.Name(), fileName) == IoOk) return true;
    EraseFile(file.Name());
    return false;
}

// Whether the values of a record are ones a game can hold: a labyrinth number from 1 to 15, the
// time used of a labyrinth not yet ended, a score a game can reach (so the 100 points a restore
// holds back cannot overflow), and a start cell in the grid.
bool PlayableSave(const SavedGame& game) {
    return game.level >= 1 && game.level <= kLastLevel && game.timeUsed <= kMostTimeUsed &&
           game.score >= -kScoreBound && game.score <= kScoreBound &&
           std::find(game.grid.begin(), game.grid.end(), PlayerCell) != game.grid.end();
}

// Reads NAME.CCL whole into `game`; false when it cannot be read or is no saved game of ours:
// exactly one record long, with values a game can hold.
bool ReadSavedGame(const std::string& fileName, SavedGame& game) {
    RecordFile file;
    file.Assign(fileName);
    file.Reset(1, false);
    if (file.IoResult() != IoOk) return false;
    SavedGameBytes bytes{};
    const bool whole = file.FileSize() == static_cast<std::int64_t>(kSavedGameSize) &&
                       file.BlockRead(bytes.data(), kSavedGameSize, false) == static_cast<std::int64_t>(kSavedGameSize);
    const int read = file.IoResult();
    file.Close();
    if (!whole || read != IoOk) return false;
    game = DecodeSavedGame(bytes);
    return PlayableSave(game);
}

// The file a restore of the typed name reads: NAME.CCL with the name in UTF-8, as saves are
// written; else, for a name with letters beyond plain ASCII, a save an earlier version wrote
// under the name's code page bytes.
std::string FileToRestore(const std::string& name) {
    const std::string fileName = SaveFileName(name);
    const std::string bytesName = name + kExtension;
    if (bytesName != fileName && !FileExists(fileName) && FileExists(bytesName)) return bytesName;
    return fileName;
}

std::string LevelText(int level) {
    std::string text = std::to_string(level);
    if (text.size() == 1) text = "0" + text;
    return text;
}

// The saved values in play: the counters one lower than stored, for GainKey and GainShot to give
// back and draw, the grid, and the start cell with its sector found again. A restore begins no
// game and no labyrinth: what the record does not hold (the name, the base, the question flags,
// the map's looks, the facing, the background, the figure's clock) goes on as it was.
void TakeIntoPlay(const SavedGame& game) {
    GameState& s = State();
    s.game.level = game.level;
    s.labyrinth.keys = static_cast<std::int16_t>(game.keys - 1);
    s.labyrinth.shots = static_cast<std::int16_t>(game.shots - 1);
    s.game.score = game.score - 100;
    s.labyrinth.timeUsed = static_cast<std::int16_t>(game.timeUsed);
    std::copy(game.grid.begin(), game.grid.end(), s.labyrinth.grid.begin());
    // The wandering figure stands in the grid where it was when the game was saved. The old game
    // left that cell as it was, an invisible figure that a step into met, besides the one the
    // sector places anew; we give it back its floor.
    std::replace(s.labyrinth.grid.begin(), s.labyrinth.grid.end(), Figure, Floor);
    // The last start cell row by row wins, as in the old game.
    for (int row = 1; row <= kGridRows; ++row)
        for (int col = 1; col <= kGridCols; ++col)
            if (GridCell(s.labyrinth.grid, row, col) == PlayerCell) {
                s.labyrinth.startRow = static_cast<std::int16_t>(row);
                s.labyrinth.startCol = static_cast<std::int16_t>(col);
            }
    s.labyrinth.sector = static_cast<std::uint8_t>(SectorOf(s.labyrinth.startRow, s.labyrinth.startCol));
    s.labyrinth.startSector = s.labyrinth.sector;
}

// The restored labyrinth on screen: the sector over the dialogs, the labyrinth number, and the
// status line redrawn by giving back the key, the shot and the 100 points held back.
void ShowRestoredGame(std::int32_t storedScore) {
    GameState& s = State();
    PlayFieldView();
    ClearViewPort();
    DrawSector();
    SetViewPort(0, 0, GetMaxX(), GetMaxY(), ClipOn);
    SetFillStyle(SolidFill, 0);
    Bar(304, 0, 319, 10);
    s.labyrinth.levelText = LevelText(s.game.level);
    SetColor(2);
    OutTextXY(304, 0, s.labyrinth.levelText);
    PlayFieldView();
    // The next bonus after the ones the stored score has earned. The old game reckoned it from
    // the score 100 points short, so a game saved within 100 points above a multiple of 5,000
    // earned that bonus a second time when GainKey gave the 100 points back.
    s.game.bonusCount = storedScore / 5000 + 1;
    GainKey();
    GainShot();
    ShowScore();
}

}  // namespace

bool SavedGameNameAllowed(std::string_view name) {
    if (name.empty() || name.front() == '.') return false;
    // A name of blanks alone would be a file that shows as no name at all.
    if (name.find_first_not_of(' ') == std::string_view::npos) return false;
    return std::none_of(name.begin(), name.end(), [](char ch) {
        const auto c = static_cast<std::uint8_t>(ch);
        return c < 32 || c == 127 || ch == '/' || ch == '\\' || ch == ':';
    });
}

void SaveGame() {
    if (AskYesNo(25, 265, "Desea grabar el juego (S/N)") == 'N') return;

    SavedWindow nameWindow;
    const std::string name = AskFileName(nameWindow);
    const std::string fileName = SaveFileName(name);
    // The old game used the typed text as it stood, so a name could reach out of the game's
    // directory; it made the file before asking for the password, so a game ended there left an
    // empty save; and it emptied an existing save before writing the new one, so a failed write
    // lost both. The record now goes to a file of its own, made once the password is typed and
    // renamed over the old save when it is whole.
    if (!SavedGameNameAllowed(name) || !CanCreateSave(fileName)) {
        ShowIoError(90);
        CloseWindow(nameWindow);
        return;
    }

    SavedWindow passwordWindow;
    const std::string password = AskPassword(passwordWindow);
    SavedWindow noteWindow;
    OpenNote(noteWindow, 1, 2, "Grabando el juego...");
    if (!WriteSave(fileName, GameAsItStands(password))) {
        ShowIoError(130);
        CloseWindow(noteWindow);
        CloseWindow(passwordWindow);
        CloseWindow(nameWindow);
        return;
    }
    SavedWindow doneWindow;
    OpenNote(doneWindow, 1, 2, "El juego fue grabado");
    ShowExitScreen();
}

bool RestoreGame() {
    if (AskYesNo(20, 275, "Desea restaurar un juego (S/N)") == 'N') return false;

    SavedWindow nameWindow;
    const std::string name = AskFileName(nameWindow);
    const std::string fileName = FileToRestore(name);
    // The old game took whatever the file held; a record that is no saved game of ours (too short
    // or too long, a labyrinth number, time or score no game can have, no start cell) is refused
    // before anything is deleted, and the file stays.
    SavedGame game;
    if (!SavedGameNameAllowed(name) || !ReadSavedGame(fileName, game)) {
        ShowIoError(90);
        CloseWindow(nameWindow);
        return false;
    }

    SavedWindow passwordWindow;
    const std::string typed = AskPassword(passwordWindow);
    if (game.password != typed) {
        SavedWindow noteWindow;
        OpenNote(noteWindow, 2, 0, "Acceso denegado...");
        ReadKeyPress();
        CloseWindow(noteWindow);
        CloseWindow(passwordWindow);
        CloseWindow(nameWindow);
        return false;
    }
    // A restored game is not to be taken back from the disk, so the file goes before the game is
    // put in play. The old game emptied it first and then deleted it: where the file could be
    // written but not deleted, the save was left empty and the game not restored. The record is
    // read and checked already; the file is deleted as it is, and when that fails it stays whole
    // and the game goes on unchanged.
    if (EraseFile(fileName) != IoOk) {
        ShowIoError(100);
        CloseWindow(passwordWindow);
        CloseWindow(nameWindow);
        return false;
    }

    SavedWindow noteWindow;
    OpenNote(noteWindow, 1, 2, "Cargando el juego...");
    TakeIntoPlay(game);
    // The three windows are not closed: the sector drawn anew covers them.
    ShowRestoredGame(game.score);
    return true;
}

}  // namespace zt
