// The teacher's tool's shared file helpers.
#include "zpreguntas/tool_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

namespace zt::zpreguntas {

namespace fs = std::filesystem;

namespace {

// Twelve hex digits no other run is likely to pick; exclusive creation settles the rest.
std::string UniqueEnding() {
    static std::mt19937_64 generator{[] {
        std::random_device device;
        return (static_cast<std::uint64_t>(device()) << 32) ^ device() ^ static_cast<std::uint64_t>(::getpid());
    }()};
    static constexpr char kHex[] = "0123456789abcdef";
    std::uint64_t bits = generator();
    std::string ending(12, '0');
    for (char& c : ending) {
        c = kHex[bits & 0xF];
        bits >>= 4;
    }
    return ending;
}

std::string Why(int err) { return std::strerror(err); }

// Writes the whole of `bytes` to `fd` and puts it on the disk.
bool WriteAndSync(int fd, const std::vector<std::uint8_t>& bytes, int& err) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            err = n < 0 ? errno : EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        err = errno;
        return false;
    }
    return true;
}

// A new file in `folder` named `name` + a unique ending + ".part", created exclusively and never
// through a link, holding `bytes` on the disk. The old tool used the fixed name NAME.part, which
// anyone with a hand in a shared folder could plant as a link to a file elsewhere, and the tool
// then wrote the base into that file.
bool WriteTemporary(const fs::path& folder, const std::string& name, const std::vector<std::uint8_t>& bytes,
                    fs::path& made, std::string& error) {
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        made = folder / (name + "." + UniqueEnding() + ".part");
        fd = ::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST && errno != EINTR) break;
    }
    if (fd < 0) {
        const int err = errno;
        error = "no se puede escribir " + (folder / name).string() + ": " + Why(err);
        made.clear();
        return false;
    }
    int err = 0;
    const bool written = WriteAndSync(fd, bytes, err);
    if (::close(fd) != 0 && written) err = errno;
    if (!written || err != 0) {
        error = "no se puede escribir " + (folder / name).string() + ": " + Why(err);
        return false;
    }
    return true;
}

// Puts the folder's list of names on the disk, so that a new name or a rename outlives a power
// cut. A file system that cannot sync a folder (EINVAL) keeps its names otherwise.
bool SyncFolder(const fs::path& folder, std::string& error) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = "no se puede usar la carpeta " + folder.string() + ": " + Why(errno);
        return false;
    }
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    const int err = errno;
    ::close(fd);
    if (!synced) error = "no se puede escribir en la carpeta " + folder.string() + ": " + Why(err);
    return synced;
}

}  // namespace

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::optional<fs::path> FileIn(const fs::path& dir, const std::string& wanted) {
    std::error_code ec;
    if (fs::is_regular_file(dir / wanted, ec)) return dir / wanted;
    std::optional<fs::path> found;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec) || Lower(it->path().filename().string()) != Lower(wanted)) continue;
        if (!found || it->path().filename() < found->filename()) found = it->path();
    }
    return found;
}

std::optional<std::vector<std::uint8_t>> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

std::optional<FileHead> ReadHead(const fs::path& path, std::size_t most) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    FileHead head;
    head.bytes.resize(most);
    in.read(reinterpret_cast<char*>(head.bytes.data()), static_cast<std::streamsize>(most));
    if (in.bad()) return std::nullopt;
    head.bytes.resize(static_cast<std::size_t>(in.gcount()));
    std::error_code ec;
    head.size = fs::file_size(path, ec);
    if (ec) return std::nullopt;
    return head;
}

bool WriteNewFiles(const fs::path& folder, const std::vector<NewFile>& files, std::string& error) {
    std::vector<fs::path> temporaries;
    auto fail = [&temporaries] {
        std::error_code ec;
        for (const fs::path& t : temporaries) fs::remove(t, ec);
        return false;
    };
    for (const NewFile& file : files) {
        fs::path made;
        const bool written = WriteTemporary(folder, file.name, *file.bytes, made, error);
        if (!made.empty()) temporaries.push_back(made);
        if (!written) return fail();
    }
    if (!SyncFolder(folder, error)) return fail();
    for (std::size_t i = 0; i < files.size(); ++i) {
        // A rename puts the new file in place of whatever has the name, a link included, and
        // never writes through it.
        std::error_code ec;
        fs::rename(temporaries[i], folder / files[i].name, ec);
        if (ec) {
            error = "no se puede escribir " + (folder / files[i].name).string() + ": " + ec.message();
            temporaries.erase(temporaries.begin(), temporaries.begin() + static_cast<std::ptrdiff_t>(i));
            return fail();
        }
    }
    return SyncFolder(folder, error);
}

}  // namespace zt::zpreguntas
