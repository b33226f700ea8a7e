#pragma once
// Plays a skeleton's animations on its GameObject. Each slot is drawn by a child object
// (named after the slot) with a SpriteRenderer; slots later in the draw order sit a tiny step
// nearer the camera.
//
// Frame contract:
//   Update      advances every track by game time × timeScale, then delivers what happened in
//               that time: keyframe events and completions, in time order. An event fires when
//               lastTime < t <= time. When a loop wraps, the events after lastTime fire first,
//               then the completion of that loop, then the events from the start of the next
//               loop (an event at time 0 fires). Nothing advances while the game is paused.
//   LateUpdate  poses the slot objects (bones, attachments, colours, tint).
// A listener may call SetAnimation; what was still queued for the replaced animation is dropped.
//
//   SetAnimation(track, name, loop)            replaces the track's animation and plays it from
//                                              its start, even when it is the one playing.
//   SetAnimationIfDifferent(track, name, loop) starts `name` only when the track is not already
//                                              on it (playing, or held at its end); otherwise
//                                              changes nothing. The game's SetAnim helpers.
// An unknown animation name logs one line and the track keeps what it played.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/skeleton/SkeletonData.h"

class GameObject;
class SpriteRenderer;

/// What a track plays. Handed to the listeners; a copy, so it stays valid in the callback.
struct TrackEntry {
    int trackIndex = 0;
    std::string animationName;
    bool loop = false;
    float duration = 0;
    /// Seconds played since it was set (game time × the skeleton's time scale), not wrapped.
    float trackTime = 0;
    /// Distinct for every SetAnimation, so a restart of the same animation can be told apart.
    uint64_t id = 0;

    /// Position inside the animation: wrapped for a loop, held at the end otherwise.
    float AnimationTime() const;
    /// A non-looping animation that has reached its end.
    bool IsComplete() const { return !loop && trackTime >= duration; }
};

/// How a skeleton falls apart (SkeletonAnimation::Ragdoll).
struct RagdollSettings {
    float burst = 1.5f;   // outward speed of each part, units per second
    float lift = 1.5f;    // extra upward speed
    float spin = 240.0f;  // largest spin of a part, degrees per second
    float gravityScale = 1.0f;
    float mass = 0.5f;         // per part
    float floorOffset = 0.0f;  // height of the floor the parts land on, above the skeleton's origin
    float floorWidth = 30.0f;
};

class SkeletonAnimation : public Behaviour {
public:
    using CompleteHandler = std::function<void(const TrackEntry&)>;
    using EventHandler = std::function<void(const TrackEntry&, const SkeletonEvent&)>;

    static constexpr int kMaxTracks = 8;
    /// Depth step between slots in draw order (nearer the camera for later slots).
    static constexpr float kSlotDepthStep = 0.0005f;

    SkeletonAnimation() = default;
    /// Loads `skeletons/NAME.json` (cached) when the component wakes up.
    explicit SkeletonAnimation(std::string skeletonName, std::string skin = "");
    ~SkeletonAnimation() override;

    /// (Re-)initialises with other data or another skin: the slot objects are rebuilt in the
    /// setup pose and every track is cleared. Returns false (logged once) if the data is missing.
    bool Initialize(const std::string& skeletonName, const std::string& skin = "");
    bool Initialize(std::shared_ptr<const SkeletonData> data, const std::string& skin = "");
    const SkeletonData* data() const;
    bool valid() const { return data() != nullptr; }

    bool SetAnimation(int track, const std::string& name, bool loop);
    bool SetAnimationIfDifferent(int track, const std::string& name, bool loop);
    /// Name of the track's animation, or "" when it plays nothing.
    std::string CurrentName(int track = 0) const;
    /// The track's entry, or nullptr.
    const TrackEntry* GetCurrent(int track = 0) const;
    bool HasAnimation(const std::string& name) const;
    /// Stops the track; what it animated goes back to the setup pose.
    void ClearTrack(int track);
    void ClearTracks();

    /// Switches skin; attachments are looked up in the skin first, then in "default".
    /// An unknown skin logs one line and changes nothing.
    bool SetSkin(const std::string& skin);
    std::string skinName() const;

