// Secrets of the class server.
#include "security.h"

#include <sodium.h>

#include <cstring>
#include <stdexcept>
#include <vector>

namespace zt::server {

// Makes and checks the server's secrets with libsodium, which InitSecurity must start before the
// rest is used; starting it twice still counts as success. Tokens are found again by their hash,
// which is the same each time, while passwords are salted and can be checked only through
// PasswordMatches. Class codes are drawn from kCodeLetters, and NormalCode brings typed ones to
// that same form.
bool InitSecurity() { return sodium_init() >= 0; }

std::string RandomToken(std::size_t bytes) {
    std::vector<unsigned char> raw(bytes);
    randombytes_buf(raw.data(), raw.size());
    // sodium_bin2hex also writes a closing zero, hence the extra place, dropped afterwards: 32
    // bytes give 64 digits.
    std::string hex(bytes * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), raw.data(), raw.size());
    hex.pop_back();
    sodium_memzero(raw.data(), raw.size());
    return hex;
}

std::string TokenHash(const std::string& token) {
    unsigned char out[crypto_generichash_BYTES];
    crypto_generichash(out, sizeof out, reinterpret_cast<const unsigned char*>(token.data()), token.size(), nullptr, 0);
    std::string hex(sizeof out * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), out, sizeof out);
    hex.pop_back();
    return hex;
}

std::string HashPassword(const std::string& password) {
    char out[crypto_pwhash_STRBYTES];
    // Draws a new salt each time, so one password gives a different text on every call. It fails
    // when the memory it needs cannot be had.
    if (crypto_pwhash_str(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("sin memoria para la clave");
    return out;
}

bool PasswordMatches(const std::string& hash, const std::string& password) {
    // Leaves room for the closing zero that the verify function needs; the zeroed buffer supplies
    // it.
    if (hash.size() >= crypto_pwhash_STRBYTES) return false;
    char stored[crypto_pwhash_STRBYTES] = {};
    std::memcpy(stored, hash.data(), hash.size());
    return crypto_pwhash_str_verify(stored, password.data(), password.size()) == 0;
}

bool SameSecret(const std::string& a, const std::string& b) {
    return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string NewClassCode() {
    // Leaves out the closing zero of the array: 23 letters, so 23^6 or about 148 million codes.
    constexpr std::uint32_t letters = sizeof kCodeLetters - 1;
    std::string code;
    for (int i = 0; i < kCodeLength; ++i) code += kCodeLetters[randombytes_uniform(letters)];
    return code;
}

bool NormalCode(const std::string& typed, std::string& code) {
    code.clear();
    for (char c : typed) {
        // Blanks are dropped wherever they stand: "abc def" becomes "ABCDEF".
        if (c == ' ') continue;
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        // strchr also finds the zero that ends the string, so a zero character needs its own test.
        if (!std::strchr(kCodeLetters, c) || c == '\0') return false;
        code += c;
    }
    return code.size() == kCodeLength;
}

}  // namespace zt::server
