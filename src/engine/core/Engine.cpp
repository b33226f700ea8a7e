#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/AppEvents.h"
#include "engine/core/EngineAccess.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/SceneManager.h"
#include "engine/time/Invoke.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

namespace {

struct Delayed {
    Ref<Object> target;
    double due;
};

// A pass's behaviours in creation order. Handles, so a destroyed one simply reads as null and
// is dropped at the end of the next pass instead of costing every destroy a search.
using PassList = std::vector<Ref<Behaviour>>;

struct EngineState {
    std::vector<std::unique_ptr<GameObject>> objects;  // creation order (ascending serial)
    uint64_t nextSerial = 1;
    PassList behaviours;  // every behaviour, creation order
    size_t goneBehaviours = 0;  // destroyed since `behaviours` was last compacted
    PassList fixedUpdates, updates, lateUpdates;
    std::vector<Ref<Behaviour>> startQueue;
    std::vector<Ref<Object>> destroyQueue;
    std::vector<Delayed> delayed;
    std::vector<std::unique_ptr<FrameSystem>> systems;
    double fixedOwed = 0;
    bool quit = false;
};

// Never destroyed: the systems' own statics may already be gone when static destruction
// reaches this, so a program that forgets Engine::Shutdown must not tear them down then.
EngineState& S() {
    static EngineState* s = new EngineState;
    return *s;
}

// Stalls must not make physics spiral: at most this much scaled time is owed at once.
constexpr double kMaxOwedFixedTime = 0.1;

void RunStarts() {
    auto& q = S().startQueue;
    if (q.empty()) return;
    std::vector<Ref<Behaviour>> pending;
    pending.swap(q);
    for (auto& ref : pending) {
        Behaviour* b = ref.Get();
        if (!b || EngineAccess::IsStarted(*b)) continue;
        if (!b->isActiveAndEnabled()) {
            q.push_back(ref);  // starts once it is first enabled
            continue;
        }
        EngineAccess::CallStart(*b);
    }
}

// Runs one pass over its list. A behaviour whose callback turned out to be the empty default
// and a destroyed one are dropped afterwards, so each pass costs the behaviours that use it.
template <typename Fn>
void RunPass(PassList& v, EngineAccess::Pass pass, Fn fn) {
    const size_t n = v.size();  // behaviours added during the loop wait for their Start
    bool prune = false;
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = v[i].Get();
        if (!b || EngineAccess::Lacks(*b, pass)) {
            prune = true;
            continue;
        }
        if (EngineAccess::IsStarted(*b) && !EngineAccess::IsDestroying(*b) && b->isActiveAndEnabled()) {
            fn(*b);
            prune = prune || EngineAccess::Lacks(*b, pass);
        }
    }
    if (prune)
        std::erase_if(v, [pass](const Ref<Behaviour>& r) {
            const Behaviour* b = r.Get();
            return !b || EngineAccess::Lacks(*b, pass);
        });
}

void CollectSubtree(GameObject& g, std::vector<GameObject*>& out) {
    out.push_back(&g);
    for (Transform* c : EngineAccess::Children(g.transform())) CollectSubtree(c->gameObject(), out);
}

