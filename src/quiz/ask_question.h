// The multiple-choice dialog of doors, prisoners, the figure and the wager.
#pragma once
#include <array>
#include <string_view>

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

// Asks one unused question of the base for the cell (row, col) of the sector on screen, in the
// viewport in force (the play field), and plays what the answer does to the cell. Its effects:
// lastAnswerCorrect, wagerWon, prisonerQuestion, the score, the keys, the grid and the screen.
// The clock reads at the end what it read on entry.
void AskQuestion(int row, int col);

}  // namespace zt
