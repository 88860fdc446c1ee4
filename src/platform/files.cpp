// Files in the game's folders, with names matched regardless of case.
#include "platform/files.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "platform/host.h"
#include "platform/services.h"
#include "platform/utf8.h"

namespace zt {
namespace fs = std::filesystem;
namespace {

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool IsPlainName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name != "." && name != "..";
}

void SplitName(const std::string& s, std::string& base, std::string& ext) {
    auto dot = s.find('.');
    base = dot == std::string::npos ? s : s.substr(0, dot);
    ext = dot == std::string::npos ? std::string() : s.substr(dot + 1);
}

// Expands a name or extension pattern to its fixed width, with '*' filling the rest with '?'.
std::string ExpandField(const std::string& p, size_t width) {
    std::string out;
    for (char c : p) {
        if (out.size() >= width) break;
        if (c == '*') {
            out.append(width - out.size(), '?');
            break;
        }
        out.push_back(c);
    }
    out.append(width - out.size(), ' ');
    return out;
}

// The fault a test asked for, and the bytes read and written since.
struct FaultState {
    FileFaults faults;
    std::int64_t read = 0;
    std::int64_t written = 0;
} faultState;

// How many of `want` bytes a read may take before it fails; `want` when no fault is due.
std::size_t ReadAllowance(std::size_t want) {
    if (faultState.faults.readFailsAt < 0) return want;
    const std::int64_t left = std::max<std::int64_t>(0, faultState.faults.readFailsAt - faultState.read);
    return static_cast<std::size_t>(std::min<std::int64_t>(left, static_cast<std::int64_t>(want)));
}

std::size_t WriteAllowance(std::size_t want) {
    if (faultState.faults.writeFailsAt < 0) return want;
    const std::int64_t left = std::max<std::int64_t>(0, faultState.faults.writeFailsAt - faultState.written);
    return static_cast<std::size_t>(std::min<std::int64_t>(left, static_cast<std::int64_t>(want)));
}

// fwrite with the fault applied: true when all `bytes` were written.
bool FaultyWrite(const void* data, std::size_t bytes, std::FILE* f) {
    const std::size_t allowed = WriteAllowance(bytes);
    const std::size_t put = allowed ? std::fwrite(data, 1, allowed, f) : 0;
    faultState.written += static_cast<std::int64_t>(put);
    return put == bytes;
}

// fread of whole records with the fault applied: the records read whole, as fread counts them.
std::size_t FaultyRead(void* data, std::size_t size, std::size_t count, std::FILE* f, bool& failed) {
    const std::size_t allowed = ReadAllowance(size * count);
    const std::size_t got = allowed ? std::fread(data, 1, allowed, f) : 0;
    faultState.read += static_cast<std::int64_t>(got);
    failed = allowed < size * count && got == allowed;
    return got / size;
}

FileFolders folders;

fs::path Dir(const std::string& folder) { return folder.empty() ? fs::path(".") : fs::path(folder); }

std::string PathIn(const std::string& folder, const std::string& name) {
    return folder.empty() ? name : (fs::path(folder) / name).string();
}

// --- the names the game knows the files by ---

// Case folding in code page 437, as DOS folded names: a to z, and the small letters with an
// accent to their capitals, or to the plain capital where the code page has none.
unsigned char FoldChar(unsigned char c) {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 'a' + 'A');
    switch (c) {
        case 0x81: return 0x9A;  // ü
        case 0x82: return 0x90;  // é
        case 0x84: return 0x8E;  // ä
        case 0x86: return 0x8F;  // å
        case 0x87: return 0x80;  // ç
        case 0x91: return 0x92;  // æ
        case 0x94: return 0x99;  // ö
        case 0xA4: return 0xA5;  // ñ
        case 0x83: case 0x85: case 0xA0: return 'A';  // â à á
        case 0x88: case 0x89: case 0x8A: return 'E';  // ê ë è
        case 0x8B: case 0x8C: case 0x8D: case 0xA1: return 'I';  // ï î ì í
        case 0x93: case 0x95: case 0xA2: return 'O';  // ô ò ó
        case 0x96: case 0x97: case 0xA3: return 'U';  // û ù ú
        case 0x98: return 'Y';  // ÿ
        default: return c;
    }
}

