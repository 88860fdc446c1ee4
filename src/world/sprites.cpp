// Building the sprite set from ZT.FIG, drawing a sector from the grid, and placing the sector's
// wandering figure. Owns the sprite set and the facing tables; writes the figure's place,
// figState and occupancy in the game state, playerRow/playerCol when it finds the player, and
// sets facing to right when the sprites are loaded.
#include "world/sprites.h"

#include "formats/figure_record.h"
#include "game_state.h"
#include "platform/files.h"
#include "platform/services.h"
#include "shell/startup.h"
#include "world/sectors.h"

namespace zt {
namespace {

//                                                       up  ur   r  dr   d  dl   l  ul
constexpr std::array<int, 8> kFacingSprite = {0, 0, 14, 4, 4, 4, 8, 0};
constexpr std::array<int, 8> kBlinkSprite = {0, 0, 13, 3, 3, 3, 7, 0};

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

constexpr std::uint8_t kEsc = 27;

SpriteSet spriteSet;
bool spritesLoaded = false;

int LoadingY(int index) {
    for (const LoadingPlace& p : kLoadingPlaces)
        if (index >= p.first && index <= p.last) return p.y;
    return kLoadingPlaces.back().y;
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
    if (sprite >= 0) PutImage(x, y, spriteSet[sprite], NormalPut);
}

}  // namespace

std::array<int, 8> FacingSprite = kFacingSprite;
std::array<int, 8> BlinkSprite = kBlinkSprite;

SpriteSet& Sprites() { return spriteSet; }
bool SpritesLoaded() { return spritesLoaded; }

void LoadSprites(int& delay) {
    if (spritesLoaded) FreeSprites();
    RecordFile fig;
    fig.Assign("Zt.Fig");
    fig.Reset(kFigureRecordSize, false);
    // The old game left graphics mode and went on with no sprites at all when the file had gone
    // since start-up; we stop the way start-up does when it misses the file.
    if (fig.IoResult() != IoOk) FatalFileError("ZT.FIG");

    FigureRecordBytes record{};
    int index = 0;
    while (!fig.Eof()) {
        fig.Read(record.data());
        const FigureRecord art = DecodeFigureRecord(record);
        const int top = LoadingY(index);
        for (int k = 1; k <= kSpriteHeight; ++k)
            for (int j = 1; j <= kSpriteWidth; ++j)
                PutPixel(19 + j, top + k, FigurePixelColour(art.pixels[k - 1][j - 1]));
        if (KeyPressed()) {
            std::uint8_t key = ReadKey();
            if (key == kEsc) EndWithoutClosingScreen();
            // An extended key is taken whole, so that its scan code is not read as a key of its own
            // at the next sprite.
            if (key == 0 && KeyPressed()) ReadKey();
            delay = 0;
        }
        Delay(delay);
        GetImage(20, top + 1, 29, top + kSpriteHeight, spriteSet[index]);
        if (index < kSpriteCount - 1) ++index;  // any record after the 59th replaces sprite 58
    }
    fig.Close();
    spritesLoaded = true;

    State().facing = Right;
    FacingSprite = kFacingSprite;
    BlinkSprite = kBlinkSprite;
}

void FreeSprites() {
    for (Image& image : spriteSet) image = Image{};
    spritesLoaded = false;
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
    PutImage(kSpriteWidth * col - kSpriteWidth, kSpriteHeight * row - kSpriteHeight, spriteSet[index], NormalPut);
}

}  // namespace zt
