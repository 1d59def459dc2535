#pragma once

#include <csignal>
#include <ostream>

#include "tools/tarvix-rds/Options.h"

namespace tarvix::tool {

// Replays the journal as if every call came at time 0, then writes the groups of the air time
// asked for, or the receiver's view. Nothing goes to `out` unless the whole journal is good.
// Throws ToolError.
void Replay(const Options& options, std::ostream& out, std::ostream& notes);

// Reads the journal as it grows and keeps writing the groups in real time, or the receiver's
// view each time it changes, until `stop` becomes non-zero. Throws ToolError.
void Follow(const Options& options, std::ostream& out, std::ostream& notes,
            const volatile std::sig_atomic_t& stop);

}  // namespace tarvix::tool