std::string Fold(std::string s) {
    for (char& c : s) c = static_cast<char>(FoldChar(static_cast<unsigned char>(c)));
    return s;
}

// A name on disk, in UTF-8 as the file system holds it, in code page 437; a name that is no UTF-8
// (one written in the code page itself) as it stands. False for a letter the code page lacks.
bool NameInCodePage(const std::string& disk, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < disk.size();) {
        const Utf8Char ch = DecodeUtf8(std::string_view(disk).substr(i));
        if (ch.fault != Utf8Fault::None) {
            out = disk;
            return true;
        }
        const int c = TextCharToCp437(ch.cp);
        if (c < 0) return false;
        out.push_back(static_cast<char>(c));
        i += ch.size;
    }
    return true;
}

bool IsUtf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const Utf8Char ch = DecodeUtf8(std::string_view(s).substr(i));
        if (ch.fault != Utf8Fault::None) return false;
        i += ch.size;
    }
    return true;
}

// The name on disk of a file the game makes: a name in code page 437 in UTF-8; a name given in
// UTF-8 already (plain ASCII among them) as it stands.
std::string DiskName(const std::string& name) { return IsUtf8(name) ? name : Cp437ToUtf8(name); }

// A name the game gives, in the code page and folded, to be matched with the files' names;
// empty when it has a letter the code page lacks.
std::string Wanted(const std::string& name) {
    std::string inCodePage;
    return NameInCodePage(name, inCodePage) ? Fold(inCodePage) : std::string();
}

// The name the game knows the file `disk` by; empty when there is none (and for a hidden file).
struct GameName {
    std::string name;
    bool cut = false;  // shortened to 8.3, so free only while nothing else has the name
};

GameName GameNameOf(const std::string& disk) {
    if (disk.empty() || disk[0] == '.') return {};
    std::string name;
    if (!NameInCodePage(disk, name)) return {};
    for (char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F || std::string_view("*?:\\/").find(ch) != std::string_view::npos) return {};
    }
    const std::size_t dot = name.rfind('.');
    std::string base = dot == std::string::npos ? name : name.substr(0, dot);
    const std::string ext = dot == std::string::npos ? std::string() : name.substr(dot);  // with its dot
    if (base.find('.') != std::string::npos || ext.size() > 4) return {};
    GameName game;
    if (base.size() > 8) {
        base.resize(8);
        game.cut = true;
    }
    // Blanks at the end of a name are none of it, as the picker gives its names.
    while (!base.empty() && base.back() == ' ') {
        base.pop_back();
        game.cut = true;
    }
    if (base.empty()) return {};
    game.name = base + ext;
    return game;
}

// One file of a folder with the name the game knows it by.
struct Entry {
    std::string disk;
    GameName game;
};

std::vector<Entry> EntriesOf(const std::string& folder) {
    std::vector<Entry> entries;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(Dir(folder), ec)) {
        std::string n = entry.path().filename().string();
        GameName game = GameNameOf(n);
        entries.push_back({std::move(n), std::move(game)});
    }
    return entries;
}

// A folder's files, read from the disk when first asked for: most names are found as they stand.
struct Folder {
    std::string path;
    std::vector<Entry> entries;
    bool read = false;
    const std::vector<Entry>& Entries() {
        if (!read) entries = EntriesOf(path), read = true;
        return entries;
    }
};

// The file of `folder` that has `name` (without regard to case) as its own name; empty when none.
std::string OwnNameIn(Folder& folder, const std::string& name) {
    struct stat st {};
    if (::lstat(PathIn(folder.path, name).c_str(), &st) == 0) return name;
    if (const std::string disk = DiskName(name);
        disk != name && ::lstat(PathIn(folder.path, disk).c_str(), &st) == 0)
        return disk;
    const std::string want = Wanted(name);
    if (want.empty()) return {};
    for (const Entry& e : folder.Entries())
        if (!e.game.cut && !e.game.name.empty() && Fold(e.game.name) == want) return e.disk;
    return {};
}

