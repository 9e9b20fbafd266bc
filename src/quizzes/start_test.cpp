#include "quizzes/start_test.h"

#include "platform/core/helpers.h"
#include "platform/core/world.h"

namespace fd {

void StartTest::describe(Schema<StartTest>& s) {
    s.field("GM", &StartTest::GM)
        .field("ProjectorTest", &StartTest::ProjectorTest)
        .field("SceneCamera", &StartTest::SceneCamera)
        .field("Disables", &StartTest::Disables);
}

void StartTest::started() {
    GM = GameManager::in(world());
}

void StartTest::triggerEnter(GameObject& other) {
    if (!other.compareTag("Player")) return;
    // Walking out and in again while the cut is under way must not fade and start the test twice.
    if (started_) return;
    started_ = true;
    startRoutine(TestScene());
}

Routine StartTest::TestScene() {
    co_await seconds(1);
    GM->ImageFade();
    co_await seconds(1);
    // The screen is dark now. The view leaves the player, and so does the stick: the test takes
    // it for good when it shows.
    GM->cameras().showFollow(false);
    GM->CharacterControlsOff();
    SceneCamera->setActive(true);
    setActiveAll(Disables, false);
    co_await seconds(4);
    ProjectorTest->setActive(true);
}

}  // namespace fd
