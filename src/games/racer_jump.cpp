/*
 * Once RaceStarted sets the run flag, each update spends one frame's distance along the lane's
 * points. Passing the last one ends the run and sets the finished flag, which RaceFinish polls.
 */
#include "games/racer_jump.h"

#include <glm/geometric.hpp>

#include "platform/anim/animator.h"
#include "platform/core/world.h"

namespace fd {

void RacerJump::describe(Schema<RacerJump>& s) {
    s.field("run", &RacerJump::run)
        .field("Lane", &RacerJump::Lane)
        .field("Speed", &RacerJump::Speed)
        .op("RaceStarted", &RacerJump::RaceStarted);
}

void RacerJump::started() {
    if (auto* animator = object().get<Animator>()) animator->speed = kAnimatorSpeed;
}

void RacerJump::RaceStarted() {
    if (finished_) return;
    run = true;
    if (auto* animator = object().get<Animator>()) animator->play("run_fwd");
}

void RacerJump::update() {
    if (!run) return;
    GameObject* lane = Lane.get();
    static const std::vector<GameObject*> kNoPoints;
    const auto& points = lane ? lane->children() : kNoPoints;
    float step = Speed * world().time().deltaTime;
    Vec3 at = object().position();
    // A long frame may pass more than one point; the rest of the step goes on to the next.
    while (next_ < points.size() && step > 0) {
        Vec3 target = points[next_]->position();
        // The racer keeps its own height, so distances are measured on the level.
        target.y = at.y;
        const Vec3 to = target - at;
        const float left = glm::length(to);
        if (left > 1e-4f) object().lookAt(target);
        // With a step of 0.5 and 0.2 left, it lands on the point and carries 0.3 on to the next.
        if (left <= step) {
            at = target;
            step -= left;
            ++next_;
        } else {
            at += to / left * step;
            step = 0;
        }
    }
    object().setPosition(at);
    // A missing or childless lane counts as finished at the first update after the start.
    if (next_ >= points.size()) {
        run = false;
        finished_ = true;
        if (auto* animator = object().get<Animator>()) animator->play("Idle");
    }
}

}  // namespace fd
