/*
 * Turns skeleton JSON into immutable, shared data, finds parts of it by name and evaluates
 * keyframe easing. A load goes through the cache, the file read and the parser, which fills bones,
 * slots, skins and animations in that order because later parts refer to earlier ones by name and
 * are stored with indices. The readers throw on the first bad value, and the parser turns that
 * into a null result with a message naming the value's path. Failed loads by name are cached like
 * good ones.
 */
#include "engine/skeleton/SkeletonData.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"

using nlohmann::json;

// ---- curves ----

float Curve::Apply(float p) const {
    // Linear and Stepped return before the range checks below, so Linear passes p through
    // unclamped. Stepped gives 0 for any p: the value stays at the earlier key for the whole
    // interval.
    switch (type) {
        case Type::Linear:
            return p;
        case Type::Stepped:
            return 0;
        case Type::Bezier:
            break;
    }
    // Find the curve parameter u whose x is p (x is monotonic for x controls in [0, 1]), then its
    // y. Newton's method from u = p, kept inside a shrinking bracket: where a step would leave the
    // bracket (a flat or vertical stretch) it bisects instead, so every curve still converges. A
    // few steps reach float precision on ordinary eases, where plain bisection took 24.
    // The ends are exact: where the curve leaves or meets them flat in x, no search can be.
    if (p <= 0) return 0;
    if (p >= 1) return 1;
    // Power form: x(u) = ((ax u + bx) u + cx) u, likewise y.
    const float cx = 3 * cx1, bx = 3 * (cx2 - cx1) - cx, ax = 1 - cx - bx;
    // The root stays between lo and hi throughout. With controls (0, 0, 1, 1), x(u) = 3u² - 2u³:
    // for p = 0.25 the first err is 0.15625 - 0.25 = -0.09375, the slope is 1.125, and u moves to
    // about 0.333.
    float lo = 0, hi = 1, u = p;
    for (int i = 0; i < kMaxSteps; ++i) {
        const float err = ((ax * u + bx) * u + cx) * u - p;
        if (err == 0) break;
        // x never falls as u grows, so an x below p means the answer lies above u, and the other
        // way round.
        if (err < 0)
            lo = u;
        else
            hi = u;
        const float slope = (3 * ax * u + 2 * bx) * u + cx;
        // A zero slope has no Newton step. lo - 1 lies outside the bracket on purpose, so the test
        // below falls through to bisection without dividing by zero.
        const float next = slope != 0 ? u - err / slope : lo - 1;
        if (next > lo && next < hi) {
            const float step = u - next;
            u = next;
            if (std::fabs(step) <= kTolerance) break;
        } else {
            u = (lo + hi) * 0.5f;
        }
        // Bisection has no Newton step to measure, so the bracket's width is what ends it early.
        if (hi - lo <= kTolerance) break;
    }
    // The y controls have no range limit, so the result may go below 0 or above 1, which lets a
    // curve overshoot its target key.
    const float cy = 3 * cy1, by = 3 * (cy2 - cy1) - cy, ay = 1 - cy - by;
    return ((ay * u + by) * u + cy) * u;
}

// ---- lookups ----

const AttachmentData* SkinData::Find(int slot, const std::string& attachment) const {
    // A slot of -1, as FindSlot gives for an unknown name, ends here with nullptr instead of
    // indexing the list. The returned pointer refers into this skin and is valid only while its
    // lists stay unchanged.
    if (slot < 0 || slot >= static_cast<int>(slots.size())) return nullptr;
    for (const auto& a : slots[static_cast<size_t>(slot)])
        if (a.name == attachment) return &a;
    return nullptr;
}

// Linear scan for the first match, -1 if there is none. ReadSkeleton also calls it while the list
// is still growing, and relies on seeing only the bones added so far.
int SkeletonData::FindBone(const std::string& bone) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == bone) return static_cast<int>(i);
    return -1;
}

// Works like FindBone. The index is also the slot's position in each skin's list and in
// slotTimelines, so reordering slots after loading would break both.
int SkeletonData::FindSlot(const std::string& slot) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == slot) return static_cast<int>(i);
    return -1;
}