// The one file of `folder` cut to `name`; empty when none is, or more than one.
std::string CutNameIn(Folder& folder, const std::string& name) {
    const std::string want = Wanted(name);
    if (want.empty()) return {};
    std::string found;
    for (const Entry& e : folder.Entries()) {
        if (!e.game.cut || Fold(e.game.name) != want) continue;
        if (!found.empty()) return {};
        found = e.disk;
    }
    return found;
}

// Where a name stands in the folders, and which folder it was found in.
enum class Place { Play, Shipped, AsGiven };
struct Located {
    std::string path;
    Place place = Place::Play;
};

// The file a name stands for when it is read: its own name in the play folder, then among the
// shipped files; then a cut name in the same order; else the name in the play folder, as it
// would be made.
Located Locate(const std::string& name) {
    if (!IsPlainName(name)) return {name, Place::AsGiven};
    Folder play{folders.play}, shipped{folders.shipped};
    const bool twoFolders = !folders.shipped.empty();
    if (std::string n = OwnNameIn(play, name); !n.empty()) return {PathIn(play.path, n), Place::Play};
    if (twoFolders) {
        if (std::string n = OwnNameIn(shipped, name); !n.empty()) return {PathIn(shipped.path, n), Place::Shipped};
    }
    if (std::string n = CutNameIn(play, name); !n.empty()) return {PathIn(play.path, n), Place::Play};
    if (twoFolders) {
        if (std::string n = CutNameIn(shipped, name); !n.empty()) return {PathIn(shipped.path, n), Place::Shipped};
    }
    return {PathIn(play.path, DiskName(name)), Place::Play};
}

// The file a name stands for when it is written, created, renamed or erased: always in the play
// folder, so the shipped files are never changed.
std::string WritePath(const std::string& name) {
    if (!IsPlainName(name)) return name;
    Folder play{folders.play};
    std::string n = OwnNameIn(play, name);
    if (n.empty()) n = CutNameIn(play, name);
    return PathIn(folders.play, n.empty() ? DiskName(name) : n);
}

// --- opening ---

// How a file is opened.
enum class Access {
    Read,    // for reading
    Update,  // for reading and writing, for reading alone where writing is not allowed
    Create,  // created or emptied, for reading and writing
    Replace, // created or emptied, for writing
};

struct Opened {
    int fd = -1;
    int code = IoOk;
    bool writable = false;
    int err = 0;  // errno of a failed open
};

bool Creates(Access access) { return access == Access::Create || access == Access::Replace; }

int OpenFlags(Access access) {
    switch (access) {
        case Access::Read: return O_RDONLY;
        case Access::Update: return O_RDWR;
        case Access::Create: return O_RDWR | O_CREAT | O_TRUNC;
        case Access::Replace: return O_WRONLY | O_CREAT | O_TRUNC;
    }
    return O_RDONLY;
}

// open(2) of a plain file. Without `follow` a link is not opened (`link` says it was one). Opened
// without waiting, so that a pipe put under a game file's name cannot hold the game, and kept only
// when it is a plain file.
Opened OpenPlain(const std::string& path, int flags, bool follow, bool& link) {
    link = false;
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK | (follow ? 0 : O_NOFOLLOW), 0666);
    if (fd < 0) {
        const int err = errno;
        struct stat st {};
        link = !follow && (err == ELOOP || err == EMLINK) && ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
        // A folder under the name is no file, as a missing one, unless the file was to be made.
        const bool missing = err == ENOENT || err == ENOTDIR || (err == EISDIR && !(flags & O_CREAT));
        return {-1, missing ? IoFileNotFound : IoAccessDenied, false, err};
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        link = !follow && S_ISLNK(st.st_mode);
        ::close(fd);
        return {-1, (flags & O_CREAT) ? IoAccessDenied : IoFileNotFound, false};
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return {fd, IoOk, (flags & O_ACCMODE) != O_RDONLY};
}

