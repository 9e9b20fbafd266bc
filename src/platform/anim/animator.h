#pragma once
// The animation controller stand-in: bool parameters choose the state (the first state whose
// parameter is set, else the first state without one), play() jumps to a state by name, `speed`
// scales everything, and a state with root motion moves its object along its forward axis at the
// state's speed while `applyRootMotion` is on. The renderer reads the state for the figure's pose.
#include <string>
#include <vector>

#include "platform/core/reflect.h"

namespace fd {

class Animator final : public Component {
public:
    struct State {
        std::string name;
        std::string when;  // the bool parameter that selects it; empty for a default state
        float speed = 0;   // root-motion speed in m/s at animator speed 1
        // Seconds of root motion after entering the state (a run-up, a dive); 0 moves for as long
        // as the state lasts.
        float motionTime = 0;
        static void describe(Schema<State>& s) {
            s.field("name", &State::name)
                .field("when", &State::when)
                .field("speed", &State::speed)
                .field("motionTime", &State::motionTime);
        }
    };
    struct Parameter {
        std::string name;
        bool value = false;
        static void describe(Schema<Parameter>& s) {
            s.field("name", &Parameter::name).field("value", &Parameter::value);
        }
    };

    std::vector<State> states;
    std::vector<Parameter> parameters;
    float speed = 1;
    bool applyRootMotion = false;

    static void describe(Schema<Animator>& s) {
        s.field("states", &Animator::states)
            .field("parameters", &Animator::parameters)
            .field("speed", &Animator::speed)
            .field("applyRootMotion", &Animator::applyRootMotion)
            .op("Play", &Animator::play);
    }

    void setBool(const std::string& name, bool value);
    bool getBool(const std::string& name) const;
    void play(const std::string& state);
    // Leaves a state entered by play() for the one the parameters choose.
    void settle() { choose(); }
    const std::string& currentState() const { return current_; }
    // Seconds in the current state, at the animator's speed (the renderer's swing phase).
    float stateTime() const { return stateTime_; }
    // The state left for the current one, and its seconds when it was left: what a drawn figure
    // fades out of (empty before the first change).
    const std::string& previousState() const { return previous_; }
    float previousStateTime() const { return previousTime_; }

    void started() override;
    void update() override;

private:
    void choose();
    void enter(const std::string& state);
    void unknown(const std::string& what, const std::string& name) const;
    std::string current_;
    float stateTime_ = 0;
    std::string previous_;
    float previousTime_ = 0;
    mutable std::vector<std::string> reported_;
};

}  // namespace fd
