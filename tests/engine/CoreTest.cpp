/*
 * Checks the object world frame by frame: callback order, update passes, transforms, destruction,
 * scene switches and resource building. Small behaviours append "tag:callback" entries to one
 * shared list, and the tests compare that list with the exact order they expect. The fixture
 * resets the engine and empties the list before each test, so a test sees just its own calls.
 * Creation, activation and Destroy are called directly, while Start, Update and delayed effects
 * need Frames to run. Ref handles are used wherever a test asks whether an object is still alive,
 * because a raw pointer could not tell.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"

namespace {
// Shared by all behaviours here, so the order of entries is the order of calls across objects.
std::vector<std::string> gCalls;

struct Probe : Behaviour {
    std::string tag;
    int value = 0;
    // Stays -1 until Start has run, which tells "not started" apart from a value of 0 seen by
    // Start.
    int seenAtStart = -1;
    int updates = 0;
    void Awake() override { gCalls.push_back(tag + ":Awake"); }
    void OnEnable() override { gCalls.push_back(tag + ":OnEnable"); }
    void Start() override {
        seenAtStart = value;
        gCalls.push_back(tag + ":Start");
    }
    void Update() override { ++updates; }
    void OnDisable() override { gCalls.push_back(tag + ":OnDisable"); }
    void OnDestroy() override { gCalls.push_back(tag + ":OnDestroy"); }
};

// Creates another object from inside Update, like a spawner.
struct Spawner : Behaviour {
    Ref<Probe> spawned;
    void Update() override {
        // Spawns once: the Ref is true from the first Update on, as long as the child lives.
        if (spawned) return;
        auto* p = GameObject::Create("child")->AddComponent<Probe>();
        // Set after AddComponent, so Awake has already run without it. Start is the first callback
        // that can see 42.
        p->value = 42;
        spawned = p;
    }
};
}  // namespace

class CoreTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Cleared after the base class has reset the engine, so callbacks run by that reset do not
        // end up in this test's list.
        gCalls.clear();
    }
};

TEST_F(CoreTest, StartSeesFieldsSetByCreatorAndRunsBeforeFirstUpdate) {
    auto* s = GameObject::Create("spawner")->AddComponent<Spawner>();
    Frames(1);  // Spawner starts and creates the probe during its Update
    Probe* p = s->spawned.Get();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->updates, 0) << "an object created during Update must not update in that frame";
    EXPECT_EQ(p->seenAtStart, -1);
    // The child's first full frame: Start reads the 42, then Update runs once.
    Frames(1);
    EXPECT_EQ(p->seenAtStart, 42);
    EXPECT_EQ(p->updates, 1);
}

TEST_F(CoreTest, LifecycleOrderAndActiveFlag) {
    GameObject* g = GameObject::Create("g");
    auto* p = g->AddComponent<Probe>();
    p->tag = "p";  // set after Awake: Awake has already run
    Frames(1);
    g->SetActive(false);
    g->SetActive(true);
    p->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(p->updates, 1) << "disabled behaviours do not update";
    // Awake and OnEnable run inside AddComponent, while the tag is still empty. Switching the
    // object off and on gives OnDisable and OnEnable but no second Awake or Start. The last
    // OnDisable comes from SetEnabled.
    const std::vector<std::string> expected{":Awake", ":OnEnable", "p:Start", "p:OnDisable", "p:OnEnable", "p:OnDisable"};
    EXPECT_EQ(gCalls, expected);
}

namespace {
// Records its passes; each kind overrides only some callbacks.
struct UpdateOnly : Behaviour {
    std::string tag;
    void Update() override { gCalls.push_back(tag + ":U"); }
};
struct LateOnly : Behaviour {
    std::string tag;
    void LateUpdate() override { gCalls.push_back(tag + ":L"); }
};
struct Both : Behaviour {
    std::string tag;
    void Update() override { gCalls.push_back(tag + ":U"); }
    void LateUpdate() override { gCalls.push_back(tag + ":L"); }
};
// T needs a public tag member. The tag is also the object's name.
template <typename T>
T* Make(const std::string& tag) {
    auto* b = GameObject::Create(tag)->AddComponent<T>();
    b->tag = tag;
    return b;
}
}  // namespace

TEST_F(CoreTest, EachPassRunsItsBehavioursInCreationOrder) {
    Both* a = Make<Both>("a");
    Make<LateOnly>("b");
    UpdateOnly* c = Make<UpdateOnly>("c");
    Frames(2);  // the first frame finds out which callbacks each one has
    gCalls.clear();
    Frames(1);
    // The Update pass finishes for everyone before the first LateUpdate. So c:U comes before b:L
    // although b was created before c.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a:U", "c:U", "a:L", "b:L"}));

    // Disabled, destroyed and re-enabled ones.
    c->SetEnabled(false);
    // Destroy only marks the object. It still gets both passes in the next frame and is gone in
    // the one after.
    Destroy(&a->gameObject());
    gCalls.clear();
    Frames(1);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a:U", "a:L", "b:L"})) << "a runs to the end of its Destroy's frame";
    gCalls.clear();
    Frames(1);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"b:L"}));
    // Enabling it again brings back its Update calls without creating it anew.
    c->SetEnabled(true);
    gCalls.clear();
    Frames(1);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"c:U", "b:L"}));
}

TEST_F(CoreTest, WorldPositionFollowsEveryChangeUpTheHierarchy) {
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid", root);
    GameObject* leaf = GameObject::Create("leaf", mid);
    GameObject* other = GameObject::Create("other");
    // The position is read after each change on purpose: a world position kept from the previous
    // read would show up as a stale value.
    leaf->transform().localPosition = {1, 0, 0};
    EXPECT_FLOAT_EQ(leaf->transform().position().x, 1);
    root->transform().localPosition = {10, 0, 0};
    EXPECT_FLOAT_EQ(leaf->transform().position().x, 11) << "a grandparent's move";
    // The leaf's local x of 1 is doubled by its parent and added to the root's 10, giving 12.
    mid->transform().localScale = {2, 2, 1};
    EXPECT_FLOAT_EQ(leaf->transform().position().x, 12) << "a parent's scale";
    // The quarter turn carries the leaf's offset from the root from (2, 0) to (0, 2), so it lands
    // at (10, 2).
    root->transform().localEulerAngles = {0, 0, 90};
    EXPECT_NEAR(leaf->transform().position().x, 10, 1e-5f);
    EXPECT_NEAR(leaf->transform().position().y, 2, 1e-5f) << "a grandparent's turn";
    other->transform().localPosition = {0, 5, 0};
    // With false the local position (1, 0, 0) is kept, so the leaf jumps to (1, 5) under its new
    // parent.
    leaf->transform().SetParent(&other->transform(), false);
    EXPECT_FLOAT_EQ(leaf->transform().position().y, 5) << "a new parent";
    EXPECT_FLOAT_EQ(leaf->transform().position().x, 1);
}

TEST_F(CoreTest, InactiveObjectAwakesWhenFirstActivated) {
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("child", parent);
    auto* p = child->AddComponent<Probe>();
    // Nothing has run yet under the inactive parent, so even Awake will see this tag. Compare the
    // empty tag in the lifecycle test.
    p->tag = "c";
    EXPECT_TRUE(gCalls.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
}

TEST_F(CoreTest, DestroyTakesEffectAtFrameEndWithChildren) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", root);
    GameObject* grandchild = GameObject::Create("grand", child);
    auto* p = grandchild->AddComponent<Probe>();
    p->tag = "gc";
    // Taken while the objects are alive. The raw pointers must not be used once the frame that
    // destroys them has ended.
    Ref<GameObject> rRoot(root), rGrand(grandchild);
    Ref<Probe> rProbe(p);
    Frames(1);

    struct Killer : Behaviour {
        Ref<GameObject> target;
        bool stillThereAfterDestroy = false;
        void Update() override {
            if (!target) return;
            Destroy(target.Get());
            // Read right after Destroy, in the same Update, to show that the target outlives the
            // call.
            stillThereAfterDestroy = static_cast<bool>(target);
        }
    };
    auto* k = GameObject::Create("killer")->AddComponent<Killer>();
    k->target = rRoot;
    Frames(1);  // killer starts and destroys in the same frame
    EXPECT_TRUE(k->stillThereAfterDestroy);
    EXPECT_FALSE(rRoot);
    EXPECT_FALSE(rGrand);
    EXPECT_FALSE(rProbe);
    // The probe sits two levels below the destroyed root, so its OnDestroy shows that the whole
    // subtree went. Only the killer is left to count.
    EXPECT_EQ(gCalls.back(), "gc:OnDestroy");
    EXPECT_EQ(Engine::ObjectCount(), 1u);
}

TEST_F(CoreTest, DelayedDestroyWaitsInGameTime) {
    Ref<GameObject> g(GameObject::Create("g"));
    Destroy(g.Get(), 0.5f);
    // Set after the delayed Destroy and still speeds it up, so the wait is measured in scaled time
    // as frames pass. Each frame counts 2/60 s, and the 15th reaches 0.5 s.
    Time::timeScale = 2;
    Frames(14);  // 14 frames at x2 = 0.4667 s
    EXPECT_TRUE(g);
    Frames(1);  // 0.5 s
    EXPECT_FALSE(g);
}

TEST_F(CoreTest, DestroyingAComponentKeepsTheObject) {
    GameObject* g = GameObject::Create("g");
    auto* p = g->AddComponent<Probe>();
    Ref<Probe> rp(p);
    // Given a component, Destroy removes that component alone, at the end of the frame; the object
    // stays counted.
    Destroy(p);
    Frames(1);
    EXPECT_FALSE(rp);
    EXPECT_EQ(g->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(Engine::ObjectCount(), 1u);
}

TEST_F(CoreTest, TransformHierarchyAndFind) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b", a);
    a->transform().localPosition = {1, 2, 0};
    a->transform().localScale = {2, 2, 1};
    a->transform().localEulerAngles = {0, 0, 90};
    b->transform().localPosition = {1, 0, 0};
    // Scale, then turn, then move: (1, 0) becomes (2, 0), then (0, 2), and with the parent at (1,
    // 2) ends at (1, 4).
    const Vec3 w = b->transform().position();
    EXPECT_NEAR(w.x, 1, 1e-5);
    EXPECT_NEAR(w.y, 4, 1e-5);
    // Sets a world position, so the parent's transform has to be undone to get the local one, here
    // about (1.5, -2).
    b->transform().SetPosition({5, 5, 0});
    EXPECT_NEAR(b->transform().position().x, 5, 1e-5);
    EXPECT_NEAR(b->transform().position().y, 5, 1e-5);
    EXPECT_EQ(a->transform().Find("b"), &b->transform());
    EXPECT_EQ(GameObject::Find("b"), b);
    b->transform().SetParent(nullptr);  // keeps its world position
    EXPECT_NEAR(b->transform().localPosition.x, 5, 1e-5);
}

TEST_F(CoreTest, SceneLoadKeepsOnlyDontDestroyOnLoadObjects) {
    std::vector<std::pair<std::string, int>> loaded;
    // The position in this list is the index the listener receives: A is 0 and B is 1.
    SceneManager::SetSceneList({"A", "B"});
    SceneManager::Register("A", [] { GameObject::Create("fromA"); });
    SceneManager::Register("B", [] { GameObject::Create("fromB"); });
    const int id = SceneManager::AddLoadedListener([&](const std::string& n, int i) { loaded.emplace_back(n, i); });
    SceneManager::LoadSceneImmediate("A");
    GameObject* keeper = GameObject::Create("keeper");
    DontDestroyOnLoad(keeper);
    GameObject* keptChild = GameObject::Create("keptChild", keeper);
    // fromA will be destroyed by the switch, so it is held by a Ref. keptChild was never marked
    // itself and survives through its parent.
    Ref<GameObject> rKeeper(keeper), rKeptChild(keptChild), rA(GameObject::Find("fromA"));

    SceneManager::LoadScene("B");
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "A") << "the switch waits for the end of the frame";
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "B");
    EXPECT_TRUE(rKeeper);
    EXPECT_TRUE(rKeptChild);
    EXPECT_FALSE(rA);
    EXPECT_NE(GameObject::Find("fromB"), nullptr);
    EXPECT_EQ(loaded, (std::vector<std::pair<std::string, int>>{{"A", 0}, {"B", 1}}));
    // The listener writes to a local vector, so it must be gone before the test returns.
    SceneManager::RemoveLoadedListener(id);
}

TEST_F(CoreTest, UnknownSceneAndResourceLogOneLineAndDoNothing) {
    std::vector<std::string> lines;
    Log::SetSink([&](LogLevel, std::string_view l) { lines.emplace_back(l); });
    SceneManager::LoadScene("Nowhere");
    EXPECT_EQ(Resources::Instantiate("Enemy/999"), nullptr);
    Frames(1);
    // Removed before the ASSERT below, which can leave the test early while the sink still refers
    // to the local vector.
    Log::SetSink(nullptr);
    ASSERT_EQ(lines.size(), 2u);
    // The scene's line comes first, so LoadScene reports an unknown name when called and does not
    // wait for the end of the frame.
    EXPECT_NE(lines[0].find("Nowhere"), std::string::npos);
    EXPECT_NE(lines[1].find("Enemy/999"), std::string::npos);
}

TEST_F(CoreTest, ResourcesBuildAndParent) {
    Resources::Register("Thing", [] {
        GameObject* g = GameObject::Create("Thing");
        g->transform().localPosition = {1, 1, 0};
        return g;
    });
    GameObject* parent = GameObject::Create("parent");
    parent->transform().localPosition = {10, 0, 0};
    GameObject* t = Resources::Instantiate("Thing", parent);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->transform().parent(), &parent->transform());
    // The builder's position counts as local to the parent: 10 + 1 = 11.
    EXPECT_NEAR(t->transform().position().x, 11, 1e-5);
    // This overload replaces the position the builder set, so y is 4 and not 1.
    GameObject* placed = Resources::Instantiate("Thing", Vec3{3, 4, 0});
    EXPECT_NEAR(placed->transform().position().y, 4, 1e-5);
    // Drops the registered builder so that it does not stay behind for later tests.
    Resources::ClearForTests();
}
