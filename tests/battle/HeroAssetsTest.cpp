// The heroes' templates are complete: every skeleton loads with the animations and events the
// battle waits for, and every sprite a hero, projectile, effect or card shows is in the atlas.
#include <set>
#include <string>
#include <vector>

#include "HeroTestSupport.h"
#include "battle/BattleModule.h"
#include "battle/BattleTags.h"
#include "battle/heroes/HeroModule.h"
#include "battle/heroes/HeroTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/platform/Paths.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace {

class HeroAssetsTest : public herotest::Fixture {
protected:
    // The order matters: the asset directory and atlas come first, then the prefabs that are built
    // from them. A missing atlas is fatal, and GoogleTest then skips the test body, so no lookup
    // runs against an empty atlas.
    void SetUp() override {
        Fixture::SetUp();
        Paths::SetAssetDir(OAK_ASSET_DIR);
        ASSERT_TRUE(SpriteAtlas::LoadMain(std::string(OAK_ASSET_DIR) + "/atlas/atlas.json"));
        // Drops skeletons cached by earlier tests in the same process, so that these tests read
        // the files in the asset directory.
        SkeletonData::ClearCache();
        BattleTags::Register();
        HeroModule::RegisterPrefabs();
    }
};

bool HasEvent(const AnimationData& a, const std::string& name) {
    for (const SkeletonEvent& e : a.events)
        if (e.name == name) return true;
    return false;
}

/// Every sprite a skin of the skeleton can show, missing from the atlas.
std::vector<std::string> MissingSprites(const SkeletonData& data) {
    // Goes through each attachment of each slot in each skin, so alternative looks are covered
    // even when no animation shows them. A sprite missing from two skins is listed twice.
    std::vector<std::string> missing;
    for (const SkinData& skin : data.skins)
        for (const auto& slot : skin.slots)
            for (const AttachmentData& a : slot)
                if (!SpriteAtlas::Main().Find(a.sprite)) missing.push_back(a.sprite);
    return missing;
}

TEST_F(HeroAssetsTest, EveryHeroSkeletonHasItsAnimationsAndEvents) {
    for (const HeroTemplates::Template& t : HeroTemplates::kTemplates) {
        std::string error;
        auto data = SkeletonData::LoadFile(std::string(OAK_ASSET_DIR) + "/skeletons/" + t.skeleton + ".json",
                                           t.skeleton, error);
        // Must be fatal, since the next lines read through the pointer; the same goes for the four
        // animations below.
        ASSERT_TRUE(data) << error;
        const AnimationData* stand = data->FindAnimation("stand");
        const AnimationData* attack = data->FindAnimation("attack");
        const AnimationData* attack2 = data->FindAnimation("attack2");
        const AnimationData* skill = data->FindAnimation("skill");
        ASSERT_TRUE(stand && attack && attack2 && skill) << t.skeleton;
        // Each action animation carries an event of its own name. The battle releases the hit on
        // that event, so an animation without it would play and do nothing.
        EXPECT_TRUE(HasEvent(*attack, "attack")) << t.skeleton;
        EXPECT_TRUE(HasEvent(*attack2, "attack2")) << t.skeleton;
        EXPECT_TRUE(HasEvent(*skill, "skill")) << t.skeleton;
        // The battle counts the attack interval from the end of an attack: keep attacks short.
        EXPECT_LE(attack->duration, 0.7f) << t.skeleton;
        // GoogleTest evaluates the streamed message only when the check fails, so front() is
        // called only on a list that has an entry.
        EXPECT_TRUE(MissingSprites(*data).empty())
            << t.skeleton << " misses " << MissingSprites(*data).front();
    }
    // Destiny's pulses run 0.15 to 0.55 s after her second attack's event; the animation lasts
    // past them, so the pulses are seen as part of the attack.
    std::string error;
    auto destiny =
        SkeletonData::LoadFile(std::string(OAK_ASSET_DIR) + "/skeletons/hero_corsaire.json", "d", error);
    ASSERT_TRUE(destiny);
    const AnimationData* a2 = destiny->FindAnimation("attack2");
    // Measured from the event and not from the start of the animation: with an event at 0.2 s, the
    // animation would have to last longer than 0.75 s.
    EXPECT_GT(a2->duration - a2->events.front().time, 0.55f);
}

TEST_F(HeroAssetsTest, EveryHeroResourceShowsOnlyRealSprites) {
    std::vector<std::string> resources;
    for (int i = 0; i < HeroTemplates::kHeroCount; ++i) {
        resources.push_back("HeroesGamePlay/" + std::to_string(i));
        const HeroTemplates::Template& t = HeroTemplates::kTemplates[static_cast<size_t>(i)];
        for (const char* r : {t.bullet, t.bullet2, t.skill})
            if (*r) resources.push_back(r);
    }
    // These are named outside the three template fields read above, so the loop would miss them.
    for (const char* r :
         {"HeroBullet/ItemRend", "HeroBullet/ItemFrost", "HeroBullet/ItemSheep", HeroTemplates::kEffThunder})
        resources.push_back(r);
    for (const std::string& name : resources) {
        GameObject* g = Resources::Instantiate(name);
        ASSERT_NE(g, nullptr) << name;
        for (SpriteRenderer* s : g->GetComponentsInChildren<SpriteRenderer>(true))
            EXPECT_TRUE(s->sprite().empty() || s->HasSprite()) << name << " shows " << s->sprite();
        for (SkeletonAnimation* s : g->GetComponentsInChildren<SkeletonAnimation>(true)) {
            // Fatal because the next line reads the skeleton's data.
            ASSERT_TRUE(s->valid()) << name;
            EXPECT_TRUE(MissingSprites(*s->data()).empty()) << name;
        }
    }
    // Sprites looked up by name in the atlas directly, without creating a resource. The Herosbg
    // names are card frames: a hero with four stars shows Herosbg4.
    for (const char* key : {"HeroCardReady", "Herosbg1", "Herosbg5", "white", "equipmentbg1"})
        EXPECT_TRUE(SpriteAtlas::Main().Find(key)) << key;
    for (const char* head : {"SylwynHead", "DrizkaHead"}) EXPECT_TRUE(SpriteAtlas::Main().Find(head)) << head;
    // The icon table is indexed by item type, so a type 3 item shows entry 3 above the hero's
    // head; each entry needs its sprite.
    for (const char* icon : HeroTemplates::nameSpriteItem)
        EXPECT_TRUE(SpriteAtlas::Main().Find(icon)) << icon;
}

}  // namespace