// The pointer refers to an element of skins, so it lives no longer than this SkeletonData. An
// unknown name gives nullptr, not the default skin.
const SkinData* SkeletonData::FindSkin(const std::string& skin) const {
    for (const auto& s : skins)
        if (s.name == skin) return &s;
    return nullptr;
}

// Compares names exactly, including case. The pointer is owned by this SkeletonData, so a caller
// that keeps it must keep the skeleton alive too.
const AnimationData* SkeletonData::FindAnimation(const std::string& animation) const {
    for (const auto& a : animations)
        if (a.name == animation) return &a;
    return nullptr;
}

// ---- parsing ----

namespace {

/// Parse failure with the path of the offending value.
struct ParseError {
    // Complete text, path included. The type does not derive from std::exception, so Parse needs a
    // catch clause of its own for it.
    std::string message;
};

// Joins path and complaint, for example "bones[2].x: must be a number". Being noreturn, it lets
// CurveValue end on a call to it without a return value.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw ParseError{where + ": " + what};
}

// The fallback covers only a missing key. An explicit null is an error here, unlike in Text,
// because null is not a number.
float Number(const json& obj, const char* key, float fallback, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (!it->is_number()) Fail(where + "." + key, "must be a number");
    const float v = it->get<float>();
    // A JSON number can fit a double and still be too big for a float: 1e39 becomes infinity in
    // the conversion and is refused here, before it can spread into poses.
    if (!std::isfinite(v)) Fail(where + "." + key, "must be finite");
    return v;
}

// Null counts as missing. The required flag asks only for presence, and an optional text that is
// missing comes back empty, so callers cannot tell it from "".
std::string Text(const json& obj, const char* key, const std::string& where, bool required) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) {
        if (required) Fail(where, std::string("needs \"") + key + "\"");
        return {};
    }
    if (!it->is_string()) Fail(where + "." + key, "must be a string");
    return it->get<std::string>();
}

const json& Object(const json& parent, const char* key, const std::string& where) {
    // The result is a reference, so a missing key needs an object that outlives the call. Callers
    // can then loop over the result without testing for absence.
    static const json empty = json::object();
    auto it = parent.find(key);
    if (it == parent.end()) return empty;
    if (!it->is_object()) Fail(where + "." + key, "must be an object");
    return *it;
}

// Same contract as Object: a missing key reads as an empty list, a value of the wrong type fails.
// The reference points into parent, which must outlive its use.
const json& Array(const json& parent, const char* key, const std::string& where) {
    static const json empty = json::array();
    auto it = parent.find(key);
    if (it == parent.end()) return empty;
    if (!it->is_array()) Fail(where + "." + key, "must be an array");
    return *it;
}

// Gives 0 to 15 for either letter case ('F' is 70 - 65 + 10 = 15) and -1 for anything else, which
// ColorValue tests.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

Color ColorValue(const json& obj, const char* key, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end()) return Color::White();
    // A value that is not a string becomes an empty one, so the length check below rejects it with
    // the same message.
    const std::string s = it->is_string() ? it->get<std::string>() : std::string();
    if (s.size() != 6 && s.size() != 8) Fail(where + "." + key, "must be \"RRGGBB\" or \"RRGGBBAA\"");
    // Starting at 255 leaves alpha opaque when only six digits are given: "FF8000" yields 255,
    // 128, 0, 255.
    unsigned v[4] = {255, 255, 255, 255};
    for (size_t i = 0; i < s.size(); i += 2) {
        // The length is 6 or 8, always even, so i + 1 stays inside the string.
        const int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) Fail(where + "." + key, "is not a hex colour");
        v[i / 2] = static_cast<unsigned>(hi * 16 + lo);
    }
    return Color::FromRGBA8(v[0], v[1], v[2], v[3]);
}

