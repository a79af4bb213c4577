/*
 * Keeps a clock in game time for each playing sound and mirrors it onto an output channel when one
 * is free. Clip turns a name into a cached sound, Play wraps it in a voice and returns an id, and
 * later calls look the voice up by that id, ignoring one that has ended. A hook in the tween phase
 * drives Tick, which advances the clocks and removes finished voices, so the clock and not the
 * channel decides when a sound ends. Channels get reused, so channelOwner_ records which voice
 * took each one last.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/audio/AudioDevice.h"
#include "engine/sdl/SdlHandles.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace engine {

namespace {

// Names come from data; one that could step out of the audio folder is no clip.
bool SafeClipName(std::string_view name) {
    // Joining an absolute path onto the audio folder would discard the folder, hence the check for
    // a leading slash. A slash further in is allowed and reaches subfolders.
    if (name.empty() || name.front() == '/' || name.find("..") != std::string_view::npos) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '/' || c == '.' ||
               c == ' ';
    });
}

float Clamp01(float v) {
    // std::clamp passes NaN through, and lround in ApplyVolume has no defined result for it.
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

} // namespace

AudioMixer::AudioMixer(Engine& engine) : engine_(engine), device_(AudioDevice::Acquire()) {
    // The hook stays registered after the mixer is gone, so it holds only a weak token and checks
    // it before touching `this`.
    std::weak_ptr<LifeToken> alive = life_;
    engine_.AddPhaseHook(FramePhase::Tween, [this, alive](Engine& e) {
        if (auto token = alive.lock(); token && token->alive)
            Tick(e.time().unscaledDeltaTime, e.time().frameCount, e.paused());
    });
}

AudioMixer::~AudioMixer() {
    life_->alive = false;
    // The output can outlive this mixer, and a loop whose clip is held elsewhere would play on if
    // its channel were not halted here.
    for (auto& [id, voice] : voices_)
        Silence(id, voice);
}

bool AudioMixer::audible() const {
    return device_->open();
}

std::shared_ptr<const AudioClip> AudioMixer::Clip(std::string_view name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    std::shared_ptr<const AudioClip> clip;
    if (SafeClipName(name)) {
        const std::filesystem::path base = engine_.resources().Path("Audio") / std::string(name);
        std::vector<std::filesystem::path> candidates{base};
        // An unknown extension counts as part of the name: "step.v2" is tried as "step.v2.wav",
        // then "step.v2.ogg", while "step.ogg" is tried as it stands.
        if (!base.has_extension() || (base.extension() != ".wav" && base.extension() != ".ogg"))
            candidates = {base.string() + ".wav", base.string() + ".ogg"};
        std::error_code ec;
        for (const auto& file : candidates) {
            // Anything by that name is tried, so a pipe or a folder in its place is named in the log.
            if (!std::filesystem::exists(file, ec)) continue;
            auto loaded = AudioClip::Load(file, std::string(name), device_);
            if (!loaded.clip) Log::Error("audio: cannot read {}: {}", file.string(), loaded.error);
            clip = loaded.clip;
            // The first file that exists decides, so a .wav that fails to load does not fall back
            // to the .ogg.
            break;
        }
        if (!clip && candidates.size() > 1 && !std::filesystem::exists(candidates[0], ec) &&
            !std::filesystem::exists(candidates[1], ec))
            Log::Warning("audio: no clip \"{}\" in {}", name, engine_.resources().Path("Audio").string());
    } else {
        Log::Warning("audio: \"{}\" is not a clip name", name);
    }
    clips_.emplace(std::string(name), clip); // a missing clip is remembered too, so it is reported once
    return clip;
}

VoiceId AudioMixer::Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    if (!clip) return 0;
    Voice v;
    v.clip = std::move(clip);
    v.volume = Clamp01(volume);
    v.loop = loop;
    v.startFrame = engine_.time().frameCount;
    if (Mix_Chunk* chunk = Sdl(v.clip->chunk())) {
        v.channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (v.channel < 0) Log::Debug("audio: every channel busy, \"{}\" is only tracked", v.clip->name());
    }
    // Ids start at 1, which leaves 0 to mean "no voice" in Play's result and "no owner" in
    // channelOwner_.
    const VoiceId id = ++nextId_;
    if (v.channel >= 0 && v.channel < AudioDevice::kChannels) channelOwner_[v.channel] = id;
    auto& placed = voices_.emplace(id, std::move(v)).first->second;
    // A channel keeps the volume of the sound it played before, so it is set anew for each voice.
    ApplyVolume(placed);
    if (outputPaused_ && placed.channel >= 0) Mix_Pause(placed.channel);
    return id;
}

void AudioMixer::Stop(VoiceId id) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    Silence(id, it->second);
    voices_.erase(it);
}

void AudioMixer::SetVolume(VoiceId id, float volume) {
    if (Voice* v = Find(id)) {
        v->volume = Clamp01(volume);
        ApplyVolume(*v);
    }
}

void AudioMixer::SetPaused(VoiceId id, bool paused) {
    Voice* v = Find(id);
    if (!v || v->paused == paused) return;
    v->paused = paused;
    // While the whole output is paused only the flag changes; Tick reads it when the pause ends
    // and resumes just the voices not paused themselves.
    if (v->channel < 0 || outputPaused_) return;
    if (paused)
        Mix_Pause(v->channel);
    else
        Mix_Resume(v->channel);
}

bool AudioMixer::IsPlaying(VoiceId id) const {
    const Voice* v = Find(id);
    return v && !v->paused;
}

bool AudioMixer::Exists(VoiceId id) const {
    return Find(id) != nullptr;
}

double AudioMixer::Time(VoiceId id) const {
    const Voice* v = Find(id);
    return v ? v->time : 0.0;
}

void AudioMixer::SetMuted(bool muted) {
    muted_ = muted;
    for (auto& [id, v] : voices_)
        ApplyVolume(v);
}

void AudioMixer::SetMasterVolume(float volume) {
    master_ = Clamp01(volume);
    for (auto& [id, v] : voices_)
        ApplyVolume(v);
}

std::vector<PlayingSound> AudioMixer::Playing() const {
    std::vector<PlayingSound> out;
    // Muted voices and voices without a channel are listed too; only a voice's own pause leaves it
    // out.
    for (const auto& [id, v] : voices_)
        if (!v.paused) out.push_back({v.clip->name(), v.volume, Audible(v), v.loop, v.time});
    return out;
}

bool AudioMixer::IsPlaying(std::string_view clipName) const {
    return std::any_of(voices_.begin(), voices_.end(), [&](const auto& entry) {
        return !entry.second.paused && entry.second.clip->name() == clipName;
    });
}

void AudioMixer::Tick(double unscaledDelta, int64_t frame, bool enginePaused) {
    if (enginePaused != outputPaused_) {
        // A paused game is silent; each voice resumes as it was (a paused one stays paused).
        outputPaused_ = enginePaused;
        for (auto& [id, v] : voices_)
            if (v.channel >= 0 && !v.paused) {
                if (enginePaused)
                    Mix_Pause(v.channel);
                else
                    Mix_Resume(v.channel);
            }
    }
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        // A voice started during this frame has not sounded for any of it yet.
        if (v.paused || v.startFrame == frame) {
            ++it;
            continue;
        }
        v.time += unscaledDelta;
        const double length = v.clip->length();
        if (v.time < length - 1e-9) { // fixed steps land a hair short of a length they reach
            ++it;
        } else if (v.loop && length > 0) {
            // The overshoot carries into the next cycle: with a length of 0.5, a time of 0.52
            // becomes 0.02. A looping clip of zero length never gets here and ends like a once
            // clip.
            v.time = std::fmod(v.time, length);
            ++it;
        } else {
            Silence(it->first, v);
            it = voices_.erase(it);
        }
    }
}

AudioMixer::Voice* AudioMixer::Find(VoiceId id) {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceId id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

float AudioMixer::Audible(const Voice& v) const {
    return muted_ ? 0.0f : v.volume * master_;
}

void AudioMixer::ApplyVolume(const Voice& v) const {
    // With volume 0.5 and master 0.5 the channel gets 0.25 * 128 = 32.
    if (v.channel >= 0) Mix_Volume(v.channel, static_cast<int>(std::lround(Audible(v) * MIX_MAX_VOLUME)));
}

void AudioMixer::Silence(VoiceId id, Voice& v) {
    // The output may have handed the channel to a newer sound already; only stop it while it is ours.
    if (v.channel >= 0 && v.channel < AudioDevice::kChannels && channelOwner_[v.channel] == id) {
        Mix_HaltChannel(v.channel);
        channelOwner_[v.channel] = 0;
    }
    v.channel = -1;
}

} // namespace engine
