/*
 * Hands queued events to the input poll in injection order, each exactly once.
 */
#include "content/autoplay/AutoplayEventSource.h"

namespace content {

void AutoplayEventSource::Poll(std::vector<engine::InputEvent>& events) {
    events.insert(events.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

} // namespace content
