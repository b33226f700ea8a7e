#pragma once
// ALSA's library prints its own lines on standard error while SDL probes for a sound card
// ("ALSA lib confmisc.c: cannot find card '0'" and so on, eight of them on a machine without
// one). The audio module routes them to the debug log instead; the one line that matters (no
// audio device, the game runs silent) is the module's own.
namespace AlsaMessages {
/// Installs the routing if this system has ALSA; does nothing elsewhere.
void RouteToDebugLog();
}  // namespace AlsaMessages
