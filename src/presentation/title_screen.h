// The title screen and sign-in, which opens every game: the frame and heading, the sprites built
// in the left strip, the credits typed out, the question base chosen with the file picker, its
// ranking, the player's name (with the hidden AuthorsMode prefix) and the offer of the
// instructions. Writes baseName and baseFile (the base opened), rankingFile (through the ranking),
// playerName, authorsModeActive and, in AuthorsMode, level; facing through the sprites.
#pragma once
#include <string>
#include <string_view>

namespace zt {

inline constexpr int kCreditLineCount = 9;

// Runs the whole screen; returns with the screen cleared, the base open and the name set. Esc
// before a base is chosen ends the program without the closing screen.
void TitleScreen();

// The steps of the screen, in their order.
// The frame, the left strip's line and the heading, on the background colour.
void DrawTitleFrame();
// The nine credit lines, each character after a block cursor and a beep, `delay` ms twice per
// character; a key sets `delay` to 0, Esc ends the program.
void TypeCredits(int& delay);
// The "Bases" label and the file picker, again while the name is empty and again after
// "ERROR DE LECTURA" when the base cannot be opened; Esc ends the program. Leaves the base open.
void ChooseBase();
// The "Ranking" header over the "Bases" label, its letters blinking dark in turn three times.
void BlinkRankingHeader();
// "Su Nombre: " and the field of 8; the AuthorsMode prefix "KX#" turns the name into "AUTORES"
// and sets the labyrinth to start at.
void SignIn();
// "Instrucciones (S/N)": the help on S, nothing on N, every other key ignored.
void OfferInstructions();

// The labyrinth AuthorsMode starts at, from what follows the prefix: a signed whole number, blanks
// in front of it skipped; anything else, and any number below 1, gives labyrinth 1.
int AuthorsLevel(std::string_view rest);
// The heading and credit line i (1 to 9), as shown.
std::string TitleHeading();
std::string CreditLine(int i);

}  // namespace zt
