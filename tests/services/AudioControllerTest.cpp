/*
 * Checks AudioController through the record of played clips that Audio keeps and through the
 * effect objects it makes, named "Audio: " plus the clip. A table pairs the sound operations with
 * their clips, and two tests run all of it, once with sound on and once with it off. The remaining
 * tests cover lookup by hero index, how long an effect object lives in game time, and the single
 * shared instance behind the static Play. The switch GameManager::key_sound and Time::timeScale
 * are global, so tests set them directly.
 */
#include <utility>

#include "ServiceTestSupport.h"
#include "engine/audio/Audio.h"
#include "engine/time/Time.h"
#include "services/AudioController.h"
#include "state/GameManager.h"

namespace {

// The name can be chosen so that a test with two sound objects can tell by CountNamed which one is
// left.
AudioController* MakeSoundObject(const char* name = "Sound") {
    return GameObject::Create(name)->AddComponent<AudioController>();
}

// Reduces the record to clip names in playing order, so one comparison checks the clips, their
// order and that nothing else played.
std::vector<std::string> PlayedClips() {
    std::vector<std::string> out;
    for (const auto& p : Audio::Record()) out.push_back(p.clip);
    return out;
}

using Op = void (AudioController::*)();

// Every operation and the clip it must play.
const std::vector<std::pair<Op, const char*>> kOps = {
    {&AudioController::SoundButtonAll, "ButtonAll"},
    {&AudioController::SoundSuccess, "Success"},
    {&AudioController::SoundCrossBow, "Crossbow"},
    {&AudioController::SoundCoin, "CoinDrop"},
    {&AudioController::SoundDiamond, "Diamond"},
    {&AudioController::SoundWin, "Win"},
    {&AudioController::SoundLose, "Lose"},
    {&AudioController::SoundVoiceSylwyn, "VoiceSylwyn"},
    {&AudioController::SoundVoiceBrontel, "VoiceBrontel"},
    {&AudioController::SoundVoiceKorvak, "VoiceKorvak"},
    {&AudioController::SoundVoiceLunara, "VoiceLunara"},
    {&AudioController::SoundVoiceKenshar, "VoiceKenshar"},
    {&AudioController::SoundVoicePanda, "VoicePanda"},
    {&AudioController::SoundVoiceMiss, "VoiceMiss"},
    {&AudioController::SoundVoiceGlacine, "VoiceGlacine"},
    {&AudioController::SoundVoiceValorim, "VoiceValorim"},
    {&AudioController::SoundVoiceDemon, "VoiceDemon"},
    {&AudioController::SoundVoiceDrizka, "VoiceDrizka"},
    {&AudioController::SoundHeroSylwynAtk1, "HrSylwynAtk1"},
    {&AudioController::SoundHeroSylwynAtk2, "HrSylwynAtk2"},
    {&AudioController::SoundHeroSylwynSkill, "HrSylwynSkill"},
    {&AudioController::SoundHeroBrontelAtk1, "HrBrontelAtk1"},
    {&AudioController::SoundHeroBrontelAtk2, "HrBrontelAtk2"},
    {&AudioController::SoundHeroBrontelSkill, "HrBrontelSkill"},
    {&AudioController::SoundHeroKorvakAtk1, "HrKorvakAtk1"},
    {&AudioController::SoundHeroKorvakAtk2, "HrKorvakAtk2"},
    {&AudioController::SoundHeroKorvakSkill, "HrKorvakSkill"},
    {&AudioController::SoundHeroLunaraAtk1, "HrLunaraAtk1"},
    {&AudioController::SoundHeroLunaraSkill, "HrLunaraSkill"},
    {&AudioController::SoundHeroKensharAtk1, "HrKensharAtk1"},
    {&AudioController::SoundHeroKensharAtk2, "HrKensharAtk2"},
    {&AudioController::SoundHeroKensharSkill, "HrKensharSkill"},
    {&AudioController::SoundHeroPandaAtk1, "HrPandaAtk1"},
    {&AudioController::SoundHeroPandaAtk2, "HrPandaAtk2"},
    {&AudioController::SoundHeroPandaSkill, "HrPandaSkill"},
    {&AudioController::SoundHeroMissAtk1, "HrMissAtk1"},
    {&AudioController::SoundHeroGlacineAtk1, "HrGlacineAtk1"},
    {&AudioController::SoundHeroGlacineAtk2, "HrGlacineAtk2"},
    {&AudioController::SoundHeroGlacineSkill, "HrGlacineSkill"},
    {&AudioController::SoundHeroValorimAtk1, "HrValorimAtk1"},
    {&AudioController::SoundHeroValorimAtk2, "HrValorimAtk2"},
    {&AudioController::SoundHeroValorimSkill, "HrValorimSkill"},
    {&AudioController::SoundHeroDemonAtk1, "HrDemonAtk1"},
    {&AudioController::SoundHeroDemonAtk2, "HrDemonAtk2"},
    {&AudioController::SoundHeroDemonSkill, "HrDemonSkill"},
    {&AudioController::SoundHeroDrizkaAtk1, "HrDrizkaAtk1"},
    {&AudioController::SoundHeroDrizkaAtk2, "HrDrizkaAtk2"},
    {&AudioController::SoundHeroDrizkaSkill, "HrDrizkaSkill"},
};

}  // namespace