Curve CurveValue(const json& key, const std::string& where) {
    Curve c;
    auto it = key.find("curve");
    // Without a "curve" entry the key keeps the default Curve, which is linear.
    if (it == key.end() || (it->is_string() && *it == "linear")) return c;
    if (it->is_string() && *it == "stepped") {
        c.type = Curve::Type::Stepped;
        return c;
    }
    // Exactly four numbers are needed. Checking every element first means the get<float> calls
    // below cannot throw a type error that would lack the path.
    if (it->is_array() && it->size() == 4 &&
        std::all_of(it->begin(), it->end(), [](const json& v) { return v.is_number(); })) {
        c.type = Curve::Type::Bezier;
        c.cx1 = (*it)[0].get<float>();
        c.cy1 = (*it)[1].get<float>();
        c.cx2 = (*it)[2].get<float>();
        c.cy2 = (*it)[3].get<float>();
        // Curve::Apply needs x to be monotonic, and controls in [0, 1] guarantee it. The y
        // controls are deliberately not checked, as overshoot is allowed.
        if (c.cx1 < 0 || c.cx1 > 1 || c.cx2 < 0 || c.cx2 > 1)
            Fail(where + ".curve", "x controls must be in [0, 1]");
        return c;
    }
    Fail(where + ".curve", "must be \"linear\", \"stepped\" or [x1, y1, x2, y2]");
}

/// Reads a keyframe list, checking that times start at 0 or later and never go backwards.
template <typename Key, typename Fn>
std::vector<Key> Keys(const json& list, const std::string& where, float& maxTime, Fn read) {
    if (!list.is_array()) Fail(where, "must be an array of keyframes");
    std::vector<Key> keys;
    // Below any accepted time, so the first key always passes the order check. Equal times are
    // accepted: only a smaller one fails.
    float last = -1;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = where + "[" + std::to_string(i) + "]";
        const json& k = list[i];
        if (!k.is_object()) Fail(at, "must be an object");
        Key key;
        // A key without "time" is at 0, so leaving it out after a later key fails as going
        // backwards.
        key.time = Number(k, "time", 0, at);
        if (key.time < 0) Fail(at, "time must not be negative");
        if (key.time < last) Fail(at, "time goes backwards");
        last = key.time;
        // The caller passes the same maxTime for all timelines of an animation, so it ends up as
        // the latest key time among them.
        maxTime = std::max(maxTime, key.time);
        // The callback fills in what is specific to the key type. Time is already set and checked
        // by then.
        read(k, key, at);
        keys.push_back(std::move(key));
    }
    return keys;
}

AttachmentData ReadAttachment(const std::string& name, const json& a, const std::string& where) {
    if (!a.is_object()) Fail(where, "must be an object");
    AttachmentData d;
    d.name = name;
    d.sprite = Text(a, "sprite", where, false);
    // A missing, null or empty sprite falls back to the attachment's own name, so the common case
    // needs no "sprite" entry.
    if (d.sprite.empty()) d.sprite = name;
    d.x = Number(a, "x", 0, where);
    d.y = Number(a, "y", 0, where);
    d.rotation = Number(a, "rotation", 0, where);
    d.scaleX = Number(a, "scaleX", 1, where);
    d.scaleY = Number(a, "scaleY", 1, where);
    d.color = ColorValue(a, "color", where);
    return d;
}

