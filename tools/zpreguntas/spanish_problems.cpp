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
    {R"re(expected a line "T title", "P question", "\+ answer" or "- answer")re",
     "se esperaba una línea «T título», «P pregunta», «+ respuesta» o «- respuesta»", 0},
    // characters
    {R"re(byte 0x([0-9A-F]{2}) is not UTF-8 text)re",
     "el byte 0x$1 no es texto UTF-8 (guarde el fichero con la codificación UTF-8)", 0},
    {R"re(the text ends inside a UTF-8 character)re",
     "el texto acaba a mitad de un carácter UTF-8 (guarde el fichero con la codificación UTF-8)", 0},
    {R"re(a broken UTF-8 character)re",
     "un carácter UTF-8 roto (guarde el fichero con la codificación UTF-8)", 0},
    {R"re(a control character \(U\+000[AD]\) in the text)re", "un salto de línea dentro del texto", 0},
    {R"re(a control character \(U\+0009\) in the text)re", "un tabulador dentro del texto", 0},
    {R"re(a control character \((U\+[0-9A-F]+)\) in the text)re", "un carácter de control ($1) en el texto", 0},
    {R"re('(.*)' \((U\+[0-9A-F]+)\) is not a character of the game's code page)re",
     "«$1» ($2) no es una letra que el juego pueda mostrar", 0},
    // credits
    {R"re(no @(\w+) line)re",
     "falta @$1 (una base lleva sus cuatro créditos: @descripcion, @autor, @centro y @fecha)", 0},
    {R"re(the @ lines come before the first question)re",
     "los créditos (@descripcion, @autor, @centro, @fecha) van antes de la primera pregunta", 0},
    {R"re(unknown header "@(.*)" \(known: @descripcion, @autor, @centro, @fecha\))re",
     "crédito desconocido «@$1» (los que hay: @descripcion, @autor, @centro, @fecha)", 0},
    {R"re(a second @(\w+) line \(the first is line (\d+)\))re", "@$1 repetido (el primero está en la línea $2)", 2},
    {R"re(@(\w+) is (\d+) characters long; at most (\d+))re", "@$1 tiene $2 caracteres; caben $3", 0},
    // the base as a whole
    {R"re(the base holds no question)re", "la base no tiene ninguna pregunta", 0},
    // titles and questions
    {R"re(the title line comes first in a question, and only once)re",
     "el título (T) va el primero en la pregunta, y una sola vez", 0},
    {R"re(the title is (\d+) characters long; at most (\d+))re", "el título tiene $1 caracteres; caben $2", 0},
    {R"re(a second question line; questions are separated by an empty line)re",
     "una segunda línea de pregunta (P); las preguntas se separan con una línea vacía", 0},
    {R"re(the question line comes before its answers)re", "la pregunta (P) va antes de sus respuestas", 0},
    {R"re(the question is empty)re", "la pregunta está vacía", 0},
    {R"re(the question does not fit two lines of (\d+) characters \(broken at whole words\))re",
     "la pregunta no cabe en dos líneas de $1 caracteres (el juego la parte entre palabras)", 0},
    {R"re(a question without its "P question" line)re", "una pregunta sin su línea «P pregunta»", 0},
    // answers
    {R"re(an answer before the question line)re", "una respuesta antes de la pregunta (P)", 0},
    {R"re(a sixth answer; a question has exactly five)re",
     "una sexta respuesta; cada pregunta tiene exactamente cinco", 0},
    {R"re(the answer is empty)re", "la respuesta está vacía", 0},
    {R"re(the answer is (\d+) characters long; at most (\d+))re", "la respuesta tiene $1 caracteres; caben $2", 0},
    {R"re(a second right answer \('\+'; line (\d+) is one\); exactly one is right)re",
     "una segunda respuesta correcta («+»; la de la línea $1 también lo es); solo una es correcta", 1},
    {R"re(the question has (\d+) answers; it needs exactly (\d+))re",
     "la pregunta tiene $1 respuestas; necesita exactamente $2", 0},
    {R"re(the question has no right answer \('\+'\))re", "la pregunta no tiene respuesta correcta («+»)", 0},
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
