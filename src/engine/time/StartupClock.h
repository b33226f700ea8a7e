#pragma once
// Where the program's start-up time goes: phases marked in order, written as one line (at the
// debug level, so `--verbose` shows it) when the first frame has been presented.
//   start-up: libraries 22 ms, video 41 ms, renderer 69 ms, ... first frame 12 ms, total 310 ms
#include <string>

namespace StartupClock {

/// The program's start-up begins being timed: the time since the process started counts as
/// "libraries" (loading and linking the shared objects before main). Without it every other
/// call here does nothing (tests, tools).
void Begin();
/// Ends the current phase under `name` (time since the previous mark). Marks after the first
/// frame are ignored.
void Mark(const char* name);
/// Adds `ms` to a phase measured in pieces (the atlas pages a frame waited for).
void Add(const char* name, double ms);
/// The first frame is on screen: ends the last phase as "first frame" and logs the line once.
void FirstFramePresented();
/// The line as it would be logged now (tests).
std::string Line();

}  // namespace StartupClock