    /// Tint multiplied into every slot (alpha fades the whole skeleton).
    Color color = Color::White();
    /// Speed of this skeleton on top of game time.
    float timeScale = 1.0f;
    /// Sorting order given to every slot renderer.
    int sortingOrder = 0;

    /// Listeners are called from Update. With an owner, a listener is dropped once the owner
    /// is destroyed. Returns an id for RemoveListener.
    int AddCompleteListener(CompleteHandler fn, const Object* owner = nullptr);
    int AddEventListener(EventHandler fn, const Object* owner = nullptr);
    void RemoveListener(int id);

    /// Turns every visible slot into a dynamic body with its attachment's box, flung apart,
    /// landing on a floor at the skeleton's feet. Animations stop; tint and alpha still apply.
    /// The parts touch nothing but that floor and are never hit by queries.
    void Ragdoll(const RagdollSettings& settings = {});
    bool isRagdoll() const { return ragdoll_; }

    /// The child object drawing a slot, or nullptr.
    GameObject* FindSlotObject(const std::string& slot) const;
    /// A bone's origin in world space (from the last pose).
    std::optional<Vec3> BoneWorldPosition(const std::string& bone) const;

    /// Poses the slot objects now (LateUpdate does this every frame).
    void ApplyPose();

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct Affine {
        float a = 1, b = 0, c = 0, d = 1, x = 0, y = 0;  // [a b; c d] + (x, y)
        Affine operator*(const Affine& o) const;
    };
    struct Track {
        TrackEntry entry;
        const AnimationData* animation = nullptr;
        float local = -1;  // time inside the current loop; -1 before the start
        bool completed = false;
    };
    struct SlotState {
        Ref<GameObject> object;
        Ref<SpriteRenderer> renderer;
        std::string attachment;  // name shown now ("" hides the slot)
        AttachmentData current;  // what that name resolves to in the skin
        Color color = Color::White();
        // The last world placement and what it decomposed to, to skip the trigonometry when
        // neither the bone nor the attachment moved.
        float placed[6] = {};
        float rotation = 0, scaleX = 0, scaleY = 0;
        bool placedValid = false;
        bool localValid = false;  // `local` is the current attachment's own placement
        float local[6] = {};
    };
    // A bone's local values as last composed, and the result.
    struct BoneLocal {
        float in[5] = {};
        float m[6] = {};
        bool valid = false;
    };
    // What the last pose was computed from: it is a function of the tracks' animations and
    // times only, so an unchanged key skips the bones and timelines.
    struct PoseKey {
        const AnimationData* animation = nullptr;
        uint32_t time = 0;  // the float's bits
        bool operator==(const PoseKey&) const = default;
    };
    struct Queued {
        TrackEntry entry;
        const SkeletonEvent* event = nullptr;  // nullptr: completion
    };
    struct Listener {
        int id = 0;
        Ref<Object> owner;
        bool owned = false;
        bool removed = false;
        CompleteHandler onComplete;
        EventHandler onEvent;
    };

    void EnsureInitialized();
    void DestroySlots();
    void Resolve(SlotState& slot, int index);
    void Advance(Track& track, float dt, std::vector<Queued>& out);
    void Deliver(const std::vector<Queued>& queue);
    bool IsCurrent(const TrackEntry& entry) const;

    std::string pendingName_;
    std::string pendingSkin_;
    std::shared_ptr<const SkeletonData> data_;
    const SkinData* skin_ = nullptr;
    std::vector<std::optional<Track>> tracks_;
    std::vector<SlotState> slots_;
    std::vector<Affine> boneWorld_;
    std::vector<float> scratch_;  // bone x, y, rotation, scale x, scale y while posing
    std::vector<PoseKey> poseKey_, nextKey_;
    std::vector<BoneLocal> boneLocal_;
    bool poseValid_ = false;
    std::vector<Listener> listeners_;
    Ref<GameObject> floor_;
    uint64_t nextEntryId_ = 1;
    int nextListenerId_ = 1;
    bool ragdoll_ = false;
};
