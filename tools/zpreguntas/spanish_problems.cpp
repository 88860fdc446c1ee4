// The data builder's refusals of a question base, in Spanish.
#include "zpreguntas/spanish_problems.h"

#include "zbuild/wording.h"

namespace zt::zpreguntas {
namespace {

using zbuild::ProblemKind;

using zbuild::CodePointName;
using zbuild::HexByte;

std::string N(int v) { return std::to_string(v); }

constexpr const char* kSaveAsUtf8 = " (guarde el fichero con la codificación UTF-8)";

// "las comillas “ ”" or "la comilla “": the characters a note names, one blank between each two.
bool Several(const std::string& found) { return found.find(' ') != std::string::npos; }

}  // namespace

std::string SpanishProblem(const zbuild::Problem& p, const std::function<std::string(int)>& lineName) {
    const auto& n = p.n;
    switch (p.kind) {
        // the lines of the text format
        case ProblemKind::ExpectedBaseLine:
            return "se esperaba una línea «T título», «P pregunta», «+ respuesta» o «- respuesta»";
        // characters
        case ProblemKind::NotUtf8Byte: return "el byte " + HexByte(n[0]) + " no es texto UTF-8" + kSaveAsUtf8;
        case ProblemKind::CutUtf8Character: return std::string("el texto acaba a mitad de un carácter UTF-8") + kSaveAsUtf8;
        case ProblemKind::BrokenUtf8Character: return std::string("un carácter UTF-8 roto") + kSaveAsUtf8;
        case ProblemKind::ControlCharacter:
            if (n[0] == 0x0A || n[0] == 0x0D) return "un salto de línea dentro del texto";
            if (n[0] == 0x09) return "un tabulador dentro del texto";
            return "un carácter de control (" + CodePointName(n[0]) + ") en el texto";
        case ProblemKind::NotInCodePage:
            return "«" + p.text + "» (" + CodePointName(n[0]) + ") no es una letra que el juego pueda mostrar";
        // credits
        case ProblemKind::MissingCredit:
            return "falta @" + p.text + " (una base lleva sus cuatro créditos: @descripcion, @autor, @centro y @fecha)";
        case ProblemKind::CreditAfterQuestion:
            return "los créditos (@descripcion, @autor, @centro, @fecha) van antes de la primera pregunta";
        case ProblemKind::UnknownCredit:
            return "crédito desconocido «@" + p.text + "» (los que hay: @descripcion, @autor, @centro, @fecha)";
        case ProblemKind::SecondCredit: return "@" + p.text + " repetido (el primero está en " + lineName(n[0]) + ")";
        case ProblemKind::CreditTooLong: return "@" + p.text + " tiene " + N(n[0]) + " caracteres; caben " + N(n[1]);
        // the base as a whole
        case ProblemKind::NoQuestion: return "la base no tiene ninguna pregunta";
        // titles and questions
        case ProblemKind::TitleNotFirst: return "el título (T) va el primero en la pregunta, y una sola vez";
        case ProblemKind::TitleTooLong: return "el título tiene " + N(n[0]) + " caracteres; caben " + N(n[1]);
        case ProblemKind::SecondQuestionLine:
            return "una segunda línea de pregunta (P): la pregunta va entera en una sola línea P, y el juego la "
                   "parte en dos al mostrarla; las preguntas se separan con una línea vacía";
        case ProblemKind::QuestionAfterAnswers: return "la pregunta (P) va antes de sus respuestas";
        case ProblemKind::QuestionEmpty: return "la pregunta está vacía";
        case ProblemKind::QuestionTooLong: {
            // The text holds the first line, the second and what is left over, a line each.
            const std::size_t a = p.text.find('\n'), b = p.text.find('\n', a + 1);
            return "la pregunta tiene " + N(n[0]) + " caracteres y no cabe en las dos líneas de " + N(n[1]) +
                   " en que el juego la parte, entre palabras; así quedaría, y sobran " + N(n[2]) +
                   " caracteres:\n    línea 1: «" + p.text.substr(0, a) + "»\n    línea 2: «" +
                   p.text.substr(a + 1, b - a - 1) + "»\n    sobra:   «" + p.text.substr(b + 1) + "»";
        }
        case ProblemKind::QuestionWordTooLong:
            return "la palabra «" + p.text + "» tiene " + N(n[0]) + " caracteres y no cabe en una línea de " + N(n[1]) +
                   " (el juego parte la pregunta entre palabras)";
        case ProblemKind::QuestionLineMissing: return "una pregunta sin su línea «P pregunta»";
        // answers
        case ProblemKind::AnswerBeforeQuestion: return "una respuesta antes de la pregunta (P)";
        case ProblemKind::SixthAnswer: return "una sexta respuesta; cada pregunta tiene exactamente cinco";
        case ProblemKind::AnswerEmpty: return "la respuesta está vacía";
        case ProblemKind::AnswerTooLong: return "la respuesta tiene " + N(n[0]) + " caracteres; caben " + N(n[1]);
        case ProblemKind::HelpLineTooLong: return "la línea de ayuda tiene " + N(n[0]) + " caracteres; caben " + N(n[1]);
        case ProblemKind::SecondRightAnswer:
            return "una segunda respuesta correcta («+»; la de " + lineName(n[0]) +
                   " también lo es); solo una es correcta";
        case ProblemKind::AnswerCount:
            return "la pregunta tiene " + N(n[0]) + " respuestas; necesita exactamente " + N(n[1]);
        case ProblemKind::NoRightAnswer: return "la pregunta no tiene respuesta correcta («+»)";
        case ProblemKind::RepeatedAnswer: {
            const std::size_t cut = p.text.find('\n');
            return "respuesta repetida: «" + p.text.substr(0, cut) + "» es la misma que «" + p.text.substr(cut + 1) +
                   "», la de " + lineName(n[0]) +
                   " (un espacio de más no las distingue); las cinco respuestas han de ser distintas";
        }
        case ProblemKind::AnswersDifferInCase: {
            const std::size_t cut = p.text.find('\n');
            return "«" + p.text.substr(0, cut) + "» solo se distingue de «" + p.text.substr(cut + 1) + "», la de " +
                   lineName(n[0]) +
                   ", por mayúsculas o tildes: si no es una pregunta de ortografía, una de las dos sobra";
        }
        // what is stored otherwise than written: warnings
        case ProblemKind::TypographicQuotes:
            return (Several(p.text) ? "las comillas " + p.text + " quedan" : "la comilla " + p.text + " queda") +
                   " como « »: el juego no tiene comillas tipográficas";
        case ProblemKind::TypographicApostrophes:
            return (Several(p.text) ? "los apóstrofos " + p.text + " quedan" : "el apóstrofo " + p.text + " queda") +
                   " como ': el juego no tiene apóstrofos tipográficos";
        case ProblemKind::TypographicDashes:
            return (Several(p.text) ? "las rayas " + p.text + " quedan" : "la raya " + p.text + " queda") +
                   " como -: el juego no tiene rayas ni signo menos";
        case ProblemKind::TypographicEllipsis:
            return "los puntos suspensivos " + p.text + " quedan como tres puntos (...), que ocupan tres caracteres";
        case ProblemKind::EuroSign: return "«€» queda como «euros»: el juego no tiene el símbolo del euro";
        case ProblemKind::LineBreakInText:
            return "el salto de línea dentro del texto queda como un espacio (el juego parte la pregunta por sí solo)";
        case ProblemKind::AnswerNamedElsewhere:
            return "esta pregunta nombra «" + p.text + "», la respuesta correcta de la pregunta de " +
                   lineName(n[0]) + ": quien haya leído esta ya sabe la otra";

        // What the builder finds in the other assets never comes from a question base.
        case ProblemKind::CannotBeRead:
        case ProblemKind::NoLabyrinthMaps:
        case ProblemKind::NoQuestionBases:
        case ProblemKind::BadBaseName:
        case ProblemKind::SameBaseName:
        case ProblemKind::MapTooShort:
        case ProblemKind::MapTooLong:
        case ProblemKind::MapLineLength:
        case ProblemKind::PrisonerInMap:
        case ProblemKind::FigureInMap:
        case ProblemKind::NotACellCode:
        case ProblemKind::StartCount:
        case ProblemKind::NoExit:
        case ProblemKind::MapPacksTooLarge:
        case ProblemKind::ExpectedSpriteHeader:
        case ProblemKind::SpriteOutOfOrder:
        case ProblemKind::SpriteNumberTooHigh:
        case ProblemKind::SpriteCutShort:
        case ProblemKind::SpriteLineLength:
        case ProblemKind::NotAColourDigit:
        case ProblemKind::SpriteCount:
        case ProblemKind::PicturePacksTooLarge: break;
    }
    return zbuild::ProblemText(p);
}

}  // namespace zt::zpreguntas
