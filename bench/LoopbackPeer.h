#pragma once

#include <functional>

namespace tarvix::bench {

// A port free for TCP and UDP on the loopback now; 0 when none can be had.
int FreePort();

// Turns the event loop, waiting for events rather than spinning, until `done` holds; false when
// it did not within five seconds.
bool TurnUntil(const std::function<bool()>& done);

// Stores the playout link on, listening on `port`, with a radiotext hold of `holdSeconds`.
void StorePlayoutLink(int port, int holdSeconds);

}  // namespace tarvix::bench
