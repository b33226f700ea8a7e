/*
 * Turns keyframed skeleton data into sprites placed on child objects, one per slot. Each Update
 * moves the tracks' clocks and queues what they passed, then hands the queue to listeners once the
 * track loop is over. LateUpdate samples the same clocks into bone values, chains them into
 * matrices and writes the slots' sprites, colours and transforms. Tracks, the skin and queued
 * events hold raw pointers into the shared data, so replacing the data goes with clearing the
 * tracks and resetting the skin. Ragdoll takes one last pose and then leaves the slot objects to
 * physics until the next Initialize.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"

namespace {

// A looping animation far shorter than a frame could wrap without end; cap the work.
constexpr int kMaxWrapsPerUpdate = 64;
// A ragdoll part with no sprite box still needs a body.
constexpr float kSmallestPart = 0.1f;

/// Index of the last key at or before t (keys sorted by time); 0 when t is before the first.
template <typename Key>
size_t KeyAt(const std::vector<Key>& keys, float t) {
    // upper_bound finds the first key later than t, and the step back gives the one before it.
    // With keys at 0, 0.5 and 1, t = 0.5 finds index 2 and returns 1. Among keys of equal time the
    // last one wins.
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    return it == keys.begin() ? 0 : static_cast<size_t>(it - keys.begin()) - 1;
}

/// Eased progress from key i to key i + 1 at time t.
template <typename Key>
float Progress(const std::vector<Key>& keys, size_t i, float t) {
    const float span = keys[i + 1].time - keys[i].time;
    // A zero span counts as finished, which avoids dividing by zero.
    const float p = span > 0 ? Mathf::Clamp01((t - keys[i].time) / span) : 1.0f;
    return keys[i].curve.Apply(p);
}

// The key list must not be empty; callers test that first. Times before the first key hold its
// value and times after the last key hold the last. Angles blend as plain numbers, so 350 to 10
// turns back through 180 rather than across 0.
float SampleRotate(const std::vector<RotateKey>& keys, float t) {
    const size_t i = KeyAt(keys, t);
    if (t <= keys.front().time || i + 1 >= keys.size()) return keys[i].angle;
    return Mathf::Lerp(keys[i].angle, keys[i + 1].angle, Progress(keys, i, t));
}

Vec2 SampleVec2(const std::vector<Vec2Key>& keys, float t) {
    const size_t i = KeyAt(keys, t);
    if (t <= keys.front().time || i + 1 >= keys.size()) return {keys[i].x, keys[i].y};
    const float p = Progress(keys, i, t);
    return {Mathf::Lerp(keys[i].x, keys[i + 1].x, p), Mathf::Lerp(keys[i].y, keys[i + 1].y, p)};
}

Color SampleColor(const std::vector<ColorKey>& keys, float t) {
    const size_t i = KeyAt(keys, t);
    if (t <= keys.front().time || i + 1 >= keys.size()) return keys[i].color;
    const float p = Progress(keys, i, t);
    const Color& a = keys[i].color;
    const Color& b = keys[i + 1].color;
    return {Mathf::Lerp(a.r, b.r, p), Mathf::Lerp(a.g, b.g, p), Mathf::Lerp(a.b, b.b, p),
            Mathf::Lerp(a.a, b.a, p)};
}

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

// A loop of duration 1 at track time 2.5 gives 0.5. Track::local is kept apart from this value
// because it also has to say "not started yet".
float TrackEntry::AnimationTime() const {
    if (loop) return duration > 0 ? std::fmod(trackTime, duration) : 0.0f;
    return std::min(trackTime, duration);
}

// The right-hand map is applied first, so parent * local carries a point from the child's space to
// the parent's. Swapping the operands would give a different placement.
SkeletonAnimation::Affine SkeletonAnimation::Affine::operator*(const Affine& o) const {
    return {a * o.a + b * o.c, a * o.b + b * o.d,     c * o.a + d * o.c,
            c * o.b + d * o.d, a * o.x + b * o.y + x, c * o.x + d * o.y + y};
}

namespace {
/// Translation, rotation (degrees), then scale, as one affine map.
void Compose(float x, float y, float rotation, float sx, float sy, float out[6]) {
    // The numbers come out in the order of Affine's fields: a, b, c, d, x, y. A point is scaled
    // first, then rotated, then moved. Rotation 90 with scale (2, 1) gives a = 0, b = -1, c = 2, d
    // = 0.
    const float r = rotation * Mathf::Deg2Rad, cs = std::cos(r), sn = std::sin(r);
    out[0] = cs * sx, out[1] = -sn * sy, out[2] = sn * sx, out[3] = cs * sy, out[4] = x, out[5] = y;
}
}  // namespace

// Only stores the names: the slot children need a GameObject to hang from, and the component has
// none while it is being constructed.
SkeletonAnimation::SkeletonAnimation(std::string skeletonName, std::string skin)
    : pendingName_(std::move(skeletonName)), pendingSkin_(std::move(skin)) {}

SkeletonAnimation::~SkeletonAnimation() = default;

void SkeletonAnimation::Awake() {
    EnsureInitialized();
}

// Runs the load left pending by the constructor, at most once. The public calls that need data go
// through here too, so SetAnimation or SetSkin work before Awake has run.
void SkeletonAnimation::EnsureInitialized() {
    if (data_ || pendingName_.empty() || !gameObject_) return;
    // Initialize clears pendingName_ before it reads its argument, so the name is moved to a local
    // first; passing the member itself would load an empty name. Clearing it also means a failed
    // load is not tried again every frame.
    const std::string name = std::move(pendingName_);
    pendingName_.clear();
    Initialize(name, pendingSkin_);
}

const SkeletonData* SkeletonAnimation::data() const {
    return data_.get();
}

// A name that cannot be loaded takes the old skeleton down as well: slots, data and tracks go. The
// overload below, given a null pointer, leaves the current skeleton as it is.
bool SkeletonAnimation::Initialize(const std::string& skeletonName, const std::string& skin) {
    pendingName_.clear();
    std::shared_ptr<const SkeletonData> data = SkeletonData::Load(skeletonName);
    if (!data) {
        DestroySlots();
        data_.reset();
        tracks_.clear();
        return false;
    }
    return Initialize(std::move(data), skin);
}

bool SkeletonAnimation::Initialize(std::shared_ptr<const SkeletonData> data, const std::string& skin) {
    pendingName_.clear();
    if (!data) return false;
    DestroySlots();
    data_ = std::move(data);
    // The tracks point at animations inside the previous data, which may have just been freed by
    // the assignment above.
    tracks_.clear();
    ragdoll_ = false;
    skin_ = &data_->DefaultSkin();
    // slots_ is still empty here, so SetSkin only picks the skin; the loop below resolves each
    // slot with it. An unknown skin leaves the default one in place.
    if (!skin.empty()) SetSkin(skin);
    slots_.resize(data_->slots.size());
    for (size_t i = 0; i < slots_.size(); ++i) {
        const SlotData& sd = data_->slots[i];
        GameObject* g = GameObject::Create(sd.name, &gameObject());
        slots_[i].object = g;
        slots_[i].renderer = g->AddComponent<SpriteRenderer>();
        slots_[i].attachment = sd.attachment;
        slots_[i].color = sd.color;
        Resolve(slots_[i], static_cast<int>(i));
    }
    boneWorld_.assign(data_->bones.size(), Affine{});
    // With no tracks the pose key can equal the one from before the rebuild. Without this reset
    // ApplyPose would then skip the bones and leave them all at identity.
    poseValid_ = false;
    ApplyPose();
    return true;
}

void SkeletonAnimation::DestroySlots() {
    for (SlotState& s : slots_)
        if (GameObject* g = s.object.Get()) {
            g->SetActive(false);  // gone from this frame's drawing already
            Destroy(g);
        }
    slots_.clear();
    // The floor exists only after Ragdoll; it goes with the slots so that a rebuilt skeleton does
    // not keep it.
    if (GameObject* f = floor_.Get()) Destroy(f);
    floor_.Reset();
}

// Turns the slot's attachment name into a sprite and placement: the current skin first, then the
// default skin, then the name itself as sprite key. Called whenever the name or the skin changes.
void SkeletonAnimation::Resolve(SlotState& slot, int index) {
    // The cached local matrix belongs to the old attachment; ApplyPose composes it again when it
    // sees this flag.
    slot.localValid = false;
    SpriteRenderer* r = slot.renderer.Get();
    if (slot.attachment.empty()) {
        slot.current = AttachmentData{};
        if (r) r->SetSprite("");
        return;
    }
    const AttachmentData* a = skin_ ? skin_->Find(index, slot.attachment) : nullptr;
    if (!a) a = data_->DefaultSkin().Find(index, slot.attachment);
    if (a) {
        slot.current = *a;
    } else {
        // Not in any skin: the attachment name is the sprite key.
        slot.current = AttachmentData{};
        slot.current.name = slot.attachment;
        slot.current.sprite = slot.attachment;
    }
    if (r) r->SetSprite(slot.current.sprite);
}

// ---- tracks ----

bool SkeletonAnimation::SetAnimation(int track, const std::string& name, bool loop) {
    EnsureInitialized();
    if (!data_) {
        Log::Once(LogLevel::Warning, "skeleton-none:" + name,
                  "animation \"" + name + "\" asked of a skeleton without data on " + gameObject().name);
        return false;
    }
    if (track < 0 || track >= kMaxTracks) {
        Log::Once(LogLevel::Error, "skeleton-track:" + std::to_string(track),
                  "no animation track " + std::to_string(track));
        return false;
    }
    const AnimationData* anim = data_->FindAnimation(name);
    if (!anim) {
        Log::Once(LogLevel::Warning, "skeleton-anim:" + data_->name + "/" + name,
                  "skeleton \"" + data_->name + "\" has no animation \"" + name + "\"");
        return false;
    }
    // Tracks below a newly used one stay empty: track 2 on an empty list makes three entries, with
    // 0 and 1 unset.
    if (tracks_.size() <= static_cast<size_t>(track)) tracks_.resize(static_cast<size_t>(track) + 1);
    // A fresh Track has local = -1, so an event at time 0 still lies ahead of it. The new id makes
    // anything still queued for the old entry stale.
    Track t;
    t.animation = anim;
    t.entry.trackIndex = track;
    t.entry.animationName = anim->name;
    t.entry.loop = loop;
    t.entry.duration = anim->duration;
    t.entry.id = nextEntryId_++;
    tracks_[static_cast<size_t>(track)] = std::move(t);
    return true;
}

bool SkeletonAnimation::SetAnimationIfDifferent(int track, const std::string& name, bool loop) {
    // Called by every enemy every frame: compared in place, not through a copy of the name.
    const TrackEntry* current = GetCurrent(track);
    // A track that plays nothing already matches an empty name. The loop flag is not compared:
    // asking for the same name with another loop value changes nothing.
    if (current ? current->animationName == name : name.empty()) return false;
    return SetAnimation(track, name, loop);
}

// The pointer leads into tracks_, so it is good only until a track is set or cleared or the
// skeleton is re-initialised.
const TrackEntry* SkeletonAnimation::GetCurrent(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size() || !tracks_[static_cast<size_t>(track)])
        return nullptr;
    return &tracks_[static_cast<size_t>(track)]->entry;
}

std::string SkeletonAnimation::CurrentName(int track) const {
    const TrackEntry* e = GetCurrent(track);
    return e ? e->animationName : std::string();
}

// Does not start a pending load, so the answer is false until the skeleton has been initialised.
bool SkeletonAnimation::HasAnimation(const std::string& name) const {
    return data_ && data_->FindAnimation(name);
}

void SkeletonAnimation::ClearTrack(int track) {
    // Empties the entry without erasing it, so the other tracks keep their indices. Events still
    // queued for it are dropped, since IsCurrent no longer finds it.
    if (track >= 0 && static_cast<size_t>(track) < tracks_.size())
        tracks_[static_cast<size_t>(track)].reset();
}

void SkeletonAnimation::ClearTracks() {
    tracks_.clear();
}

bool SkeletonAnimation::SetSkin(const std::string& skin) {
    EnsureInitialized();
    if (!data_) return false;
    const SkinData* s = skin.empty() ? &data_->DefaultSkin() : data_->FindSkin(skin);
    if (!s) {
        Log::Once(LogLevel::Warning, "skeleton-skin:" + data_->name + "/" + skin,
                  "skeleton \"" + data_->name + "\" has no skin \"" + skin + "\"");
        return false;
    }
    skin_ = s;
    // The attachment names stay the same and only what they resolve to changes. The next ApplyPose
    // picks up the new placements even when the bones are skipped.
    for (size_t i = 0; i < slots_.size(); ++i) Resolve(slots_[i], static_cast<int>(i));
    return true;
}

std::string SkeletonAnimation::skinName() const {
    return skin_ ? skin_->name : std::string();
}

// ---- time ----

void SkeletonAnimation::Update() {
    EnsureInitialized();
    if (!data_ || ragdoll_) return;
    // A negative time scale counts as 0: animations can stop but not run backwards.
    const float dt = Time::deltaTime * std::max(0.0f, timeScale);
    if (dt <= 0) return;
    // Listeners may set or clear tracks, which would disturb the loop over tracks_, so everything
    // is gathered first and delivered after it.
    std::vector<Queued> queue;
    for (auto& t : tracks_)
        if (t) Advance(*t, dt, queue);
    if (!queue.empty()) Deliver(queue);
}

// Moves one track by dt and queues the events and completions it passed. `local` is the end of the
// last window checked, so consecutive windows neither overlap nor leave a gap.
void SkeletonAnimation::Advance(Track& track, float dt, std::vector<Queued>& out) {
    const AnimationData& a = *track.animation;
    TrackEntry& e = track.entry;
    const float d = a.duration;
    e.trackTime += dt;
    // The window is open at `after` and closed at `upTo`, so an event exactly on a frame's end
    // fires once. The entry is copied with its track time already advanced.
    auto fire = [&](float after, float upTo) {
        for (const SkeletonEvent& ev : a.events)
            if (ev.time > after && ev.time <= upTo) out.push_back({e, &ev});
    };
    auto complete = [&] { out.push_back({e, nullptr}); };

    if (!e.loop) {
        if (track.completed) return;  // held on its last frame
        // The -1 start mark counts as 0 here, or the first second would be lost. With duration 1,
        // local 0.9 and dt 0.2, events in (0.9, 1] fire, local stops at 1 and the completion
        // follows.
        const float to = std::max(track.local, 0.0f) + dt;
        fire(track.local, std::min(to, d));
        track.local = std::min(to, d);
        if (to >= d) {
            track.completed = true;
            complete();
        }
        return;
    }
    // A loop without length completes once per update, since wrapping it would never end. Its
    // events at time 0 fire only in the first update, while local is still -1.
    if (d <= 0) {
        fire(track.local, 0);
        track.local = 0;
        complete();
        return;
    }
    // With duration 1, local 0.9 and dt 1.3, `to` is 2.2: events in (0.9, 1] and a completion, the
    // whole next loop and a completion, then events up to 0.2, where local ends.
    double to = static_cast<double>(std::max(track.local, 0.0f)) + dt;
    int wraps = 0;
    while (to >= d && wraps < kMaxWrapsPerUpdate) {
        fire(track.local, d);
        complete();
        to -= d;
        track.local = -1;  // the next loop starts before its time 0
        ++wraps;
    }
    // Reached only when the wrap cap was hit: the loops left over are skipped without events or
    // completions, but the position stays right.
    if (to >= d) to = std::fmod(to, static_cast<double>(d));
    fire(track.local, static_cast<float>(to));
    track.local = static_cast<float>(to);
}

// Compares ids, not names, so a restart of the same animation counts as a replacement.
bool SkeletonAnimation::IsCurrent(const TrackEntry& entry) const {
    const TrackEntry* now = GetCurrent(entry.trackIndex);
    return now && now->id == entry.id;
}

void SkeletonAnimation::Deliver(const std::vector<Queued>& queue) {
    const std::shared_ptr<const SkeletonData> keepAlive = data_;  // a listener may re-initialise
    for (const Queued& q : queue) {
        if (!IsCurrent(q.entry)) continue;  // replaced by a listener: the rest of it never happens
        // The count is fixed per queued item: a listener added during a callback first hears the
        // next item.
        const size_t n = listeners_.size();
        for (size_t i = 0; i < n; ++i) {
            Listener& l = listeners_[i];
            if (l.removed) continue;
            // A listener whose owner is gone is marked and not called, so its handler cannot reach
            // the dead object.
            if (l.owned && !l.owner) {
                l.removed = true;
                continue;
            }
            // Copies: a listener may add listeners, which moves the list.
            if (q.event) {
                if (EventHandler fn = l.onEvent) fn(q.entry, *q.event);
            } else if (CompleteHandler fn = l.onComplete) {
                fn(q.entry);
            }
            // Once the animation has been replaced, the remaining listeners do not hear of this
            // item either.
            if (!IsCurrent(q.entry)) break;
        }
    }
    // Erasing waits until the whole queue is delivered, because it would shift the indices the
    // loops above rely on.
    listeners_.erase(
        std::remove_if(listeners_.begin(), listeners_.end(), [](const Listener& l) { return l.removed; }),
        listeners_.end());
}

int SkeletonAnimation::AddCompleteListener(CompleteHandler fn, const Object* owner) {
    Listener l;
    l.id = nextListenerId_++;
    l.owner = owner;
    // A destroyed owner and no owner both read as a null reference; this flag tells them apart, so
    // listeners without an owner are kept.
    l.owned = owner != nullptr;
    l.onComplete = std::move(fn);
    listeners_.push_back(std::move(l));
    return listeners_.back().id;
}

int SkeletonAnimation::AddEventListener(EventHandler fn, const Object* owner) {
    Listener l;
    l.id = nextListenerId_++;
    l.owner = owner;
    l.owned = owner != nullptr;
    l.onEvent = std::move(fn);
    listeners_.push_back(std::move(l));
    return listeners_.back().id;
}

void SkeletonAnimation::RemoveListener(int id) {
    // Only marks the entry, which makes it safe to call from inside a callback. Deliver skips
    // marked listeners and erases them at its end.
    for (Listener& l : listeners_)
        if (l.id == id) l.removed = true;
}

void SkeletonAnimation::OnDestroy() {
    listeners_.clear();
}

// ---- pose ----

void SkeletonAnimation::LateUpdate() {
    ApplyPose();
}

void SkeletonAnimation::ApplyPose() {
    if (!data_) return;
    const auto& bones = data_->bones;
    const size_t nb = bones.size();

    // Same animations at the same times (bit for bit): the bones and the slots' attachments
    // and colours are what they were.
    bool same = false;
    // Builds a key of animation and time for each track and compares it with the last pose's. A
    // track still at -1 is posed as time 0, so it is keyed as 0 too.
    if (!ragdoll_) {
        nextKey_.clear();
        for (const auto& t : tracks_) {
            PoseKey key;
            if (t) {
                const float time = std::max(t->local, 0.0f);
                key.animation = t->animation;
                std::memcpy(&key.time, &time, sizeof key.time);
            }
            nextKey_.push_back(key);
        }
        same = poseValid_ && nextKey_ == poseKey_;
        // Must come after the comparison. Swapping keeps both buffers allocated for the next
        // frame.
        poseKey_.swap(nextKey_);
        poseValid_ = true;
    }

    if (!ragdoll_ && !same) {
        // Setup pose, then each track in turn over it.
        scratch_.resize(nb * 5);
        // Every computed pose starts from the setup values, so a bone no track animates any more
        // falls back by itself.
        for (size_t i = 0; i < nb; ++i) {
            float* p = &scratch_[i * 5];
            p[0] = bones[i].x, p[1] = bones[i].y, p[2] = bones[i].rotation, p[3] = bones[i].scaleX,
            p[4] = bones[i].scaleY;
        }
        // Later tracks override earlier ones instead of adding to them, since each starts from the
        // setup value. With setup rotation 10, a key of 20 on track 0 gives 30; a key of 5 on
        // track 1 then makes it 15. Parts of a bone a track has no keys for keep the earlier
        // result.
        for (const auto& t : tracks_) {
            if (!t) continue;
            const float time = std::max(t->local, 0.0f);
            for (const BoneTimeline& tl : t->animation->bones) {
                const BoneData& bd = bones[static_cast<size_t>(tl.bone)];
                float* p = &scratch_[static_cast<size_t>(tl.bone) * 5];
                if (!tl.rotate.empty()) p[2] = bd.rotation + SampleRotate(tl.rotate, time);
                if (!tl.translate.empty()) {
                    const Vec2 v = SampleVec2(tl.translate, time);
                    p[0] = bd.x + v.x, p[1] = bd.y + v.y;
                }
                // Scale keys multiply the setup scale, while rotation and translation keys are
                // added to theirs.
                if (!tl.scale.empty()) {
                    const Vec2 v = SampleVec2(tl.scale, time);
                    p[3] = bd.scaleX * v.x, p[4] = bd.scaleY * v.y;
                }
            }
        }
        boneLocal_.resize(nb);
        for (size_t i = 0; i < nb; ++i) {
            const float* p = &scratch_[i * 5];
            // Most bones keep their values from frame to frame: compose only the ones that moved.
            BoneLocal& bl = boneLocal_[i];
            // The cache depends only on the five input values, so it stays correct even when other
            // skeleton data is loaded.
            if (!bl.valid || std::memcmp(bl.in, p, sizeof bl.in) != 0) {
                Compose(p[0], p[1], p[2], p[3], p[4], bl.m);
                std::memcpy(bl.in, p, sizeof bl.in);
                bl.valid = true;
            }
            const float* m = bl.m;
            const Affine local{m[0], m[1], m[2], m[3], m[4], m[5]};
            // Reads the parent's matrix from this same pass, so parents must come before their
            // children in the bone list.
            boneWorld_[i] =
                bones[i].parent >= 0 ? boneWorld_[static_cast<size_t>(bones[i].parent)] * local : local;
        }
    }

    for (size_t i = 0; i < slots_.size(); ++i) {
        SlotState& slot = slots_[i];
        const SlotData& sd = data_->slots[i];
        if (!ragdoll_ && !same) {
            // Starts from the slot's setup attachment and colour, as the bones do. A pointer
            // avoids copying the name for each slot in each pose.
            const std::string* attachment = &sd.attachment;
            Color c = sd.color;
            for (const auto& t : tracks_) {
                if (!t) continue;
                const float time = std::max(t->local, 0.0f);
                for (const int index : t->animation->slotTimelines[i]) {
                    const SlotTimeline& tl = t->animation->slots[static_cast<size_t>(index)];
                    if (!tl.color.empty()) c = SampleColor(tl.color, time);
                    // Before its first key an attachment timeline has no say, so the setup name or
                    // an earlier track's choice stays. A colour timeline does apply its first key
                    // that early.
                    if (!tl.attachment.empty() && time >= tl.attachment.front().time)
                        attachment = &tl.attachment[KeyAt(tl.attachment, time)].name;
                }
            }
            slot.color = c;
            if (*attachment != slot.attachment) {
                slot.attachment = *attachment;
                Resolve(slot, static_cast<int>(i));
            }
        }
        GameObject* g = slot.object.Get();
        SpriteRenderer* r = slot.renderer.Get();
        if (!g || !r) continue;
        // Done even when the pose is unchanged or a ragdoll is running, because `color` and
        // `sortingOrder` are public and can change at any time.
        r->color = Multiply(Multiply(color, slot.color), slot.current.color);
        r->sortingOrder = sortingOrder;
        if (ragdoll_) continue;  // the bodies move the parts now

        const AttachmentData& at = slot.current;
        if (!slot.localValid) {
            Compose(at.x, at.y, at.rotation, at.scaleX, at.scaleY, slot.local);
            slot.localValid = true;
        }
        const float* m = slot.local;
        const Affine w =
            boneWorld_[static_cast<size_t>(sd.bone)] * Affine{m[0], m[1], m[2], m[3], m[4], m[5]};
        // Back to position, rotation and scale (a shear from non-uniform parent scale is dropped).
        const float placed[6] = {w.a, w.b, w.c, w.d, w.x, w.y};
        if (!slot.placedValid || std::memcmp(placed, slot.placed, sizeof placed) != 0) {
            // Scale x is the length of the matrix's first column; scale y is the determinant
            // divided by it, so mirroring ends up as a negative y scale. With a = -2, d = 3 and b
            // = c = 0 this gives scale x 2, rotation 180 and scale y -3. A zero x scale has no
            // direction, so rotation becomes 0.
            const float sx = std::sqrt(w.a * w.a + w.c * w.c);
            slot.rotation = sx > 0 ? std::atan2(w.c, w.a) * Mathf::Rad2Deg : 0.0f;
            slot.scaleY = sx > 0 ? (w.a * w.d - w.b * w.c) / sx : std::sqrt(w.b * w.b + w.d * w.d);
            slot.scaleX = sx;
            std::memcpy(slot.placed, placed, sizeof placed);
            slot.placedValid = true;
        }
        Transform& t = g->transform();
        // Slot 3 lies at z -0.0015, just in front of slot 2. The transform is written in every
        // pose, so changes made to it elsewhere do not last until the ragdoll starts.
        t.localPosition = {w.x, w.y, -static_cast<float>(i) * kSlotDepthStep};
        t.localEulerAngles = {0, 0, slot.rotation};
        t.localScale = {slot.scaleX, slot.scaleY, 1};
    }
}

GameObject* SkeletonAnimation::FindSlotObject(const std::string& slot) const {
    if (!data_) return nullptr;
    const int i = data_->FindSlot(slot);
    return i < 0 ? nullptr : slots_[static_cast<size_t>(i)].object.Get();
}

std::optional<Vec3> SkeletonAnimation::BoneWorldPosition(const std::string& bone) const {
    if (!data_) return std::nullopt;
    const int i = data_->FindBone(bone);
    if (i < 0) return std::nullopt;
    // Bone matrices are relative to the skeleton's object; TransformPoint takes them to the world.
    // In a ragdoll they stay as they were when it started.
    const Affine& w = boneWorld_[static_cast<size_t>(i)];
    return transform().TransformPoint({w.x, w.y, 0});
}

// ---- ragdoll ----

void SkeletonAnimation::Ragdoll(const RagdollSettings& s) {
    EnsureInitialized();
    if (!data_ || ragdoll_) return;
    // The pose has to come before the tracks are cleared, or the parts would fall from the setup
    // pose instead of the frame being played.
    ApplyPose();
    tracks_.clear();
    ragdoll_ = true;

    const int group = PhysicsInternal::NewRagdollGroup();
    const Vec3 origin = transform().position();
    for (size_t i = 0; i < slots_.size(); ++i) {
        GameObject* g = slots_[i].object.Get();
        SpriteRenderer* r = slots_[i].renderer.Get();
        // Hidden slots have an empty sprite name and get no body.
        if (!g || !r || r->sprite().empty()) continue;
        auto* box = g->AddComponent<BoxCollider2D>();  // starts as the sprite's box
        if (!r->HasSprite() || box->size.x <= 0 || box->size.y <= 0) {
            box->size = {kSmallestPart, kSmallestPart};
            box->offset = {0, 0};
        }
        box->friction = 0.6f;
        box->bounciness = 0.25f;
        PhysicsInternal::SetRagdollGroup(*box, group, false);
        auto* rb = g->AddComponent<Rigidbody2D>();
        rb->SetMass(s.mass);
        rb->SetGravityScale(s.gravityScale);

        // Fling each part away from the skeleton's origin; no random draws, so the game's
        // random sequence is untouched.
        const Vec3 c = g->transform().TransformPoint({box->offset.x, box->offset.y, 0});
        // The small upward nudge keeps the direction from being zero when a part's centre sits
        // right on the origin; such a part flies straight up.
        const Vec2 away = Vec2{c.x - origin.x, c.y - origin.y + 0.001f}.Normalized();
        rb->SetVelocity(away * s.burst + Vec2{0, s.lift});
        const float sign = i % 2 ? 1.0f : -1.0f;
        // The factor runs through 0.6, 0.8, 1.0, 0.7, 0.9 by slot index and the sign alternates.
        // With spin 240, slots 0, 1 and 2 turn at -144, 192 and -240 degrees per second.
        rb->SetAngularVelocity(sign * s.spin * (0.6f + 0.1f * static_cast<float>((i * 7) % 5)));
    }

    GameObject* floor = GameObject::Create("RagdollFloor", &gameObject());
    // The box is 0.2 high and centred on its object, so lowering it by 0.1 puts its top exactly at
    // the floor offset.
    floor->transform().SetPosition({origin.x, origin.y + s.floorOffset - 0.1f, origin.z});
    auto* ground = floor->AddComponent<BoxCollider2D>();
    const Vec3 scale = transform().lossyScale();
    // The floor is a child and inherits the skeleton's scale, so its size is divided by it: at
    // scale 2 a width of 30 becomes 15, which is 30 in the world. The 0.01 minimum avoids dividing
    // by zero.
    ground->size = {s.floorWidth / std::max(0.01f, std::fabs(scale.x)),
                    0.2f / std::max(0.01f, std::fabs(scale.y))};
    PhysicsInternal::SetRagdollGroup(*ground, group, true);
    floor_ = floor;
}
