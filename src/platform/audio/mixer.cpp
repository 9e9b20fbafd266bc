/*
 * Picks the sound or the silent mixer at start, so the caller gets a mixer either way, and keeps
 * unknown clip names from filling the log.
 */
#include "platform/audio/mixer.h"

#include "platform/audio/device_mixer.h"
#include "platform/audio/silent_mixer.h"
#include "platform/core/log.h"

namespace fd {

void Mixer::reportUnknownClip(std::string_view clip) {
    // insert() reports whether the name was new, so a repeated request logs nothing.
    if (reportedUnknown_.insert(std::string(clip)).second)
        log::warning("audio: no clip named \"" + std::string(clip) + "\"");
}

std::unique_ptr<Mixer> openMixer(const ClipRegistry& clips, bool headless) {
    if (!headless) {
        std::string why;
        if (auto device = DeviceMixer::open(clips, {}, &why)) return device;
        log::warning("audio: " + why + "; carrying on without sound");
    }
    return std::make_unique<SilentMixer>(clips);
}

}  // namespace fd
