// The data builder's refusals of a question base, said in Spanish for the teacher: the builder
// reports each finding as a kind with its values, and this words it in the teacher's language,
// pointing any line it quotes at the teacher's own file. Owns no state.
#pragma once
#include <functional>
#include <string>

#include "zbuild/problems.h"

namespace zt::zpreguntas {

// What is wrong, in Spanish, without the place. A line the finding quotes (the first of two
// credits, the other right answer, the answer repeated) is named by `lineName` ("la línea 8", or
// in a sheet "la fila 7, columna C («Correcta»)"), so that it points into the teacher's own file. A kind that no question base gives (a labyrinth's, a sprite's) keeps the
// builder's English.
std::string SpanishProblem(const zbuild::Problem& p, const std::function<std::string(int)>& lineName);

}  // namespace zt::zpreguntas
