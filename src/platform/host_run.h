// How a run of the program goes, the same for every edition: the options the hosts are made
// with, the run sequence of main, and the files a run writes at its end for whoever ran it.
// Owns no state.
#pragma once
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/host.h"
#include "platform/host_tones.h"

namespace zt {

// What the person who starts the program asks of its host. Each host takes what applies to it:
// the window's flags mean nothing headless, and both desktop hosts play a script and write the
// screenshot and the tone log.
struct HostOptions {
    bool windowed = false;        // --window: start in a window instead of full screen
    bool mute = false;            // --mute: no speaker
    bool wholeScale = false;      // --integer-scale: whole blocks of real pixels, black borders
    std::string script;           // --script FILE
    std::string screenshotAtEnd;  // --screenshot FILE.png
    std::string tones;            // --tones FILE: every speaker tone with its time, written at the end
};

// Runs the game on `host` in `folders`: the host in place, the services fresh, then `game` (the
// game's own start, from its first state) until the program ends, and the host told how it ended.
// Gives the exit code.
int RunGame(Host& host, const FileFolders& folders, void (*game)());

// The files asked for at the end of a run, each only when it has a name: the screen as a PNG and
// the speaker's log. What cannot be written is said on stderr.
void WriteRunOutputs(const HostOptions& options, const std::vector<ToneEvent>& tones);

}  // namespace zt
