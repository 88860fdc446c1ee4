// The SDL2 host, for players: a window, the keyboard, a game controller, the speaker as audio.
#pragma once
#include <memory>
#include <string>

#include "platform/host.h"
#include "platform/host_run.h"

namespace zt {

// Null when SDL cannot start (no display): main then says so and stops.
std::unique_ptr<Host> CreateSdlHost(const HostOptions& options, std::string& error);

}  // namespace zt
