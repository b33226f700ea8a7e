/*
 * Ends the process on a failed check, flushing the report first because abort need not flush open
 * streams.
 */
#include "engine/core/Assert.h"

#if defined(OAK_ASSERTS)
#include <cstdio>
#include <cstdlib>

namespace oak_assert {

void Fail(const char* file, int line, const char* cond, const char* message) {
    std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", file, line, message, cond);
    std::fflush(stderr);
    std::abort();
}

}  // namespace oak_assert
#endif
