/*
 * Exercises stacked message dialogs and the keyed event bus. The dialog tests open popups through
 * DialogManager and read their text back; the event tests register lambdas through EventManager's
 * static calls and then trigger keys. An EventManager component has to exist before a listener is
 * registered, because without one registration returns 0 and triggers reach nobody.
 */
#include <any>

#include "ServiceTestSupport.h"
#include "engine/core/SceneManager.h"
#include "engine/render/TextMesh.h"
#include "services/DialogManager.h"
#include "services/EventManager.h"
#include "services/MessagePopup.h"

class DialogTest : public ServiceTest {};

TEST_F(DialogTest, TwoDialogsStackAndCloseOneByOne) {
    MessagePopup* first = DialogManager::instance().ShowMessageDialog("Please login to sync other devices!");
    MessagePopup* second = DialogManager::instance().ShowMessageDialog("Dragon stages reset successful!!!");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    Frames(1);
    EXPECT_EQ(CountNamed(MessagePopup::kResource), 2);
    EXPECT_EQ(first->txtMessage->text, "Please login to sync other devices!");
    EXPECT_EQ(second->txtMessage->text, "Dragon stages reset successful!!!");
    EXPECT_EQ(first->transform().position(), DialogManager::kDialogPosition);

    // The Ref is taken while first is still live, so the check after the frame tells whether
    // closing second also destroyed first.
    const Ref<MessagePopup> keep(first);
    second->OnClose();
    Frames(1);
    EXPECT_EQ(CountNamed(MessagePopup::kResource), 1);
    EXPECT_TRUE(keep);
}

TEST_F(DialogTest, LongMessagesWrapInsideTheFrame) {
    MessagePopup* p = DialogManager::instance().ShowMessageDialog(
        "Please check your connection and try again! It may take a moment before the server answers.");
    ASSERT_TRUE(p);
    const TextMesh& t = *p->txtMessage;
    // The message itself holds no newline, so finding one in the fitted text proves that wrapping
    // took place.
    EXPECT_NE(t.FittedText().find('\n'), std::string::npos);
    // The slack of 1e-3 absorbs float rounding; the limit is the text's own box.
    EXPECT_LE(t.LocalSize().x, t.box.x + 1e-3f);
    EXPECT_LE(t.LocalSize().y, t.box.y + 1e-3f);
}

class EventManagerTest : public ServiceTest {};

TEST_F(EventManagerTest, WithoutAManagerEverythingDoesNothing) {
    EXPECT_EQ(EventManager::Instance(), nullptr);
    bool called = false;
    // With no manager the call hands back 0 and drops the lambda, so the trigger below leaves
    // called false.
    EXPECT_EQ(EventManager::RegisterListener("WatchAds", [&](const EventParam&) { called = true; }), 0);
    EventManager::RemoveListener("WatchAds", 1);
    EventManager::TriggerEvent("WatchAds", 5);
    EXPECT_FALSE(called);
}

TEST_F(EventManagerTest, ListenersHearTheirKeyWithThePayload) {
    GameObject::Create("EventManager")->AddComponent<EventManager>();
    ASSERT_NE(EventManager::Instance(), nullptr);

    std::vector<std::string> heard;
    int payload = 0;
    const auto a = EventManager::RegisterListener("WatchAds", [&](const EventParam& p) {
        heard.push_back("a:" + p.key);
        // std::any_cast<int> throws unless the payload holds exactly an int, so a trigger of this
        // key must pass one while a is registered, as the literal 7 does.
        payload = std::any_cast<int>(p.data);
    });
    const auto b = EventManager::RegisterListener(
        "WatchAds", [&](const EventParam& p) { heard.push_back("b:" + p.key); });
    EventManager::RegisterListener("Other", [&](const EventParam&) { heard.push_back("other"); });

    EventManager::TriggerEvent("WatchAds", 7);
    // Order counts here: listeners of one key are expected in the order they registered, and the
    // one under Other stays silent.
    EXPECT_EQ(heard, (std::vector<std::string>{"a:WatchAds", "b:WatchAds"}));
    EXPECT_EQ(payload, 7);

    heard.clear();
    EventManager::RemoveListener("WatchAds", a);
    EventManager::RemoveListener("Missing", b);  // unknown key: nothing
    EventManager::TriggerEvent("WatchAds", 1);
    EventManager::TriggerEvent("NoSuchKey");
    // b is still heard once, so its id given with the wrong key removed nothing.
    EXPECT_EQ(heard, (std::vector<std::string>{"b:WatchAds"}));
}

TEST_F(EventManagerTest, ManagerSurvivesSceneChangesOnceStarted) {
    GameObject::Create("EventManager")->AddComponent<EventManager>();
    int calls = 0;
    EventManager::RegisterListener("WatchAds", [&](const EventParam&) { ++calls; });
    // This frame runs the manager's start step; survival is checked only for a scene change that
    // comes after it.
    Frames(1);
    SceneManager::Register("Next", [] {});
    SceneManager::LoadSceneImmediate("Next");
    EventManager::TriggerEvent("WatchAds");
    EXPECT_EQ(calls, 1);
}
