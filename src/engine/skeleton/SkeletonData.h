#pragma once
// Skeleton data: bones, slots, skins and animations read from one JSON file of our own format
// (docs/skeleton-format.md). Immutable once loaded and shared by every SkeletonAnimation that
// shows it; the per-instance state lives in SkeletonAnimation.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

/// How a keyframe's value moves to the next keyframe's.
struct Curve {
    enum class Type { Linear, Stepped, Bezier } type = Type::Linear;
    /// Bezier control points (x1, y1, x2, y2), x in [0, 1]; the ends are (0, 0) and (1, 1).
    float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;
    /// Eased progress for linear progress p in [0, 1].
    float Apply(float p) const;

private:
    // Bezier: how close the curve parameter must come to the one whose x is p, and a bound on
    // the search's steps.
    static constexpr float kTolerance = 1e-6f;
    static constexpr int kMaxSteps = 30;
};

struct BoneData {
    std::string name;
    int parent = -1;  // index of an earlier bone, -1 for a root
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    float length = 0;
};

struct SlotData {
    std::string name;
    int bone = 0;
    std::string attachment;  // shown in the setup pose; empty: nothing
    Color color = Color::White();
};

/// A sprite placed on a slot's bone. Its pivot sits at (x, y) in bone space.
struct AttachmentData {
    std::string name;
    std::string sprite;  // atlas key
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    Color color = Color::White();
};

struct SkinData {
    std::string name;
    /// Attachments by slot index.
    std::vector<std::vector<AttachmentData>> slots;
    const AttachmentData* Find(int slot, const std::string& attachment) const;
};

/// A keyframe event, as the event callback receives it.
struct SkeletonEvent {
    std::string name;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

struct RotateKey {
    float time = 0;
    float angle = 0;  // degrees added to the setup rotation
    Curve curve;
};
struct Vec2Key {
    float time = 0;
    float x = 0, y = 0;  // translate: added to the setup position; scale: multiplies it
    Curve curve;
};
struct ColorKey {
    float time = 0;
    Color color;
    Curve curve;
};
struct AttachmentKey {
    float time = 0;
    std::string name;  // empty: hide the slot
};

struct BoneTimeline {
    int bone = 0;
    std::vector<RotateKey> rotate;
    std::vector<Vec2Key> translate, scale;
};
struct SlotTimeline {
    int slot = 0;
    std::vector<ColorKey> color;
    std::vector<AttachmentKey> attachment;
};

struct AnimationData {
    std::string name;
    float duration = 0;
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
    std::vector<SkeletonEvent> events;  // by time
    /// For each slot of the skeleton, the indices in `slots` of its timelines (in order).
    std::vector<std::vector<int>> slotTimelines;
};

class SkeletonData {
public:
    std::string name;
    std::vector<BoneData> bones;  // parents before children
    std::vector<SlotData> slots;  // in draw order, back to front
    std::vector<SkinData> skins;  // "default" first (always present)
    std::vector<AnimationData> animations;

    int FindBone(const std::string& bone) const;
    int FindSlot(const std::string& slot) const;
    const SkinData* FindSkin(const std::string& skin) const;
    const SkinData& DefaultSkin() const { return skins.front(); }
    const AnimationData* FindAnimation(const std::string& animation) const;

    /// Parses a skeleton file's text. On failure returns nullptr with a one-line `error`.
    static std::shared_ptr<const SkeletonData> Parse(const std::string& json, const std::string& name,
                                                     std::string& error);
    /// Reads and parses a file (uncached).
    static std::shared_ptr<const SkeletonData> LoadFile(const std::string& path, const std::string& name,
                                                        std::string& error);
    /// The skeleton `skeletons/NAME.json` of the package, loaded once and cached. Names may
    /// contain '/' for sub-folders but no "..". A missing or broken file is logged once and
    /// gives nullptr (every later call too, without reading the file again).
    static std::shared_ptr<const SkeletonData> Load(const std::string& name);
    /// Tests: forget the cache (instances keep the data they hold).
    static void ClearCache();
};
