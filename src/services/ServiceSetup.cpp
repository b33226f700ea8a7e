/*
 * Gathers the game's name, identifier and build version into one set of options and installs the
 * desktop services with them.
 */
#include "services/ServiceSetup.h"

#include "engine/services/DesktopServices.h"
#include "services/App.h"

namespace ServiceSetup {

const char* Version() {
    return OAK_APP_VERSION;
}

void InstallDesktop(bool window) {
    DesktopServiceOptions o;
    o.interactive = window;
    o.dialogs = true;
    o.appName = App::kDisplayName;
    o.appId = App::kBundleId;
    o.appVersion = Version();
    DesktopServices::Install(o);
}

}  // namespace ServiceSetup
