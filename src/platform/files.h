// File services of the old run-time library, over the game's folder: names matched without regard
// to case, directory search with DOS wildcards over 8.3 names, record files with I/O result codes.
// Owns the two folders the names are looked up in (FileFolders) and the fault a test may ask for
// (FileFaults), both cleared by ResetServices; an open file lives in its RecordFile value, a search
// in its SearchRec.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace zt {

// I/O results the game tests.
inline constexpr int IoOk = 0;
inline constexpr int IoFileNotFound = 2;
inline constexpr int IoDriveNotReady = 152;
// Run-time error numbers of unhandled failures.
inline constexpr int IoDiskReadError = 100;
inline constexpr int IoDiskWriteError = 101;
inline constexpr int IoFileNotOpen = 103;
inline constexpr int IoAccessDenied = 5;

// Where the game's files lie. The game names its files by plain names, as the old game named them
// in its current directory. They are looked up in the play folder, where every file the game
// writes goes (rankings, halls of fame, saved games), and a name not found there in the folder of
// shipped files (an installed game's labyrinths, pictures, sprites, help and bases), which is only
// ever read: a file found there is opened for reading alone, and nothing is created, renamed or
// erased in it. A base the player puts in the play folder is listed beside the shipped ones and
// comes first when both have the same name.
struct FileFolders {
    std::string play;     // empty: the current directory
    std::string shipped;  // empty: none
};
// Set at start-up; ResetServices gives back the current directory alone.
void SetFileFolders(const FileFolders& folders);

// The path of the file on disk that matches `name` without regard to case: in the play folder,
// else in the shipped folder; when neither holds one, `name` in the play folder. Only plain names
// are matched: a name with a path separator is kept as it is, so a name never reaches outside the
// game's folders by matching. With the current directory alone, the path is the name on disk.
//
// The game's names are 8.3 names in code page 437; a file on disk goes by the name the game knows
// it by: its own name in the code page, with the part before the extension cut to 8 characters
// (and the blanks that end the cut) when it is longer, as DOS gave a long name a short one.
// "Matematicas.pgs" is "Matemati.pgs" to the game, "ESPAÑA.pgs" is "ESPA" 0xA5 "A.pgs". A cut name
// stands for its file only while it is free: no file is called so itself (in either folder) and no
// other file of the same folder is cut to it. A file the game makes under a name with letters of
// the code page beyond ASCII is named on disk in UTF-8.
//
// Links in the play folder, which may be a class's shared one where anybody can put a file: a file
// is never written, created or emptied through a link, and a link is read through only when it
// leads to a file directly in the play folder or the shipped folder; one that leads elsewhere (or
// nowhere) is refused with IoAccessDenied, as it would make the game read or write another user's
// file. Links among the shipped files, which nobody but the installer writes, are followed.
// Whatever is not a plain file (a folder, a pipe) is taken as no file.
std::string ResolveFileName(const std::string& name);
bool FileExists(const std::string& name);

// Directory search. Status 0 while a name was found, 18 when there are no more.
struct SearchRec {
    std::string name;  // the file's 8.3 name, as the game knows it (see ResolveFileName)
    std::uint32_t size = 0;
    // The search itself, carried in the record as the old run-time library carried it in the
    // record's reserved bytes: the matches FindFirst found, in order, and the next to give.
    struct Match {
        std::string name;
        std::uint32_t size = 0;
    };
    std::vector<Match> matches;
    std::size_t next = 0;
};
inline constexpr int AnyFile = 0x3F;
inline constexpr int Archive = 0x20;
int FindFirst(const std::string& pattern, int attributes, SearchRec& rec);
int FindNext(SearchRec& rec);
// The files of the two folders whose extension a search for `pattern` takes but which it leaves
// out, for the player to be told: one whose cut name is not free, one whose name has no 8.3 name
// (a letter the code page lacks, a full stop before the extension, a '?', '*', ':' or '\\').
struct UnlistedFile {
    enum class Why : std::uint8_t { NameTaken, NameUnusable };
    std::string name;  // as on disk
    Why why = Why::NameTaken;
};
std::vector<UnlistedFile> UnlistedFiles(const std::string& pattern);
// DOS wildcard rules on 8.3 names (the '*' fills the rest of the name or extension with '?').
bool WildcardMatch(const std::string& pattern, const std::string& name);
bool FitsEightDotThree(const std::string& name);

