// The browser's side of the platform seams. The page's script (web/oakwarden.js) mounts the
// data folder on IndexedDB before the game starts and defines the oak* helpers used here.
#include <emscripten.h>

#include "engine/platform/Platform.h"
#include "engine/platform/web/WebPage.h"

namespace Platform {

bool NetworkUp() {
    return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
}

void PersistData() {
    EM_ASM({
        if (Module.oakPersist) Module.oakPersist();
    });
}

unsigned WorkerThreads() {
    return 0;  // built without threads
}

double MillisecondsSinceStart() {
    return emscripten_get_now();  // since the page started
}

}  // namespace Platform

namespace WebPage {

void Exit(int status) {
    EM_ASM(
        {
            if (Module.oakExit) Module.oakExit($0);
        },
        status);
}

}  // namespace WebPage
