// On Linux the program owns its loop: run it, then finish.
#include "engine/platform/Runner.h"

namespace Runner {

int RunThen(const RunConfig& config, const std::function<int(uint64_t frames)>& finish) {
    return finish(Run(config));
}

}  // namespace Runner