// Needs the skeleton's bones and slots complete, since timelines are stored with their indices.
// slotTimelines is still empty on return and is filled by ReadSkeleton.
AnimationData ReadAnimation(const SkeletonData& sk, const std::string& name, const json& a) {
    const std::string where = "animations." + name;
    if (!a.is_object()) Fail(where, "must be an object");
    AnimationData anim;
    anim.name = name;
    float maxTime = 0;

    const json& bones = Object(a, "bones", where);
    for (auto it = bones.begin(); it != bones.end(); ++it) {
        const std::string at = where + ".bones." + it.key();
        BoneTimeline tl;
        tl.bone = sk.FindBone(it.key());
        if (tl.bone < 0) Fail(at, "no such bone");
        if (!it->is_object()) Fail(at, "must be an object");
        for (auto t = it->begin(); t != it->end(); ++t) {
            const std::string kind = t.key();
            if (kind == "rotate") {
                tl.rotate = Keys<RotateKey>(*t, at + ".rotate", maxTime,
                                            [](const json& k, RotateKey& key, const std::string& w) {
                                                key.angle = Number(k, "angle", 0, w);
                                                key.curve = CurveValue(k, w);
                                            });
            } else if (kind == "translate" || kind == "scale") {
                // The default leaves the unmentioned axis unchanged, as scale multiplies and
                // translate adds: a key with only x = 2 reads as (2, 1) for scale and (2, 0) for
                // translate.
                const float def = kind == "scale" ? 1.0f : 0.0f;
                auto keys = Keys<Vec2Key>(*t, at + "." + kind, maxTime,
                                          [def](const json& k, Vec2Key& key, const std::string& w) {
                                              key.x = Number(k, "x", def, w);
                                              key.y = Number(k, "y", def, w);
                                              key.curve = CurveValue(k, w);
                                          });
                (kind == "scale" ? tl.scale : tl.translate) = std::move(keys);
            } else {
                // Unknown names are refused rather than skipped, so a misspelt timeline is
                // reported instead of silently not moving.
                Fail(at + "." + kind, "unknown bone timeline (rotate, translate, scale)");
            }
        }
        anim.bones.push_back(std::move(tl));
    }

    const json& slots = Object(a, "slots", where);
    for (auto it = slots.begin(); it != slots.end(); ++it) {
        const std::string at = where + ".slots." + it.key();
        SlotTimeline tl;
        tl.slot = sk.FindSlot(it.key());
        if (tl.slot < 0) Fail(at, "no such slot");
        if (!it->is_object()) Fail(at, "must be an object");
        for (auto t = it->begin(); t != it->end(); ++t) {
            if (t.key() == "color") {
                tl.color = Keys<ColorKey>(*t, at + ".color", maxTime,
                                          [](const json& k, ColorKey& key, const std::string& w) {
                                              key.color = ColorValue(k, "color", w);
                                              key.curve = CurveValue(k, w);
                                          });
            } else if (t.key() == "attachment") {
                tl.attachment =
                    Keys<AttachmentKey>(*t, at + ".attachment", maxTime,
                                        [](const json& k, AttachmentKey& key, const std::string& w) {
                                            // A missing or null name reads as empty, which hides
                                            // the slot from that key on.
                                            key.name = Text(k, "name", w, false);
                                        });
            } else {
                Fail(at + "." + t.key(), "unknown slot timeline (color, attachment)");
            }
        }
        anim.slots.push_back(std::move(tl));
    }

    const json& events = Array(a, "events", where);
    // Events follow the same time rules as Keys: not negative, never backwards, equal times
    // allowed. That leaves the list sorted by time.
    float lastEvent = -1;
    for (size_t i = 0; i < events.size(); ++i) {
        const std::string at = where + ".events[" + std::to_string(i) + "]";
        const json& e = events[i];
        if (!e.is_object()) Fail(at, "must be an object");
        SkeletonEvent ev;
        ev.name = Text(e, "name", at, true);
        ev.time = Number(e, "time", 0, at);
        if (ev.time < 0) Fail(at, "time must not be negative");
        if (ev.time < lastEvent) Fail(at, "time goes backwards");
        lastEvent = ev.time;
        maxTime = std::max(maxTime, ev.time);
        ev.intValue = static_cast<int>(Number(e, "int", 0, at));
        ev.floatValue = Number(e, "float", 0, at);
        ev.stringValue = Text(e, "string", at, false);
        anim.events.push_back(std::move(ev));
    }

    // An explicit duration may extend the animation past its last key, for a held ending. With the
    // last key at 0.75, leaving it out gives 0.75, 1.0 is kept and 0.5 is refused.
    anim.duration = Number(a, "duration", maxTime, where);
    if (anim.duration < maxTime) Fail(where + ".duration", "is shorter than its last keyframe or event");
    return anim;
}

