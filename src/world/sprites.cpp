// Building the sprite set from ZT.FIG and drawing a sector from the grid. Owns the sprite set of
// the game state; begins the state of each sector drawn, writes playerRow/playerCol when it finds
// the player, and sets facing to right when the sprites are loaded.
#include "world/sprites.h"

#include "formats/figure_record.h"
#include "game_state.h"
#include "platform/files.h"
#include "platform/services.h"
#include "ui/keys.h"
#include "ui/stops.h"
#include "world/figure.h"
#include "world/sectors.h"

namespace zt {
namespace {

// Where each sprite is painted while it is loaded: the y of the row above its first line.
struct LoadingPlace {
    int first, last, y;
};
constexpr std::array<LoadingPlace, 9> kLoadingPlaces = {{
    //  first sprite               last sprite               y
    {sprite::PlayerUp,          sprite::PlayerRight,       20},
    {sprite::Key,               sprite::Key,               40},
    {sprite::Clock,             sprite::Clock,             60},
    {sprite::ShotBurst,         sprite::Wall,              80},
    {sprite::DoorOpening4,      sprite::OneTryDoor,       100},
    {sprite::RetryDoorOpening4, sprite::RetryDoor,        120},
    {sprite::ShotInFlight,      sprite::ShotSupply,       140},
    {sprite::FigureVanishing,   sprite::FigureRight,      160},
    {sprite::PrisonerShards,    sprite::PrisonerFrozen,   180},
}};


int LoadingY(int index) {
    for (const LoadingPlace& p : kLoadingPlaces)
        if (index >= p.first && index <= p.last) return p.y;
    return kLoadingPlaces.back().y;
}

void DiscardWaitingKeys() {
    while (KeyPressed()) ReadKey();
}

// The cell's sprite by its code; Floor, Figure and unknown bytes draw nothing.
void DrawCell(int row, int col) {
    GameState& s = State();
    int image = -1;
    switch (CellAt(row, col)) {
        case Wall:
        case QuietWall: image = sprite::Wall; break;
        case OneTryDoor: image = sprite::OneTryDoor; break;
        case PlayerCell:
            image = FacingSprite[s.game.facing & 7];
            s.sector.playerCol = static_cast<std::int16_t>(col);
            s.sector.playerRow = static_cast<std::int16_t>(row);
            break;
        case Exit: {
            // One column and one row more than the cell: a sprite drawn after it to the right or
            // below covers the overlap.
            const int x = CellLeft(col), y = CellTop(row);
            SetFillStyle(InterleaveFill, 2);
            Bar(x, y, x + kSpriteWidth, y + kSpriteHeight);
            break;
        }
        case KeyItem: image = sprite::Key; break;
        case TimeItem: image = sprite::Clock; break;
        case ShotItem: image = sprite::ShotSupply; break;
        case RetryDoor: image = sprite::RetryDoor; break;
        case Prisoner: image = sprite::PrisonerFrozen; break;
        default: break;
    }
    if (image >= 0) PutSprite(row, col, image);
}

}  // namespace

SpriteSet& Sprites() { return State().game.sprites; }
bool SpritesLoaded() { return State().game.spritesLoaded; }

const Image& SpriteImage(int index) {
    static const Image none;
    return index >= 0 && index < kSpriteCount ? Sprites()[index] : none;
}

void LoadSprites(int& delay) {
    GameState& s = State();
    if (s.game.spritesLoaded) FreeSprites();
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
            if (key == KeyEsc) EndWithoutClosingScreen();
            // An extended key is taken whole, so that its scan code is not read as a key of its own
            // at the next sprite.
            if (key == 0 && KeyPressed()) ReadKey();
            delay = 0;
        }
        Delay(delay);
        GetImage(20, top + 1, 29, top + kSpriteHeight, s.game.sprites[index]);
        if (index < kSpriteCount - 1) ++index;  // any record after the 59th replaces sprite 58
    }
    fig.Close();
    s.game.spritesLoaded = true;
    s.game.facing = Right;
}

void FreeSprites() {
    GameState& s = State();
    for (Image& image : s.game.sprites) image = Image{};
    s.game.spritesLoaded = false;
}

void DrawSector() {
    // A sector drawn begins its own state: the player is found at its player cell, the figure
    // placed anew.
    State().sector = {};
    DiscardWaitingKeys();
    for (int row = 1; row <= kSectorRows; ++row)
        for (int col = 1; col <= kSectorCols; ++col) {
            DiscardWaitingKeys();
            DrawCell(row, col);
        }
    PlaceFigure();
}

void PlayFieldView() { SetViewPort(1, 1, 300, 180, ClipOn); }

void PutSprite(int row, int col, int index) { PutImage(CellLeft(col), CellTop(row), SpriteImage(index), NormalPut); }

void ClearCell(int row, int col) {
    SetFillStyle(SolidFill, 0);
    Bar(CellLeft(col), CellTop(row), CellLeft(col + 1) - 1, CellTop(row + 1) - 1);
}

}  // namespace zt