// Reading or writing refused, where the disk allows the one but not the other.
bool WriteRefused(int err) { return err == EACCES || err == EPERM || err == EROFS || err == ETXTBSY; }

// open(2) that falls back to reading alone when an update may not write.
Opened OpenPlainAs(const std::string& path, Access access, bool follow, bool& link) {
    Opened o = OpenPlain(path, OpenFlags(access), follow, link);
    if (o.fd < 0 && access == Access::Update && !link && WriteRefused(o.err)) o = OpenPlain(path, O_RDONLY, follow, link);
    return o;
}

fs::path RealFolder(const std::string& folder) {
    std::error_code ec;
    fs::path real = fs::canonical(Dir(folder), ec);
    return ec ? fs::path() : real;
}

// Opens the file a name was located at, by the rules for links of ResolveFileName.
Opened OpenLocated(const Located& file, Access access) {
    bool link = false;
    if (file.place == Place::Shipped) return OpenPlainAs(file.path, Access::Read, true, link);
    // A name with a folder is the caller's own path: read as it stands, never written through a link.
    if (file.place == Place::AsGiven) {
        Opened o = OpenPlainAs(file.path, access, access == Access::Read, link);
        return link && !Creates(access) ? OpenPlainAs(file.path, Access::Read, true, link) : o;
    }

    std::string path = file.path;
    // A link to a link in the play folder is followed hop by hop, up to a few.
    for (int hop = 0; hop < 8; ++hop) {
        Opened o = OpenPlainAs(path, access, false, link);
        if (!link) return o;
        if (Creates(access)) return {-1, IoAccessDenied, false};
        access = Access::Read;  // never written through a link
        std::error_code ec;
        fs::path target = fs::read_symlink(path, ec);
        if (ec) return {-1, IoAccessDenied, false};
        if (target.is_relative()) target = (fs::path(path).has_parent_path() ? fs::path(path).parent_path() : fs::path(".")) / target;
        const fs::path leaf = target.filename();
        if (leaf.empty() || leaf == "." || leaf == "..") return {-1, IoAccessDenied, false};
        // Where the link leads, every link of the way resolved: it must be the play folder itself
        // or the shipped one, not a folder under either, so that nothing can be changed on the way
        // between this look and the open.
        const fs::path at = fs::canonical(target.has_parent_path() ? target.parent_path() : fs::path("."), ec);
        if (ec) return {-1, IoAccessDenied, false};
        if (at == RealFolder(folders.play)) {
            path = (at / leaf).string();
            continue;
        }
        if (!folders.shipped.empty() && at == RealFolder(folders.shipped))
            return OpenPlainAs((at / leaf).string(), Access::Read, true, link);
        return {-1, IoAccessDenied, false};
    }
    return {-1, IoAccessDenied, false};
}

// A stdio stream over an open descriptor; the descriptor is closed when there is none.
std::FILE* Stream(Opened& o, const char* mode) {
    std::FILE* f = ::fdopen(o.fd, mode);
    if (!f) ::close(o.fd);
    o.fd = -1;
    return f;
}

// --- the directory search ---