std::shared_ptr<SkeletonData> ReadSkeleton(const json& root, const std::string& name) {
    if (!root.is_object()) Fail("skeleton", "must be a JSON object");
    auto sk = std::make_shared<SkeletonData>();
    // A name in the file wins over the one passed in, which is only used when the key is absent.
    sk->name = root.contains("name") ? Text(root, "name", "skeleton", false) : name;

    const json& bones = Array(root, "bones", "skeleton");
    if (bones.empty()) Fail("bones", "needs at least one bone");
    for (size_t i = 0; i < bones.size(); ++i) {
        const std::string at = "bones[" + std::to_string(i) + "]";
        const json& b = bones[i];
        if (!b.is_object()) Fail(at, "must be an object");
        BoneData bd;
        bd.name = Text(b, "name", at, true);
        // Runs before the bone is added, so it can match only earlier ones. Unique names are what
        // makes the first match in FindBone the right one.
        if (sk->FindBone(bd.name) >= 0) Fail(at, "bone \"" + bd.name + "\" appears twice");
        const std::string parent = Text(b, "parent", at, false);
        if (!parent.empty()) {
            // Only earlier bones can be found, so a parent's index is always smaller than its
            // child's. This rules out cycles and lets one forward pass handle parents before
            // children.
            bd.parent = sk->FindBone(parent);
            if (bd.parent < 0) Fail(at + ".parent", "\"" + parent + "\" must be a bone listed before it");
        }
        bd.x = Number(b, "x", 0, at);
        bd.y = Number(b, "y", 0, at);
        bd.rotation = Number(b, "rotation", 0, at);
        bd.scaleX = Number(b, "scaleX", 1, at);
        bd.scaleY = Number(b, "scaleY", 1, at);
        bd.length = Number(b, "length", 0, at);
        sk->bones.push_back(std::move(bd));
    }

    const json& slots = Array(root, "slots", "skeleton");
    for (size_t i = 0; i < slots.size(); ++i) {
        const std::string at = "slots[" + std::to_string(i) + "]";
        const json& s = slots[i];
        if (!s.is_object()) Fail(at, "must be an object");
        SlotData sd;
        sd.name = Text(s, "name", at, true);
        if (sk->FindSlot(sd.name) >= 0) Fail(at, "slot \"" + sd.name + "\" appears twice");
        const std::string bone = Text(s, "bone", at, true);
        sd.bone = sk->FindBone(bone);
        if (sd.bone < 0) Fail(at + ".bone", "no bone \"" + bone + "\"");
        // Kept as a name and not resolved, because the skins are read later and each may hold a
        // different attachment under it.
        sd.attachment = Text(s, "attachment", at, false);
        sd.color = ColorValue(s, "color", at);
        sk->slots.push_back(std::move(sd));
    }

    // Added even when the file has no skins, since DefaultSkin takes front() unchecked. Every skin
    // gets one list per slot, empty or not, so slots must be complete by now.
    sk->skins.push_back({"default", std::vector<std::vector<AttachmentData>>(sk->slots.size())});
    const json& skins = Object(root, "skins", "skeleton");
    for (auto it = skins.begin(); it != skins.end(); ++it) {
        const std::string at = "skins." + it.key();
        if (!it->is_object()) Fail(at, "must be an object");
        // Taken anew for each skin, because push_back may move the elements. A "default" entry in
        // the file fills the skin added above instead of adding a second one.
        SkinData* skin = &sk->skins.front();
        if (it.key() != "default") {
            sk->skins.push_back({it.key(), std::vector<std::vector<AttachmentData>>(sk->slots.size())});
            skin = &sk->skins.back();
        }
        for (auto s = it->begin(); s != it->end(); ++s) {
            const int slot = sk->FindSlot(s.key());
            if (slot < 0) Fail(at + "." + s.key(), "no such slot");
            if (!s->is_object()) Fail(at + "." + s.key(), "must be an object");
            for (auto a = s->begin(); a != s->end(); ++a)
                skin->slots[static_cast<size_t>(slot)].push_back(
                    ReadAttachment(a.key(), *a, at + "." + s.key() + "." + a.key()));
        }
    }

    const json& anims = Object(root, "animations", "skeleton");
    // With nlohmann's default json type, object keys are iterated in sorted order, so animations
    // end up ordered by name and not as written in the file.
    for (auto it = anims.begin(); it != anims.end(); ++it)
        sk->animations.push_back(ReadAnimation(*sk, it.key(), *it));
    // Posing looks a slot's timelines up by index instead of scanning them all per slot.
    for (AnimationData& anim : sk->animations) {
        // With three slots and timelines for slot 2 and then slot 0, the result is {{1}, {}, {0}}.
        // Slots that the animation leaves alone keep an empty list.
        anim.slotTimelines.assign(sk->slots.size(), {});
        for (size_t t = 0; t < anim.slots.size(); ++t) {
            const int slot = anim.slots[t].slot;
            if (slot >= 0 && slot < static_cast<int>(sk->slots.size()))
                anim.slotTimelines[static_cast<size_t>(slot)].push_back(static_cast<int>(t));
        }
    }
    return sk;
}

