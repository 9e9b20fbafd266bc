#pragma once
// The clip player stand-in: named clips with a length and a per-clip speed; play() starts one at
// once, crossFade() blends into it over a time (the renderer may use the blend weight). A clip that
// does not loop ends after its length.
#include <string>
#include <vector>

#include "platform/core/reflect.h"

namespace fd {

class ClipPlayer final : public Component {
public:
    struct Clip {
        std::string name;
        float length = 1;
        float speed = 1;
        bool loop = false;
        static void describe(Schema<Clip>& s) {
            s.field("name", &Clip::name)
                .field("length", &Clip::length)
                .field("speed", &Clip::speed)
                .field("loop", &Clip::loop);
        }
    };
    std::vector<Clip> clips;
    std::string playOnStart;

    static void describe(Schema<ClipPlayer>& s) {
        s.field("clips", &ClipPlayer::clips)
            .field("playOnStart", &ClipPlayer::playOnStart)
            .op("Play", &ClipPlayer::play);
    }

    void play(const std::string& clip);
    void crossFade(const std::string& clip, float fadeLength = 0.3f);
    void setSpeed(const std::string& clip, float speed);
    float speedOf(const std::string& clip) const;
    bool isPlaying(const std::string& clip) const;
    bool isPlaying() const { return playing_; }
    const std::string& currentClip() const { return current_; }
    // 0..1 while a cross-fade runs, 1 otherwise.
    float blend() const { return fade_ > 0 ? std::min(1.f, fadeTime_ / fade_) : 1.f; }

    void started() override;
    void update() override;

private:
    Clip* find(const std::string& name);
    const Clip* find(const std::string& name) const;
    std::string current_;
    float time_ = 0;
    bool playing_ = false;
    float fade_ = 0, fadeTime_ = 0;
};

}  // namespace fd
