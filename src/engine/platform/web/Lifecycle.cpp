// The page calls these from visibilitychange and pagehide: the browser's going to the background
// is the game's, exactly as a phone's would be (pause, save), and its data is written back then.
#include <emscripten.h>

#include "engine/core/AppEvents.h"
#include "engine/platform/Platform.h"

extern "C" {

EMSCRIPTEN_KEEPALIVE void oak_enter_background() {
    AppEvents::Emit(AppEvent::WillEnterBackground);
    Platform::PersistData();
}

EMSCRIPTEN_KEEPALIVE void oak_enter_foreground() {
    AppEvents::Emit(AppEvent::DidEnterForeground);
}
}
