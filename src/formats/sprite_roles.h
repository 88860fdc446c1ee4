// The sprite set's shape and what each of its 59 images is for, in the order ZT.FIG holds them
// (the order of assets/sprites/sprites.txt). Every drawing of a sprite names it here. Owns no state.
#pragma once
#include <array>

#include "platform/graphics.h"

namespace zt {

inline constexpr int kSpriteCount = 59;
inline constexpr int kSpriteWidth = 10;
inline constexpr int kSpriteHeight = 15;

using SpriteSet = std::array<Image, kSpriteCount>;

namespace sprite {

enum Role : int {
    // role                 index  the image
    PlayerUp            =  0,  // player facing up, standing
    PlayerUpWalk1       =  1,  // player walking up, frame 1
    PlayerUpWalk2       =  2,  // player walking up, frame 2
    PlayerDownBlink     =  3,  // player facing down, blinking
    PlayerDown          =  4,  // player facing down, standing
    PlayerDownWalk1     =  5,  // player walking down, frame 1
    PlayerDownWalk2     =  6,  // player walking down, frame 2
    PlayerLeftBlink     =  7,  // player facing left, blinking
    PlayerLeft          =  8,  // player facing left, standing
    PlayerLeftWalk1     =  9,  // player walking left, frame 1
    PlayerLeftWalk2     = 10,  // player walking left, frame 2
    PlayerRightWalk1    = 11,  // player walking right, frame 1
    PlayerRightWalk2    = 12,  // player walking right, frame 2
    PlayerRightBlink    = 13,  // player facing right, blinking
    PlayerRight         = 14,  // player facing right, standing
    Key                 = 15,  // key
    Clock               = 16,  // clock (time supply)
    ShotBurst           = 17,  // shot exploding, wide burst
    ShotFlash           = 18,  // shot exploding, first flash
    DoorBricking1       = 19,  // one-try door bricking up, step 1
    DoorBricking2       = 20,  // one-try door bricking up, step 2
    DoorBricking3       = 21,  // one-try door bricking up, step 3
    DoorBricking4       = 22,  // one-try door bricking up, step 4
    Wall                = 23,  // wall
    DoorOpening4        = 24,  // one-try door opening, step 4 (almost gone)
    DoorOpening3        = 25,  // one-try door opening, step 3
    DoorOpening2        = 26,  // one-try door opening, step 2
    DoorOpening1        = 27,  // one-try door opening, step 1
    OneTryDoor          = 28,  // one-try door
    RetryDoorOpening4   = 29,  // retry door opening, step 4 (almost gone)
    RetryDoorOpening3   = 30,  // retry door opening, step 3
    RetryDoorOpening2   = 31,  // retry door opening, step 2
    RetryDoorOpening1   = 32,  // retry door opening, step 1
    RetryDoor           = 33,  // retry door
    ShotInFlight        = 34,  // shot in flight
    ShotSupply          = 35,  // shot supply
    FigureVanishing     = 36,  // figure vanishing
    FigureUp            = 37,  // figure facing up, standing
    FigureUpWalk1       = 38,  // figure walking up, frame 1
    FigureUpWalk2       = 39,  // figure walking up, frame 2
    FigureSparks        = 40,  // figure appearing, sparks
    FigureOutline       = 41,  // figure appearing, outline
    FigureDown          = 42,  // figure facing down, standing
    FigureDownWalk1     = 43,  // figure walking down, frame 1
    FigureDownWalk2     = 44,  // figure walking down, frame 2
    FigureLeft          = 45,  // figure facing left, standing
    FigureLeftWalk1     = 46,  // figure walking left, frame 1
    FigureLeftWalk2     = 47,  // figure walking left, frame 2
    FigureRightWalk1    = 48,  // figure walking right, frame 1
    FigureRightWalk2    = 49,  // figure walking right, frame 2
    FigureRight         = 50,  // figure facing right, standing
    PrisonerShards      = 51,  // prisoner lost, a few shards left
    PrisonerCrumbling   = 52,  // prisoner lost, ice crumbling
    PrisonerBreaking    = 53,  // prisoner lost, ice breaking apart
    PrisonerCracking    = 54,  // prisoner lost, ice cracking
    PrisonerCheering    = 55,  // prisoner freed, cheering
    PrisonerNearlyThawed = 56,  // prisoner nearly thawed / player starting to freeze
    PrisonerHalfThawed  = 57,  // prisoner half thawed / player nearly frozen
    PrisonerFrozen      = 58,  // prisoner frozen in ice (also the frozen player)
};
static_assert(PrisonerFrozen == kSpriteCount - 1, "one role for each image of the set");

}  // namespace sprite

// The player's standing and blinking images by Direction. Facing up or a diagonal upwards has no
// blink of its own.
inline constexpr std::array<int, 8> FacingSprite = {
    sprite::PlayerUp,     // up
    sprite::PlayerUp,     // up-right
    sprite::PlayerRight,  // right
    sprite::PlayerDown,   // down-right
    sprite::PlayerDown,   // down
    sprite::PlayerDown,   // down-left
    sprite::PlayerLeft,   // left
    sprite::PlayerUp,     // up-left
};
inline constexpr std::array<int, 8> BlinkSprite = {
    sprite::PlayerUp,          // up
    sprite::PlayerUp,          // up-right
    sprite::PlayerRightBlink,  // right
    sprite::PlayerDownBlink,   // down-right
    sprite::PlayerDownBlink,   // down
    sprite::PlayerDownBlink,   // down-left
    sprite::PlayerLeftBlink,   // left
    sprite::PlayerUp,          // up-left
};

}  // namespace zt
