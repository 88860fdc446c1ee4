// The data builder's refusals of a question base, said in Spanish for the teacher: the builder
// checks the base and words its findings for the game's developers; this turns each finding into
// the teacher's language and points it at the teacher's own file. Owns no state.
#pragma once
#include <functional>
#include <string>

namespace zt::zpreguntas {

// One finding of the builder, taken apart: "FILE:LINE: what" or "FILE: what" (line 0).
struct Finding {
    int line = 0;
    std::string what;
};

// Splits a builder message about `file`. A message about another file keeps its whole text in
// `what`.
Finding SplitFinding(const std::string& file, const std::string& message);

// The builder's `what` in Spanish. Line numbers quoted inside the text (a second credit, a second
// right answer) pass through `lineName`, so that they can point at the teacher's own file. False,
// with `out` set to the untranslated text, when the wording is unknown here.
bool SpanishProblem(const std::string& what, std::string& out,
                    const std::function<std::string(int)>& lineName);

}  // namespace zt::zpreguntas
