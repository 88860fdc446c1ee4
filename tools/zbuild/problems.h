// What the data builder found wrong in the assets, collected so that an author sees every
// mistake of a run at once. Each problem is typed: its kind and the values the kind names, so
// that every tool words it in its own language (zbuild in English, see wording.h; zpreguntas in
// Spanish). Owns nothing global.
#pragma once
#include <array>
#include <string>
#include <vector>

namespace zt::zbuild {

// Each kind names the values it carries: `text` and the numbers n[0], n[1], n[2], in this order.
enum class ProblemKind {
    // any asset
    CannotBeRead,           // the file cannot be read
    NoLabyrinthMaps,        // no lab*.txt in the folder (file: the pattern)
    NoQuestionBases,        // no *.txt in the folder (file: the pattern)
    BadBaseName,            // the base's file name is no name the game lists
    SameBaseName,           // text: the other file with the same name but for case

    // labyrinth maps
    MapTooShort,            // n: lines found, lines needed
    MapTooLong,             // n: lines found, lines needed
    MapLineLength,          // n: characters, characters needed
    PrisonerInMap,          // n: column
    FigureInMap,            // n: column
    NotACellCode,           // n: column, the byte
    StartCount,             // n: start cells found
    NoExit,
    MapPacksTooLarge,       // n: packed bytes, the most the game reads

    // sprite art
    ExpectedSpriteHeader,
    SpriteOutOfOrder,       // n: the header's number, the number due
    SpriteNumberTooHigh,    // n: the highest number
    SpriteCutShort,         // n: sprite, lines read, lines needed
    SpriteLineLength,       // n: sprite, digits needed, characters found
    NotAColourDigit,        // n: sprite, column, the byte
    SpriteCount,            // n: sprites found, sprites needed

    // pictures
    PicturePacksTooLarge,   // n: picture, packed bytes, the bytes the game reads

    // the characters of a question base
    NotUtf8Byte,            // n: the byte
    CutUtf8Character,
    BrokenUtf8Character,
    ControlCharacter,       // n: the code point
    NotInCodePage,          // text: the character (UTF-8); n: its code point
    // the lines of a question base
    ExpectedBaseLine,       // a line that is none of "T", "P", "+", "-", "@", "#"
    MissingCredit,          // text: the credit's key
    CreditAfterQuestion,
    UnknownCredit,          // text: the key
    SecondCredit,           // text: the key; n: the line of the first
    CreditTooLong,          // text: the key; n: characters, the most
    NoQuestion,
    TitleNotFirst,
    TitleTooLong,           // n: characters, the most
    SecondQuestionLine,
    QuestionAfterAnswers,
    QuestionEmpty,
    QuestionTooLong,        // text: the two lines as the game breaks them and what is left over, one
                            // a line (UTF-8); n: the question's characters, a line's, those left over
    QuestionWordTooLong,    // text: the word (UTF-8); n: its characters, a line's
    QuestionLineMissing,
    AnswerBeforeQuestion,
    SixthAnswer,
    AnswerEmpty,
    AnswerTooLong,          // n: characters, the most
    SecondRightAnswer,      // n: the line of the other right answer
    AnswerCount,            // n: answers found, answers needed
    NoRightAnswer,
    RepeatedAnswer,         // text: the answer and the one it repeats, a line each (UTF-8); n: the
                            // line of the one it repeats

    // what the builder writes otherwise than the author did: warnings, not problems
    TypographicQuotes,      // text: the quotes found (UTF-8), one blank between each two
    TypographicApostrophes, // text: as above
    TypographicDashes,      // text: as above
    TypographicEllipsis,
    EuroSign,
    LineBreakInText,
    AnswerNamedElsewhere,   // text: the right answer (UTF-8); n: the line of its question
    AnswersDifferInCase,    // text: the answer and the other, a line each (UTF-8); n: the other's
                            // line: they differ only in capitals or accents (a spelling question's
                            // answers do so on purpose)

    // the help text
    HelpLineTooLong,        // n: characters, the most
};

struct Problem {
    std::string file;
    int line = 0;  // from 1; 0 when the file as a whole is to blame
    ProblemKind kind = ProblemKind::CannotBeRead;
    std::string text;
    std::array<int, 3> n{};
};

// The problems of a run, in the order found.
struct Problems {
    std::vector<Problem> found;

    void Add(const std::string& file, int line, ProblemKind kind, std::array<int, 3> n = {}, std::string text = {}) {
        found.push_back(Problem{file, line, kind, std::move(text), n});
    }
    void Add(const std::string& file, ProblemKind kind, std::array<int, 3> n = {}, std::string text = {}) {
        Add(file, 0, kind, n, std::move(text));
    }
    bool Any() const { return !found.empty(); }
    std::size_t Count() const { return found.size(); }
};

}  // namespace zt::zbuild
