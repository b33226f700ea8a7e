/*
 * Checks how the single-instance objects are made, survive scene changes and end, and what App and
 * InitController start. Instance makes the object or takes a live one; the next frame runs its
 * start step, which registers components or calls the fake ad, Facebook and Google services.
 * Settings and the fakes' behaviour therefore have to be set before that frame. Once the instance
 * is destroyed, Instance returns null and logs a line instead of making another.
 */
#include "ServiceTestSupport.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Settings.h"
#include "services/AdsController.h"
#include "services/App.h"
#include "services/InitController.h"
#include "services/RateController.h"

namespace {
// The adjacent literals join into one line, which is compared whole with the logged text.
const char* kDestroyedLine =
    "App [Singleton] is already destroyed. Returning null. Please check HasInstance first before accessing "
    "instance "
    "in destructor.";
}

class SingletonTest : public ServiceTest {};

TEST_F(SingletonTest, MakesOneObjectNamedAfterTheTypeOrTakesALiveOne) {
    EXPECT_FALSE(App::HasInstance());
    App* made = App::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().name, "App");
    EXPECT_EQ(App::Instance(), made);
    EXPECT_TRUE(App::HasInstance());
    EXPECT_EQ(CountNamed("App"), 1);

    // An InitController already in the scene is the one taken.
    auto* placed = GameObject::Create("Services")->AddComponent<InitController>();
    EXPECT_EQ(InitController::Instance(), placed);
    // The component was found on an object named Services and no new object appeared, so the
    // search goes by type and not by object name.
    EXPECT_EQ(CountNamed("InitController"), 0);
}

TEST_F(SingletonTest, AfterTheInstanceIsDestroyedInstanceIsNullWithOneErrorLine) {
    App* app = App::Instance();
    Destroy(&app->gameObject());
    Frames(1);
    EXPECT_TRUE(App::IsDestroyed());
    EXPECT_FALSE(App::HasInstance());
    // Cleared so that the comparison below sees only what the next Instance call logs.
    logged.clear();
    EXPECT_EQ(App::Instance(), nullptr);
    EXPECT_EQ(logged, std::vector<std::string>{kDestroyedLine});
    EXPECT_EQ(CountNamed("App"), 0);  // no new object made
}

TEST_F(SingletonTest, SurvivesSceneChangesEvenBeforeItsStartStep) {
    App* app = App::Instance();
    SceneManager::Register("Next", [] {});
    // No frame has run yet, so this load comes before App's start step; the second load, after
    // Frames(1), covers the other side of it.
    SceneManager::LoadSceneImmediate("Next");
    EXPECT_EQ(App::Instance(), app);
    Frames(1);
    SceneManager::LoadSceneImmediate("Next");
    EXPECT_EQ(App::Instance(), app);
    EXPECT_FALSE(LoggedContaining("[Singleton]"));
}

class AppTest : public ServiceTest {};

TEST_F(AppTest, StartRegistersTheServiceComponentsAndStartsTheAdService) {
    Settings::SetString("ads.appKey", "app-key-0f3c");
    App* app = App::Instance();
    Frames(1);
    EXPECT_EQ(fakes.ads->appKey, "app-key-0f3c");
    ASSERT_TRUE(App::Ad);
    ASSERT_TRUE(App::Rate);
    // The ad component sits on App's own object, so it lives through scene changes together with
    // App.
    EXPECT_EQ(&App::Ad->gameObject(), &app->gameObject());
    EXPECT_TRUE(App::RuntimeStarted());
    EXPECT_FALSE(LoggedContaining("app-key-0f3c"));

    // Still reachable after a scene change.
    SceneManager::Register("Next", [] {});
    SceneManager::LoadSceneImmediate("Next");
    EXPECT_TRUE(App::Ad);
    EXPECT_TRUE(App::Rate);
}

class InitControllerTest : public ServiceTest {};

TEST_F(InitControllerTest, StartsFacebookThenReportsActivationAndStartsGoogle) {
    InitController::Instance();
    Frames(1);
    EXPECT_TRUE(fakes.facebook->initialized);
    EXPECT_EQ(fakes.facebook->activations, 1);
    EXPECT_TRUE(fakes.google->configured);
    EXPECT_TRUE(fakes.google->debugLog);
    EXPECT_TRUE(fakes.google->active);
}

TEST_F(InitControllerTest, AlreadyInitialisedFacebookIsOnlyActivated) {
    fakes.facebook->initialized = true;
    fakes.facebook->initSucceeds = false;  // Init must not be called again
    InitController::Instance();
    Frames(1);
    EXPECT_TRUE(fakes.facebook->initialized);
    // A failed Init leaves activations at 0, as the next test shows, so the 1 here means that Init
    // was skipped.
    EXPECT_EQ(fakes.facebook->activations, 1);
}

TEST_F(InitControllerTest, FailedFacebookStartIsLoggedAndIgnored) {
    fakes.facebook->initSucceeds = false;
    InitController::Instance();
    Frames(1);
    EXPECT_EQ(fakes.facebook->activations, 0);
    EXPECT_TRUE(LoggedContaining("Failed to Initialize the Facebook SDK"));
    // Google still starts, so its start does not depend on how Facebook's went.
    EXPECT_TRUE(fakes.google->active);
}
