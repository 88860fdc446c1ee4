// The builder's problems in English.
#include "zbuild/wording.h"

#include <cstdio>

#include "zbuild/text_lines.h"

namespace zt::zbuild {
namespace {

std::string N(int v) { return std::to_string(v); }

std::string Byte(int b) { return DescribeByte(static_cast<char>(b)); }

}  // namespace

std::string CodePointName(int cp) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
    return buf;
}

std::string HexByte(int b) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "0x%02X", static_cast<unsigned>(b));
    return buf;
}

std::string ProblemText(const Problem& p) {
    const auto& n = p.n;
    switch (p.kind) {
        case ProblemKind::CannotBeRead: return "cannot be read";
        case ProblemKind::NoLabyrinthMaps: return "no labyrinth maps";
        case ProblemKind::NoQuestionBases: return "no question bases";
        case ProblemKind::BadBaseName:
            return "a base name is 1 to 8 letters, digits or underscores (the game lists only 8.3 names)";
        case ProblemKind::SameBaseName: return "the same base name as " + p.text + " (the game ignores case)";

        case ProblemKind::MapTooShort: return "the map ends after " + N(n[0]) + " lines; it needs " + N(n[1]);
        case ProblemKind::MapTooLong: return "the map has " + N(n[0]) + " lines; it needs exactly " + N(n[1]);
        case ProblemKind::MapLineLength:
            return "the line has " + N(n[0]) + " characters; it needs exactly " + N(n[1]);
        case ProblemKind::PrisonerInMap:
            return "column " + N(n[0]) + ": 'E' is not allowed: the game places the prisoners itself";
        case ProblemKind::FigureInMap:
            return "column " + N(n[0]) + ": 'M' is not allowed: the game places the wandering figure itself";
        case ProblemKind::NotACellCode: return "column " + N(n[0]) + ": " + Byte(n[1]) + " is not a cell code (0 to 9)";
        case ProblemKind::StartCount:
            return "the map has " + N(n[0]) + " start cells ('5'); it needs exactly one";
        case ProblemKind::NoExit: return "the map has no exit ('3')";
        case ProblemKind::MapPacksTooLarge:
            return "the map packs to " + N(n[0]) + " bytes; the game reads at most " + N(n[1]) +
                   " (fewer lone cells between runs help)";

        case ProblemKind::ExpectedSpriteHeader: return "expected a sprite header \"= N role\"";
        case ProblemKind::SpriteOutOfOrder: return "sprite " + N(n[0]) + " where sprite " + N(n[1]) + " was due";
        case ProblemKind::SpriteNumberTooHigh: return "sprite numbers go from 0 to " + N(n[0]);
        case ProblemKind::SpriteCutShort:
            return "the file ends inside sprite " + N(n[0]) + " after " + N(n[1]) + " of its " + N(n[2]) + " lines";
        case ProblemKind::SpriteLineLength:
            return "sprite " + N(n[0]) + ": a sprite line has " + N(n[1]) + " digits 0 to 3, this one " + N(n[2]) +
                   " characters";
        case ProblemKind::NotAColourDigit:
            return "sprite " + N(n[0]) + ": column " + N(n[1]) + ": " + Byte(n[2]) + " is not a colour digit (0 to 3)";
        case ProblemKind::SpriteCount:
            return "the file holds " + N(n[0]) + " sprites; the game needs exactly " + N(n[1]);

        case ProblemKind::PicturePacksTooLarge:
            return "picture " + N(n[0]) + " (DrawPicture" + N(n[0]) + ") packs to " + N(n[1]) +
                   " bytes; the game reads exactly " + N(n[2]);

        case ProblemKind::NotUtf8Byte: return "byte " + HexByte(n[0]) + " is not UTF-8 text";
        case ProblemKind::CutUtf8Character: return "the text ends inside a UTF-8 character";
        case ProblemKind::BrokenUtf8Character: return "a broken UTF-8 character";
        case ProblemKind::ControlCharacter: return "a control character (" + CodePointName(n[0]) + ") in the text";
        case ProblemKind::NotInCodePage:
            return "'" + p.text + "' (" + CodePointName(n[0]) + ") is not a character of the game's code page";
        case ProblemKind::ExpectedBaseLine:
            return "expected a line \"T title\", \"P question\", \"+ answer\" or \"- answer\"";
        case ProblemKind::MissingCredit: return "no @" + p.text + " line";
        case ProblemKind::CreditAfterQuestion: return "the @ lines come before the first question";
        case ProblemKind::UnknownCredit:
            return "unknown header \"@" + p.text + "\" (known: @descripcion, @autor, @centro, @fecha)";
        case ProblemKind::SecondCredit: return "a second @" + p.text + " line (the first is line " + N(n[0]) + ")";
        case ProblemKind::CreditTooLong:
            return "@" + p.text + " is " + N(n[0]) + " characters long; at most " + N(n[1]);
        case ProblemKind::NoQuestion: return "the base holds no question";
        case ProblemKind::TitleNotFirst: return "the title line comes first in a question, and only once";
        case ProblemKind::TitleTooLong: return "the title is " + N(n[0]) + " characters long; at most " + N(n[1]);
        case ProblemKind::SecondQuestionLine:
            return "a second question line; questions are separated by an empty line";
        case ProblemKind::QuestionAfterAnswers: return "the question line comes before its answers";
        case ProblemKind::QuestionEmpty: return "the question is empty";
        case ProblemKind::QuestionTooLong: {
            // The text holds the first line, the second and what is left over, a line each.
            const std::size_t a = p.text.find('\n'), b = p.text.find('\n', a + 1);
            return "the question of " + N(n[0]) + " characters does not fit the two lines of " + N(n[1]) +
                   " characters the game breaks it into at whole words: \"" + p.text.substr(0, a) + "\" / \"" +
                   p.text.substr(a + 1, b - a - 1) + "\", and " + N(n[2]) + " left over: \"" + p.text.substr(b + 1) +
                   "\"";
        }
        case ProblemKind::QuestionWordTooLong:
            return "the word \"" + p.text + "\" of " + N(n[0]) + " characters does not fit a line of " + N(n[1]);
        case ProblemKind::QuestionLineMissing: return "a question without its \"P question\" line";
        case ProblemKind::AnswerBeforeQuestion: return "an answer before the question line";
        case ProblemKind::SixthAnswer: return "a sixth answer; a question has exactly five";
        case ProblemKind::AnswerEmpty: return "the answer is empty";
        case ProblemKind::AnswerTooLong: return "the answer is " + N(n[0]) + " characters long; at most " + N(n[1]);
        case ProblemKind::HelpLineTooLong: return N(n[0]) + " characters; a help line holds at most " + N(n[1]);
        case ProblemKind::SecondRightAnswer:
            return "a second right answer ('+'; line " + N(n[0]) + " is one); exactly one is right";
        case ProblemKind::AnswerCount:
            return "the question has " + N(n[0]) + " answers; it needs exactly " + N(n[1]);
        case ProblemKind::NoRightAnswer: return "the question has no right answer ('+')";
        case ProblemKind::RepeatedAnswer:
            return "the answer \"" + p.text.substr(0, p.text.find('\n')) + "\" repeats the one on line " + N(n[0]) +
                   " (a run of blanks counted as one)";
        case ProblemKind::AnswersDifferInCase:
            return "the answer \"" + p.text.substr(0, p.text.find('\n')) + "\" differs from the one on line " +
                   N(n[0]) + " only in capitals or accents";
        case ProblemKind::TypographicQuotes: return "the quotes " + p.text + " are stored as \u00AB \u00BB";
        case ProblemKind::TypographicApostrophes: return "the apostrophes " + p.text + " are stored as '";
        case ProblemKind::TypographicDashes: return "the dashes " + p.text + " are stored as -";
        case ProblemKind::TypographicEllipsis: return "the ellipsis " + p.text + " is stored as three dots";
        case ProblemKind::EuroSign: return "the euro sign is stored as \"euros\"";
        case ProblemKind::LineBreakInText: return "a line break in the text is stored as a blank";
        case ProblemKind::AnswerNamedElsewhere:
            return "the question names \"" + p.text + "\", the right answer of the question on line " + N(n[0]);
    }
    return "unknown problem";
}

std::string ProblemMessage(const Problem& p) {
    return p.line == 0 ? p.file + ": " + ProblemText(p) : p.file + ":" + std::to_string(p.line) + ": " + ProblemText(p);
}

}  // namespace zt::zbuild
