#pragma once
// The game's sound effects. One instance for the whole run (the first scene that has the sound
// object provides it); every effect plays on a temporary object of its own, so effects overlap,
// and only while GameManager::key_sound is 1.
//
//   if (AudioController* a = AudioController::Instance.Get()) a->SoundButtonAll();
//   AudioController::Play(&AudioController::SoundButtonAll);   // the same, in one call
#include <array>
#include <string>

#include "engine/core/Component.h"

class AudioController : public Behaviour {
public:
    /// The single instance, or none.
    static inline Ref<AudioController> Instance;

    /// Clip names of the hero whose index is the position in kHeroClips. Empty: no such clip.
    struct HeroClips {
        const char* voice;
        const char* atk1;
        const char* atk2;
        const char* skill;
    };
    static constexpr std::array<HeroClips, 11> kHeroClips{{
        {"VoiceSylwyn", "HrSylwynAtk1", "HrSylwynAtk2", "HrSylwynSkill"},
        {"VoiceBrontel", "HrBrontelAtk1", "HrBrontelAtk2", "HrBrontelSkill"},
        {"VoiceKorvak", "HrKorvakAtk1", "HrKorvakAtk2", "HrKorvakSkill"},
        {"VoiceLunara", "HrLunaraAtk1", "", "HrLunaraSkill"},
        {"VoiceKenshar", "HrKensharAtk1", "HrKensharAtk2", "HrKensharSkill"},
        {"VoicePanda", "HrPandaAtk1", "HrPandaAtk2", "HrPandaSkill"},
        {"VoiceMiss", "HrMissAtk1", "", ""},
        {"VoiceGlacine", "HrGlacineAtk1", "HrGlacineAtk2", "HrGlacineSkill"},
        {"VoiceValorim", "HrValorimAtk1", "HrValorimAtk2", "HrValorimSkill"},
        {"VoiceDemon", "HrDemonAtk1", "HrDemonAtk2", "HrDemonSkill"},
        {"VoiceDrizka", "HrDrizkaAtk1", "HrDrizkaAtk2", "HrDrizkaSkill"},
    }};

    // General clips (names of files in the package's audio folder).
    std::string ButtonAll = "ButtonAll";
    std::string Success = "Success";
    std::string Crossbow = "Crossbow";
    std::string CoinDrop = "CoinDrop";
    std::string Diamond = "Diamond";
    std::string Win = "Win";
    std::string Lose = "Lose";

    /// Runs `sound` on the instance, if there is one.
    static void Play(void (AudioController::*sound)());

    void SoundButtonAll();
    void SoundSuccess();
    void SoundCrossBow();
    void SoundCoin();
    void SoundDiamond();
    void SoundWin();
    void SoundLose();

    void SoundVoiceSylwyn();
    void SoundVoiceBrontel();
    void SoundVoiceKorvak();
    void SoundVoiceLunara();
    void SoundVoiceKenshar();
    void SoundVoicePanda();
    void SoundVoiceMiss();
    void SoundVoiceGlacine();
    void SoundVoiceValorim();
    void SoundVoiceDemon();
    void SoundVoiceDrizka();

    void SoundHeroSylwynAtk1();
    void SoundHeroSylwynAtk2();
    void SoundHeroSylwynSkill();
    void SoundHeroBrontelAtk1();
    void SoundHeroBrontelAtk2();
    void SoundHeroBrontelSkill();
    void SoundHeroKorvakAtk1();
    void SoundHeroKorvakAtk2();
    void SoundHeroKorvakSkill();
    void SoundHeroLunaraAtk1();
    void SoundHeroLunaraSkill();
    void SoundHeroKensharAtk1();
    void SoundHeroKensharAtk2();
    void SoundHeroKensharSkill();
    void SoundHeroPandaAtk1();
    void SoundHeroPandaAtk2();
    void SoundHeroPandaSkill();
    void SoundHeroMissAtk1();
    void SoundHeroGlacineAtk1();
    void SoundHeroGlacineAtk2();
    void SoundHeroGlacineSkill();
    void SoundHeroValorimAtk1();
    void SoundHeroValorimAtk2();
    void SoundHeroValorimSkill();
    void SoundHeroDemonAtk1();
    void SoundHeroDemonAtk2();
    void SoundHeroDemonSkill();
    void SoundHeroDrizkaAtk1();
    void SoundHeroDrizkaAtk2();
    void SoundHeroDrizkaSkill();

    /// By hero index (0..10), for code that holds the index: the voice, attack 1 or 2, the
    /// skill. A hero without that clip, or an index out of range, plays nothing.
    void SoundVoice(int heroIndex);
    void SoundHeroAttack(int heroIndex, int attack);
    void SoundHeroSkill(int heroIndex);

    /// Plays one clip on a new object "Audio: <clip>" that is removed after the clip's length
    /// in game time. Does nothing unless key_sound is 1.
    void PlaySound(const std::string& clip);

    /// Length of a clip in seconds (1 s if unknown).
    static float ClipLength(const std::string& clip);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Routine PlaySoundRoutine(std::string clip);
};
