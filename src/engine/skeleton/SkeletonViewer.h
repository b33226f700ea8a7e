#pragma once
// Art review: a scene "SkeletonViewer" showing one skeleton playing (--view-skeleton NAME
// [--animation A]). With no animation named, it plays each animation in turn. The caption
// names the skeleton and the animation, and flashes each keyframe event as it fires.
#include <string>

namespace SkeletonViewer {

inline constexpr const char* kSceneName = "SkeletonViewer";

/// Checks that the skeleton loads and has the animation (if one is named). On failure returns
/// false with a one-line `error` for the command line.
bool Check(const std::string& skeleton, const std::string& animation, std::string& error);

/// Registers the scene "SkeletonViewer" for that skeleton and animation.
void RegisterScene(const std::string& skeleton, const std::string& animation = "");

}  // namespace SkeletonViewer
