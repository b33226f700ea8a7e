/*
 * Animates values over time through a list of tweens, each with a closure that reads the start
 * value and one that writes an eased value. The builders create entries through Add and return a
 * Tween that holds just an id, so the chained setters and later calls look the entry up each time.
 * Tick advances the live tweens by the frame's scaled or unscaled time; Finish applies the end
 * value and runs the completion callback. Ended tweens are only marked dead, and Tick erases them
 * after its pass.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

namespace {

struct TweenData {
    uint64_t id = 0;
    Ref<Object> target;
    float duration = 0;
    double delay = 0;
    Ease ease = Ease::OutQuad;
    // Number of cycles; -1 repeats forever.
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    // Time played since the delay ran out, across all cycles.
    double elapsed = 0;
    bool started = false;
    bool dead = false;
    std::function<void()> begin;           // reads start values
    std::function<void(float)> apply;      // writes the value for an eased fraction
    std::function<void()> onComplete;
};

std::vector<TweenData> gTweens;
uint64_t gNextId = 1;

// Ids only grow and removal keeps order, so the list stays sorted by id.
TweenData* Find(uint64_t id) {
    auto it = std::lower_bound(gTweens.begin(), gTweens.end(), id,
                               [](const TweenData& t, uint64_t v) { return t.id < v; });
    // Dead entries stay stored until Tick erases them, so they are treated as missing here. The
    // pointer holds only until a tween is added or erased.
    return it != gTweens.end() && it->id == id && !it->dead ? &*it : nullptr;
}

// Nothing is read or written yet: begin runs once the delay is over, so the tween starts from the
// value found at that moment.
Tween Add(Object& target, float duration, std::function<void()> begin, std::function<void(float)> apply) {
    TweenData d;
    d.id = gNextId++;
    d.target = Ref<Object>(&target);
    d.duration = std::max(0.0f, duration);
    d.begin = std::move(begin);
    d.apply = std::move(apply);
    gTweens.push_back(std::move(d));
    return Tween(gTweens.back().id);
}

// Eased fraction for cycle `cycle` at local fraction `t`.
float Sample(const TweenData& d, int cycle, float t) {
    // Odd Yoyo cycles run backwards before easing: cycle 1 at 0.25 samples the curve at 0.75.
    if (d.loopType == LoopType::Yoyo && cycle % 2 == 1) t = 1 - t;
    return EaseEvaluate(d.ease, t);
}

void ApplyEnd(TweenData& d) {
    // The end value depends on the last cycle. A Yoyo tween with 2 loops ends in cycle 1, where 1
    // flips to 0, so it lands back on its start value.
    const int last = d.loops > 0 ? d.loops - 1 : 0;
    d.apply(Sample(d, last, 1.0f));
}

// Finishes the tween: end value, callback, dead. The callback may add tweens, so copy it out.
void Finish(uint64_t id) {
    TweenData* d = Find(id);
    if (!d) return;
    // A tween completed during its delay has not read its start value yet, and the end value is
    // computed from it.
    if (!d->started) {
        d->started = true;
        if (d->begin) d->begin();
    }
    ApplyEnd(*d);
    // Marked before the callback, so Kill or Complete on this tween from inside it does nothing.
    d->dead = true;
    auto cb = std::move(d->onComplete);
    if (cb) cb();
}

void Advance(uint64_t id) {
    TweenData* d = Find(id);
    if (!d) return;
    // A tween whose target is gone ends without an end value or a completion callback.
    if (!d->target) {
        d->dead = true;
        return;
    }
    double dt = d->unscaled ? Time::unscaledDeltaTimeExact : Time::deltaTimeExact;
    if (d->delay > 0) {
        d->delay -= dt;
        if (d->delay > 1e-6) return;
        // Time left over from the delay goes into the tween: 0.010 s of delay in a 0.016 s frame
        // leaves 0.006 s to play.
        dt = std::max(0.0, -d->delay);
        d->delay = 0;
    }
    if (!d->started) {
        d->started = true;
        if (d->begin) d->begin();
        // begin calls outside code that may kill this tween or move the list, so the old pointer
        // cannot be reused.
        if ((d = Find(id)) == nullptr) return;
    }
    d->elapsed += dt;
    // Also keeps a zero duration out of the division below.
    if (d->duration <= 0) {
        Finish(id);
        return;
    }
    const double total = static_cast<double>(d->duration) * d->loops;
    if (d->loops > 0 && d->elapsed + 1e-6 >= total) {
        Finish(id);
        return;
    }
    const double cycles = d->elapsed / d->duration;
    // With a duration of 0.5 and 1.3 s elapsed, cycles is 2.6: cycle 2 at local fraction 0.6.
    const int cycle = static_cast<int>(std::floor(cycles));
    const float t = static_cast<float>(cycles - cycle);
    d->apply(Sample(*d, cycle, t));
}

Vec3 LerpVec(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

}  // namespace

// ---- Tween handle ----

Tween& Tween::SetEase(Ease ease) {
    // Like the other setters, does nothing once the tween has ended.
    if (auto* d = Find(id_)) d->ease = ease;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    if (auto* d = Find(id_)) d->delay = std::max(0.0f, seconds);
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto* d = Find(id_)) {
        // 0 becomes a single cycle, and negative counts become -1.
        d->loops = loops == 0 ? 1 : (loops < 0 ? -1 : loops);
        d->loopType = type;
    }
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    if (auto* d = Find(id_)) d->onComplete = std::move(fn);
    return *this;
}
Tween& Tween::SetUnscaled(bool unscaled) {
    if (auto* d = Find(id_)) d->unscaled = unscaled;
    return *this;
}
void Tween::Complete() {
    TweenData* d = Find(id_);
    // An endless tween has no last cycle to jump to, so it keeps running.
    if (!d || d->loops < 0 || !d->target) return;
    Finish(id_);
}
void Tween::Kill() {
    // Leaves the value where it is and skips the completion callback.
    if (auto* d = Find(id_)) d->dead = true;
}
bool Tween::IsActive() const { return Find(id_) != nullptr; }

// ---- Builders ----

namespace Tweens {

Tween Vector(Object& target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration) {
    // Shared by the two closures: the first fills it at the start, the second reads it on each
    // update.
    auto from = std::make_shared<Vec3>();
    return Add(
        target, duration, [from, get] { *from = get(); },
        [from, set, to](float e) { set(LerpVec(*from, to, e)); });
}

Tween Float(Object& target, std::function<float()> get, std::function<void(float)> set, float to, float duration) {
    auto from = std::make_shared<float>();
    return Add(
        target, duration, [from, get] { *from = get(); },
        [from, set, to](float e) { set(*from + (to - *from) * e); });
}

Tween Int(Object& target, std::function<int()> get, std::function<void(int)> set, int to, float duration) {
    auto from = std::make_shared<int>();
    return Add(
        target, duration, [from, get] { *from = get(); },
        [from, set, to](float e) {
            // Worked out in double so the difference of two ints cannot overflow, then rounded to
            // the nearest: 0 to 10 at 0.26 gives 2.6, written as 3.
            const double v = *from + (static_cast<double>(to) - *from) * e;
            set(static_cast<int>(std::nearbyint(v)));
        });
}

Tween Fade(Object& target, std::function<Color()> get, std::function<void(Color)> set, float toAlpha, float duration) {
    auto from = std::make_shared<float>();
    return Add(
        target, duration, [from, get] { *from = get().a; },
        [from, get, set, toAlpha](float e) {
            // The colour is read afresh on each update and only its alpha replaced, so changes
            // made to red, green and blue during the fade survive.
            Color c = get();
            c.a = *from + (toAlpha - *from) * e;
            set(c);
        });
}

Tween Move(Transform& t, Vec3 to, float duration) {
    // The closures keep a bare pointer; the tween is tied to the game object, whose existence
    // Advance and Complete check before using them.
    Transform* tp = &t;
    return Vector(t.gameObject(), [tp] { return tp->position(); }, [tp](Vec3 v) { tp->SetPosition(v); }, to,
                  duration);
}

Tween MoveLocal(Transform& t, Vec3 to, float duration) {
    Transform* tp = &t;
    return Vector(t.gameObject(), [tp] { return tp->localPosition; }, [tp](Vec3 v) { tp->localPosition = v; }, to,
                  duration);
}

Tween Scale(Transform& t, Vec3 to, float duration) {
    Transform* tp = &t;
    return Vector(t.gameObject(), [tp] { return tp->localScale; }, [tp](Vec3 v) { tp->localScale = v; }, to,
                  duration);
}

Tween Scale(Transform& t, float to, float duration) { return Scale(t, Vec3{to, to, to}, duration); }

Tween Rotate(Transform& t, Vec3 toEuler, float duration) {
    Transform* tp = &t;
    // Angles are blended as plain numbers with no shortest way round: 350 to 10 passes through
    // 180.
    return Vector(t.gameObject(), [tp] { return tp->localEulerAngles; },
                  [tp](Vec3 v) { tp->localEulerAngles = v; }, toEuler, duration);
}

// Moves in a straight line to the end point and adds n equal hops on y.
Tween Jump(Transform& t, Vec3 to, float height, int jumps, float duration) {
    Transform* tp = &t;
    auto from = std::make_shared<Vec3>();
    const int n = std::max(1, jumps);
    Tween tw = Add(
        t.gameObject(), duration, [from, tp] { *from = tp->position(); },
        [from, tp, to, height, n](float e) {
            Vec3 p = LerpVec(*from, to, e);
            const float phase = std::min(e, 1.0f) * static_cast<float>(n);
            // Caps the hop index, since at e = 1 the phase equals n. With 2 jumps at e = 0.625,
            // phase is 1.25, so hop 1 is at s = 0.25 and 0.75 of the height.
            const int k = std::min(static_cast<int>(phase), n - 1);
            const float s = phase - static_cast<float>(k);
            // Up with an OutQuad, then the same curve played back.
            const float up = s < 0.5f ? EaseEvaluate(Ease::OutQuad, s * 2) : EaseEvaluate(Ease::OutQuad, 2 - s * 2);
            p.y += height * (e >= 1.0f ? 0.0f : up);
            tp->SetPosition(p);
        });
    // Replaces the default OutQuad, which would make the later hops slower than the first.
    tw.SetEase(Ease::Linear);
    return tw;
}

Tween DelayedCall(Object& target, float delay, std::function<void()> fn) {
    // A zero-length tween that finishes in the Tick where its delay runs out. The empty apply is
    // needed because Finish calls it without a check.
    Tween tw = Add(target, 0.0f, nullptr, [](float) {});
    tw.SetDelay(delay).SetEase(Ease::Linear).OnComplete(std::move(fn));
    return tw;
}

void KillTweensOf(const Object& target, bool complete) {
    // Ids are collected first because completing a tween runs callbacks that may add others and
    // move the list.
    std::vector<uint64_t> ids;
    for (auto& d : gTweens)
        if (!d.dead && d.target.Get() == &target) ids.push_back(d.id);
    for (uint64_t id : ids) {
        if (complete)
            Tween(id).Complete();
        else
            Tween(id).Kill();
    }
}

bool HasFiniteTween(const Object& target) {
    return std::any_of(gTweens.begin(), gTweens.end(),
                       [&](const TweenData& d) { return !d.dead && d.loops >= 0 && d.target.Get() == &target; });
}

int ActiveCount() {
    return static_cast<int>(std::count_if(gTweens.begin(), gTweens.end(), [](const TweenData& d) { return !d.dead; }));
}

void Tick() {
    // Kept between frames so the per-frame pass does not allocate.
    static std::vector<uint64_t> ids;
    ids.clear();
    for (const auto& d : gTweens)
        if (!d.dead) ids.push_back(d.id);
    // Tweens added by callbacks in this pass are not in ids and first advance in the next Tick.
    for (uint64_t id : ids) Advance(id);
    gTweens.erase(std::remove_if(gTweens.begin(), gTweens.end(), [](const TweenData& d) { return d.dead; }),
                  gTweens.end());
}

// Drops all tweens at once, with no end values and no completion callbacks.
void KillAll() { gTweens.clear(); }

}  // namespace Tweens