// The files of the folders a search for `pattern` lists, in the order given, and those it leaves out.
void Search(const std::string& pattern, std::vector<SearchRec::Match>& listed, std::vector<UnlistedFile>* unlisted) {
    listed.clear();
    std::string patternBase, patternExt;
    SplitName(pattern, patternBase, patternExt);
    std::vector<std::string> searched = {folders.play};
    if (!folders.shipped.empty()) searched.push_back(folders.shipped);

    struct Found {
        Entry entry;
        std::size_t folder = 0;
        bool listable = false;  // searched for, a plain file, and in the play folder one the game would read
        std::uint32_t size = 0;
    };
    std::vector<Found> found;
    for (std::size_t k = 0; k < searched.size(); ++k) {
        for (Entry& e : EntriesOf(searched[k])) {
            Found f{std::move(e), k};
            // Only the files the search may list or tell of are looked at.
            const std::size_t dot = f.entry.disk.rfind('.');
            const std::string ext = dot == std::string::npos ? std::string() : f.entry.disk.substr(dot + 1);
            const bool wanted = f.entry.game.name.empty() ? ext.size() <= 3 && WildcardMatch("*." + patternExt, "X." + ext)
                                                          : WildcardMatch(pattern, f.entry.game.name);
            if (wanted && f.entry.disk[0] != '.') {
                const Located at{PathIn(searched[k], f.entry.disk), k > 0 ? Place::Shipped : Place::Play};
                Opened o = OpenLocated(at, Access::Read);
                if (o.fd >= 0) {
                    struct stat st {};
                    f.listable = true;
                    if (::fstat(o.fd, &st) == 0) f.size = static_cast<std::uint32_t>(st.st_size);
                    ::close(o.fd);
                }
            }
            found.push_back(std::move(f));
        }
    }

    std::vector<std::string> taken;  // folded names listed so far
    auto isTaken = [&taken](const std::string& folded) {
        return std::find(taken.begin(), taken.end(), folded) != taken.end();
    };
    // First every file by its own name, the play folder's before the shipped ones of the same name.
    for (const Found& f : found) {
        const GameName& game = f.entry.game;
        if (!f.listable || game.name.empty() || game.cut || !WildcardMatch(pattern, game.name)) continue;
        const std::string folded = Fold(game.name);
        if (isTaken(folded)) continue;
        taken.push_back(folded);
        listed.push_back({game.name, f.size});
    }
    // Then the cut names that are free: no file has the name as its own and no other file of the
    // same folder is cut to it. A cut name listed from the play folder hides the same one among
    // the shipped files, as a name of its own does.
    std::vector<std::string> cutListed;
    for (const Found& f : found) {
        if (!f.listable) continue;
        const GameName& game = f.entry.game;
        if (game.name.empty()) {
            // A file of the extension searched for that no name of the game can stand for.
            if (unlisted) unlisted->push_back({f.entry.disk, UnlistedFile::Why::NameUnusable});
            continue;
        }
        if (!game.cut || !WildcardMatch(pattern, game.name)) continue;
        const std::string folded = Fold(game.name);
        const bool alone = std::count_if(found.begin(), found.end(), [&](const Found& other) {
                               return other.folder == f.folder && Fold(other.entry.game.name) == folded;
                           }) == 1;
        const bool hidden = std::find(cutListed.begin(), cutListed.end(), folded) != cutListed.end();
        if (alone && hidden) continue;
        if (!alone || isTaken(folded)) {
            if (unlisted) unlisted->push_back({f.entry.disk, UnlistedFile::Why::NameTaken});
            continue;
        }
        cutListed.push_back(folded);
        listed.push_back({game.name, f.size});
    }
    std::sort(listed.begin(), listed.end(), [](const SearchRec::Match& a, const SearchRec::Match& b) {
        return Fold(a.name) < Fold(b.name);
    });
    if (unlisted)
        std::sort(unlisted->begin(), unlisted->end(),
                  [](const UnlistedFile& a, const UnlistedFile& b) { return a.name < b.name; });
}

}  // namespace

void SetFileFolders(const FileFolders& f) { folders = f; }

void SetFileFaults(const FileFaults& faults) { faultState = FaultState{faults, 0, 0}; }

std::string ResolveFileName(const std::string& name) { return Locate(name).path; }

bool FileExists(const std::string& name) {
    Opened o = OpenLocated(Locate(name), Access::Read);
    if (o.fd < 0) return false;
    ::close(o.fd);
    return true;
}

