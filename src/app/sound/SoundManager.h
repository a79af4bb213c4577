#pragma once

#include "core/events/GameEvents.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class World;
}

namespace Quorvin {

// The game's own sounds and music, kept for the whole run: named clips played on effect sources in
// turn (so overlapping effects do not cut each other off), one source for an effect that can be
// stopped, and the music with its fades. It plays through the engine's one mixer at the volumes of
// the game's settings, and falls silent while an advert shows.
class SoundManager : public engine::Behaviour,
                     public Tessal::GameCore::EventListener<Tessal::GameCore::AdActionEvent> {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;
    static constexpr double kMusicStartDelay = 3.0;
    static constexpr float kMaxScaleFadeSeconds = 0.5f;
    static constexpr std::string_view kClipsFile = "SoundManager.xml";
    static constexpr int kDefaultEffectSources = 8;

    static SoundManager* instance() { return instance_.get(); }
    // An object with the manager, its sources and the clips named in "SoundManager.xml".
    static SoundManager& Create(engine::World& world);

    // The named clips.
    Clip bgm, buttonClick, resourceCollect, coinFlyOut, coinFlyIn, coinExplode, shardCollect, projectileFly,
        coinRaiseUpCoint, piggyBankBreak, objectPreExplode, cheer1, cheer2, levelUp, itemChosen, bigWinEnd,
        coinCollectShort, puzzleReveal;

    std::vector<engine::Ref<engine::AudioSource>> soundSources;
    engine::Ref<engine::AudioSource> stoppableSoundSource;
    engine::Ref<engine::AudioSource> musicSource;
    int32_t soundSourceIndex = 0;
    bool isMusicPlayingOnPause = false;
    float maxScaledMusicVolume = 1;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void playClip(const Clip& clip);
    void playClipDelayed(const Clip& clip, float delay);
    // The clip on the stoppable source at the effect volume; that source (null for no clip).
    engine::AudioSource* playClipStoppable(const Clip& clip);

    void playButtonClick() { playClip(buttonClick); }
    void playResourceCollectFlying() { playClip(resourceCollect); }
    void playItemChosen() { playClip(itemChosen); }
    void playCoinCollectShort() { playClip(coinCollectShort); }
    void playBigWinEnd() { playClip(bigWinEnd); }
    void playCheer1() { playClip(cheer1); }
    void playCheer2() { playClip(cheer2); }
    void playLevelUp() { playClip(levelUp); }
    void playCoinFlyOutIn() { playClip(coinFlyOut); }
    void playCoinFlyIn() { playClip(coinFlyIn); }
    void playCoinExplode() { playClip(coinExplode); }
    void playShardCollect() { playClip(shardCollect); }
    void playProjectileFly() { playClip(projectileFly); }
    void playCoinRaiseUpCount() { playClip(coinRaiseUpCoint); }
    void playPiggyBankBreak() { playClip(piggyBankBreak); }
    void playObjectPreExplode() { playClip(objectPreExplode); }
    void playPuzzleReveal() { playClip(puzzleReveal); }

    void setSoundVolume(float volume);
    void setMusicVolume(float volume);
    void playMusic(const Clip& clip, bool loop);
    void fadeInMusic(float duration, std::function<void()> onComplete = {});
    void fadeOutMusic(float duration, std::function<void()> onComplete = {});
    void stopMusic();
    void setMaxScaledMusicVolume(float volume);

    // Pauses every source and mutes the output while an advert shows; resumes after it.
    void OnEvent(Tessal::GameCore::AdActionEvent e) override;
    bool pausedForAd() const { return adPause_; }

    // Reads the clip names and the number of effect sources from a document like
    // "SoundManager.xml"; unknown clips are logged by the mixer and stay absent.
    void loadClips(std::string_view xml, std::string_view source);

private:
    engine::Routine StartMusicLater();
    engine::Routine PlayLater(Clip clip, float delay);
    void MakeSources(int count);
    float MusicTarget() const;

    static inline engine::Ref<SoundManager> instance_;
    bool adPause_ = false;
};

} // namespace Quorvin
