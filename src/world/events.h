// What the world reports to the in-play loop. A step, a tick of the clock or of the figure
// changes the labyrinth by itself as far as it can; where a question or an ending must follow, it
// stops and says so, and the loop decides what comes next. Owns no state.
#pragma once
#include <cstdint>

namespace zt {

struct PlayEvent {
    enum Kind : std::uint8_t {
        Nothing,      // nothing the loop has to answer
        Door,         // the player stands against a door of either kind: its question
        Prisoner,     // the player stands against a prisoner: its question
        FigureMet,    // player and figure met (the forty beeps are over): the figure's question
        ExitReached,  // the player walked into the exit, and stays where it was
        TimeUp,       // the time bar is used up
    };
    Kind kind = Nothing;
    int row = 0, col = 0;  // the cell of a door or a prisoner, in the sector
};

// How a question went. One that could not be asked (a damaged record, an empty base) changed
// nothing.
enum class Verdict : std::uint8_t { NotAsked, Right, Wrong };

}  // namespace zt
