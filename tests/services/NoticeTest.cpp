/*
 * Checks the floating notice: its text by type, its rise and fade, its replacement by a repeat and
 * its resting place over a panel. The tests create a NotificeController, run frames and mostly
 * hold it through a Ref, because the fade or a repeat can destroy it. Its type and key_stage are
 * read at the start step, so changes made between creation and the first frame still count.
 */
#include "ServiceTestSupport.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "services/NotificeController.h"
#include "state/GameManager.h"

class NoticeTest : public ServiceTest {};

TEST_F(NoticeTest, CatalogueByType) {
    GameManager::key_stage = 4;
    // The level shown is key_stage plus one: 4 gives level 5 here, and 9 gives level 10 in the
    // next test.
    EXPECT_EQ(NotificeController::Text(0), "You can upgrade your castle after passed 5 level!");
    EXPECT_EQ(NotificeController::Text(1), "Upgrade your castle first!");
    EXPECT_EQ(NotificeController::Text(5), "Not enough coins!");
    EXPECT_EQ(NotificeController::Text(12), "Unlock after pass 10 levels!");
    EXPECT_EQ(NotificeController::Text(14), "Upgrade Item failed!");
    // 15 is the first value past the catalogue; it shares the network fallback with larger and
    // negative ones.
    for (int outside : {15, 20, -1, 1000})
        EXPECT_EQ(NotificeController::Text(outside), "Please check your network") << outside;
}

TEST_F(NoticeTest, TypeZeroReadsTheStageWhenTheNoticeStarts) {
    GameManager::key_stage = 1;
    NotificeController* n = NotificeController::Create(Notice::CastleLockedByStage, {0, 0, 0});
    GameManager::key_stage = 9;  // set after creation, before the start step
    Frames(1);
    EXPECT_EQ(n->textmesh->text, "You can upgrade your castle after passed 10 level!");
}

TEST_F(NoticeTest, RisesGrowsFadesInTenStepsAndGoes) {
    constexpr double dt = 0.01;
    NotificeController* n = NotificeController::Create(Notice::Max, {1, 2, 0}, nullptr, 0.5f);
    n->type = 20;  // outside the catalogue: the network notice
    const Ref<NotificeController> ref(n);
    Frames(1, dt);
    EXPECT_EQ(n->textmesh->text, "Please check your network");

    std::vector<float> alphas;
    // One frame has already run, so elapsed starts at dt and not at zero.
    double elapsed = dt, removedAt = -1;
    float topY = 0;
    // Four seconds is well past the expected removal near 1.75, so a notice that never leaves ends
    // the loop with removedAt still -1 and fails the last check.
    while (elapsed < 4.0) {
        Engine::RunFrame(dt);
        elapsed += dt;
        // Fetched again after each frame, since that frame may have destroyed the notice and Ref
        // then yields null.
        NotificeController* live = ref.Get();
        if (!live) {
            removedAt = elapsed;
            break;
        }
        topY = live->transform().position().y;
        if (alphas.empty() || live->a != alphas.back()) {
            alphas.push_back(live->a);
            // The first entry is the alpha before fading, so the colour is compared only from the
            // first fade step on.
            if (alphas.size() > 1) {
                EXPECT_EQ(live->textmesh->color, (Color{1, 0, 0, live->a}));
            }
        }
    }
    // Created at y 2, the notice climbs one unit to 3.
    EXPECT_NEAR(topY, 3.0f, 1e-4);
    // 1, then nine visible steps; the tenth lands just below 0 and removes the notice.
    ASSERT_EQ(alphas.size(), 10u);
    // Step i leaves 1 - 0.1 * i: 0.9 after the first and about 0.1 after the ninth.
    for (size_t i = 1; i < alphas.size(); ++i)
        EXPECT_NEAR(alphas[i], 1.0f - 0.1f * static_cast<float>(i), 1e-5) << i;
    EXPECT_GT(alphas.back(), 0.0f);
    EXPECT_NEAR(removedAt, 1.75, 0.05);
}

TEST_F(NoticeTest, ARepeatedNoticeReplacesTheOneShowing) {
    const Ref<NotificeController> first(NotificeController::Create(Notice::NotEnoughCoins, {0, 0, 0}));
    Frames(1);
    const Ref<NotificeController> second(NotificeController::Create(Notice::NotEnoughCoins, {0, 0, 0}));
    Frames(1);
    EXPECT_FALSE(first.Get());
    ASSERT_TRUE(second.Get());
    EXPECT_EQ(NotificeController::Showing(), second.Get());
    ASSERT_TRUE(second->plate.Get());
    EXPECT_EQ(second->plate->sprite(), "noticeplate");
}

TEST_F(NoticeTest, ComesToRestWhereItsPlateCoversNoTextOfItsPanel) {
    // A panel with a figure in the strip under it: the notice goes over the panel instead.
    GameObject* panel = GameObject::Create("panel");
    GameObject* low = GameObject::Create("Figure", panel);
    low->transform().localPosition = {0, -3.2f, 0};
    low->AddComponent<TextMesh>("29,880")->characterSize = 0.3f;
    // Created without a parent, so its text is not the panel's and lies outside the rule under
    // test.
    GameObject* outside = GameObject::Create("Elsewhere");
    outside->transform().localPosition = {0, 3.2f, 0};
    outside->AddComponent<TextMesh>("not the panel's");

    const Ref<NotificeController> n(NotificeController::Show(Notice::NotEnoughCoins, panel, 0, -4));
    // 36 frames of 1/60 s make 0.6 s, early enough that the notice is still alive for the checks
    // below.
    Frames(36);  // risen
    ASSERT_TRUE(n.Get());
    const Vec3 at = n->transform().position();
    EXPECT_NEAR(at.y, NotificeController::RestingPlace(panel, 0).y, 1e-4);
    EXPECT_GT(at.y, 0);
    EXPECT_EQ(n->over.Get(), panel);
    const Rect plate = NotificeController::PlateRect({at.x, at.y});
    const Rect figure = low->GetComponent<TextMesh>()->WorldRect();
    // Two vertical ranges are apart when one begins beyond the other's end, so the plate may lie
    // wholly above or wholly below the figure.
    EXPECT_TRUE(plate.y > figure.y + figure.height || plate.y + plate.height < figure.y);
}
