// An existing question base (NAME.pgs with its credits NAME.AUT) read the way the game reads it
// and written back as the text format, so that a teacher can read or edit it; every record that
// the game would refuse, and everything that "crear" would not give back byte for byte, is named.
// Owns no state.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zt::zpreguntas {

using FileBytes = std::vector<std::uint8_t>;

// One record of the base.
struct RecordView {
    int number = 0;                     // from 1, as a teacher counts
    bool valid = false;                 // the game's own check
    std::vector<std::string> refusals;  // why the game refuses it
    std::vector<std::string> notes;     // what the game cuts, what "crear" would not give back
    std::vector<std::string> lines;     // the question in the text format (UTF-8)
    bool sameBytes = false;             // "crear" of `lines` gives back the record's 240 bytes
};

struct CreditsView {
    bool present = false;            // a NAME.AUT lies beside the base
    bool whole = false;              // ... and holds a whole record
    std::vector<std::string> lines;  // the four @ lines (empty texts without a whole record)
    std::string fault;               // what stops the game when it reads them; empty when nothing
    std::vector<std::string> notes;
};

struct BaseView {
    std::vector<RecordView> records;
    std::size_t tailBytes = 0;  // after the last whole record; the game never reads them
    CreditsView credits;
};

// `aut` is the credits file's contents, or nothing when there is none.
BaseView ViewBase(const FileBytes& pgs, const std::optional<FileBytes>& aut);

// The base as the text format: a heading, the credits, then the questions, each after the comment
// lines that say what is wrong with it. `pgsName` and `autName` name the files in the heading.
std::string BaseAsText(const std::string& pgsName, const std::string& autName, const BaseView& view);

// The same, piece by piece, for a base read one record at a time: a base of any size then takes
// no more memory than one record does.
// Record `number` (from 1) of a base, its 240 bytes.
RecordView ViewRecord(const std::uint8_t* record, int number);
// The credits file from its first bytes (at least one record's worth when it has them) and its
// whole size; `present` false when there is none.
CreditsView ViewCredits(bool present, const FileBytes& head, std::size_t size);
// What the listing's heading counts of the records.
struct ListingCounts {
    std::size_t records = 0;
    std::size_t invalid = 0;
    std::size_t unusedOnly = 0;  // valid records that differ from their rebuild only in bytes the game does not read
    std::size_t tailBytes = 0;
};
void CountRecord(const RecordView& record, ListingCounts& counts);
std::string ListingHeading(const std::string& pgsName, const std::string& autName, const ListingCounts& counts,
                           const CreditsView& credits);
std::string RecordAsText(const RecordView& record);
// What a base of more records than the game asks from is told.
std::string BeyondTheGame();

}  // namespace zt::zpreguntas
