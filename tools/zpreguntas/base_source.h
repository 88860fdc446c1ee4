// One question base from the teacher's source, NAME.txt (the text format) or NAME.csv (a
// spreadsheet): checked and converted by the data builder's own reader, so that the teacher's
// tool refuses exactly what the builder refuses, with every finding in Spanish and pointing at the
// teacher's file and line (and column, for a sheet). Owns no state.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "zbuild/questions.h"

namespace zt::zpreguntas {

enum class SourceKind { Text, Sheet, Unknown };

// By the extension, in any case: ".txt" or ".csv".
SourceKind KindOf(const std::filesystem::path& input);

struct SourceResult {
    std::string baseName;                      // the input's name without its extension
    std::optional<zbuild::QuestionBase> base;  // the two files, when nothing is wrong
    std::vector<std::string> problems;         // Spanish, "FILE:LINE: ...", in the order found
    // What the base keeps otherwise than the teacher wrote it, or what the teacher should look at
    // again, "FILE:LINE: aviso: ...", in the order of the lines: the capitals Á, Í, Ó and Ú, which
    // code page 437 lacks, become plain letters; typographic characters become plain ones; a file
    // not in UTF-8 is read in the encoding found; a question names another's right answer. None
    // stops the base being made.
    std::vector<std::string> warnings;
    int questions = 0;                         // questions read, the faulty ones included
};

// The source's contents, already in memory, named `file` in the messages.
SourceResult BuildFromContents(const std::string& file, const std::string& contents, SourceKind kind);

// Messages "FILE:LINE: ..." about `file` in the order of the lines they name, those about the
// whole file last; messages of one line keep their order.
void SortFindings(const std::string& file, std::vector<std::string>& messages);

// What is wrong with a base name, in Spanish, saying the rule and which part of it the name
// breaks; empty for a name the game lists (1 to 8 letters without accents, digits or underscores).
std::string BaseNameFault(const std::string& name);

// Reads the source file; its base name must be one the game lists.
SourceResult BuildFromFile(const std::filesystem::path& input);

}  // namespace zt::zpreguntas