class AudioControllerTest : public ServiceTest {};

TEST_F(AudioControllerTest, EveryOperationPlaysItsOwnClipOnItsOwnObject) {
    AudioController* audio = MakeSoundObject();
    for (const auto& [op, clip] : kOps) {
        // Without clearing, the record would still hold the clips of earlier operations and the
        // one-element comparison would fail.
        Audio::ClearRecord();
        (audio->*op)();
        EXPECT_EQ(PlayedClips(), std::vector<std::string>{clip}) << clip;
        // No time passes in the loop, so earlier effect objects may still exist. The count is
        // still 1 because no clip appears twice in the table.
        EXPECT_EQ(CountNamed(std::string("Audio: ") + clip), 1) << clip;
    }
}

TEST_F(AudioControllerTest, SoundOffPlaysNothingAndMakesNoObject) {
    AudioController* audio = MakeSoundObject();
    GameManager::key_sound = 0;
    // Counted after the sound object is made, so any later growth could only be an effect object.
    const size_t before = Engine::ObjectCount();
    for (const auto& [op, clip] : kOps) (audio->*op)();
    // The direct call by clip name must obey the switch as well, not just the named operations.
    audio->PlaySound("ButtonAll");
    EXPECT_TRUE(Audio::Record().empty());
    EXPECT_EQ(Engine::ObjectCount(), before);

    GameManager::key_sound = 2;  // only 1 means on
    audio->SoundButtonAll();
    EXPECT_TRUE(Audio::Record().empty());
}

TEST_F(AudioControllerTest, HeroIndexHelpersSkipMissingClipsAndBadIndices) {
    AudioController* audio = MakeSoundObject();
    audio->SoundHeroAttack(3, 2);  // Lunara has one attack clip
    audio->SoundHeroSkill(6);      // Miss has no skill clip
    // Heroes are numbered from 0 in the order of the voice entries in the table, Sylwyn 0 to
    // Drizka 10, so 11 is the first index past the end.
    audio->SoundVoice(11);
    audio->SoundHeroAttack(-1, 1);
    EXPECT_TRUE(Audio::Record().empty());
    // The last valid hero, with attacks counted from 1, so 2 selects the Atk2 clip. The record was
    // not cleared, so the comparison also relies on the four calls before it having stayed silent.
    audio->SoundHeroAttack(10, 2);
    EXPECT_EQ(PlayedClips(), std::vector<std::string>{"HrDrizkaAtk2"});
}

TEST_F(AudioControllerTest, EffectObjectGoesAfterTheClipLengthInGameTime) {
    AudioController* audio = MakeSoundObject();
    const float length = AudioController::ClipLength("Win");
    // With a length of zero the half-way check below would say nothing, so the test stops here.
    ASSERT_GT(length, 0.0f);
    audio->SoundWin();
    GameManager::key_sound = 0;  // switching off does not cut what plays
    RunFor(length * 0.5);
    EXPECT_EQ(CountNamed("Audio: Win"), 1);
    // Completes the clip length with a tenth of a second to spare. For a clip of 2 seconds the
    // object is checked at 1.0 and again at 2.1.
    RunFor(length * 0.5 + 0.1);
    EXPECT_EQ(CountNamed("Audio: Win"), 0);
}

TEST_F(AudioControllerTest, EffectStartedWhilePausedStaysUntilTheGameResumes) {
    AudioController* audio = MakeSoundObject();
    const float length = AudioController::ClipLength("ButtonAll");
    Time::timeScale = 0;
    audio->SoundButtonAll();
    // Far longer than the clip, but with the time scale at 0 no game time passes, so the object
    // must remain.
    RunFor(length + 2.0);
    EXPECT_EQ(CountNamed("Audio: ButtonAll"), 1);
    Time::timeScale = 1;
    // The pause used up none of the clip's time, so a full length has to pass after resuming.
    RunFor(length + 0.1);
    EXPECT_EQ(CountNamed("Audio: ButtonAll"), 0);
}

TEST_F(AudioControllerTest, SecondSoundObjectRemovesItselfAndTheFirstKeepsPlaying) {
    AudioController* first = MakeSoundObject("Sound A");
    // Lets the first object settle in as the instance before a rival appears.
    Frames(1);
    MakeSoundObject("Sound B");
    Frames(1);
    EXPECT_EQ(AudioController::Instance.Get(), first);
    // The whole second object goes, not just its component.
    EXPECT_EQ(CountNamed("Sound B"), 0);
    // The static call finds the controller through Instance, so the clip shows that the survivor
    // still works.
    AudioController::Play(&AudioController::SoundCoin);
    EXPECT_EQ(PlayedClips(), std::vector<std::string>{"CoinDrop"});
}

TEST_F(AudioControllerTest, NoInstanceMeansSilenceNotACrash) {
    // The test means something only if no controller is registered at this point.
    ASSERT_FALSE(AudioController::Instance);
    AudioController::Play(&AudioController::SoundButtonAll);
    EXPECT_TRUE(Audio::Record().empty());
}
