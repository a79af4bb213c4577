/*
 * Runs the game's one sound player: it loads the clips named in XML, plays effects and music, and
 * goes quiet during adverts. Awake settles which object is the instance, then loads the clips
 * before it gives bgm to the music source. Effects rotate through soundSources, while music and
 * the stoppable clip have sources of their own that the rotation cannot cut off. Music volume is
 * the setting times maxScaledMusicVolume, and adPause_ links the advert events to playMusic and
 * the delayed music start.
 */
#include "app/sound/SoundManager.h"

#include "app/GameSetting.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/audio/AudioMixer.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <charconv>
#include <pugixml.hpp>

namespace Quorvin {

namespace GameCore = Tessal::GameCore;

namespace {

constexpr int kMaxEffectSources = 32;

} // namespace

SoundManager& SoundManager::Create(engine::World& world) {
    engine::GameObject& object = world.CreateObject("SoundManager");
    SoundManager& manager = object.AddComponent<SoundManager>();
    // Awake gives up the new object when an instance already exists, so the caller is handed the
    // surviving manager and not the one just made.
    return instance() ? *instance() : manager;
}

void SoundManager::Awake() {
    if (SoundManager* other = instance(); other && other != this) {
        world().Destroy(gameObject());
        return;
    }
    instance_ = Self<SoundManager>();
    world().DontDestroyOnLoad(gameObject());
    int sources = kDefaultEffectSources;
    if (auto text = engine().resources().LoadText(kClipsFile)) {
        loadClips(*text, kClipsFile);
        sources = static_cast<int>(soundSources.size());
    } else {
        engine::Log::Warning("sound: {} is missing; the game's own sounds stay silent", kClipsFile);
    }
    if (soundSources.empty()) MakeSources(sources);
    stoppableSoundSource = gameObject().AddComponent<engine::AudioSource>().Self<engine::AudioSource>();
    musicSource = gameObject().AddComponent<engine::AudioSource>().Self<engine::AudioSource>();
    musicSource->SetLoop(true);
    musicSource->SetClip(bgm);
    musicSource->SetVolume(MusicTarget());
    StartRoutine(StartMusicLater(), "StartMusic");
    // Every button of the game clicks at the effect volume of the settings.
    engine().Service<engine::ui::UiSystem>().onButtonClicked.AddListener(LifeOf(),
                                                                         [this](engine::ui::Button&) {
                                                                             // The listener is tied to this object's life, not to
                                                                             // its being enabled, hence the check at each press.
                                                                             if (isActiveAndEnabled())
                                                                                 playButtonClick();
                                                                         });
}

void SoundManager::MakeSources(int count) {
    soundSources.clear();
    for (int i = 0; i < count; ++i)
        soundSources.push_back(gameObject().AddComponent<engine::AudioSource>().Self<engine::AudioSource>());
}

void SoundManager::OnEnable() {
    GameCore::EventManager::AddListener<GameCore::AdActionEvent>(this);
}

void SoundManager::OnDisable() {
    GameCore::EventManager::RemoveListener<GameCore::AdActionEvent>(this);
}

void SoundManager::OnDestroy() {
    // A duplicate turned away in Awake also ends here and must leave the real instance in place.
    if (instance() == this) instance_.Reset();
}

void SoundManager::loadClips(std::string_view xml, std::string_view source) {
    pugi::xml_document doc;
    pugi::xml_node node;
    if (doc.load_buffer(xml.data(), xml.size())) node = doc.child("SoundManager");
    if (!node) {
        engine::Log::Error("sound: {} has no <SoundManager> element; the game's own sounds stay silent",
                           source);
        return;
    }
    engine::AudioMixer& mixer = engine().Service<engine::AudioMixer>();
    // Attribute names paired with the members they fill. A clip whose attribute is absent keeps
    // its present value; a new clip needs a member and a row here.
    const std::pair<const char*, Clip*> named[] = {
        {"bgm", &bgm},
        {"buttonClick", &buttonClick},
        {"resourceCollect", &resourceCollect},
        {"coinFlyOut", &coinFlyOut},
        {"coinFlyIn", &coinFlyIn},
        {"coinExplode", &coinExplode},
        {"shardCollect", &shardCollect},
        {"projectileFly", &projectileFly},
        {"coinRaiseUpCoint", &coinRaiseUpCoint},
        {"piggyBankBreak", &piggyBankBreak},
        {"objectPreExplode", &objectPreExplode},
        {"cheer1", &cheer1},
        {"cheer2", &cheer2},
        {"levelUp", &levelUp},
        {"itemChosen", &itemChosen},
        {"bigWinEnd", &bigWinEnd},
        {"coinCollectShort", &coinCollectShort},
        {"puzzleReveal", &puzzleReveal},
    };
    for (auto [name, clip] : named)
        if (pugi::xml_attribute a = node.attribute(name)) *clip = mixer.Clip(a.value());
    std::string_view count = node.attribute("effectSources").value();
    int sources = kDefaultEffectSources;
    // An absent count quietly means the default. A given one must be a whole number in range with
    // nothing after it, so "8x", "0" and "33" are all reported and replaced.
    if (!count.empty()) {
        auto [end, ec] = std::from_chars(count.data(), count.data() + count.size(), sources);
        if (ec != std::errc() || end != count.data() + count.size() || sources < 1 ||
            sources > kMaxEffectSources) {
            engine::Log::Error("sound: {}: effectSources=\"{}\" is not 1 to {}; {} are used", source, count,
                               kMaxEffectSources, kDefaultEffectSources);
            sources = kDefaultEffectSources;
        }
    }
    MakeSources(sources);
}

engine::Routine SoundManager::StartMusicLater() {
    co_await engine::WaitForSecondsRealtime(kMusicStartDelay);
    // Music someone started meanwhile goes on rather than jumping back to its beginning.
    if (musicSource && !musicSource->isPlaying() && !adPause_) musicSource->Play();
}

void SoundManager::playClip(const Clip& clip) {
    if (!clip || soundSources.empty()) return;
    if (soundSourceIndex < 0 || soundSourceIndex >= static_cast<int32_t>(soundSources.size()))
        soundSourceIndex = 0;
    if (engine::AudioSource* source = soundSources[static_cast<size_t>(soundSourceIndex)].get()) {
        source->SetVolume(GameSetting::soundFx());
        source->SetLoop(false);
        source->SetClip(clip);
        source->Play();
    }
    // Sources are taken in turn without asking whether they are busy: with 4, a fifth sound
    // started while four are running replaces the first.
    soundSourceIndex = (soundSourceIndex + 1) % static_cast<int32_t>(soundSources.size());
}

void SoundManager::playClipDelayed(const Clip& clip, float delay) {
    if (!clip) return;
    StartRoutine(PlayLater(clip, delay), "PlayDelayed");
}

// The clip is taken by value because the routine outlives the call that started it; a reference
// could dangle by the time the wait ends.
engine::Routine SoundManager::PlayLater(Clip clip, float delay) {
    co_await engine::WaitForSeconds(delay);
    playClip(clip);
}

// One source serves all stoppable clips: a new clip replaces the one before, and an earlier
// caller's pointer then controls the new clip. Null means nothing was played.
engine::AudioSource* SoundManager::playClipStoppable(const Clip& clip) {
    if (!clip || !stoppableSoundSource) return nullptr;
    stoppableSoundSource->SetVolume(GameSetting::soundFx());
    stoppableSoundSource->SetLoop(false);
    stoppableSoundSource->SetClip(clip);
    stoppableSoundSource->Play();
    return stoppableSoundSource.get();
}

// With the setting at 0.5 and the ceiling at 0.6 the music plays at 0.3.
float SoundManager::MusicTarget() const {
    return GameSetting::music() * maxScaledMusicVolume;
}

void SoundManager::setSoundVolume(float volume) {
    for (const engine::Ref<engine::AudioSource>& source : soundSources)
        if (source) source->SetVolume(volume);
}

// Takes the volume from the caller, not from GameSetting; the next playMusic or fade-in goes by
// the setting again, so a lasting change has to be stored there as well.
void SoundManager::setMusicVolume(float volume) {
    if (musicSource) musicSource->SetVolume(maxScaledMusicVolume * volume);
}

void SoundManager::playMusic(const Clip& clip, bool loop) {
    if (!clip || !musicSource) return;
    // SetVolume stops a running fade. The music keeps to the ceiling set by setMaxScaledMusicVolume.
    musicSource->SetVolume(MusicTarget());
    musicSource->SetClip(clip);
    musicSource->SetLoop(loop);
    musicSource->Play();
    // The new clip is made ready but held back, so that it does not sound over the advert.
    if (adPause_) musicSource->Pause();
}

// Moves only the volume, so the music must be started separately, and before this call: playMusic
// sets the volume and would end the fade. Without a music source onComplete is not called.
void SoundManager::fadeInMusic(float duration, std::function<void()> onComplete) {
    if (!musicSource) return;
    musicSource->SetVolume(0);
    musicSource->FadeTo(MusicTarget(), duration, std::move(onComplete));
}

void SoundManager::fadeOutMusic(float duration, std::function<void()> onComplete) {
    if (!musicSource) return;
    musicSource->FadeTo(0, duration, std::move(onComplete));
}

void SoundManager::stopMusic() {
    if (musicSource) musicSource->Stop();
}

void SoundManager::setMaxScaledMusicVolume(float volume) {
    maxScaledMusicVolume = std::clamp(volume, 0.0f, 1.0f);
    // Music faded out or muted to 0 stays silent; the new ceiling reaches it the next time
    // MusicTarget is used.
    if (musicSource && musicSource->isPlaying() && musicSource->volume() > 0)
        musicSource->FadeTo(MusicTarget(), kMaxScaleFadeSeconds);
}

void SoundManager::OnEvent(GameCore::AdActionEvent e) {
    engine::AudioMixer& mixer = engine().Service<engine::AudioMixer>();
    auto each = [this](const std::function<void(engine::AudioSource&)>& fn) {
        for (const engine::Ref<engine::AudioSource>& s : soundSources)
            if (s) fn(*s);
        if (stoppableSoundSource) fn(*stoppableSoundSource);
    };
    if (e.adAction == GameCore::AdActionEvent::AdAction::Show) {
        // A second Show before the Hide must not take the paused music for silence to keep.
        if (!adPause_) isMusicPlayingOnPause = musicSource && musicSource->isPlaying();
        adPause_ = true;
        if (musicSource) musicSource->Pause();
        each([](engine::AudioSource& s) { s.Pause(); });
        // Effects can still be started during the advert, since playClip does not look at
        // adPause_; the master volume keeps them unheard.
        mixer.SetMasterVolume(0);
    } else {
        // A Hide without a Show before it changes nothing, so the master volume is left as it was.
        if (!adPause_) return;
        adPause_ = false;
        if (musicSource && isMusicPlayingOnPause) musicSource->UnPause();
        each([](engine::AudioSource& s) { s.UnPause(); });
        mixer.SetMasterVolume(1);
    }
}

} // namespace Quorvin
