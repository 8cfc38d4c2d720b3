/*
 * Switches LeakSanitizer off for the current thread between construction and destruction when
 * AddressSanitizer is detected by GCC's macro or Clang's feature test; in other builds both do
 * nothing.
 */
#include "engine/platform/LeakCheckPause.h"

#if defined(__SANITIZE_ADDRESS__)
#define FF_LEAK_CHECKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FF_LEAK_CHECKS 1
#endif
#endif

#if defined(FF_LEAK_CHECKS)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine {

#if defined(FF_LEAK_CHECKS)
LeakCheckPause::LeakCheckPause() {
    __lsan_disable();
}

LeakCheckPause::~LeakCheckPause() {
    __lsan_enable();
}
#else
LeakCheckPause::LeakCheckPause() = default;
LeakCheckPause::~LeakCheckPause() = default;
#endif

} // namespace engine
