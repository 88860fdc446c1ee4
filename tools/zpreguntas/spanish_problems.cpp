// The data builder's refusals of a question base, in Spanish.
#include "zpreguntas/spanish_problems.h"

#include <array>
#include <cctype>
#include <regex>
#include <string_view>
#include <vector>

namespace zt::zpreguntas {
namespace {

// One wording of the builder and its Spanish form. "$n" stands for the n-th group of the pattern;
// the group `lineGroup` (0 for none) is a line number of the builder's input.
struct Rule {
    std::string_view pattern;
    std::string_view spanish;
    int lineGroup;
};

constexpr std::array<Rule, 28> kRules = {{
    // the lines of the text format
    {R"(expected a line "T title", "P question", "\+ answer" or "- answer")",
     "se esperaba una línea «T título», «P pregunta», «+ respuesta» o «- respuesta»", 0},
    // characters
    {R"(byte 0x([0-9A-F]{2}) is not UTF-8 text)",
     "el byte 0x$1 no es texto UTF-8 (guarde el fichero con la codificación UTF-8)", 0},
    {R"(the text ends inside a UTF-8 character)",
     "el texto acaba a mitad de un carácter UTF-8 (guarde el fichero con la codificación UTF-8)", 0},
    {R"(a broken UTF-8 character)",
     "un carácter UTF-8 roto (guarde el fichero con la codificación UTF-8)", 0},
    {R"(a control character \(U\+000[AD]\) in the text)", "un salto de línea dentro del texto", 0},
    {R"(a control character \(U\+0009\) in the text)", "un tabulador dentro del texto", 0},
    {R"(a control character \((U\+[0-9A-F]+)\) in the text)", "un carácter de control ($1) en el texto", 0},
    {R"('(.*)' \((U\+[0-9A-F]+)\) is not a character of the game's code page)",
     "«$1» ($2) no es una letra que el juego pueda mostrar", 0},
    // credits
    {R"(no @(\w+) line)",
     "falta @$1 (una base lleva sus cuatro créditos: @descripcion, @autor, @centro y @fecha)", 0},
    {R"(the @ lines come before the first question)",
     "los créditos (@descripcion, @autor, @centro, @fecha) van antes de la primera pregunta", 0},
    {R"(unknown header "@(.*)" \(known: @descripcion, @autor, @centro, @fecha\))",
     "crédito desconocido «@$1» (los que hay: @descripcion, @autor, @centro, @fecha)", 0},
    {R"(a second @(\w+) line \(the first is line (\d+)\))", "@$1 repetido (el primero está en la línea $2)", 2},
    {R"(@(\w+) is (\d+) characters long; at most (\d+))", "@$1 tiene $2 caracteres; caben $3", 0},
    // the base as a whole
    {R"(the base holds no question)", "la base no tiene ninguna pregunta", 0},
    // titles and questions
    {R"(the title line comes first in a question, and only once)",
     "el título (T) va el primero en la pregunta, y una sola vez", 0},
    {R"(the title is (\d+) characters long; at most (\d+))", "el título tiene $1 caracteres; caben $2", 0},
    {R"(a second question line; questions are separated by an empty line)",
     "una segunda línea de pregunta (P); las preguntas se separan con una línea vacía", 0},
    {R"(the question line comes before its answers)", "la pregunta (P) va antes de sus respuestas", 0},
    {R"(the question is empty)", "la pregunta está vacía", 0},
    {R"(the question does not fit two lines of (\d+) characters \(broken at whole words\))",
     "la pregunta no cabe en dos líneas de $1 caracteres (el juego la parte entre palabras)", 0},
    {R"(a question without its "P question" line)", "una pregunta sin su línea «P pregunta»", 0},
    // answers
    {R"(an answer before the question line)", "una respuesta antes de la pregunta (P)", 0},
    {R"(a sixth answer; a question has exactly five)",
     "una sexta respuesta; cada pregunta tiene exactamente cinco", 0},
    {R"(the answer is empty)", "la respuesta está vacía", 0},
    {R"(the answer is (\d+) characters long; at most (\d+))", "la respuesta tiene $1 caracteres; caben $2", 0},
    {R"(a second right answer \('\+'; line (\d+) is one\); exactly one is right)",
     "una segunda respuesta correcta («+»; la de la línea $1 también lo es); solo una es correcta", 1},
    {R"(the question has (\d+) answers; it needs exactly (\d+))",
     "la pregunta tiene $1 respuestas; necesita exactamente $2", 0},
    {R"(the question has no right answer \('\+'\))", "la pregunta no tiene respuesta correcta («+»)", 0},
}};

const std::vector<std::regex>& CompiledRules() {
    static const std::vector<std::regex> compiled = [] {
        std::vector<std::regex> all;
        for (const Rule& r : kRules) all.emplace_back(std::string(r.pattern));
        return all;
    }();
    return compiled;
}

}  // namespace

Finding SplitFinding(const std::string& file, const std::string& message) {
    Finding f;
    const std::string prefix = file + ":";
    if (message.compare(0, prefix.size(), prefix) != 0) {
        f.what = message;
        return f;
    }
    std::size_t at = prefix.size();
    std::size_t digits = at;
    while (digits < message.size() && std::isdigit(static_cast<unsigned char>(message[digits]))) ++digits;
    if (digits > at && message.compare(digits, 2, ": ") == 0) {
        f.line = std::stoi(message.substr(at, digits - at));
        f.what = message.substr(digits + 2);
    } else {
        f.what = message.compare(at, 1, " ") == 0 ? message.substr(at + 1) : message.substr(at);
    }
    return f;
}

bool SpanishProblem(const std::string& what, std::string& out, const std::function<std::string(int)>& lineName) {
    const auto& compiled = CompiledRules();
    for (std::size_t k = 0; k < kRules.size(); ++k) {
        std::smatch m;
        if (!std::regex_match(what, m, compiled[k])) continue;
        const std::string_view spanish = kRules[k].spanish;
        out.clear();
        for (std::size_t i = 0; i < spanish.size(); ++i) {
            if (spanish[i] == '$' && i + 1 < spanish.size() && spanish[i + 1] >= '1' && spanish[i + 1] <= '9') {
                const int group = spanish[i + 1] - '0';
                std::string text = m[group].str();
                if (group == kRules[k].lineGroup) text = lineName(std::stoi(text));
                out += text;
                ++i;
            } else {
                out += spanish[i];
            }
        }
        return true;
    }
    out = what;
    return false;
}

}  // namespace zt::zpreguntas