bool FitsEightDotThree(const std::string& name) {
    if (name.empty() || name[0] == '.') return false;
    if (std::count(name.begin(), name.end(), '.') > 1) return false;
    std::string base, ext;
    SplitName(name, base, ext);
    if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
    for (char c : name) {
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7F || std::string_view("\"*+,/:;<=>?[\\]|").find(c) != std::string_view::npos)
            return false;
    }
    return true;
}

bool WildcardMatch(const std::string& pattern, const std::string& name) {
    std::string pb, pe, nb, ne;
    SplitName(Upper(pattern), pb, pe);
    SplitName(Upper(name), nb, ne);
    std::string p = ExpandField(pb, 8) + ExpandField(pe, 3);
    std::string n = ExpandField(nb, 8) + ExpandField(ne, 3);
    for (size_t i = 0; i < p.size(); ++i)
        if (p[i] != '?' && p[i] != n[i]) return false;
    return true;
}

int FindFirst(const std::string& pattern, int, SearchRec& rec) {
    Search(pattern, rec.matches, nullptr);
    rec.next = 0;
    return FindNext(rec);
}

std::vector<UnlistedFile> UnlistedFiles(const std::string& pattern) {
    std::vector<SearchRec::Match> listed;
    std::vector<UnlistedFile> unlisted;
    Search(pattern, listed, &unlisted);
    return unlisted;
}

int FindNext(SearchRec& rec) {
    if (rec.next >= rec.matches.size()) return 18;
    const SearchRec::Match& m = rec.matches[rec.next++];
    rec.name = m.name;
    rec.size = m.size;
    return 0;
}

RecordFile::~RecordFile() {
    if (f_) std::fclose(f_);
}

void RecordFile::Fail(int code, bool check) {
    result_ = code;
    if (check) RunError(code);
}

void RecordFile::Reset(unsigned recordSize, bool check) {
    Close();
    recordSize_ = recordSize ? recordSize : 1;
    result_ = 0;
    const Located file = Locate(name_);
    Opened o = OpenLocated(file, faultState.faults.writeDenied ? Access::Read : Access::Update);
    if (o.fd < 0) return Fail(o.code, check);
    writable_ = o.writable;
    f_ = Stream(o, writable_ ? "r+b" : "rb");
    if (!f_) return Fail(IoAccessDenied, check);
}

void RecordFile::Rewrite(unsigned recordSize, bool check) {
    Close();
    recordSize_ = recordSize ? recordSize : 1;
    result_ = 0;
    if (faultState.faults.writeDenied) return Fail(IoAccessDenied, check);
    if (faultState.faults.folderLocked && !FileExists(name_)) return Fail(IoAccessDenied, check);
    Opened o = OpenLocated({WritePath(name_), IsPlainName(name_) ? Place::Play : Place::AsGiven}, Access::Create);
    if (o.fd < 0) return Fail(IoAccessDenied, check);
    f_ = Stream(o, "w+b");
    writable_ = f_ != nullptr;
    if (!f_) return Fail(IoAccessDenied, check);
    NotifyFilesChanged();
}

void RecordFile::RewriteUnique(const std::string& stem, unsigned recordSize, bool check) {
    Close();
    recordSize_ = recordSize ? recordSize : 1;
    result_ = 0;
    if (!IsPlainName(stem) || faultState.faults.writeDenied || faultState.faults.folderLocked)
        return Fail(IoAccessDenied, check);
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The process number alone is not enough: the browser gives every tab the same one.
        static const unsigned salt = std::random_device{}();
        const std::string name = stem + "." + std::to_string(::getpid()) + "-" + std::to_string(salt % 100000) + "-" +
                                 std::to_string(++counter) + ".tmp";
        const std::string path = PathIn(folders.play, DiskName(name));
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return Fail(IoAccessDenied, check);
        }
        f_ = ::fdopen(fd, "w+b");
        if (!f_) {
            ::close(fd);
            ::unlink(path.c_str());
            return Fail(IoAccessDenied, check);
        }
        name_ = name;
        writable_ = true;
        NotifyFilesChanged();
        return;
    }
    Fail(IoAccessDenied, check);
}

