// Building the sprite set from ZT.FIG, drawing a sector from the grid, and placing the sector's
// wandering figure. Owns the sprite set of the game state; writes the figure's place,
// figState and occupancy in the game state, playerRow/playerCol when it finds the player, and
// sets facing to right when the sprites are loaded.
#include "world/sprites.h"

#include "game_state.h"
#include "platform/files.h"
#include "platform/services.h"
#include "ui/stops.h"
#include "world/sectors.h"

namespace zt {
namespace {

// Where each sprite is painted while it is loaded: the y of the row above its first line.
struct LoadingPlace {
    int first, last, y;
};
constexpr std::array<LoadingPlace, 9> kLoadingPlaces = {{
    //  sprites     y
    {0, 14, 20},
    {15, 15, 40},
    {16, 16, 60},
    {17, 23, 80},
    {24, 28, 100},
    {29, 33, 120},
    {34, 35, 140},
    {36, 50, 160},
    {51, 58, 180},
}};

// Sprites drawn for the cell codes of the grid (Floor, Figure and unknown bytes draw nothing).
constexpr int kWallSprite = 23;
constexpr int kOneTryDoorSprite = 28;
constexpr int kKeySprite = 15;
constexpr int kTimeSprite = 16;
constexpr int kShotSprite = 35;
constexpr int kRetryDoorSprite = 33;
constexpr int kPrisonerSprite = 58;

constexpr int kLineBytes = 11;  // a PString of 10: the length byte, then the ten pixels
constexpr std::uint8_t kEsc = 27;

int LoadingY(int index) {
    for (const LoadingPlace& p : kLoadingPlaces)
        if (index >= p.first && index <= p.last) return p.y;
    return kLoadingPlaces.back().y;
}

// A pixel byte of ZT.FIG is its colour as a decimal digit. The four-colour mode keeps only the two
// low bits of a colour, so a digit 4 to 9 draws its value mod 4 (4 and 8 draw 0, 5 and 9 draw 1,
// and so on), as it did on the old display; a byte that is no digit draws 0.
int PixelColour(std::uint8_t b) {
    if (b < '0' || b > '9') return 0;
    return (b - '0') % 4;
}

void DiscardWaitingKeys() {
    while (KeyPressed()) ReadKey();
}

void DrawCell(int row, int col) {
    GameState& s = State();
    const int x = (col - 1) * kSpriteWidth, y = (row - 1) * kSpriteHeight;
    int sprite = -1;
    switch (CellAt(row, col)) {
        case Wall:
        case QuietWall: sprite = kWallSprite; break;
        case OneTryDoor: sprite = kOneTryDoorSprite; break;
        case PlayerCell:
            sprite = FacingSprite[s.facing & 7];
            s.playerCol = static_cast<std::int16_t>(col);
            s.playerRow = static_cast<std::int16_t>(row);
            break;
        case Exit:
            // One column and one row more than the cell: a sprite drawn after it to the right or
            // below covers the overlap.
            SetFillStyle(InterleaveFill, 2);
            Bar(x, y, x + kSpriteWidth, y + kSpriteHeight);
            break;
        case KeyItem: sprite = kKeySprite; break;
        case TimeItem: sprite = kTimeSprite; break;
        case ShotItem: sprite = kShotSprite; break;
        case RetryDoor: sprite = kRetryDoorSprite; break;
        case Prisoner: sprite = kPrisonerSprite; break;
        default: break;
    }
    if (sprite >= 0) PutImage(x, y, Sprites()[sprite], NormalPut);
}

}  // namespace

SpriteSet& Sprites() { return State().sprites; }
bool SpritesLoaded() { return State().spritesLoaded; }

void LoadSprites(int& delay) {
    GameState& s = State();
    if (s.spritesLoaded) FreeSprites();
    RecordFile fig;
    fig.Assign("Zt.Fig");
    fig.Reset(kFigureRecordSize, false);
    // The old game left graphics mode and went on with no sprites at all when the file had gone
    // since start-up; we stop the way start-up does when it misses the file.
    if (fig.IoResult() != IoOk) FatalFileError("ZT.FIG");

    std::array<std::uint8_t, kFigureRecordSize> record{};
    int index = 0;
    while (!fig.Eof()) {
        fig.Read(record.data());
        const int top = LoadingY(index);
        for (int k = 1; k <= kSpriteHeight; ++k)
            for (int j = 1; j <= kSpriteWidth; ++j)
                PutPixel(19 + j, top + k, PixelColour(record[kLineBytes * (k - 1) + j]));
        if (KeyPressed()) {
            std::uint8_t key = ReadKey();
            if (key == kEsc) EndWithoutClosingScreen();
            // An extended key is taken whole, so that its scan code is not read as a key of its own
            // at the next sprite.
            if (key == 0 && KeyPressed()) ReadKey();
            delay = 0;
        }
        Delay(delay);
        GetImage(20, top + 1, 29, top + kSpriteHeight, s.sprites[index]);
        if (index < kSpriteCount - 1) ++index;  // any record after the 59th replaces sprite 58
    }
    fig.Close();
    s.spritesLoaded = true;
    s.facing = Right;
}

void FreeSprites() {
    GameState& s = State();
    for (Image& image : s.sprites) image = Image{};
    s.spritesLoaded = false;
}

void DrawSector() {
    DiscardWaitingKeys();
    for (int row = 1; row <= kSectorRows; ++row)
        for (int col = 1; col <= kSectorCols; ++col) {
            DiscardWaitingKeys();
            DrawCell(row, col);
        }
    PlaceFigure();
}

void PlaceFigure() {
    GameState& s = State();
    bool freeCell = false;
    for (int row = 1; row <= kSectorRows; ++row)
        for (int col = 1; col <= kSectorCols; ++col) {
            const bool free = CellIs(row, col, Floor) || CellIs(row, col, PlayerCell);
            s.occupancy[row][col] = free ? 0 : 2;
            if (free && row <= kSectorRows - 1) freeCell = true;
        }
    Randomize();
    // The old game drew random cells until it hit a free one, and so hung for ever in a sector
    // whose rows 1 to 11 hold none; such a sector now simply has no figure.
    if (!freeCell) {
        s.figRow = kNoFigureRow;
        s.figCol = 0;
        s.figState = kNoFigureState;
        return;
    }
    do {
        s.figRow = static_cast<std::int16_t>(Random(kSectorRows - 1) + 1);
        s.figCol = static_cast<std::int16_t>(Random(kSectorCols) + 1);
    } while (s.occupancy[s.figRow][s.figCol] != 0);
    SetCell(s.figRow, s.figCol, Figure);
    s.occupancy[s.figRow][s.figCol] = 1;
    s.figState = 0;
}

bool FigureInSector() { return State().figRow != kNoFigureRow; }

void PutSprite(int row, int col, int index) {
    if (index < 0 || index >= kSpriteCount) return;
    PutImage(kSpriteWidth * col - kSpriteWidth, kSpriteHeight * row - kSpriteHeight, Sprites()[index], NormalPut);
}

}  // namespace zt
