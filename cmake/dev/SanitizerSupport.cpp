// Linked into every program of the dev (sanitizer) build only.
#include <dlfcn.h>

// The leak checker's suppressions for system libraries: cmake/dev/lsan.supp, built in so runs
// need no environment.
extern "C" const char* __lsan_default_suppressions() {
    return
#include "LsanSuppressions.inc"
        ;
}

// Matched suppressions are expected; listing them after every run is noise.
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}

// SDL unloads the GL driver, ALSA and D-Bus at quit; the leak check runs after that, and a leak
// inside a library that is gone shows as "<unknown module>", which no suppression can name.
// Keeping every library loaded until exit lets the suppressions above match.
extern "C" int dlclose(void*) {
    return 0;
}