void RecordFile::Seek(std::int64_t record, bool check) {
    result_ = 0;
    if (!f_) return Fail(IoFileNotOpen, check);
    if (record < 0 || record > FileSize()) return Fail(IoDiskReadError, check);
    if (std::fseek(f_, static_cast<long>(record * recordSize_), SEEK_SET) != 0) return Fail(IoDiskReadError, check);
}

void RecordFile::Read(void* record, bool check) {
    result_ = 0;
    if (!f_) return Fail(IoFileNotOpen, check);
    std::fseek(f_, 0, SEEK_CUR);  // a read may follow a write
    bool failed = false;
    if (FaultyRead(record, recordSize_, 1, f_, failed) != 1) return Fail(IoDiskReadError, check);
}

void RecordFile::Write(const void* record, bool check) {
    result_ = 0;
    if (!f_) return Fail(IoFileNotOpen, check);
    std::fseek(f_, 0, SEEK_CUR);
    if (!FaultyWrite(record, recordSize_, f_)) {
        std::fflush(f_);
        return Fail(IoDiskWriteError, check);
    }
    if (std::fflush(f_) != 0) return Fail(IoDiskWriteError, check);
    NotifyFilesChanged();
}

std::int64_t RecordFile::BlockRead(void* buffer, std::int64_t count, bool check) {
    result_ = 0;
    if (!f_) {
        Fail(IoFileNotOpen, check);
        return 0;
    }
    if (count <= 0) return 0;
    std::fseek(f_, 0, SEEK_CUR);
    bool failed = false;
    auto got = static_cast<std::int64_t>(FaultyRead(buffer, recordSize_, static_cast<size_t>(count), f_, failed));
    // A short count at the end of the file is no error; a failed read is.
    if (failed || std::ferror(f_)) {
        std::clearerr(f_);
        Fail(IoDiskReadError, check);
    }
    return got;
}

std::int64_t RecordFile::FileSize() {
    if (!f_) return 0;
    long pos = std::ftell(f_);
    std::fseek(f_, 0, SEEK_END);
    long end = std::ftell(f_);
    std::fseek(f_, pos, SEEK_SET);
    return end / static_cast<long>(recordSize_);
}

std::int64_t RecordFile::FilePos() { return f_ ? std::ftell(f_) / static_cast<long>(recordSize_) : 0; }

bool RecordFile::Eof() { return !f_ || FilePos() >= FileSize(); }

void RecordFile::Close() {
    // A close that fails (the last bytes did not reach the disk) leaves its code for IoResult.
    if (f_ && std::fclose(f_) != 0) result_ = IoDiskWriteError;
    f_ = nullptr;
}

int RecordFile::IoResult() {
    int r = result_;
    result_ = 0;
    return r;
}

bool ReplaceWithRecords(const std::string& name, unsigned recordSize, const std::vector<std::uint8_t>& records) {
    if (recordSize == 0 || records.size() % recordSize != 0) return false;
    RecordFile file;
    file.RewriteUnique(name, recordSize, false);
    if (file.IoResult() != IoOk) return false;
    const std::string temp = file.Name();
    bool ok = true;
    for (std::size_t at = 0; ok && at < records.size(); at += recordSize) {
        file.Write(records.data() + at, false);
        ok = file.IoResult() == IoOk;
    }
    file.Close();
    ok = file.IoResult() == IoOk && ok;
    if (ok) ok = RenameFile(temp, name) == IoOk;
    if (!ok) EraseFile(temp);
    return ok;
}

int EraseFile(const std::string& name) {
    if (!IsPlainName(name)) return IoFileNotFound;
    const std::string path = WritePath(name);
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !(S_ISREG(st.st_mode) || S_ISLNK(st.st_mode))) return IoFileNotFound;
    if (faultState.faults.writeDenied || faultState.faults.folderLocked) return IoAccessDenied;
    if (::unlink(path.c_str()) != 0) return IoAccessDenied;
    NotifyFilesChanged();
    return IoOk;
}

