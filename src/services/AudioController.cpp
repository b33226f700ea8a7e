/*
 * Turns named effect calls into clips playing on temporary objects. The per-hero methods pass a
 * fixed index to SoundVoice, SoundHeroAttack or SoundHeroSkill, which check its range and pick the
 * clip from kHeroClips. These and the general effects end in PlaySound, which drops the request or
 * starts a coroutine that creates the object, waits and destroys it. Awake keeps the first
 * instance across scene changes, and Play reaches it from static code.
 */
#include "services/AudioController.h"

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "state/GameManager.h"

namespace {
// A clip without a known length keeps its object this long.
constexpr float kUnknownClipLength = 1.0f;
}  // namespace

void AudioController::Awake() {
    if (AudioController* other = Instance.Get(); other && other != this) {
        // A later scene brought its own sound object: the first one stays.
        Destroy(&gameObject());
        // Returning here leaves Instance on the first object. When the duplicate is later
        // destroyed, OnDestroy sees a different instance and does not clear it.
        return;
    }
    Instance = this;
    // Climbs to the topmost parent, so the whole hierarchy is kept rather than this object alone.
    GameObject* root = &gameObject();
    while (root->transform().parent()) root = &root->transform().parent()->gameObject();
    DontDestroyOnLoad(root);
}

void AudioController::OnDestroy() {
    if (Instance.Get() == this) Instance.Reset();
}

// Accepts only methods without parameters, which is why the per-hero shortcuts exist beside the
// versions taking an index. Without an instance the call is silently ignored.
void AudioController::Play(void (AudioController::*sound)()) {
    if (AudioController* a = Instance.Get()) (a->*sound)();
}

float AudioController::ClipLength(const std::string& clip) {
    // Zero and negative lengths both count as unknown. The warning is keyed by clip name, so one
    // unknown clip does not hide the warning for another.
    const float length = Audio::ClipLength(clip);
    if (length > 0) return length;
    Log::Once(LogLevel::Warning, "cliplength:" + clip, "no length known for clip \"" + clip + "\"");
    return kUnknownClipLength;
}

void AudioController::PlaySound(const std::string& clip) {
    // An empty name is how kHeroClips marks a missing clip: SoundHeroAttack(3, 2) passes the range
    // check, picks "" and stops here. The sound setting is read only at the start, so switching it
    // off does not cut effects already playing.
    if (GameManager::key_sound != 1 || clip.empty()) return;
    StartCoroutine(PlaySoundRoutine(clip));
}

// Takes the name by value because the coroutine outlives the call; a reference could point to a
// string that is gone after the wait.
Routine AudioController::PlaySoundRoutine(std::string clip) {
    GameObject* holder = GameObject::Create("Audio: " + clip);
    auto* source = holder->AddComponent<AudioSource>();
    source->clip = clip;
    source->Play();
    // The holder may be destroyed by something else during the wait, so it is looked up again
    // through the Ref instead of the raw pointer.
    const Ref<GameObject> keep(holder);
    // Game time: at x2 the sound is cut after half its length; while paused it stays.
    co_await WaitSeconds(ClipLength(clip));
    Destroy(keep.Get());
}

// The general effects read their clip names from the instance's members, so changing such a member
// changes what plays next.
void AudioController::SoundButtonAll() {
    PlaySound(ButtonAll);
}
void AudioController::SoundSuccess() {
    PlaySound(Success);
}
void AudioController::SoundCrossBow() {
    PlaySound(Crossbow);
}
void AudioController::SoundCoin() {
    PlaySound(CoinDrop);
}
void AudioController::SoundDiamond() {
    PlaySound(Diamond);
}
void AudioController::SoundWin() {
    PlaySound(Win);
}
void AudioController::SoundLose() {
    PlaySound(Lose);
}

void AudioController::SoundVoice(int heroIndex) {
    // With 11 rows, index 10 is the last one accepted; -1 or 11 returns before the array is read.
    if (heroIndex >= 0 && heroIndex < static_cast<int>(kHeroClips.size()))
        PlaySound(kHeroClips[heroIndex].voice);
}

void AudioController::SoundHeroAttack(int heroIndex, int attack) {
    if (heroIndex < 0 || heroIndex >= static_cast<int>(kHeroClips.size())) return;
    // Attacks are numbered from 1. Any other number than 1 or 2 plays nothing.
    if (attack == 1)
        PlaySound(kHeroClips[heroIndex].atk1);
    else if (attack == 2)
        PlaySound(kHeroClips[heroIndex].atk2);
}

