#pragma once
// The requests to end that reach the process from outside (SIGTERM from a
// logout or `kill`, SIGINT from Ctrl+C) turned into a call on the event
// loop, so the program ends as it does through its own exit: what a running
// recording still queues is written first.
#include <functional>

namespace platform {

// Installs the handlers once; each such signal calls `fine` from the event
// loop. A later call replaces `fine`.
void AllaRichiestaDiFine(std::function<void()> fine);

}  // namespace platform