namespace {

// fsync(2), where a file system that keeps nothing to sync (or cannot) counts as synced.
bool Synced(int fd) { return ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS || errno == ENOTSUP; }

}  // namespace

int RenameFile(const std::string& from, const std::string& to) {
    if (!IsPlainName(from) || !IsPlainName(to)) return IoFileNotFound;
    const std::string source = WritePath(from);
    struct stat st {};
    if (::lstat(source.c_str(), &st) != 0 || !(S_ISREG(st.st_mode) || S_ISLNK(st.st_mode))) return IoFileNotFound;
    if (faultState.faults.writeDenied || faultState.faults.folderLocked || S_ISLNK(st.st_mode)) return IoAccessDenied;
    // The new file's bytes on the disk first: a rename that reached the disk before them would
    // leave, after a power cut, the name of the old file on an empty or partial one.
    const int fd = ::open(source.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return IoAccessDenied;
    const bool synced = Synced(fd);
    ::close(fd);
    if (!synced) return IoDiskWriteError;
    if (::rename(source.c_str(), WritePath(to).c_str()) != 0) return IoAccessDenied;
    // And the folder, which holds the rename. Should this fail, the disk keeps the old file or
    // the new one, each whole.
    const int dir = ::open(Dir(folders.play).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        Synced(dir);
        ::close(dir);
    }
    NotifyFilesChanged();
    return IoOk;
}

bool ReadWholeFile(const std::string& name, std::vector<std::uint8_t>& bytes) {
    Opened o = OpenLocated(Locate(name), Access::Read);
    if (o.fd < 0) return false;
    std::FILE* f = Stream(o, "rb");
    if (!f) return false;
    bytes.clear();
    std::uint8_t buf[4096];
    size_t n;
    bool failed = false;
    while (!failed && (n = FaultyRead(buf, 1, sizeof buf, f, failed)) > 0) bytes.insert(bytes.end(), buf, buf + n);
    failed = failed || std::ferror(f);
    std::fclose(f);
    return !failed;
}

bool WriteWholeFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    if (faultState.faults.writeDenied) return false;
    if (faultState.faults.folderLocked && !FileExists(name)) return false;
    Opened o = OpenLocated({WritePath(name), IsPlainName(name) ? Place::Play : Place::AsGiven}, Access::Replace);
    if (o.fd < 0) return false;
    std::FILE* f = Stream(o, "wb");
    if (!f) return false;
    bool ok = FaultyWrite(bytes.data(), bytes.size(), f);
    ok = std::fclose(f) == 0 && ok;
    NotifyFilesChanged();
    return ok;
}

FileLock::FileLock(const std::string& name, int waitMs) {
    if (!IsPlainName(name)) return;
    const std::string path = WritePath(name) + ".lock";
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ < 0) return;
    // A record lock (fcntl) rather than flock: it is what network file systems pass on to the
    // other machines. It is tried every few milliseconds until the wait is over.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(0, waitMs));
    for (;;) {
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        if (::fcntl(fd_, F_SETLK, &lock) == 0) {
            held_ = true;
            return;
        }
        // A file system that keeps no locks (the browser's) has no other game to wait for.
        if (errno == ENOSYS || errno == ENOLCK || errno == EINVAL) {
            held_ = true;
            return;
        }
        if (std::chrono::steady_clock::now() >= until) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

FileLock::~FileLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the file gives the lock back
}

bool ReadTextLines(const std::string& name, std::vector<std::string>& lines) {
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(name, bytes)) return false;
    lines.clear();
    std::string cur;
    for (size_t i = 0; i < bytes.size(); ++i) {
        char c = static_cast<char>(bytes[i]);
        if (c == 0x1A) break;  // the old end-of-file mark
        if (c == '\r') {
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
            lines.push_back(cur);
            cur.clear();
        } else if (c == '\n') {
            lines.push_back(cur);
            cur.clear();
        } else {
            cur.push_back(c);
        }
    }
    if (!cur.empty()) lines.push_back(cur);
    return true;
}

}  // namespace zt
