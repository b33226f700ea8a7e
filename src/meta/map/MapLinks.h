#pragma once
// The game's social page, opened from the map: first through the Facebook app's page link,
// then its web address. Both are settings ("links.facebookPageApp", "links.facebookPageWeb").
#include <string>

namespace MapLinks {
inline constexpr const char* kPageAppSetting = "links.facebookPageApp";
inline constexpr const char* kPageWebSetting = "links.facebookPageWeb";
/// Where the store page opens when no rating service is running.
inline constexpr const char* kStorePageSetting = "links.storePage";

std::string FacebookPageApp();
std::string FacebookPageWeb();
std::string StorePage();
}  // namespace MapLinks
