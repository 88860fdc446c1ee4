// The one game state.
#include "game_state.h"

#include <memory>

namespace zt {
namespace {
std::unique_ptr<GameState> state = std::make_unique<GameState>();
}

GameState& State() { return *state; }
void ResetGameState() { state = std::make_unique<GameState>(); }

}  // namespace zt
