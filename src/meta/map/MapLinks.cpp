/*
 * Reads the links from the settings on each call, under the keys that the header names.
 */
#include "meta/map/MapLinks.h"

#include "engine/platform/Settings.h"

namespace MapLinks {
std::string FacebookPageApp() {
    return Settings::String(kPageAppSetting);
}
std::string FacebookPageWeb() {
    return Settings::String(kPageWebSetting);
}
std::string StorePage() {
    return Settings::String(kStorePageSetting);
}
}  // namespace MapLinks