// Destroys the given objects and components now: callbacks first, then the memory.
// Costs what is destroyed (plus one move of the object list's tail), not the whole scene.
void DestroyNow(const std::vector<Ref<Object>>& targets) {
    std::vector<GameObject*> objs;
    std::vector<Component*> comps;
    for (const auto& r : targets) {
        Object* o = r.Get();
        if (!o) continue;
        if (auto* g = dynamic_cast<GameObject*>(o))
            CollectSubtree(*g, objs);
        else if (auto* c = dynamic_cast<Component*>(o))
            comps.push_back(c);
    }
    std::sort(objs.begin(), objs.end());
    objs.erase(std::unique(objs.begin(), objs.end()), objs.end());
    // A component of an object that goes anyway is handled with it.
    comps.erase(std::remove_if(comps.begin(), comps.end(),
                               [&](Component* c) { return std::binary_search(objs.begin(), objs.end(), &c->gameObject()); }),
                comps.end());
    std::sort(comps.begin(), comps.end());
    comps.erase(std::unique(comps.begin(), comps.end()), comps.end());
    if (objs.empty() && comps.empty()) return;

    // Callbacks in creation order so that parents hear before children.
    std::vector<Component*> all = comps;
    std::vector<GameObject*> ordered = objs;
    std::sort(ordered.begin(), ordered.end(),
              [](const GameObject* a, const GameObject* b) { return EngineAccess::Serial(*a) < EngineAccess::Serial(*b); });
    for (GameObject* g : ordered) {
        EngineAccess::MarkDestroying(*g);
        for (const auto& c : g->components()) all.push_back(c.get());
    }
    for (Component* c : all) EngineAccess::MarkDestroying(*c);
    for (Component* c : all)
        if (auto* b = dynamic_cast<Behaviour*>(c)) {
            EngineAccess::CallOnDisable(*b);
            RoutineScheduler::StopAll(*b);
            ++S().goneBehaviours;
        }
    for (Component* c : all)
        if (EngineAccess::IsAwoken(*c)) EngineAccess::CallOnDestroy(*c);

    // The pass lists drop their dead handles themselves; the full list is compacted once
    // enough of it is gone.
    auto& bs = S().behaviours;
    if (S().goneBehaviours * 2 > bs.size()) {
        std::erase_if(bs, [](const Ref<Behaviour>& r) {
            const Behaviour* b = r.Get();
            return !b || EngineAccess::IsDestroying(*b);
        });
        S().goneBehaviours = 0;
    }
    for (Component* c : comps) EngineAccess::RemoveComponent(c->gameObject(), *c);
    for (GameObject* g : ordered) EngineAccess::DetachFromParent(*g);

    // The list is in serial order: find each one by binary search, then close the gaps in
    // one sweep, with the same moves (and so the same order of deletion) as remove_if.
    auto& objects = S().objects;
    std::vector<size_t> at;
    at.reserve(ordered.size());
    for (GameObject* g : ordered) {
        const uint64_t serial = EngineAccess::Serial(*g);
        const auto it = std::lower_bound(objects.begin(), objects.end(), serial,
                                         [](const auto& o, uint64_t s) { return EngineAccess::Serial(*o) < s; });
        at.push_back(static_cast<size_t>(it - objects.begin()));
    }
    if (at.empty()) return;
    size_t write = at[0], next = 0;
    for (size_t read = at[0]; read < objects.size(); ++read) {
        if (next < at.size() && at[next] == read) {
            ++next;
            continue;
        }
        objects[write++] = std::move(objects[read]);
    }
    objects.erase(objects.begin() + static_cast<long>(write), objects.end());
}