// Keeps names relative and below the skeletons folder: no leading '/' and no "..". Single dots
// pass, so "hero.v2" is accepted while "a..b" is not.
bool ValidName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find("..") != std::string::npos) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        // The cast matters: isalnum is undefined for negative values, which plain char can give
        // for non-ASCII bytes.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '/' || c == '.' ||
               c == ' ';
    });
}

// A local static is created on first use, so it does not depend on the initialisation order of
// other files. A null entry records a failed load.
std::map<std::string, std::shared_ptr<const SkeletonData>>& Cache() {
    static std::map<std::string, std::shared_ptr<const SkeletonData>> cache;
    return cache;
}

}  // namespace

std::shared_ptr<const SkeletonData> SkeletonData::Parse(const std::string& text, const std::string& name,
                                                        std::string& error) {
    // The false turns off exceptions for syntax errors. They show up as a discarded value, tested
    // next.
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        error = "not valid JSON";
        return nullptr;
    }
    // No exception from a bad value leaves Parse: the readers' own failures and the library's both
    // become error text. On success error is left untouched.
    try {
        return ReadSkeleton(root, name);
    } catch (const ParseError& e) {
        error = e.message;
    } catch (const json::exception& e) {
        error = e.what();
    }
    return nullptr;
}

std::shared_ptr<const SkeletonData> SkeletonData::LoadFile(const std::string& path, const std::string& name,
                                                           std::string& error) {
    // SDL reads package assets on Android as well as plain files.
    size_t size = 0;
    void* bytes = SDL_LoadFile(path.c_str(), &size);
    if (!bytes) {
        error = "cannot read " + path;
        return nullptr;
    }
    // Copied with the explicit size, so the text need not end at the first zero byte. The SDL
    // buffer can be freed straight after, and it must go through SDL_free.
    const std::string text(static_cast<const char*>(bytes), size);
    SDL_free(bytes);
    auto data = Parse(text, name, error);
    if (!data) error = path + ": " + error;
    return data;
}

std::shared_ptr<const SkeletonData> SkeletonData::Load(const std::string& name) {
    auto& cache = Cache();
    // A cached nullptr is a hit too, so a broken skeleton is neither read nor logged again until
    // ClearCache.
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::shared_ptr<const SkeletonData> data;
    std::string error;
    // A refused name never becomes a path. It still goes through the logging and caching below
    // like any other failure.
    if (!ValidName(name))
        error = "not a skeleton name";
    else
        data = LoadFile(Paths::Asset("skeletons/" + name + ".json"), name, error);
    if (!data) Log::Error("skeleton \"{}\" not loaded: {}", name, error);
    cache[name] = data;
    return data;
}

// Drops only the cache's own references, so data held elsewhere lives on. The next Load of any
// name reads its file again, including names that failed before.
void SkeletonData::ClearCache() {
    Cache().clear();
}
