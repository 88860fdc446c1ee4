// Secrets of the class server, all from libsodium: random tokens, the hashes under which tokens
// are kept (a stolen database gives no working session), passwords hashed with a memory-hard
// function, class codes, and comparisons that take the same time whatever they find.
#pragma once
#include <string>

namespace zt::server {

// Initialises libsodium; false when the system gives it no randomness.
bool InitSecurity();
// `bytes` random bytes as lower-case hex.
std::string RandomToken(std::size_t bytes = 32);
// The keyed-less BLAKE2b hash of a token, hex: what the database keeps of it.
std::string TokenHash(const std::string& token);
// Argon2id with libsodium's interactive limits, as its self-describing text.
std::string HashPassword(const std::string& password);
bool PasswordMatches(const std::string& hash, const std::string& password);
bool SameSecret(const std::string& a, const std::string& b);

// The letters of class codes: capitals without those a pupil could take for another (I and L
// for 1, O for 0).
inline constexpr char kCodeLetters[] = "ABCDEFGHJKMNPQRSTUVWXYZ";
inline constexpr int kCodeLength = 6;
std::string NewClassCode();
// A code as a pupil may type it: blanks around it and small letters are fine.
bool NormalCode(const std::string& typed, std::string& code);

}  // namespace zt::server