void ProcessDestroys() {
    auto& st = S();
    for (size_t i = 0; i < st.delayed.size();) {
        if (Time::timeExact + 1e-6 >= st.delayed[i].due) {
            st.destroyQueue.push_back(st.delayed[i].target);
            st.delayed.erase(st.delayed.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    // OnDestroy may destroy more; keep going until nothing is left.
    for (int guard = 0; guard < 16 && !st.destroyQueue.empty(); ++guard) {
        std::vector<Ref<Object>> batch;
        batch.swap(st.destroyQueue);
        DestroyNow(batch);
    }
}

void DestroyAll(bool keepPersistent) {
    std::vector<Ref<Object>> roots;
    for (const auto& o : S().objects)
        if (!o->transform().parent() && !(keepPersistent && EngineAccess::IsDontDestroyOnLoad(*o)))
            roots.emplace_back(o.get());
    DestroyNow(roots);
}

}  // namespace

// ---- EngineAccess (engine side) ----

void EngineAccess::OnAttached(Component& c) {
    CallOnAttached(c);
    auto* b = dynamic_cast<Behaviour*>(&c);
    if (b) {
        auto& st = S();
        st.behaviours.emplace_back(b);
        st.fixedUpdates.emplace_back(b);
        st.updates.emplace_back(b);
        st.lateUpdates.emplace_back(b);
        st.startQueue.emplace_back(b);
    }
    if (c.gameObject().activeInHierarchy()) {
        SetAwoken(c);
        if (b && b->enabled()) CallOnEnable(*b);
    }
}

void EngineAccess::ForEachBehaviour(const std::function<void(Behaviour&)>& fn) {
    auto& v = S().behaviours;
    const size_t n = v.size();
    for (size_t i = 0; i < n; ++i)
        if (Behaviour* b = v[i].Get(); b && !EngineAccess::IsDestroying(*b)) fn(*b);
}

void EngineAccess::RegisterObject(std::unique_ptr<GameObject> obj) {
    auto& st = S();
    EngineAccess::SetSerial(*obj, st.nextSerial++);
    st.objects.push_back(std::move(obj));
}

// ---- Destroy ----

void Destroy(GameObject* obj, float delay) {
    if (!obj) return;
    if (delay > 0) {
        S().delayed.push_back({Ref<Object>(obj), Time::timeExact + delay});
        return;
    }
    EngineAccess::MarkDestroying(*obj);
    S().destroyQueue.emplace_back(obj);
}

void Destroy(Component* component, float delay) {
    if (!component) return;
    if (delay > 0) {
        S().delayed.push_back({Ref<Object>(component), Time::timeExact + delay});
        return;
    }
    EngineAccess::MarkDestroying(*component);
    S().destroyQueue.emplace_back(component);
}

void DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    if (obj->transform().parent()) {
        Log::Warn("DontDestroyOnLoad only works on root objects ({})", obj->name);
        return;
    }
    EngineAccess::SetDontDestroyOnLoad(*obj);
}

// ---- Frame loop ----

namespace Engine {

void RunFrame(double dt, bool render) {
    auto& st = S();
    Time::BeginFrame(dt);
    for (auto& s : st.systems) s->Input();
    MainThread::RunPending();

    if (Time::timeScale > 0) {
        st.fixedOwed = std::min(st.fixedOwed + static_cast<double>(Time::deltaTime), kMaxOwedFixedTime);
        const double step = Time::fixedDeltaTime;
        while (st.fixedOwed + 1e-6 >= step) {
            st.fixedOwed -= step;
            RunPass(st.fixedUpdates, EngineAccess::kFixedUpdate, [](Behaviour& b) { EngineAccess::CallFixedUpdate(b); });
            for (auto& s : st.systems) s->FixedStep(Time::fixedDeltaTime);
        }
    }

    RunStarts();
    RunPass(st.updates, EngineAccess::kUpdate, [](Behaviour& b) { EngineAccess::CallUpdate(b); });
    RoutineScheduler::Tick();
    InvokeScheduler::Tick();
    Tweens::Tick();
    RunPass(st.lateUpdates, EngineAccess::kLateUpdate, [](Behaviour& b) { EngineAccess::CallLateUpdate(b); });
    if (render)
        for (auto& s : st.systems) s->Render();
    ProcessDestroys();
    SceneManager::ProcessPendingLoad();
}

void AddSystem(std::unique_ptr<FrameSystem> system) { S().systems.push_back(std::move(system)); }
const std::vector<std::unique_ptr<FrameSystem>>& Systems() { return S().systems; }

const std::vector<std::unique_ptr<GameObject>>& Objects() { return S().objects; }
size_t ObjectCount() { return S().objects.size(); }

void Reset() {
    DestroyAll(false);
    ProcessDestroys();
    auto& st = S();
    st.delayed.clear();
    st.destroyQueue.clear();
    st.startQueue.clear();
    st.fixedOwed = 0;
    st.quit = false;
    RoutineScheduler::Clear();
    InvokeScheduler::Clear();
    Tweens::KillAll();
    MainThread::RunPending();
    for (auto& s : st.systems) s->OnSceneCleared();
    SceneManager::ResetForTests();
    Time::Reset();
}

void Shutdown() {
    Reset();
    S().systems.clear();
}

void RequestQuit() { S().quit = true; }
bool QuitRequested() { return S().quit; }

}  // namespace Engine

// Scene switching needs the destroy sweep; SceneManager.cpp calls this.
void EngineClearSceneObjects() {
    DestroyAll(true);
    ProcessDestroys();
    S().delayed.erase(std::remove_if(S().delayed.begin(), S().delayed.end(), [](const Delayed& d) { return !d.target; }),
                      S().delayed.end());
    for (auto& s : S().systems) s->OnSceneCleared();
}
