#pragma once
// OAK_ASSERT(cond, message): a check for programmer errors only (a null handle dereferenced, a
// prefab without a reference it must have, a rule called with an index out of its range). In a
// build with OAK_ASSERTS (the dev preset) a failed check prints file, line and message and
// aborts; elsewhere it compiles to nothing and `cond` is not evaluated.
//
// Never for data from outside the program (saves, the game database, the network, settings):
// that is logged and handled where it is read.

#if defined(OAK_ASSERTS)
namespace oak_assert {
[[noreturn]] void Fail(const char* file, int line, const char* cond, const char* message);
}  // namespace oak_assert
#define OAK_ASSERT(cond, message) \
    ((cond) ? static_cast<void>(0) : ::oak_assert::Fail(__FILE__, __LINE__, #cond, (message)))
#else
#define OAK_ASSERT(cond, message) static_cast<void>(0)
#endif