void AudioController::SoundHeroSkill(int heroIndex) {
    if (heroIndex >= 0 && heroIndex < static_cast<int>(kHeroClips.size()))
        PlaySound(kHeroClips[heroIndex].skill);
}

// In this shortcut and those below, the number is the hero's row in kHeroClips. Reordering the
// table without changing these numbers would give heroes each other's sounds.
void AudioController::SoundVoiceSylwyn() {
    SoundVoice(0);
}
void AudioController::SoundVoiceBrontel() {
    SoundVoice(1);
}
void AudioController::SoundVoiceKorvak() {
    SoundVoice(2);
}
void AudioController::SoundVoiceLunara() {
    SoundVoice(3);
}
void AudioController::SoundVoiceKenshar() {
    SoundVoice(4);
}
void AudioController::SoundVoicePanda() {
    SoundVoice(5);
}
void AudioController::SoundVoiceMiss() {
    SoundVoice(6);
}
void AudioController::SoundVoiceGlacine() {
    SoundVoice(7);
}
void AudioController::SoundVoiceValorim() {
    SoundVoice(8);
}
void AudioController::SoundVoiceDemon() {
    SoundVoice(9);
}
void AudioController::SoundVoiceDrizka() {
    SoundVoice(10);
}

// The first argument is the table row, the second the attack number.
void AudioController::SoundHeroSylwynAtk1() {
    SoundHeroAttack(0, 1);
}
void AudioController::SoundHeroSylwynAtk2() {
    SoundHeroAttack(0, 2);
}
void AudioController::SoundHeroSylwynSkill() {
    SoundHeroSkill(0);
}
void AudioController::SoundHeroBrontelAtk1() {
    SoundHeroAttack(1, 1);
}
void AudioController::SoundHeroBrontelAtk2() {
    SoundHeroAttack(1, 2);
}
void AudioController::SoundHeroBrontelSkill() {
    SoundHeroSkill(1);
}
void AudioController::SoundHeroKorvakAtk1() {
    SoundHeroAttack(2, 1);
}
void AudioController::SoundHeroKorvakAtk2() {
    SoundHeroAttack(2, 2);
}
void AudioController::SoundHeroKorvakSkill() {
    SoundHeroSkill(2);
}
void AudioController::SoundHeroLunaraAtk1() {
    SoundHeroAttack(3, 1);
}
// Row 3 has no second attack clip, so this hero goes straight from the first attack to the skill.
void AudioController::SoundHeroLunaraSkill() {
    SoundHeroSkill(3);
}
void AudioController::SoundHeroKensharAtk1() {
    SoundHeroAttack(4, 1);
}
void AudioController::SoundHeroKensharAtk2() {
    SoundHeroAttack(4, 2);
}
void AudioController::SoundHeroKensharSkill() {
    SoundHeroSkill(4);
}
void AudioController::SoundHeroPandaAtk1() {
    SoundHeroAttack(5, 1);
}
void AudioController::SoundHeroPandaAtk2() {
    SoundHeroAttack(5, 2);
}
void AudioController::SoundHeroPandaSkill() {
    SoundHeroSkill(5);
}
// Row 6 holds only a voice and a first attack; its other two names are empty, so there are no
// shortcuts for them.
void AudioController::SoundHeroMissAtk1() {
    SoundHeroAttack(6, 1);
}
void AudioController::SoundHeroGlacineAtk1() {
    SoundHeroAttack(7, 1);
}
void AudioController::SoundHeroGlacineAtk2() {
    SoundHeroAttack(7, 2);
}
void AudioController::SoundHeroGlacineSkill() {
    SoundHeroSkill(7);
}
void AudioController::SoundHeroValorimAtk1() {
    SoundHeroAttack(8, 1);
}
void AudioController::SoundHeroValorimAtk2() {
    SoundHeroAttack(8, 2);
}
void AudioController::SoundHeroValorimSkill() {
    SoundHeroSkill(8);
}
void AudioController::SoundHeroDemonAtk1() {
    SoundHeroAttack(9, 1);
}
void AudioController::SoundHeroDemonAtk2() {
    SoundHeroAttack(9, 2);
}
void AudioController::SoundHeroDemonSkill() {
    SoundHeroSkill(9);
}
void AudioController::SoundHeroDrizkaAtk1() {
    SoundHeroAttack(10, 1);
}
void AudioController::SoundHeroDrizkaAtk2() {
    SoundHeroAttack(10, 2);
}
void AudioController::SoundHeroDrizkaSkill() {
    SoundHeroSkill(10);
}
