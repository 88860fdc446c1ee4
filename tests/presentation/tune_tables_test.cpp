// Checks the three tune tables against what the title sequence and the map view rely on: the
// length of each playing, the rests, the opening notes, the ranges and the tempered pitches.
#include "ui/tune_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zt {
namespace {

constexpr int kGapMs = 50;  // the silence the player puts after every entry

struct TuneCase {
    std::string name;
    std::span<const TuneEntry> table;  // with the end pair
    int rest;                          // the frequency that is silence in this tune
    int entries;                       // before the end pair
    int rests;
    int playingMs;                     // durations plus one gap per entry
    int minFrequency, maxFrequency;    // over the notes, rests left out
    int minDurationMs, maxDurationMs;  // over every entry, rests included
    std::array<TuneEntry, 8> opening;
};

const std::vector<TuneCase>& Cases() {
    static const std::vector<TuneCase> cases = {
        {"tune 1", kTune1, kRest, 93, 21, 18'800, 147, 661, 50, 450,
         {{{221, 50}, {kRest, 100}, {147, 50}, {kRest, 250},
           {294, 150}, {294, 150}, {278, 150}, {248, 150}}}},
        {"tune 3", kTune3, kRest, 80, 24, 13'400, 294, 882, 100, 300,
         {{{393, 100}, {kRest, 100}, {393, 100}, {441, 100},
           {kRest, 100}, {441, 100}, {495, 100}, {589, 100}}}},
        {"tune 8", kTune8, kRestTune8, 136, 8, 49'061, 391, 1316, 198, 467,
         {{{782, 467}, {522, 198}, {586, 198}, {658, 198},
           {697, 198}, {782, 467}, {522, 467}, {522, 467}}}},
    };
    return cases;
}

// The entries a playing goes through, the end pair left out.
std::span<const TuneEntry> Body(const TuneCase& c) { return c.table.first(c.table.size() - 1); }

bool IsRest(const TuneCase& c, const TuneEntry& e) { return e.frequency == c.rest; }

TEST(TuneTables, EndPairOnlyAtTheEndAndCountsOfEntriesAndRests) {
    for (const TuneCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.table.empty());
        EXPECT_EQ(c.table.back().frequency, -1);
        EXPECT_EQ(c.table.back().durationMs, -1);
        const auto body = Body(c);
        EXPECT_EQ(static_cast<int>(body.size()), c.entries);
        EXPECT_TRUE(std::none_of(body.begin(), body.end(),
                                 [](const TuneEntry& e) { return e.frequency < 0 || e.durationMs < 0; }))
            << "an end pair (or a negative value) before the end would cut the tune short";
        EXPECT_EQ(std::count_if(body.begin(), body.end(), [&](const TuneEntry& e) { return IsRest(c, e); }),
                  c.rests);
    }
}

TEST(TuneTables, OnePlayingLastsItsDurationsPlusOneGapPerEntry) {
    for (const TuneCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        int total = 0;
        for (const TuneEntry& e : Body(c)) total += e.durationMs + kGapMs;
        EXPECT_EQ(total, c.playingMs);
    }
}

TEST(TuneTables, OpeningNotesAreTheCallOfEachTune) {
    for (const TuneCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        for (std::size_t i = 0; i < c.opening.size(); ++i) {
            SCOPED_TRACE("entry " + std::to_string(i));
            EXPECT_EQ(c.table[i].frequency, c.opening[i].frequency);
            EXPECT_EQ(c.table[i].durationMs, c.opening[i].durationMs);
        }
    }
}

TEST(TuneTables, FrequenciesAndDurationsSpanTheirRanges) {
    for (const TuneCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        int loF = 1 << 30, hiF = 0, loD = 1 << 30, hiD = 0;
        for (const TuneEntry& e : Body(c)) {
            loD = std::min(loD, e.durationMs);
            hiD = std::max(hiD, e.durationMs);
            if (IsRest(c, e)) continue;
            loF = std::min(loF, e.frequency);
            hiF = std::max(hiF, e.frequency);
        }
        EXPECT_EQ(loF, c.minFrequency);
        EXPECT_EQ(hiF, c.maxFrequency);
        EXPECT_EQ(loD, c.minDurationMs);
        EXPECT_EQ(hiD, c.maxDurationMs);
    }
}

// Every note lies within 10 cents of the tempered scale at A4 = 440 Hz, so a slipped digit
// (4940 for 494, 39 for 391) cannot hide inside the range.
TEST(TuneTables, EveryNoteIsATemperedPitch) {
    for (const TuneCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        for (std::size_t i = 0; i + 1 < c.table.size(); ++i) {
            const TuneEntry& e = c.table[i];
            if (IsRest(c, e)) continue;
            const double semitones = 12.0 * std::log2(e.frequency / 440.0);
            const double cents = 100.0 * (semitones - std::round(semitones));
            EXPECT_LE(std::abs(cents), 10.0) << "entry " << i << " at " << e.frequency << " Hz";
        }
    }
}

// The march counts in quarters and halves only, and ends on a bar of silence.
TEST(TuneTables, TitleMarchUsesQuartersAndHalvesAndEndsOnTwoHalfRests) {
    const TuneCase& c = Cases()[2];
    const auto body = Body(c);
    int halves = 0, totalMs = 0;
    for (const TuneEntry& e : body) {
        EXPECT_TRUE(e.durationMs == 198 || e.durationMs == 467) << e.durationMs;
        halves += e.durationMs == 467;
        totalMs += e.durationMs + kGapMs;
    }
    EXPECT_EQ(halves, 57);
    EXPECT_EQ(body[body.size() - 2].frequency, kRestTune8);
    EXPECT_EQ(body[body.size() - 2].durationMs, 467);
    EXPECT_EQ(body[body.size() - 1].frequency, kRestTune8);
    EXPECT_EQ(body[body.size() - 1].durationMs, 467);
    // 49.061 s: heard as 49.1 s, and no other count of half notes rounds to that.
    EXPECT_EQ((totalMs + 50) / 100, 491);
}

}  // namespace
}  // namespace zt
