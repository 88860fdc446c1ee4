// What the answer to a question does to the cell that asked it: a door opens or bricks up, a
// prisoner thaws and goes or crumbles, and the cell empties. The question dialog asks and judges;
// this plays its verdict on the grid and the screen. Owns no state; it frees the cell in the
// figure's occupancy.
#pragma once
#include <array>
#include <string_view>

#include "world/events.h"

namespace zt {

// What a freed prisoner says, one drawn at random.
inline constexpr std::array<std::string_view, 15> ThanksMessages = {
    "GRACIAS, TE DESEO SUERTE EN TU CAMINO",   // 1
    "ME SALVASTE, DESTRUYE A LA IGNORANCIA",   // 2
    "ERES MUY VALIENTE, SIGUE ADELANTE",       // 3
    "CUIDATE, ERES MUY NECESARIO",             // 4
    "TE QUEDA AUN, PERO LLEGARAS",             // 5
    "APURATE, AUN QUEDAN MUCHOS OTROS",        // 6
    "HAS SIDO MUY SABIO, GRACIAS",             // 7
    "NO NOS ABANDONES, CONTINUA ASI",          // 8
    "LA IGNORANCIA NO ES INVENCIBLE",          // 9
    "NO TODOS LOS CAMINOS SON ACERTADOS",      // 10
    "A VECES LO FACIL RESULTA DIFICIL",        // 11
    "NO TE DEJES TENTAR, CONTINUA",            // 12
    "HAZ TU PROPIO CAMINO",                    // 13
    "AHORRA TUS FUERZAS Y LLEGARAS",           // 14
    "RECUPERA EL TIEMPO PASADO",               // 15
};

// The verdict on the cell of the door or the prisoner that StepPlayer reported, after the
// dialog's windows have closed, in the play field. Right: the prisoner thaws, says its thanks and
// goes, a door opens, and the cell becomes Floor. Wrong: the prisoner crumbles (the cell becomes
// Floor), a one-try door bricks up into Wall, a retry door stays. A question not asked changes
// nothing.
void CellAnswered(const PlayEvent& cell, Verdict verdict);

}  // namespace zt
