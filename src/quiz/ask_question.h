// The multiple-choice dialog of doors, prisoners, the figure and the wager.
#pragma once
#include <cstdint>

#include "world/events.h"

namespace zt {

// Who asks, which sets what a question offers and is worth: a door offers "Usar llave" while a
// key is held; a door and the figure give 300 points when right, a prisoner 500 and takes 500
// when wrong; the wager's stake is settled by the exit sequence.
enum class QuestionKind : std::uint8_t { Door, Prisoner, Figure, Wager };

// Asks one unused question of the base in the viewport in force (the play field) and gives the
// verdict; its effects besides are the score, the keys and the screen. The clock reads at the end
// what it read on entry (entryClock). NotAsked when no question could be asked (an invalid record,
// an empty base): then nothing happened.
Verdict AskQuestion(QuestionKind kind);

}  // namespace zt
