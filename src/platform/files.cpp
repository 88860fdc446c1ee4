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
#include <thread>

#include "platform/host.h"
#include "platform/services.h"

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

// The name on disk in `folder` that matches the plain `name` without regard to case; empty when
// there is none.
std::string MatchIn(const std::string& folder, const std::string& name) {
    std::error_code ec;
    if (fs::exists(Dir(folder) / name, ec)) return name;
    const std::string want = Upper(name);
    for (const auto& entry : fs::directory_iterator(Dir(folder), ec)) {
        std::string n = entry.path().filename().string();
        if (Upper(n) == want) return n;
    }
    return {};
}

struct Located {
    std::string path;
    bool shipped = false;  // found among the shipped files: read only
};

// The file a name stands for when it is read.
Located Locate(const std::string& name) {
    if (!IsPlainName(name)) return {name, false};
    if (std::string n = MatchIn(folders.play, name); !n.empty()) return {PathIn(folders.play, n), false};
    if (!folders.shipped.empty()) {
        if (std::string n = MatchIn(folders.shipped, name); !n.empty()) return {PathIn(folders.shipped, n), true};
    }
    return {PathIn(folders.play, name), false};
}

// The file a name stands for when it is written, created, renamed or erased: always in the play
// folder, so the shipped files are never changed.
std::string WritePath(const std::string& name) {
    if (!IsPlainName(name)) return name;
    const std::string n = MatchIn(folders.play, name);
    return PathIn(folders.play, n.empty() ? name : n);
}

}  // namespace

void SetFileFolders(const FileFolders& f) { folders = f; }

void SetFileFaults(const FileFaults& faults) { faultState = FaultState{faults, 0, 0}; }

std::string ResolveFileName(const std::string& name) { return Locate(name).path; }

bool FileExists(const std::string& name) {
    std::error_code ec;
    return fs::is_regular_file(ResolveFileName(name), ec);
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
    rec.matches.clear();
    rec.next = 0;
    // The play folder first: a shipped file of the same name is hidden by the player's.
    std::vector<std::string> searched = {folders.play};
    if (!folders.shipped.empty()) searched.push_back(folders.shipped);
    for (const std::string& folder : searched) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(Dir(folder), ec)) {
            if (!entry.is_regular_file(ec)) continue;
            std::string n = entry.path().filename().string();
            if (!FitsEightDotThree(n) || !WildcardMatch(pattern, n)) continue;
            const bool listed = std::any_of(rec.matches.begin(), rec.matches.end(),
                                            [&n](const SearchRec::Match& m) { return Upper(m.name) == Upper(n); });
            if (!listed) rec.matches.push_back({n, static_cast<std::uint32_t>(entry.file_size(ec))});
        }
    }
    std::sort(rec.matches.begin(), rec.matches.end(),
              [](const SearchRec::Match& a, const SearchRec::Match& b) { return Upper(a.name) < Upper(b.name); });
    return FindNext(rec);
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
    const std::string& path = file.path;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return Fail(IoFileNotFound, check);
    f_ = file.shipped || faultState.faults.writeDenied ? nullptr : std::fopen(path.c_str(), "r+b");
    writable_ = f_ != nullptr;
    if (!f_) f_ = std::fopen(path.c_str(), "rb");
    if (!f_) return Fail(IoAccessDenied, check);
}

void RecordFile::Rewrite(unsigned recordSize, bool check) {
    Close();
    recordSize_ = recordSize ? recordSize : 1;
    result_ = 0;
    if (faultState.faults.writeDenied) return Fail(IoAccessDenied, check);
    const std::string path = WritePath(name_);
    f_ = std::fopen(path.c_str(), "w+b");
    writable_ = f_ != nullptr;
    if (!f_) return Fail(IoAccessDenied, check);
    NotifyFilesChanged();
}

void RecordFile::RewriteUnique(const std::string& stem, unsigned recordSize, bool check) {
    Close();
    recordSize_ = recordSize ? recordSize : 1;
    result_ = 0;
    if (!IsPlainName(stem) || faultState.faults.writeDenied) return Fail(IoAccessDenied, check);
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = stem + "." + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".tmp";
        const std::string path = PathIn(folders.play, name);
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

int EraseFile(const std::string& name) {
    if (!IsPlainName(name)) return IoFileNotFound;
    std::error_code ec;
    const std::string path = WritePath(name);
    if (!fs::is_regular_file(path, ec)) return IoFileNotFound;
    if (faultState.faults.writeDenied) return IoAccessDenied;
    if (!fs::remove(path, ec)) return IoAccessDenied;
    NotifyFilesChanged();
    return IoOk;
}

int RenameFile(const std::string& from, const std::string& to) {
    if (!IsPlainName(from) || !IsPlainName(to)) return IoFileNotFound;
    std::error_code ec;
    const std::string source = WritePath(from);
    if (!fs::is_regular_file(source, ec)) return IoFileNotFound;
    if (faultState.faults.writeDenied) return IoAccessDenied;
    fs::rename(source, WritePath(to), ec);
    if (ec) return IoAccessDenied;
    NotifyFilesChanged();
    return IoOk;
}

bool ReadWholeFile(const std::string& name, std::vector<std::uint8_t>& bytes) {
    std::FILE* f = std::fopen(ResolveFileName(name).c_str(), "rb");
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
    std::FILE* f = std::fopen(WritePath(name).c_str(), "wb");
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
