/*
 * Keeps voices, each with a queue of caller-owned buffers and a fractional read position, and
 * mixes them into one interleaved stereo float stream at the output rate. Every public call takes
 * the mutex, so the audio thread in Mix and the UI thread queueing, resetting or closing voices
 * never see half-made changes. Mix either adds interpolated samples through MixVoice or only moves
 * positions through Advance. Both hand finished buffers through SettleEnds to the completion list
 * that TakeCompletions drains.
 */
#include "platform/audio_mixer.h"

#include <algorithm>

namespace plat::detail {

namespace {

// 8-bit samples are unsigned around 128; 16-bit samples are signed little-endian. Both scale to
// roughly -1 .. 1.
float Sample8(const uint8_t* p) { return (static_cast<int>(*p) - 128) / 128.0f; }
float Sample16(const uint8_t* p) {
    return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8))) / 32768.0f;
}

// A mono frame feeds the same value to both channels.
void ReadFrame(const uint8_t* data, const WaveFormat& f, uint64_t i, float& left, float& right) {
    const uint8_t* p = data + i * f.blockAlign;
    if (f.bitsPerSample == 8) {
        left = Sample8(p);
        right = f.channels == 2 ? Sample8(p + 1) : left;
    } else {
        left = Sample16(p);
        right = f.channels == 2 ? Sample16(p + 2) : left;
    }
}

}  // namespace

// Clamping to 1 keeps the divisions and remainders by outputRate_ from dividing by zero.
AudioMixer::AudioMixer(uint32_t outputRate) : outputRate_(std::max<uint32_t>(outputRate, 1)) {}

AudioMixer::Voice* AudioMixer::Find(VoiceHandle voice) {
    for (Voice& v : voices_)
        if (v.handle == voice) return &v;
    return nullptr;
}

bool AudioMixer::Open(VoiceHandle voice, const WaveFormat& format) {
    if (voice == 0 || !IsPlayableFormat(format)) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    if (Find(voice)) return false;
    Voice v;
    v.handle = voice;
    v.format = format;
    voices_.push_back(std::move(v));
    return true;
}

bool AudioMixer::Queue(VoiceHandle voice, const uint8_t* data, size_t size, bool loop, uint64_t tag) {
    std::lock_guard<std::mutex> lock(mutex_);
    Voice* v = Find(voice);
    if (!v || (!data && size > 0)) return false;
    // A voice with nothing queued starts the new buffer at its beginning, not at a leftover
    // position.
    if (v->queue.empty()) v->index = v->frac = 0;
    // A trailing partial frame is dropped: 10 bytes of 16-bit stereo make 2 frames.
    v->queue.push_back(Buffer{data, size / v->format.blockAlign, loop, tag});
    // An empty buffer is finished as soon as it is reached.
    SettleEnds(*v);
    return true;
}

bool AudioMixer::Reset(VoiceHandle voice) {
    std::lock_guard<std::mutex> lock(mutex_);
    Voice* v = Find(voice);
    if (!v) return false;
    v->queue.clear();
    v->index = v->frac = 0;
    return true;
}

void AudioMixer::Close(VoiceHandle voice) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::erase_if(voices_, [voice](const Voice& v) { return v.handle == voice; });
}

void AudioMixer::SettleEnds(Voice& v) {
    while (!v.queue.empty()) {
        const Buffer& b = v.queue.front();
        if (b.loop) {
            // An empty loop plays silence for ever rather than spinning.
            v.index = b.frames == 0 ? 0 : v.index % b.frames;
            return;
        }
        if (v.index < b.frames) return;
        // The overshoot past this buffer's end carries into the next buffer.
        v.index -= b.frames;
        completions_.push_back(VoiceCompletion{v.handle, b.tag});
        v.queue.pop_front();
    }
    v.index = v.frac = 0;
}

void AudioMixer::Advance(Voice& v, uint64_t frames) {
    if (v.queue.empty()) return;
    // All buffers of a voice share its rate, so one step covers several of them.
    const uint64_t total = v.frac + frames * v.format.samplesPerSec;
    v.index += total / outputRate_;
    v.frac = total % outputRate_;
    SettleEnds(v);
}

void AudioMixer::MixVoice(Voice& v, float* out, size_t frames) {
    const WaveFormat& f = v.format;
    for (size_t n = 0; n < frames && !v.queue.empty(); ++n) {
        const Buffer& b = v.queue.front();
        // Only an empty loop can stay at the front, since SettleEnds removes empty non-looping
        // buffers at once. It contributes silence and the position stays put.
        if (b.frames == 0) return;
        float l0, r0, l1, r1;
        ReadFrame(b.data, f, v.index, l0, r0);
        // On the last frame, a loop interpolates toward its first frame, while a non-looping
        // buffer holds its last frame.
        const uint64_t next = v.index + 1 < b.frames ? v.index + 1 : (b.loop ? 0 : v.index);
        ReadFrame(b.data, f, next, l1, r1);
        const float t = static_cast<float>(v.frac) / static_cast<float>(outputRate_);
        out[2 * n] += l0 + (l1 - l0) * t;
        out[2 * n + 1] += r0 + (r1 - r0) * t;
        Advance(v, 1);
    }
}

void AudioMixer::Mix(float* out, size_t frames) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (Voice& v : voices_) {
        if (out) MixVoice(v, out, frames);
        else Advance(v, frames);
    }
}

void AudioMixer::TakeCompletions(std::vector<VoiceCompletion>& out) {
    std::lock_guard<std::mutex> lock(mutex_);
    out.insert(out.end(), completions_.begin(), completions_.end());
    completions_.clear();
}

}  // namespace plat::detail
