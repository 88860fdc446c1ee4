// The keyboard buffer, the game clock, the random generator and the text screen.
#include "platform/services.h"

#include <deque>

#include "platform/files.h"
#include "platform/host.h"
#include "platform/program_end.h"
#include "platform/utf8.h"

namespace zt {
namespace {

std::deque<std::uint8_t> keyBuffer;
Host* host = nullptr;

// The game clock is host time plus an offset that SetTime moves.
std::int64_t clockOffsetUs = 0;
constexpr std::int64_t kDayUs = 24LL * 3600 * 1000000;

std::uint32_t seed = 0;
std::int64_t lastDelayDeadline = -1;
CloseHook closeHook = nullptr;
StickHook stickHook = nullptr;

struct TextScreen {
    std::array<std::array<TextCell, kTextCols>, kTextRows> cells{};
    std::array<int, kTextRows> written{};  // columns written in each row
    int col = 0, row = 0;
    std::uint8_t attr = 0x07;
    int lastRow = -1;  // the lowest row touched
} text;

}  // namespace

Host& CurrentHost() { return *host; }
void SetCurrentHost(Host* h) { host = h; }

bool KeyPressed() {
    host->Poll();
    return !keyBuffer.empty();
}

std::uint8_t ReadKey() {
    while (!KeyPressed()) IdleForKey(kPaceMs);
    std::uint8_t b = keyBuffer.front();
    keyBuffer.pop_front();
    if (keyBuffer.empty()) host->KeyBufferEmptied();
    return b;
}

void PushKey(std::uint8_t ascii, std::uint8_t scan) {
    // Room for 30 bytes: 15 extended keys, as many as the BIOS buffer held (a plain key takes one
    // byte here, so up to 30 of those fit); further keys are dropped as the old keyboard did.
    if (keyBuffer.size() >= 30) return;
    keyBuffer.push_back(ascii);
    if (ascii == 0) keyBuffer.push_back(scan);
}

void ClearKeyBuffer() {
    bool had = !keyBuffer.empty();
    keyBuffer.clear();
    if (had) host->KeyBufferEmptied();
}

int KeysWaiting() { return static_cast<int>(keyBuffer.size()); }

// Time spent waiting is no part of the next Delay: a Delay after a wait runs its full length
// from the call, so a beep that follows a pass of a waiting loop is as long as it asks.
void Idle(int ms) {
    lastDelayDeadline = -1;
    host->Idle(ms);
}
void IdleForKey(int ms) {
    lastDelayDeadline = -1;
    host->IdleForKey(ms);
}

void Sound(int hertz) {
    if (hertz <= 18) return;  // the timer cannot divide down that far; the speaker stays as it is
    host->SetTone(hertz);
}

void NoSound() { host->SetTone(0); }

void Delay(int ms) {
    if (ms <= 0) {
        host->Poll();
        return;
    }
    // Consecutive delays chain on the previous deadline, so a long tune does not drift (the
    // little time spent between them is taken out of the next one).
    std::int64_t now = host->NowUs();
    std::int64_t start = (lastDelayDeadline >= 0 && now - lastDelayDeadline < 4000 && now >= lastDelayDeadline)
                             ? lastDelayDeadline
                             : now;
    lastDelayDeadline = start + static_cast<std::int64_t>(ms) * 1000;
    host->WaitUntil(lastDelayDeadline);
}

ClockReading GetTime() {
    std::int64_t t = (host->NowUs() + clockOffsetUs) % kDayUs;
    if (t < 0) t += kDayUs;
    std::int64_t hund = t / 10000;
    ClockReading r;
    r.hundredths = static_cast<int>(hund % 100);
    r.second = static_cast<int>((hund / 100) % 60);
    r.minute = static_cast<int>((hund / 6000) % 60);
    r.hour = static_cast<int>(hund / 360000);
    return r;
}

void GetTime(int& hour, int& minute, int& second, int& hundredths) {
    ClockReading r = GetTime();
    hour = r.hour;
    minute = r.minute;
    second = r.second;
    hundredths = r.hundredths;
}

void SetTime(int hour, int minute, int second, int hundredths) {
    std::int64_t want = ((static_cast<std::int64_t>(hour) * 3600 + minute * 60 + second) * 100 + hundredths) * 10000;
    clockOffsetUs = want - host->NowUs();
}

void SetTime(const ClockReading& r) { SetTime(r.hour, r.minute, r.second, r.hundredths); }

int Random(int n) {
    seed = seed * 134775813u + 1u;
    if (n <= 0) return 0;
    return static_cast<int>((static_cast<std::uint64_t>(seed) * static_cast<std::uint32_t>(n)) >> 32);
}

void Randomize() {
    ClockReading r = GetTime();
    seed = static_cast<std::uint32_t>((((r.hour * 60 + r.minute) * 60 + r.second) * 100 + r.hundredths) * 2654435761u);
}

void SetRandSeed(std::uint32_t s) { seed = s; }

JoystickReading ReadJoystick() { return host->ReadJoystick(); }

void NotifyFilesChanged() {
    if (host) host->FilesChanged();  // the tools and some tests use the files with no host
}

std::int64_t MemAvail() { return host->FreeHeap(); }

void Halt(int code) { throw ProgramEnd{code}; }

void SetCloseHook(CloseHook hook) { closeHook = hook; }
bool CloseHookSet() { return closeHook != nullptr; }

void SetStickHook(StickHook hook) { stickHook = hook; }
void StickAppeared() {
    if (stickHook) stickHook();
}

void WindowClosed() {
    const CloseHook hook = closeHook;
    closeHook = nullptr;
    if (hook) hook();
    throw ProgramEnd{0};
}

void RunError(int code) {
    WriteLn();
    Write("Runtime error " + std::to_string(code) + ".");
    WriteLn();
    throw ProgramEnd{code};
}

// --- text screen ---

void TextColor(int colour) { text.attr = static_cast<std::uint8_t>((text.attr & 0xF0) | (colour & 0x0F)); }
void TextBackground(int colour) { text.attr = static_cast<std::uint8_t>((text.attr & 0x0F) | ((colour & 7) << 4)); }

void ClrScr() {
    for (auto& r : text.cells) r.fill(TextCell{' ', text.attr});
    text.written.fill(0);
    text.col = text.row = 0;
    text.lastRow = -1;
}

void GotoXY(int column, int row) {
    if (column < 1 || column > kTextCols || row < 1 || row > kTextRows) return;
    text.col = column - 1;
    text.row = row - 1;
}

namespace {
void NewLine() {
    if (text.row > text.lastRow) text.lastRow = text.row;
    text.col = 0;
    if (++text.row >= kTextRows) {
        for (int r = 1; r < kTextRows; ++r) {
            text.cells[r - 1] = text.cells[r];
            text.written[r - 1] = text.written[r];
        }
        text.cells[kTextRows - 1].fill(TextCell{' ', text.attr});
        text.written[kTextRows - 1] = 0;
        text.row = kTextRows - 1;
        text.lastRow = kTextRows - 2;
    }
}
}  // namespace

void Write(std::string_view s) {
    for (char ch : s) {
        if (ch == '\n') {
            NewLine();
            continue;
        }
        text.cells[text.row][text.col] = TextCell{static_cast<std::uint8_t>(ch), text.attr};
        if (text.col + 1 > text.written[text.row]) text.written[text.row] = text.col + 1;
        if (text.row > text.lastRow) text.lastRow = text.row;
        if (++text.col >= kTextCols) NewLine();
    }
}

void WriteLn(std::string_view s) {
    Write(s);
    NewLine();
}

std::string TextScreenRow(int row) {
    if (row < 1 || row > kTextRows) return {};
    std::string raw;
    for (int c = 0; c < text.written[row - 1]; ++c) raw.push_back(static_cast<char>(text.cells[row - 1][c].ch));
    return Cp437ToUtf8(raw);
}

TextCell TextScreenCell(int column, int row) { return text.cells[row - 1][column - 1]; }

namespace {

// One cell's character as the markup writes it.
std::string CellText(std::uint8_t ch, TextMarkup markup) {
    if (markup != TextMarkup::Html) return Cp437ToUtf8(std::string(1, static_cast<char>(ch)));
    switch (ch) {
        case 0: return " ";
        case '<': return "&lt;";
        case '>': return "&gt;";
        case '&': return "&amp;";
        default: return Cp437ToUtf8(std::string(1, static_cast<char>(ch)));
    }
}

// The start of a run of cells in `attr`.
std::string RunStart(std::uint8_t attr, TextMarkup markup) {
    const int fg = attr & 15, bg = (attr >> 4) & 7;
    if (markup == TextMarkup::Html)
        return "<span class=\"f" + std::to_string(fg) + " b" + std::to_string(bg) + "\">";
    static constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return "\x1b[" + std::to_string((fg >= 8 ? 90 : 30) + kAnsi[fg & 7]) + ";" + std::to_string(40 + kAnsi[bg]) + "m";
}

}  // namespace

std::string RenderTextScreen(TextMarkup markup) {
    const bool html = markup == TextMarkup::Html;
    // A terminal gets the rows up to the one above the cursor, or the cursor's row when something
    // stands on it; a page the whole screen.
    int last = text.row - 1;
    if (text.written[text.row] > 0) last = text.row;
    if (text.lastRow > last) last = text.lastRow;
    if (html) last = kTextRows - 1;
    // A run of one colour ends where the next begins on a page; an escape sequence just follows.
    const std::string runEnd = html ? "</span>" : "";
    const std::string rowEnd = html ? "</span>" : "\x1b[0m";
    std::string out;
    for (int r = 0; r <= last; ++r) {
        const int width = html ? kTextCols : text.written[r];
        int attr = -1;
        for (int c = 0; c < width; ++c) {
            const TextCell& cell = text.cells[r][c];
            if (markup != TextMarkup::Plain && cell.attr != attr) {
                if (attr != -1) out += runEnd;
                attr = cell.attr;
                out += RunStart(cell.attr, markup);
            }
            out += CellText(cell.ch, markup);
        }
        if (attr != -1) out += rowEnd;
        out += '\n';
    }
    return out;
}

std::string TextScreenForTerminal(bool ansi) { return RenderTextScreen(ansi ? TextMarkup::Ansi : TextMarkup::Plain); }

void ResetServices() {
    keyBuffer.clear();
    clockOffsetUs = 0;
    seed = 0;
    lastDelayDeadline = -1;
    closeHook = nullptr;
    stickHook = nullptr;
    text.attr = 0x07;
    ClrScr();
    SetFileFaults({});
    SetFileFolders({});
}

// --- code page 437 ---

namespace {
// Code points of bytes 0x80 to 0xFF.
constexpr char32_t kHigh[128] = {
    0xC7, 0xFC, 0xE9, 0xE2, 0xE4, 0xE0, 0xE5, 0xE7, 0xEA, 0xEB, 0xE8, 0xEF, 0xEE, 0xEC, 0xC4, 0xC5,
    0xC9, 0xE6, 0xC6, 0xF4, 0xF6, 0xF2, 0xFB, 0xF9, 0xFF, 0xD6, 0xDC, 0xA2, 0xA3, 0xA5, 0x20A7, 0x192,
    0xE1, 0xED, 0xF3, 0xFA, 0xF1, 0xD1, 0xAA, 0xBA, 0xBF, 0x2310, 0xAC, 0xBD, 0xBC, 0xA1, 0xAB, 0xBB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x3B1, 0xDF, 0x393, 0x3C0, 0x3A3, 0x3C3, 0xB5, 0x3C4, 0x3A6, 0x398, 0x3A9, 0x3B4, 0x221E, 0x3C6, 0x3B5, 0x2229,
    0x2261, 0xB1, 0x2265, 0x2264, 0x2320, 0x2321, 0xF7, 0x2248, 0xB0, 0x2219, 0xB7, 0x221A, 0x207F, 0xB2, 0x25A0, 0xA0,
};

}  // namespace

std::string Cp437ToUtf8(std::string_view s) {
    std::string out;
    for (char ch : s) {
        auto b = static_cast<std::uint8_t>(ch);
        AppendUtf8(out, b < 0x80 ? char32_t(b) : kHigh[b - 0x80]);
    }
    return out;
}

int UnicodeToCp437(char32_t cp) {
    if (cp < 0x80) return static_cast<int>(cp);
    for (int i = 0; i < 128; ++i)
        if (kHigh[i] == cp) return 0x80 + i;
    return -1;
}

int TextCharToCp437(char32_t cp) {
    const int c = UnicodeToCp437(cp);
    if (c >= 0) return c;
    // Capitals with an acute accent are missing from the code page; write them plain.
    switch (cp) {
        case U'Á': return 'A';
        case U'Í': return 'I';
        case U'Ó': return 'O';
        case U'Ú': return 'U';
        default: return -1;
    }
}

std::string Utf8ToCp437(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        const Utf8Char ch = DecodeUtf8(s.substr(i));
        i += ch.size;
        // A broken character used to be taken in with whatever followed its lead byte; it is a
        // '?' like a character the code page lacks.
        const int c = ch.fault == Utf8Fault::None ? TextCharToCp437(ch.cp) : -1;
        out.push_back(static_cast<char>(c < 0 ? '?' : c));
    }
    return out;
}

}  // namespace zt
