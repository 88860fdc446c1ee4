// The riddles: their answers and time limits, their texts, and the figures drawn with lines,
// circles, rectangles and single pixels below the texts.
#include "finale/riddles.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "platform/fonts.h"
#include "platform/graphics.h"
#include "ui/windows.h"

namespace zt {
namespace {

constexpr int kTypeSpacing = 1;
constexpr int kTypeDelayMs = 50;

// What each riddle accepts: its number in digits and in words. The word form was stored in ten
// characters, which cut two number words short ("SESENTIUNO" is whole, "CIENTO VEI" is not);
// `fullWords` is the whole word a pupil would type, accepted besides the stored forms. `alsoDigits`
// and `alsoWords` are a second number the riddle's text allows as well (empty where there is none).
struct RiddleAnswer {
    int seconds;
    std::string_view digits;
    std::string_view words;
    std::string_view fullWords;  // empty where the stored word is already whole
    std::string_view alsoDigits = {};
    std::string_view alsoWords = {};
};
//                                          seconds  digits    words         fullWords
constexpr std::array<RiddleAnswer, kRiddleCount + 1> kRiddleTable = {{
    {0, "", "", ""},
    // The three balances give a circle the weight of seven squares: the old table's 6 and SEIS
    // were wrong, and a pupil who solved the riddle lost.
    {180, "7", "SIETE", ""},
    {90, "61", "SESENTIUNO", "SESENTA Y UNO"},
    {120, "8", "OCHO", ""},
    {120, "26", "VEINTISEIS", ""},
    {60, "80", "OCHENTA", ""},
    {150, "120", "CIENTO VEI", "CIENTO VEINTE"},
    {180, "11", "ONCE", ""},
    {150, "20", "VEINTE", ""},
    // The text bounds the oranges from below only and the bananas from above: fewer than three
    // dozen bananas, two oranges each, gives 35. The old table knew only the 17 of oranges fewer
    // than three dozen, so a pupil who read the text as written lost; both count.
    {120, "17", "DIECISIETE", "", "35", "TREINTA Y CINCO"},
    {150, "138138", "13-8138", ""},  // a telephone number, the second form as it is written
}};

// The letters with an accent or a diaeresis that code page 437 holds, each as its plain capital.
// The answer line turns a to z into capitals but leaves these as typed, and the stored answers
// are written without accents, so "VEINTISÉIS" lost against "VEINTISEIS". Ñ is a letter of its
// own and stays.
char PlainLetter(char c) {
    switch (static_cast<std::uint8_t>(c)) {
        case 0xA0: return 'A';  // á
        case 0x82:              // é
        case 0x90: return 'E';  // É
        case 0xA1: return 'I';  // í
        case 0xA2: return 'O';  // ó
        case 0xA3:              // ú
        case 0x81:              // ü
        case 0x9A: return 'U';  // Ü
        default: return c;
    }
}

// Two answers are the same when they differ only in accents.
bool SameAnswer(std::string_view typed, std::string_view stored) {
    if (stored.empty() || typed.size() != stored.size()) return false;
    for (std::size_t i = 0; i < typed.size(); ++i)
        if (PlainLetter(typed[i]) != PlainLetter(stored[i])) return false;
    return true;
}

// --- the texts, line by line as typed at x 100 from y 28, 7 pixels a line ---------------------

constexpr std::array<RiddleLine, 6> kRiddle1 = {{
    {1, "CADA UNO DE  LOS 3 DIBU-"},
    {1, "JOS MUESTRA UNA BALANZA "},
    {1, "EN EQUILIBRIO USANDO DI-"},
    {1, "VERSOS OBJETOS. CUANTOS "},
    {1, "CUADRADOS  EQUILIBRAN UN"},
    {1, "CIRCULO ?"},
}};

constexpr std::array<RiddleLine, 5> kRiddle2 = {{
    {1, "OBSERVE  EL  SIGUIENTE"},
    {1, "ARREGLO DE  DADOS. DIGA,"},
    {1, "CUANTOS  PUNTICOS SUMAN "},
    {1, "LAS CARAS QUE NO MUESTRA"},
    {1, "ESTA FIGURA ?"},
}};

// The sum is the figure: typed like the text, in white, going on with the line count.
constexpr std::array<RiddleLine, 10> kRiddle3 = {{
    {1, "EN  LA  SIGUIENTE SUMA,"},
    {1, "DIGA CUAL ES EL VALOR DE"},
    {1, "LA INCOGNITA \"Z\" ?"},
    {1, ""},
    {1, ""},
    {3, "              XXXX"},
    {3, "              YYYY"},
    {3, "             +ZZZZ"},
    {3, "           ---------"},
    {3, "             YXXXZ"},
}};

constexpr std::array<RiddleLine, 8> kRiddle4 = {{
    {1, "SE  LANZAN  6 FLECHAS AL"},
    {1, "DISCO. CUALES  DE  ESTAS"},
    {1, "PUNTUACIONES  SE PODRAN "},
    {1, "OBTENER, SI  SE  SUPONE "},
    {1, "QUE LAS FLECHAS CAEN TO-"},
    {1, "DAS DENTRO DEL DISCO ?"},
    {1, ""},
    {2, "    16,19,26,31,41,44"},
}};

constexpr std::array<RiddleLine, 11> kRiddle5 = {{
    {1, "SE SABE QUE EL PESO DE  "},
    {1, "UN HOMBRE EN  LA LUNA,  "},
    {1, "EQUIVALE A LA SEXTA PAR-"},
    {1, "TE DE SU PESO EN LA TIE-"},
    {1, "RRA. UN ASTRONAUTA Y SU "},
    {1, "EQUIPAJE PESAN EN LA LU-"},
    {1, "NA 20 KGS., SI EL EQUI- "},
    {1, "PAJE PESA EN LA TIERRA  "},
    {1, "40 KGS., CUAL ES EL PESO"},
    {1, "DEL ASTRONAUTA EN LA    "},
    {1, "TIERRA ?"},
}};

constexpr std::array<RiddleLine, 12> kRiddle6 = {{
    {1, "CARLOS TIENE UN  CIERTO "},
    {1, "NUMERO  DE MONEDAS.  SI "},
    {1, "ORDENA LAS  MONEDAS  EN "},
    {1, "MONTONES DE 5, NO LE SO-"},
    {1, "BRA  NINGUNA  MONEDA. SI"},
    {1, "LAS ORDENA EN  MONTONES "},
    {1, "DE A 6, TAMPOCO  LE  SO-"},
    {1, "BRAN. PERO SI LAS ORDENA"},
    {1, "EN MONTONES DE 7, LE SO-"},
    {1, "BRA UNA  MONEDA. CUAL ES"},
    {1, "EL MENOR NUMERO DE MONE-"},
    {1, "DAS QUE PUEDE TENER ?"},
}};

constexpr std::array<RiddleLine, 10> kRiddle7 = {{
    {1, "LA  GRAFICA MUESTRA UN  "},
    {1, "CUADRADO MAGICO AL CUAL "},
    {1, "LE HAN  SIDO  SUPRIMIDO "},
    {1, "VARIOS NUMEROS.  CUANDO "},
    {1, "EL CUADRADO SE COMPLETA,"},
    {1, "LA SUMA  EN CADA UNA  DE"},
    {1, "LAS  FILAS,  COLUMNAS  O"},
    {1, "DIAGONALES  ES LA MISMA."},
    {1, "QUE NUMERO DEBE ESTAR EN"},
    {1, "EL CUADRO DEL CENTRO ?  "},
}};

// The two monsters' names are written with the digit 6 for the letter G, as is DI6ITOS below.
constexpr std::array<RiddleLine, 15> kRiddle8 = {{
    {1, "EL 6USI6U Y EL TRUCUTRU "},
    {1, "SON DOS  MONSTRUOS  QUE "},
    {1, "SE PARECEN MUCHO. EL 6U-"},
    {1, "SI6U TIENE TRES CABEZAS,"},
    {1, "LENGUAS  DOBLES  Y  UN  "},
    {1, "CUERNO EN CADA  CABEZA. "},
    {1, "EL TRUCUTRU TIENE TANTAS"},
    {1, "CABEZAS  COMO  LEN6UAS  "},
    {1, "TIENE EL 6USI6U Y EN CA-"},
    {1, "DA CABEZA  DOS CUERNOS. "},
    {1, "EN UN ZOOLOGICO  HAY 25 "},
    {1, "ANIMALES ENTRE 6USI6US Y"},
    {1, "TRUCUTRUS. SI EL NUMERO "},
    {1, "TOTAL DE CABEZAS ES 90. "},
    {1, "CUANTOS 6USI6US HAY ? "},
}};

// Line 9 is stored with a 25th character, a blank, which the 24-character text drops.
constexpr std::array<RiddleLine, 10> kRiddle9 = {{
    {1, "EN UNA CESTA HAY MAS DE "},
    {1, "DOS DOCENAS DE NARANJAS "},
    {1, "PERO MENOS DE TRES DOCE-"},
    {1, "NAS DE PLATANOS Y AL6U- "},
    {1, "NOS MAS. SI TENEMOS QUE "},
    {1, "POR CADA PLATANO HAY DOS"},
    {1, "NARANJAS, CUAL ES EL MA-"},
    {1, "YOR  NUMERO DE PLATANOS "},
    {1, "QUE PUEDE  HABER  EN  LA "},
    {1, "CESTA ?"},
}};

constexpr std::array<RiddleLine, 9> kRiddle10 = {{
    {1, "EL TELEFONO DE LA CASA  "},
    {1, "DE JUAN TIENE 6 DI6ITOS."},
    {1, "LA PRIMERA CIFRA ES 1 Y "},
    {1, "LA  ULTIMA CIFRA  ES 8; "},
    {1, "ADEMAS SE SABE  QUE  LA "},
    {1, "SUMA DE TRES CIFRAS CON-"},
    {1, "SECUTIVAS  CUALESQUIERA "},
    {1, "ES 12. CUAL ES EL NUMERO"},
    {1, "DEL TELEFONO DE JUAN ?"},
}};

// --- the figures: drawing operations with their constant coordinates, in the order drawn -------

enum class Op { Colour, Move, LineTo, Line, Rect, Circle, Pixel, Text, Size };
struct Step {
    Op op;
    int a = 0, b = 0, c = 0, d = 0;  // coordinates; Colour and Size take a, Pixel its colour in c
    const char* text = nullptr;      // Text only
};

// Riddle 1's weights on the three balances: circle, triangle, trapezoid and squares.
constexpr std::array<Step, 29> kWeights = {{
    // The lowest balance: a circle against a triangle and two squares.
    {Op::Circle, 140, 145, 10},
    {Op::Move, 168, 155}, {Op::LineTo, 175, 135}, {Op::LineTo, 183, 155},
    {Op::Rect, 185, 155, 200, 148},
    {Op::Line, 193, 148, 193, 155},
    // The middle balance: a circle and a square against a triangle and a trapezoid.
    {Op::Circle, 133, 115, 10},
    {Op::Rect, 148, 118, 155, 125},
    {Op::Move, 168, 125}, {Op::LineTo, 175, 105}, {Op::LineTo, 183, 125},
    {Op::Move, 185, 125}, {Op::LineTo, 190, 118}, {Op::LineTo, 198, 118}, {Op::LineTo, 203, 125},
    // The top balance: a triangle against a trapezoid and two squares.
    {Op::Move, 133, 95}, {Op::LineTo, 140, 75}, {Op::LineTo, 148, 95},
    {Op::Move, 168, 95}, {Op::LineTo, 173, 88}, {Op::LineTo, 180, 88}, {Op::LineTo, 185, 95},
    {Op::Rect, 185, 88, 200, 95},
    {Op::Line, 193, 88, 193, 95},
}};

// Riddle 2: four dice, two high and two deep, seen from the front right and above, and the 23
// pips their eight visible faces show.
constexpr std::array<Step, 40> kDice = {{
    {Op::Colour, 3},
    {Op::Rect, 145, 150, 165, 105},  // the front faces
    {Op::Line, 145, 128, 165, 128},
    {Op::Move, 145, 105}, {Op::LineTo, 160, 85}, {Op::LineTo, 180, 85}, {Op::LineTo, 165, 105},  // the top
    {Op::Line, 173, 95, 153, 95},
    {Op::Move, 165, 150}, {Op::LineTo, 180, 130}, {Op::LineTo, 180, 85},  // the right side
    {Op::Line, 180, 108, 165, 128},
    {Op::Line, 173, 95, 173, 140},
    {Op::Pixel, 155, 117, 2}, {Op::Pixel, 160, 133, 2}, {Op::Pixel, 150, 145, 2}, {Op::Pixel, 168, 143, 2},
    {Op::Pixel, 171, 137, 2}, {Op::Pixel, 170, 126, 2}, {Op::Pixel, 168, 131, 2}, {Op::Pixel, 177, 126, 2},
    {Op::Pixel, 175, 108, 2}, {Op::Pixel, 177, 100, 2}, {Op::Pixel, 179, 93, 2}, {Op::Pixel, 150, 103, 2},
    {Op::Pixel, 163, 103, 2}, {Op::Pixel, 155, 98, 2}, {Op::Pixel, 168, 98, 2}, {Op::Pixel, 158, 93, 2},
    {Op::Pixel, 164, 93, 2}, {Op::Pixel, 170, 93, 2}, {Op::Pixel, 163, 88, 2}, {Op::Pixel, 169, 88, 2},
    {Op::Pixel, 175, 88, 2}, {Op::Pixel, 168, 118, 2}, {Op::Pixel, 170, 103, 2},
}};

// Riddle 4: the target and the value of each ring, in the small font at size 3.
constexpr std::array<Step, 7> kTarget = {{
    {Op::Colour, 3},
    {Op::Circle, 163, 130, 10},
    {Op::Circle, 163, 130, 25},
    {Op::Circle, 163, 130, 40},
    {Op::Text, 162, 97, 0, 0, "3"},
    {Op::Text, 162, 112, 0, 0, "5"},
    {Op::Text, 162, 127, 0, 0, "7"},
}};

// Riddle 7: the magic square of 20-pixel cells and the four numbers left in it.
constexpr std::array<Step, 14> kMagicSquare = {{
    {Op::Colour, 3},
    {Op::Line, 133, 105, 193, 105},
    {Op::Line, 133, 125, 193, 125},
    {Op::Line, 133, 145, 193, 145},
    {Op::Line, 133, 165, 193, 165},
    {Op::Line, 133, 105, 133, 165},
    {Op::Line, 153, 105, 153, 165},
    {Op::Line, 173, 105, 173, 165},
    {Op::Line, 193, 105, 193, 165},
    {Op::Size, 4},
    {Op::Text, 141, 110, 0, 0, "5"},   // top left
    {Op::Text, 141, 150, 0, 0, "9"},   // bottom left
    {Op::Text, 178, 110, 0, 0, "13"},  // top right
    {Op::Text, 161, 150, 0, 0, "7"},   // bottom middle
}};

void Run(std::span<const Step> steps) {
    for (const Step& s : steps) {
        switch (s.op) {
            case Op::Colour: SetColor(s.a); break;
            case Op::Move: MoveTo(s.a, s.b); break;
            case Op::LineTo: LineTo(s.a, s.b); break;
            case Op::Line: Line(s.a, s.b, s.c, s.d); break;
            case Op::Rect: Rectangle(s.a, s.b, s.c, s.d); break;
            case Op::Circle: Circle(s.a, s.b, s.c); break;
            case Op::Pixel: PutPixel(s.a, s.b, s.c); break;
            case Op::Text: OutTextXY(s.a, s.b, s.text); break;
            case Op::Size: SetTextStyle(SmallFont, HorizDir, s.a); break;
        }
    }
}

// One balance of riddle 1 with its beam at height b: the beam, the post, the two hangers and the
// two pans, each drawn from its first point to its last.
void DrawBalance(int b) {
    const std::array<Step, 16> balance = {{
        {Op::Move, 120, b}, {Op::LineTo, 205, b},
        {Op::Move, 163, b - 5}, {Op::LineTo, 163, b + 5},
        {Op::Move, 140, b}, {Op::LineTo, 140, b - 5},
        {Op::Move, 185, b - 5}, {Op::LineTo, 185, b},
        {Op::Move, 123, b - 10}, {Op::LineTo, 123, b - 5}, {Op::LineTo, 158, b - 5}, {Op::LineTo, 158, b - 10},
        {Op::Move, 168, b - 10}, {Op::LineTo, 168, b - 5}, {Op::LineTo, 203, b - 5}, {Op::LineTo, 203, b - 10},
    }};
    Run(balance);
}

void DrawBalances() {
    SetColor(3);
    for (int b : {160, 130, 100}) DrawBalance(b);
    Run(kWeights);
}

struct Riddle {
    std::span<const RiddleLine> lines;
    void (*figure)();
};

const std::array<Riddle, kRiddleCount + 1> kRiddles = {{
    {{}, nullptr},
    {kRiddle1, DrawBalances},
    {kRiddle2, [] { Run(kDice); }},
    {kRiddle3, nullptr},
    {kRiddle4, [] { Run(kTarget); }},
    {kRiddle5, nullptr},
    {kRiddle6, nullptr},
    {kRiddle7, [] { Run(kMagicSquare); }},
    {kRiddle8, nullptr},
    {kRiddle9, nullptr},
    {kRiddle10, nullptr},
}};

bool ValidRiddle(int n) { return n >= 1 && n <= kRiddleCount; }

}  // namespace

int RiddleSeconds(int n) { return ValidRiddle(n) ? kRiddleTable[n].seconds : 0; }

bool RiddleAnswered(int n, std::string_view answer) {
    if (!ValidRiddle(n) || answer.empty()) return false;
    const RiddleAnswer& r = kRiddleTable[n];
    for (std::string_view accepted : {r.digits, r.words, r.fullWords, r.alsoDigits, r.alsoWords})
        if (SameAnswer(answer, accepted)) return true;
    return false;
}

std::span<const RiddleLine> RiddleLines(int n) { return ValidRiddle(n) ? kRiddles[n].lines : std::span<const RiddleLine>{}; }

void DrawRiddle(int n) {
    if (!ValidRiddle(n)) return;
    SetTextStyle(SmallFont, HorizDir, 3);
    SetColor(1);
    int y = kRiddleTextY;
    for (const RiddleLine& line : kRiddles[n].lines) {
        SetColor(line.colour);
        TypeText(kRiddleTextX, y, kTypeSpacing, kTypeDelayMs, line.text.substr(0, kRiddleLineWidth));
        y += kRiddleLinePitch;
    }
    if (kRiddles[n].figure != nullptr) kRiddles[n].figure();
}

}  // namespace zt
