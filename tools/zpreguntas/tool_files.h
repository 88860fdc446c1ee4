// The small file helpers the teacher's tool shares between its commands: names compared as the
// game compares them (without regard to case), whole files read as bytes, and new files put in
// place through temporaries that nobody else can have named. Owns no state.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zt::zpreguntas {

// The text in lower case (A to Z only), for comparing names and extensions.
std::string Lower(std::string s);

// The file of `dir` named `wanted` without regard to case, as the game matches names; the first in
// name order when several differ only in case.
std::optional<std::filesystem::path> FileIn(const std::filesystem::path& dir, const std::string& wanted);

// The whole file; nothing when it cannot be read.
std::optional<std::vector<std::uint8_t>> ReadBytes(const std::filesystem::path& path);

// At most the first `most` bytes of a file and its whole size; nothing when it cannot be read.
struct FileHead {
    std::vector<std::uint8_t> bytes;
    std::uintmax_t size = 0;
};
std::optional<FileHead> ReadHead(const std::filesystem::path& path, std::size_t most);

// A file to write: its plain name in the folder and its contents.
struct NewFile {
    std::string name;
    const std::vector<std::uint8_t>* bytes;
};

// Writes every file under a temporary name of its own beside it (NAME.XXXXXXXXXXXX.part, created
// anew, never through a link planted under that name, and on the disk before it is used), and
// only then renames them over the old ones, so that a folder shared with others gets the whole
// new files or keeps the old ones, and nothing outside it is written. False, with `error` in one
// line, when anything failed; the temporaries made are gone then.
bool WriteNewFiles(const std::filesystem::path& folder, const std::vector<NewFile>& files, std::string& error);

}  // namespace zt::zpreguntas
