/*
 * Turns window and injected events into pointer, touch and key state for one frame at a time. The
 * SDL listener and the Inject functions only queue events; InputSystem::Input clears the last
 * frame's presses and releases, drains the injected queue and then the SDL queue through Apply,
 * and passes the primary pointer's press or release to UiPicking. When Apply refuses an event,
 * that event and what must follow it stay queued for the next frame. One static State holds
 * everything, and the Input getters read it directly.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <deque>

#include "engine/input/InputSystem.h"
#include "engine/input/UiPicking.h"
#include "engine/platform/SdlEvents.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/time/Time.h"

namespace {

// The mouse is pointer "finger" kMouse; SDL fingers and injected touches get ids from 1 up
// internally and are numbered from 0 in Touch::fingerId.
constexpr long long kMouse = -1;
constexpr int kButtons = 3;
constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);

enum class EventType { Down, Up, Move, KeyDown, KeyUp };

// One queued change. Key events use only the key; the button matters for mouse presses and
// releases, and finger events leave it at 0.
struct Event {
    EventType type = EventType::Move;
    long long pointer = kMouse;  // kMouse, or a finger's source id
    int button = 0;              // mouse events
    Vec2 screen;
    bool world = false;  // screen is computed from worldPos when applied
    Vec3 worldPos;
    KeyCode key = KeyCode::Escape;
    unsigned long long frame = 0;  // injected events: the frame they belong to (0: now)
};

// A touch stays listed during the frame that ends it, so readers can see the Ended phase.
// BeginFrame removes it at the next input phase.
struct ActiveTouch {
    long long source = 0;  // who drives it: kMouse or a finger id
    int fingerId = 0;
    Vec2 position;
    TouchPhase phase = TouchPhase::Began;
    uint64_t changedFrame = 0;  // last Began/Ended, to keep the two apart
};

struct State {
    std::deque<Event> sdl;       // from the window, in arrival order
    std::deque<Event> injected;  // tagged by frame, in injection order
    // Kept in order of pressing. IsPrimary takes the first live entry, so new touches must go at
    // the back.
    std::vector<ActiveTouch> touches;
    std::array<bool, kButtons> held{}, down{}, up{};
    // Frame of each button's last press or release, which lets Apply hold back a second change in
    // the same frame.
    std::array<uint64_t, kButtons> buttonChanged{};
    std::array<bool, kKeys> keyHeld{}, keyDown{}, keyUp{};
    Vec2 mouse{Camera::kScreenWidth * 0.5f, Camera::kScreenHeight * 0.5f};
    // Fingers pressed this frame / released, for picking after the events are applied.
    bool primaryDown = false, primaryUp = false;
    Vec2 primaryDownAt, primaryUpAt;
    Input::PointerListener listener;
    // Far off the canvas, so the first move is not mistaken for a repeat.
    Vec2 lastReported{-1e9f, -1e9f};
};

// Built on first use, so events can be queued and state read before an InputSystem exists.
State& S() {
    static State s;
    return s;
}

// Tells the listener what the primary pointer did. Presses and releases pass even without
// movement, and they update lastReported too, so the move that InjectPointer queues behind a press
// at the same point is not reported.
void Report(Input::PointerAction action, Vec2 pos) {
    State& s = S();
    if (!s.listener) return;
    if (action == Input::PointerAction::Move && s.lastReported == pos) return;
    s.lastReported = pos;
    s.listener(Time::frameCount, action, pos);
}

// Finds the live touch of a source; an ended one is skipped although it is still listed. The
// result points into the vector, so adding or erasing a touch can invalidate it.
ActiveTouch* FindTouch(long long source) {
    for (auto& t : S().touches)
        if (t.source == source && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
    return nullptr;
}

// Returns the smallest id not listed. Ended touches still occupy theirs until the next BeginFrame:
// if 0 has just ended and 1 is down, a new finger gets 2.
int FreeFingerId() {
    for (int id = 0;; ++id) {
        bool used = false;
        for (const auto& t : S().touches) used = used || t.fingerId == id;
        if (!used) return id;
    }
}

bool IsPrimary(long long source) {
    // The primary pointer is the first live touch (the mouse, or the first finger down).
    for (const auto& t : S().touches)
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return t.source == source;
    return false;
}

// Applies one event; false means it must wait for the next frame (a second change of the same
// pointer or button in one frame).
bool Apply(const Event& e) {
    State& s = S();
    const uint64_t frame = Time::frameCount;
    // World positions are projected when the event is applied, so a tap queued earlier uses the
    // camera as it is in the frame that runs.
    Vec2 pos = e.world ? Camera::MainWorldToScreen(e.worldPos) : e.screen;
    switch (e.type) {
        case EventType::KeyDown:
        case EventType::KeyUp: {
            const size_t k = static_cast<size_t>(e.key);
            const bool press = e.type == EventType::KeyDown;
            // Nothing to change, so the event is consumed. Returning false here would leave it at
            // the front and stall the events behind it.
            if (s.keyHeld[k] == press) return true;  // repeats
            // The key already changed in this frame. Waiting lets a quick press and release show
            // as keyDown in one frame and keyUp in the next.
            if (s.keyDown[k] || s.keyUp[k]) return false;
            s.keyHeld[k] = press;
            (press ? s.keyDown : s.keyUp)[k] = true;
            return true;
        }
        case EventType::Move: {
            bool primaryMoved = false;
            // The mouse moves the pointer even with no button held; a finger does so only through
            // a live primary touch.
            if (e.pointer == kMouse) {
                s.mouse = pos;
                primaryMoved = true;
            }
            if (ActiveTouch* t = FindTouch(e.pointer)) {
                // Began is kept for the whole press frame, even if the touch moves in it; only a
                // Stationary touch turns to Moved.
                if (t->phase == TouchPhase::Stationary && !(t->position == pos)) t->phase = TouchPhase::Moved;
                t->position = pos;
                if (IsPrimary(e.pointer)) {
                    s.mouse = pos;
                    primaryMoved = true;
                }
            }
            if (primaryMoved) Report(Input::PointerAction::Move, pos);
            return true;
        }
        case EventType::Down: {
            // The right and middle buttons change button state only. They create no touch, so they
            // do not reach picking or the pointer listener.
            if (e.pointer == kMouse && e.button != 0) {
                const size_t b = static_cast<size_t>(std::clamp(e.button, 0, kButtons - 1));
                if (s.held[b]) return true;
                if (s.buttonChanged[b] == frame) return false;
                s.held[b] = s.down[b] = true;
                s.buttonChanged[b] = frame;
                return true;
            }
            if (FindTouch(e.pointer)) return true;  // already down
            // A touch of the same source found here has ended in this frame. The new press waits,
            // so Ended and Began of one pointer fall in different frames.
            for (const auto& t : s.touches)
                if (t.source == e.pointer && t.changedFrame == frame) return false;
            // Primary means that no other touch is live; ended touches still in the list do not
            // count.
            const bool primary = std::none_of(s.touches.begin(), s.touches.end(), [](const ActiveTouch& t) {
                return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
            });
            // Another pointer may have released button 0 in this frame, for example when one
            // finger lifts as a second lands. Waiting keeps up[0] and down[0] from being set
            // together.
            if (primary && s.buttonChanged[0] == frame) return false;
            s.touches.push_back({e.pointer, FreeFingerId(), pos, TouchPhase::Began, frame});
            if (primary) {
                s.held[0] = s.down[0] = true;
                s.buttonChanged[0] = frame;
                s.mouse = pos;
                // Only noted here; InputSystem::Input does the picking once both queues have been
                // drained.
                s.primaryDown = true;
                s.primaryDownAt = pos;
                Report(Input::PointerAction::Press, pos);
            }
            return true;
        }
        case EventType::Up: {
            if (e.pointer == kMouse && e.button != 0) {
                const size_t b = static_cast<size_t>(std::clamp(e.button, 0, kButtons - 1));
                if (!s.held[b]) return true;
                if (s.buttonChanged[b] == frame) return false;
                s.held[b] = false;
                s.up[b] = true;
                s.buttonChanged[b] = frame;
                return true;
            }
            ActiveTouch* t = FindTouch(e.pointer);
            if (!t) return true;  // not down
            // The press was applied in this frame, so the release waits. A tap whose two events
            // both arrive for frame 10 has Began in 10 and Ended in 11.
            if (t->changedFrame == frame) return false;
            // Must be asked before the phase becomes Ended, because IsPrimary skips ended touches
            // and would then answer false.
            const bool primary = IsPrimary(e.pointer);
            t->position = pos;
            t->phase = TouchPhase::Ended;
            t->changedFrame = frame;
            if (primary) {
                s.held[0] = false;
                s.up[0] = true;
                s.buttonChanged[0] = frame;
                s.mouse = pos;
                s.primaryUp = true;
                s.primaryUpAt = pos;
                Report(Input::PointerAction::Release, pos);
            }
            return true;
        }
    }
    return true;
}

// Drops touches that ended in the last frame and clears the flags that last one frame, while held
// buttons and keys stay. It has to run before events are applied, or it would wipe the presses and
// releases of the new frame.
void BeginFrame() {
    State& s = S();
    s.touches.erase(std::remove_if(s.touches.begin(), s.touches.end(),
                                   [](const ActiveTouch& t) {
                                       return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                   }),
                    s.touches.end());
    // Surviving touches, including those that began last frame, count as still until Apply sees
    // their position change.
    for (auto& t : s.touches) t.phase = TouchPhase::Stationary;
    s.down.fill(false);
    s.up.fill(false);
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    s.primaryDown = s.primaryUp = false;
}

// Applies events until the queue is empty or one has to wait. A refused event stops the loop
// instead of being skipped, so nothing behind it overtakes it: a new press cannot run before the
// held-back release that precedes it. SDL events carry no frame tag and are due at once.
void Drain(std::deque<Event>& queue, bool tagged) {
    while (!queue.empty()) {
        const Event& e = queue.front();
        // With frame 5 running and tags 7, 5, 6 in the queue, the 5 is applied and erased from the
        // middle, and 7 and 6 remain.
        if (tagged && e.frame > Time::frameCount) {
            // Injected events are kept in injection order; a later frame's event waits, but
            // earlier-tagged ones behind it may still be due.
            auto it = std::find_if(queue.begin(), queue.end(),
                                   [](const Event& x) { return x.frame <= Time::frameCount; });
            if (it == queue.end()) return;
            if (!Apply(*it)) return;
            queue.erase(it);
            continue;
        }
        if (!Apply(e)) return;
        queue.pop_front();
    }
}

// Indexed by KeyCode, so the order must match the enum, from Escape at 0 to F9 at 12. A key added
// to the enum without a name here would leave a null pointer for KeyByName to compare with.
constexpr std::array<const char*, static_cast<size_t>(KeyCode::Count)> kKeyNames{
    "Escape", "Return", "Space", "Left", "Right", "Up", "Down", "PageUp", "PageDown", "Home", "End", "F3", "F9"};

// Maps the SDL keys in use to KeyCode. For other keys it returns false, leaving `out` unchanged,
// and OnSdlEvent drops the event.
bool MapKey(SDL_Keycode sym, KeyCode& out) {
    switch (sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            out = KeyCode::Escape;
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            out = KeyCode::Return;
            return true;
        case SDLK_SPACE:
            out = KeyCode::Space;
            return true;
        case SDLK_LEFT:
            out = KeyCode::LeftArrow;
            return true;
        case SDLK_RIGHT:
            out = KeyCode::RightArrow;
            return true;
        case SDLK_UP:
            out = KeyCode::UpArrow;
            return true;
        case SDLK_DOWN:
            out = KeyCode::DownArrow;
            return true;
        case SDLK_PAGEUP:
            out = KeyCode::PageUp;
            return true;
        case SDLK_PAGEDOWN:
            out = KeyCode::PageDown;
            return true;
        case SDLK_HOME:
            out = KeyCode::Home;
            return true;
        case SDLK_END:
            out = KeyCode::End;
            return true;
        case SDLK_F3:
            out = KeyCode::F3;
            return true;
        case SDLK_F9:
            out = KeyCode::F9;
            return true;
        default:
            return false;
    }
}

// SDL numbers the middle button 2 and the right one 3, so the order has to be mapped and not just
// shifted. Extra buttons give -1 and are dropped by the caller.
int MouseButton(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// SDL gives finger positions as fractions of the window, so they are scaled to window pixels
// first: 0.5 in a window 800 wide is 400. From there they take the same conversion as the mouse.
Vec2 FingerToScreen(float nx, float ny) {
    const Vec2 win = RenderModule::WindowSize();
    return RenderModule::WindowToScreen({nx * win.x, ny * win.y});
}

// Translates one SDL event and queues it; state does not change until the input phase. Event kinds
// that are not used return before the push at the end.
void OnSdlEvent(const SDL_Event& ev) {
    auto& q = S().sdl;
    Event e;
    switch (ev.type) {
        case SDL_MOUSEMOTION:
            if (ev.motion.which == SDL_TOUCH_MOUSEID) return;  // fingers come as finger events
            e.type = EventType::Move;
            e.screen = RenderModule::WindowToScreen(
                {static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL can also report a touch as mouse buttons; taking both would turn one tap into
            // two pointers.
            if (ev.button.which == SDL_TOUCH_MOUSEID) return;
            e.button = MouseButton(ev.button.button);
            if (e.button < 0) return;
            e.type = ev.type == SDL_MOUSEBUTTONDOWN ? EventType::Down : EventType::Up;
            e.screen = RenderModule::WindowToScreen(
                {static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            e.type = ev.type == SDL_FINGERDOWN ? EventType::Down
                     : ev.type == SDL_FINGERUP ? EventType::Up
                                               : EventType::Move;
            // Finger ids are positive on every platform we know; keep them apart from the mouse.
            e.pointer = static_cast<long long>(ev.tfinger.fingerId & 0x7FFFFFFFFFFFll) + 1;
            e.screen = FingerToScreen(ev.tfinger.x, ev.tfinger.y);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (ev.key.repeat) return;
            if (!MapKey(ev.key.keysym.sym, e.key)) return;
            e.type = ev.type == SDL_KEYDOWN ? EventType::KeyDown : EventType::KeyUp;
            break;
        }
        case SDL_WINDOWEVENT:
            if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Releases we will never hear of: end every touch and button at the next frame.
                for (const auto& t : S().touches) {
                    // Goes through the queue like a real release, so readers still get an Ended
                    // frame, at the last known position. For a touch that has already ended, Apply
                    // finds nothing live and consumes the event.
                    Event up;
                    up.type = EventType::Up;
                    up.pointer = t.source;
                    up.screen = t.position;
                    q.push_back(up);
                }
            }
            return;
        default:
            return;
    }
    q.push_back(e);
}

}  // namespace

// ---- InputSystem ----

InputSystem::InputSystem(bool listenToSdl) {
    if (listenToSdl) listener_ = SdlEvents::AddListener(OnSdlEvent);
}

InputSystem::~InputSystem() {
    // Zero stands for no subscription, as when listenToSdl was false.
    if (listener_) SdlEvents::RemoveListener(listener_);
    // Leaves nothing pressed or queued for a later InputSystem.
    Input::Reset();
}

void InputSystem::Input() {
    BeginFrame();
    // Injected events go before the window's. A refusal stops only its own queue, so the other one
    // is still drained.
    Drain(S().injected, true);
    Drain(S().sdl, false);
    State& s = S();
    // Picking sees the state after this frame's events.
    if (s.primaryDown) UiPicking::PointerDown(Camera::MainScreenToWorld(s.primaryDownAt));
    // Press and release are not both set in one frame: Apply delays a release of a touch that has
    // just begun, and a primary press after button 0 changed.
    if (s.primaryUp) UiPicking::PointerUp(Camera::MainScreenToWorld(s.primaryUpAt));
}

void InputSystem::OnSceneCleared() {
    UiPicking::Reset();
}

// ---- Input ----

namespace Input {

int touchCount() {
    return static_cast<int>(S().touches.size());
}

// An index out of range gives a default Touch, whose phase is Began, so callers must check
// touchCount() first.
Touch GetTouch(int i) {
    const auto& t = S().touches;
    if (i < 0 || i >= static_cast<int>(t.size())) return {};
    const ActiveTouch& a = t[static_cast<size_t>(i)];
    return {a.fingerId, a.position, a.phase};
}

bool GetMouseButton(int b) {
    return b >= 0 && b < kButtons && S().held[static_cast<size_t>(b)];
}
bool GetMouseButtonDown(int b) {
    return b >= 0 && b < kButtons && S().down[static_cast<size_t>(b)];
}
bool GetMouseButtonUp(int b) {
    return b >= 0 && b < kButtons && S().up[static_cast<size_t>(b)];
}

Vec2 mousePosition() {
    return S().mouse;
}
Vec3 mouseWorldPosition() {
    return Camera::MainScreenToWorld(S().mouse);
}

const char* KeyName(KeyCode key) {
    const auto i = static_cast<size_t>(key);
    return i < kKeyNames.size() ? kKeyNames[i] : "";
}

// The match is exact and case-sensitive, and `out` is left alone when no name fits. "Back" needs
// its own test because the table holds one name per key.
bool KeyByName(const std::string& name, KeyCode& out) {
    if (name == "Back") {
        out = KeyCode::Escape;
        return true;
    }
    for (size_t i = 0; i < kKeyNames.size(); ++i)
        if (name == kKeyNames[i]) {
            out = static_cast<KeyCode>(i);
            return true;
        }
    return false;
}

bool GetKey(KeyCode k) {
    return k < KeyCode::Count && S().keyHeld[static_cast<size_t>(k)];
}
bool GetKeyDown(KeyCode k) {
    return k < KeyCode::Count && S().keyDown[static_cast<size_t>(k)];
}
bool GetKeyUp(KeyCode k) {
    return k < KeyCode::Count && S().keyUp[static_cast<size_t>(k)];
}

void InjectPointer(unsigned long long frame, Vec2 screen, bool down) {
    // Whether this is a press, a release or a move depends on the state when it is applied, so
    // decide then: a Down while held and an Up while released are moves.
    Event e;
    e.frame = frame;
    e.screen = screen;
    e.type = down ? EventType::Down : EventType::Up;
    S().injected.push_back(e);
    // The first event does its work only if the state differs; the move then covers the other
    // case. With the pointer already held, Down is consumed without touching the position and this
    // Move carries it to the new point.
    Event move = e;
    move.type = EventType::Move;
    S().injected.push_back(move);
}

// For frame 10 this queues a press at 10 and a release at 11, each projected through the camera of
// the frame that applies it.
void InjectTapAtWorld(unsigned long long frame, Vec3 world) {
    Event e;
    e.frame = frame;
    e.world = true;
    e.worldPos = world;
    e.type = EventType::Down;
    S().injected.push_back(e);
    e.frame = frame + 1;
    e.type = EventType::Up;
    S().injected.push_back(e);
}

void InjectTouch(unsigned long long frame, int finger, Vec2 screen, bool down) {
    Event e;
    e.frame = frame;
    // Finger 0 becomes source 1, so no finger can meet kMouse at -1. Negative ids count as finger
    // 0.
    e.pointer = 1 + static_cast<long long>(finger < 0 ? 0 : finger);
    e.screen = screen;
    e.type = down ? EventType::Down : EventType::Up;
    S().injected.push_back(e);
    Event move = e;
    move.type = EventType::Move;
    S().injected.push_back(move);
}

void InjectKey(unsigned long long frame, KeyCode key, bool down) {
    // Apply indexes the key arrays without a check, so values outside the enum's keys have to be
    // stopped here.
    if (key >= KeyCode::Count) return;
    Event e;
    e.frame = frame;
    e.key = key;
    e.type = down ? EventType::KeyDown : EventType::KeyUp;
    S().injected.push_back(e);
}

// Queues a single event with no move behind it, unlike InjectPointer: a press while already down
// is consumed together with its position.
void InjectPointerAction(unsigned long long frame, PointerAction action, Vec2 screen) {
    Event e;
    e.frame = frame;
    e.screen = screen;
    e.type = action == PointerAction::Press     ? EventType::Down
             : action == PointerAction::Release ? EventType::Up
                                                : EventType::Move;
    S().injected.push_back(e);
}

void SetPointerListener(PointerListener listener) {
    S().listener = std::move(listener);
    // Forgets where the previous listener was last told the pointer was, so the new one also hears
    // of a first move to that same point.
    S().lastReported = {-1e9f, -1e9f};
}

void Reset() {
    State& s = S();
    // The listener is carried over the reset, so a recording in progress goes on; assigning a
    // fresh State would drop it.
    PointerListener keep = std::move(s.listener);
    s = State{};
    s.listener = std::move(keep);
    UiPicking::Reset();
}

}  // namespace Input
