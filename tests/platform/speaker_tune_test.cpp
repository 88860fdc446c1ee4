// The audio the SDL host renders for a whole tune keeps the tune's own length: the tone changes the
// game makes while it plays a tune (taken from the headless host's log, on its clock) go through the
// speaker renderer as a live audio device would ask for them, and the sound runs are measured.
#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "platform/speaker_render.h"
#include "support/test_support.h"
#include "ui/tune_tables.h"
#include "ui/tunes.h"

namespace zt::test {
namespace {

constexpr int kRate = 44100;
constexpr std::int64_t kLatencyUs = 60000;

struct SoundRun {
    std::size_t start, length;  // in samples
};

// Renders the logged tones in buffers of 512 samples asked for in real time, and gives the runs of
// sound.
std::vector<SoundRun> RenderRuns(const std::vector<ToneEvent>& tones, std::int64_t endUs) {
    SpeakerRenderer r(kRate, kLatencyUs, 3000);
    std::vector<std::int16_t> buf(512);
    std::vector<SoundRun> runs;
    bool inRun = false;
    std::size_t next = 0, pos = 0;
    while (static_cast<std::int64_t>(pos) * 1000000 / kRate < endUs + 2 * kLatencyUs) {
        std::int64_t nowUs = static_cast<std::int64_t>(pos) * 1000000 / kRate;
        while (next < tones.size() && tones[next].timeUs <= nowUs) {
            r.SetTone(tones[next].timeUs, tones[next].hz);
            ++next;
        }
        r.Render(buf.data(), static_cast<int>(buf.size()), nowUs);
        for (std::size_t i = 0; i < buf.size(); ++i, ++pos) {
            bool sound = buf[i] != 0;
            if (sound && !inRun) runs.push_back({pos, 0});
            if (sound) ++runs.back().length;
            inRun = sound;
        }
    }
    return runs;
}

class SpeakerTuneTest : public GameTest {};

TEST_F(SpeakerTuneTest, RenderedTunesLastAsLongAsTheirTables) {
    struct Case {
        int tune;
        std::span<const TuneEntry> table;
        int rest;
    } cases[] = {{1, kTune1, kRest}, {3, kTune3, kRest}, {8, kTune8, kRestTune8}};
    for (const auto& c : cases) {
        host.tones.clear();
        std::int64_t start = host.NowUs();
        PlayTune(c.tune, 1);
        std::int64_t end = host.NowUs();

        // What the table says: one run of sound per note, and the whole playing with its gaps.
        std::vector<int> notes;
        std::int64_t tableMs = 0;
        for (const TuneEntry& e : c.table) {
            if (e.frequency == -1) break;
            tableMs += e.durationMs + 50;
            if (e.frequency != c.rest) notes.push_back(e.durationMs);
        }
        EXPECT_EQ(end - start, tableMs * 1000) << "tune " << c.tune;

        std::vector<ToneEvent> tones = host.tones;
        for (auto& t : tones) t.timeUs -= start;
        std::vector<SoundRun> runs = RenderRuns(tones, end - start);
        ASSERT_EQ(runs.size(), notes.size()) << "tune " << c.tune;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            // Whole cycles of the wave can end a sample or two short of the note.
            double ms = runs[i].length * 1000.0 / kRate;
            EXPECT_NEAR(ms, notes[i], 1.5) << "tune " << c.tune << " note " << i;
        }
        // From the first note's start to the end of the playing, as the device heard it.
        double heardMs = (static_cast<double>(tableMs) * kRate / 1000 - static_cast<double>(runs.front().start) +
                          static_cast<double>(kLatencyUs) * kRate / 1e6) * 1000.0 / kRate;
        EXPECT_NEAR(heardMs, static_cast<double>(tableMs), 1.0) << "tune " << c.tune;
    }
}

}  // namespace
}  // namespace zt::test
