#pragma once
// The page around the game (web/index.html): what the game tells it.

namespace WebPage {

/// The run is over: the data folder is written back to the browser's storage, then the page shows
/// what was asked (report, screenshot) and its title becomes "EXIT <status>".
void Exit(int status);

}  // namespace WebPage
