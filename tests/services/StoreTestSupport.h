#pragma once
// The store's fixture: the service fixture plus a preferences store of its own in a scratch
// folder, so purchases can save and the test can read back what was written.
#include <chrono>
#include <filesystem>
#include <string>

#include "ServiceTestSupport.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "services/TimeApi.h"

class StoreTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        dir_ = (std::filesystem::temp_directory_path() /
                ("oak_store_" + std::string(info->name()) + "_" +
                 std::to_string(std::chrono::steady_clock::now().time_since_epoch().count())))
                   .string();
        std::filesystem::create_directories(dir_);
        Paths::SetDataDir(dir_);
        ASSERT_TRUE(Prefs::Open(dir_));
    }
    void TearDown() override {
        ServiceTest::TearDown();
        Prefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    /// What the last save wrote under `key`, read from a fresh open of the file.
    int SavedInt(const std::string& key) {
        Prefs::Close();
        EXPECT_TRUE(Prefs::Open(dir_));
        return Prefs::GetInt(key, -12345);
    }
    std::vector<std::string> AlertTexts() const {
        std::vector<std::string> out;
        for (const auto& a : fakes.alerts->shown) out.push_back(a.message);
        return out;
    }

private:
    std::string dir_;
};

/// A calendar day, for the month cards that count days.
inline DateTimeValue Day(int year, int month, int day) {
    return {.year = year, .month = month, .day = day};
}
/// Day `n` (1..366) of a year.
inline DateTimeValue DayOfYear(int year, int n) {
    static constexpr int kMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    int month = 1;
    for (int m = 0; m < 12; ++m) {
        const int len = kMonth[m] + (m == 1 && leap ? 1 : 0);
        if (n <= len) break;
        n -= len;
        ++month;
    }
    return Day(year, month, n);
}

#include "engine/core/Resources.h"
#include "engine/input/ClickArea.h"
#include "services/AudioController.h"
#include "services/store/StoreModule.h"

/// The store fixture with the store's panels registered and the sound object present.
class StorePanelTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        StoreModule::RegisterPrefabs();
        GameObject::Create("Sound")->AddComponent<AudioController>();
    }
    /// A live object of that name under `root` (or anywhere when root is null).
    static GameObject* Named(const std::string& name, GameObject* root = nullptr) {
        for (const auto& obj : Engine::Objects()) {
            if (obj->isDestroying() || obj->name != name) continue;
            if (!root) return obj.get();
            for (Transform* t = &obj->transform(); t; t = t->parent())
                if (&t->gameObject() == root) return obj.get();
        }
        return nullptr;
    }
    /// Taps the named object as the input would: only a pickable click area reacts.
    static bool Tap(const std::string& name, GameObject* root = nullptr) {
        GameObject* g = Named(name, root);
        auto* area = g ? g->GetComponent<ClickArea>() : nullptr;
        if (!area || !area->Pickable() || !area->onClick) return false;
        area->onClick(*g);
        return true;
    }
    /// Opens a panel as the map does: created under nothing, given its opening index, started.
    template <typename T>
    T* Open(const std::string& resource, int openIndex = 0) {
        GameObject* root = Resources::Instantiate(resource);
        if (!root) return nullptr;
        T* c = root->GetComponent<T>();
        if (c) c->SetOpenIndex(openIndex);
        Frames(1);
        return c;
    }
};
