// The small file helpers the teacher's tool shares between its commands: names compared as the
// game compares them (without regard to case) and whole files read as bytes. Owns no state.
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

}  // namespace zt::zpreguntas
