#pragma once
// Sounds by name, shared by every mixer.
//
// How to use:
//   ClipRegistry clips;
//   clips.addStockClips();                                   // "click", "coin", "error", "music"
//   clips.loadWavFolder(std::string(FD_SOURCE_DIR) + "/assets/audio");   // "door.wav" -> "door"
//   auto coin = clips.find("coin");
//
// A WAV file named like a stock clip replaces it. Clips are handed out as shared pointers, so a
// sound that is playing keeps its samples even if the registry drops or replaces the clip. The stock
// clips are synthesised the first time they are found, not at start; their length is known before,
// so a mixer that only times sounds never makes their samples.
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace fd {

class ClipRegistry {
public:
    // Replaces a clip of the same name.
    void add(AudioClip clip);
    // A clip made by `make` the first time it is found; `seconds` is its length until then.
    void addDeferred(std::string name, float seconds, std::function<AudioClip()> make);
    // Starts making every deferred clip on a thread of its own; finding one then waits for the rest
    // of its making. For mixers that will play them soon.
    void makeDeferredInBackground();
    void addStockClips(int sampleRate = 44100);
    // Loads one WAV file (any format SDL reads: 8/16/32-bit integer or float PCM). False, logged,
    // when the file cannot be read.
    bool loadWav(const std::string& path, std::string name);
    // Every *.wav directly in the folder, named after the file without its extension. A missing
    // folder is not an error. Returns how many loaded.
    int loadWavFolder(const std::string& folder);

    std::shared_ptr<const AudioClip> find(std::string_view name) const;
    // The clip if it can be had without waiting; a deferred clip not made yet is then started on a
    // thread of its own (if it was not already) and read as null until it is done.
    std::shared_ptr<const AudioClip> findIfMade(std::string_view name) const;
    // The clip's length without making it; nothing for an unknown name.
    std::optional<float> seconds(std::string_view name) const;
    bool contains(std::string_view name) const { return find(name) != nullptr; }
    std::vector<std::string> names() const;  // sorted
    size_t size() const;

private:
    struct Deferred {
        float seconds = 0;
        std::function<AudioClip()> make;
        std::shared_future<AudioClip> making{};

        void startMaking();
    };
    // A made clip, or a deferred one made now (waiting for it) or only if it is already done.
    enum class Waiting { UntilMade, Never };
    std::shared_ptr<const AudioClip> lookUp(std::string_view name, Waiting waiting) const;
    // Moves a made deferred clip among the made ones. Called with the lock held.
    std::shared_ptr<const AudioClip> keep(const std::string& name, AudioClip clip) const;
    // Finding a deferred clip makes it, so the lookups change the maps; mixers find from any thread.
    mutable std::mutex lock_;
    mutable std::unordered_map<std::string, std::shared_ptr<const AudioClip>> clips_;
    mutable std::unordered_map<std::string, Deferred> deferred_;
};

}  // namespace fd
