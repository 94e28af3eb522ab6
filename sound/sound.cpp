#include "sound/sound.h"

#include <filesystem>
#include <fstream>
#include <map>

#include "platform/platform.h"
#include "sound/wave_file.h"

namespace vantor {

namespace {

// The sounds with an open voice, so finished buffers find their playback.
// Only the UI thread touches it.
std::map<plat::VoiceHandle, CSound*>& Voices() {
    static std::map<plat::VoiceHandle, CSound*> voices;
    return voices;
}

uint64_t NextTag() {
    static uint64_t last = 0;
    return ++last;
}

bool ReadWholeFile(const std::string& hostPath, std::vector<uint8_t>& bytes) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(hostPath, ec)) return false;
    const auto size = std::filesystem::file_size(hostPath, ec);
    if (ec || size > kMaxWaveFileSize) return false;
    std::ifstream in(hostPath, std::ios::binary);
    if (!in) return false;
    bytes.resize(static_cast<size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<size_t>(in.gcount()) == bytes.size();
}

}  // namespace

std::unique_ptr<CSound> CSound::FromBytes(std::vector<uint8_t> bytes, std::string path, uint16_t id) {
    const auto layout = ParseWave(bytes);
    if (!layout || !plat::IsPlayableFormat(layout->format)) return nullptr;
    std::unique_ptr<CSound> sound(new CSound());
    sound->format_ = layout->format;
    sound->dataOffset_ = layout->dataOffset;
    sound->dataSize_ = layout->dataSize;
    sound->bytes_ = std::move(bytes);
    sound->path_ = std::move(path);
    sound->id_ = id;
    return sound;
}

CSound::~CSound() {
    if (voice_ == 0) return;
    ProcessCompletions();
    if (Playing()) Log("reset", id_);
    // Reset returns the buffer before the samples it points into are freed.
    plat::ResetVoice(voice_);
    plat::CloseVoice(voice_);
    Voices().erase(voice_);
}

bool CSound::OpenDevice() {
    if (voice_ != 0) return true;
    voice_ = plat::OpenVoice(format_);
    if (voice_ == 0) return false;
    Voices()[voice_] = this;
    return true;
}

std::optional<uint8_t> CSound::HeaderFlags() const {
    if (!header_) return std::nullopt;
    return header_->flags;
}

void CSound::ProcessCompletions() {
    for (const plat::VoiceCompletion& done : plat::TakeVoiceCompletions()) {
        auto it = Voices().find(done.voice);
        if (it != Voices().end()) it->second->OnCompletion(done.tag);
    }
}

void CSound::OnCompletion(uint64_t tag) {
    // A buffer of an earlier playback (reset since) finds no header of its own.
    if (!header_ || header_->tag != tag) return;
    uint8_t& flags = header_->flags;
    if (flags & kFlagLoop) return;  // the output repeats it; it never ends by itself
    if (flags & kFlagKeep) {
        flags |= kFlagDone;
        return;
    }
    if (flags & kFlagDone) return;
    header_.reset();
}

void CSound::Log(const char* event, uint16_t logId) const {
    plat::SoundLog(std::string(event) + " " + std::to_string(logId) + " " + path_);
}

void CSound::DropHeader(uint16_t logId) {
    if (!header_) return;
    if (Playing()) {
        plat::ResetVoice(voice_);
        Log("reset", logId);
    }
    header_.reset();
}

bool CSound::Start(bool loop, bool keep, uint16_t logId) {
    if (!OpenDevice()) return false;
    // A playback that was never reclaimed, or one still going, makes way for
    // the new one: the sound restarts rather than queueing behind itself.
    DropHeader(logId);
    Header header{NextTag(), static_cast<uint8_t>((loop ? kFlagLoop : 0) | (keep ? kFlagKeep : 0))};
    header_ = header;
    if (!plat::QueueBuffer(voice_, bytes_.data() + dataOffset_, dataSize_, loop, header.tag)) {
        header_.reset();
        return false;
    }
    Log(loop ? "loop" : "start", logId);
    // An empty sound is over as soon as it starts.
    ProcessCompletions();
    return true;
}

bool CSound::Wait() {
    for (unsigned waited = 0;; waited += kSoundWaitStepMs) {
        ProcessCompletions();
        if (!header_) return true;
        if (header_->flags & kFlagDone) {
            header_.reset();
            return true;
        }
        if (waited >= kSoundWaitLimitMs) return false;
        plat::BlockingSleep(kSoundWaitStepMs);
    }
}

bool CSound::Reclaim() {
    if (!header_ || !(header_->flags & kFlagDone)) return false;
    header_.reset();
    return true;
}

bool CSound::StopContinual(uint16_t logId) {
    if (!header_) return true;
    const bool wasPlaying = Playing();
    header_->flags = kFlagDone;
    if (!plat::ResetVoice(voice_)) return false;
    header_.reset();
    if (wasPlaying) Log("stop", logId);
    return true;
}

bool CSound::Play(int mode, uint16_t logId) {
    ProcessCompletions();
    switch (mode) {
        case kSoundAsync: return Start(false, false, logId);
        case kSoundLoop: return Start(true, false, logId);
        case kSoundStop: return StopContinual(logId);
        case kSoundKeep: return Start(false, true, logId);
        case kSoundReclaim: return Reclaim();
        case kSoundWait: return Wait();
        default:
            if (!Start(false, true, logId)) return false;
            // A sound longer than the wait limit keeps playing; the call has
            // still done what it was asked.
            Wait();
            return true;
    }
}

std::unique_ptr<CSound> LoadSound(std::string_view path, uint16_t id) {
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(plat::MapPath(path), bytes)) return nullptr;
    auto sound = CSound::FromBytes(std::move(bytes), std::string(path), id);
    if (!sound || !sound->OpenDevice()) return nullptr;
    return sound;
}

std::unique_ptr<CSound> LoadSoundFile(std::string_view path) { return LoadSound(path); }

void ReleaseSound(std::unique_ptr<CSound> sound) { sound.reset(); }

bool PlaySoundObject(CSound* sound, int mode) { return sound ? sound->Play(mode, sound->Id()) : true; }

}  // namespace vantor