// A file of fixed-size records (record size 1 for a byte file). Every operation sets the I/O
// result that IoResult() gives; a failure with checking on ends the program with a run-time error.
class RecordFile {
public:
    RecordFile() = default;
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    void Assign(const std::string& name) { name_ = name; }
    const std::string& Name() const { return name_; }
    // Checked operations end the program on failure (the run-time error report). The unchecked
    // forms (check = false) leave the code in IoResult() for the caller.
    // Opens for reading, and for writing too where that is allowed: not a shipped file, not one
    // read through a link.
    void Reset(unsigned recordSize, bool check = true);
    // Creates anew, empty; a link under the name is refused (IoAccessDenied), never followed.
    void Rewrite(unsigned recordSize, bool check = true);
    // Creates a new, empty file in the play folder under a name no other file has: `stem`
    // followed by a unique ending. It is created exclusively and never through a link, so a name
    // planted in a shared folder cannot turn the write elsewhere. Name() then gives its plain name
    // (for RenameFile or EraseFile).
    void RewriteUnique(const std::string& stem, unsigned recordSize, bool check = true);
    void Seek(std::int64_t record, bool check = true);
    // Reads one record; fails at the end of the file or on a short read.
    void Read(void* record, bool check = true);
    void Write(const void* record, bool check = true);
    // Untyped read of up to `count` records; gives how many whole records were read.
    std::int64_t BlockRead(void* buffer, std::int64_t count, bool check = true);
    std::int64_t FileSize();  // in whole records
    std::int64_t FilePos();
    bool Eof();
    void Close();
    bool IsOpen() const { return f_ != nullptr; }
    // Whether the open file takes writes: Reset opens a file that may only be read for reading
    // alone, where the old library's open for reading and writing failed.
    bool Writable() const { return f_ != nullptr && writable_; }
    int IoResult();

private:
    void Fail(int code, bool check);
    std::string name_;
    std::FILE* f_ = nullptr;
    unsigned recordSize_ = 1;
    int result_ = 0;
    bool writable_ = false;
};

// Writes `records` (whole records of `recordSize` bytes one after another) to a new file of a name
// its own (RewriteUnique on `name`) and then gives it the name `name` (RenameFile): whoever looks
// finds the old file or the whole new one, never a part. The temporary is erased when anything
// fails; false then.
bool ReplaceWithRecords(const std::string& name, unsigned recordSize, const std::vector<std::uint8_t>& records);

// Erases a file in the play folder (a link itself, never what it leads to); gives the I/O result.
int EraseFile(const std::string& name);
// Gives the file `from` the name `to`, both in the play folder, in one step: a file already
// called `to` (in any case) is replaced, and whoever looks finds either the old file or the new
// one, never neither. The new file is on the disk before the rename, and the rename is once it is
// done, so a power cut at any moment leaves one whole file. Gives the I/O result; a name with a
// path separator is refused, and so is a `from` that is a link.
int RenameFile(const std::string& from, const std::string& to);

// A whole text file as lines (without line ends); false when it cannot be opened.
bool ReadTextLines(const std::string& name, std::vector<std::string>& lines);
// The whole file as bytes; false when it cannot be opened.
bool ReadWholeFile(const std::string& name, std::vector<std::uint8_t>& bytes);
// Writes into the play folder; never through a link.
bool WriteWholeFile(const std::string& name, const std::vector<std::uint8_t>& bytes);

// An exclusive lock among the games that share a play folder (several pupils on one network
// folder), for the read, change and rename of the file `name`. It lies on a lock file of its own
// beside it (`name` + ".lock"), since a rename replaces the file itself. The constructor waits up
// to `waitMs` real milliseconds for a game that holds it; Held() says whether it was got. The lock
// goes with the value (and with the program, however it ends).
class FileLock {
public:
    explicit FileLock(const std::string& name, int waitMs = 3000);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    bool Held() const { return held_; }

private:
    int fd_ = -1;
    bool held_ = false;
};

// Faults of the disk, for tests only: counted over every byte the record files read or write
// from the moment the fault is set, the read (write) that reaches byte `readFailsAt`
// (`writeFailsAt`), counted from 0, fails as a bad disk (a full one) does; a write gives the
// bytes before it to the file first. Later operations fail too. -1: no fault.
// `writeDenied`: every file may only be read, as for a player without write rights (Reset opens
// for reading alone; creating, rewriting, renaming and erasing fail with IoAccessDenied).
// `folderLocked`: the folder itself may not be changed while its files may, as in a folder the
// player may not write holding a file he may: files are opened for writing and written, but none
// is created, renamed or erased (IoAccessDenied).
struct FileFaults {
    std::int64_t readFailsAt = -1;
    std::int64_t writeFailsAt = -1;
    bool writeDenied = false;
    bool folderLocked = false;
};
void SetFileFaults(const FileFaults& faults);

}  // namespace zt
