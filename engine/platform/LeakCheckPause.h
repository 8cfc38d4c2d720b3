#pragma once

namespace engine {

/// While one lives, memory this thread allocates is not reported as leaked by LeakSanitizer (in
/// sanitizer builds; elsewhere it does nothing). For opening the display and the GL driver only:
/// those system libraries keep allocations for the life of the process and unload themselves before
/// the leak check could name them, so no suppression list can single them out.
class LeakCheckPause {
public:
    LeakCheckPause();
    ~LeakCheckPause();
    LeakCheckPause(const LeakCheckPause&) = delete;
    LeakCheckPause& operator=(const LeakCheckPause&) = delete;
};

} // namespace engine
