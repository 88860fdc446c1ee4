// Checks the three tune tables the game plays for what the screens rely on, whatever the notes:
// each ends with its end pair and nowhere before, each rest is the tune's own silence, each note
// is a pitch of the tempered scale the speaker can sound, and one playing lasts as long as the
// tune is known to last.
#include "ui/tune_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zt {
namespace {

// The silence the tune player puts after every entry.
constexpr int kGapMs = 50;

struct TuneCase {
    std::string name;
    std::span<const TuneEntry> table;  // with the end pair
    int rest;                          // the frequency that is silence in this tune
    int entries;                       // before the end pair
    int rests;
    int playingTenths;                 // one playing, gaps included, in tenths of a second
};

const std::vector<TuneCase>& Cases() {
    static const std::vector<TuneCase> cases = {
        {"tune 1", kTune1, kRest, 93, 21, 188},
        {"tune 3", kTune3, kRest, 80, 24, 134},
        {"tune 8", kTune8, kRestTune8, 136, 8, 491},
    };
    return cases;
}

// The entries a playing goes through, the end pair left out.
std::span<const TuneEntry> Body(const TuneCase& c) { return c.table.first(c.table.size() - 1); }

bool IsRest(const TuneCase& c, const TuneEntry& e) { return e.frequency == c.rest; }

TEST(TuneTables, EachEndsWithItsEndPairAlone) {
    for (const TuneCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.table.empty());
        EXPECT_EQ(c.table.back().frequency, -1);
        EXPECT_EQ(c.table.back().durationMs, -1);
        const auto body = Body(c);
        EXPECT_EQ(static_cast<int>(body.size()), c.entries);
        EXPECT_EQ(std::count_if(body.begin(), body.end(), [&](const TuneEntry& e) { return IsRest(c, e); }),
                  c.rests);
        // An end pair, or any negative value, before the end would cut the tune short; an entry of
        // no length would be a note nobody hears.
        for (std::size_t i = 0; i < body.size(); ++i) {
            EXPECT_GT(body[i].frequency, 0) << "entry " << i;
            EXPECT_GT(body[i].durationMs, 0) << "entry " << i;
        }
    }
}

// The durations and one gap per entry add up to one playing, to the tenth of a second.
TEST(TuneTables, OnePlayingLastsTheTunesDuration) {
    for (const TuneCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        int totalMs = 0;
        for (const TuneEntry& e : Body(c)) totalMs += e.durationMs + kGapMs;
        EXPECT_EQ((totalMs + 50) / 100, c.playingTenths) << totalMs << " ms";
    }
}

// Every note lies within 10 cents of the tempered scale at A4 = 440 Hz and within what the
// speaker sounds and a child hears, and nothing inaudible but the tune's own rest stands in it:
// a slipped digit (4940 for 494, 39 for 391) or the other tune's rest cannot hide there.
TEST(TuneTables, EveryNoteIsATemperedPitchAndEverySilenceTheTunesRest) {
    for (const TuneCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const auto body = Body(c);
        for (std::size_t i = 0; i < body.size(); ++i) {
            const TuneEntry& e = body[i];
            if (IsRest(c, e)) continue;
            EXPECT_GT(e.frequency, 18) << "entry " << i << ": at 18 Hz or less the speaker is left as it is";
            EXPECT_LT(e.frequency, 4200) << "entry " << i << " at " << e.frequency << " Hz is above the scale";
            const double semitones = 12.0 * std::log2(e.frequency / 440.0);
            const double cents = 100.0 * (semitones - std::round(semitones));
            EXPECT_LE(std::abs(cents), 10.0) << "entry " << i << " at " << e.frequency << " Hz";
        }
    }
}

// A tune is a song within a singer's reach: its notes lie within three octaves of each other, so
// a digit slipped onto one note (3310 for 331) stands out even where it is a tempered pitch.
TEST(TuneTables, EachTuneLiesWithinThreeOctaves) {
    for (const TuneCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        int low = 1 << 30, high = 0;
        for (const TuneEntry& e : Body(c)) {
            if (IsRest(c, e)) continue;
            low = std::min(low, e.frequency);
            high = std::max(high, e.frequency);
        }
        ASSERT_GT(high, 0) << "a tune of rests alone";
        EXPECT_LE(high, 8 * low) << "notes from " << low << " to " << high << " Hz";
    }
}

// The march counts in quarters and halves only, and ends on a bar of silence.
TEST(TuneTables, TitleMarchUsesQuartersAndHalvesAndEndsOnTwoHalfRests) {
    const TuneCase& c = Cases()[2];
    const auto body = Body(c);
    const auto [shortest, longest] = std::minmax_element(
        body.begin(), body.end(), [](const TuneEntry& a, const TuneEntry& b) { return a.durationMs < b.durationMs; });
    const int quarter = shortest->durationMs, half = longest->durationMs;
    EXPECT_LT(quarter, half);
    for (std::size_t i = 0; i < body.size(); ++i)
        EXPECT_TRUE(body[i].durationMs == quarter || body[i].durationMs == half)
            << "entry " << i << " lasts " << body[i].durationMs << " ms";
    for (std::size_t i = body.size() - 2; i < body.size(); ++i) {
        EXPECT_EQ(body[i].frequency, kRestTune8) << "entry " << i;
        EXPECT_EQ(body[i].durationMs, half) << "entry " << i;
    }
}

}  // namespace
}  // namespace zt
