// Getting into the family car and out of it: the entry zone's button, who rides along in which
// level, the drive to a destination volume that works once, and the parked car that stays put.
// The driving controls are tested here too, since they are what the drive is steered by.
#include "level_flow/game_manager.h"
#include "level_flow/prefs_keys.h"
#include "platform/agents/nav_agent.h"
#include "platform/core/camera.h"
#include "platform/runtime/services.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/minimap.h"
#include "player/car_dashboard.h"
#include "player/car_player.h"
#include "player/get_player.h"
#include "player/out_of_car.h"
#include "player/rpg_camera.h"
#include "player/sit_player.h"
#include "player/vehicle_camera.h"
#include "player/vehicle_controller.h"
#include "player_fixture.h"

namespace fd {
namespace {

class CarTest : public PlayerFixture {
protected:
    // build() stores the level in the preferences, which are not part of the test's world and
    // would reach the next test.
    ~CarTest() override { prefs().deleteAll(); }

    // A controller for `level`, the walking character, the family, and the parked car facing +Z
    // at the origin with its entry zone, out position and one destination marker per level.
    void build(int level) {
        // Stored before the GameManager wakes, so the level is already there when the manager
        // starts.
        prefs().setInt(keys::kLevel, level);
        // Created inactive and activated at the end of build(), so the manager does not start
        // until its references are filled in.
        GameObject& root = world.create("GameManager", nullptr, false);
        gm = root.add<GameManager>();
        auto ui = [&](const char* name, bool active) { return &world.create(name, nullptr, active); };
        gm->Controls = ui("Controls", true);
        gm->Joystick = ui("Joystick", true);
        gm->CarInButton = ui("CarInButton", false);
        gm->sprint = ui("SprintButton", true);
        gm->jump = ui("JumpButton", true);
        gm->PlayModeGUI = {ui("PlayModeGUI", true)};
        gm->CarGUI = {ui("CarGUI", false)};
        gm->CharacterGUI = {ui("CharacterGUI", true)};
        GameObject& fade = world.create("Fade", nullptr, false);
        gm->f_Image = fade.add<CanvasGroup>();
        GameObject& map = world.create("Map");
        minimap = map.add<Minimap>();
        gm->Map = map;

        GameObject& walker = character({-3, 0, 0});
        walker.setActive(false);
        gm->Player = {walker};
        GameObject& mainCamera = world.create("MainCamera");
        mainCamera.add<Camera>();
        mainCamera.add<RPGCamera>();
        gm->MainCamera = mainCamera;
        GameObject& carCamera = world.create("CarCamera", nullptr, false);
        carCamera.add<Camera>();
        gm->CarCamera = carCamera;
        for (const char* name : {"Son", "Mother", "Daughter"}) {
            GameObject& member = world.create(name);
            // The object's index serves as z, which spreads the family out so their agents do not
            // stand on one spot.
            member.setPosition({10, 0, static_cast<float>(member.id().index)});
            member.add<NavAgent>();
        }
        gm->Son = world.find("/Son");
        gm->Mother = world.find("/Mother");
        gm->Daughter = world.find("/Daughter");

        GameObject& carObject = world.create("Car");
        // The destination volumes look for this tag, so the car needs it to end its own drive.
        carObject.setTag("Player");
        auto* shape = carObject.add<BoxVolume>();
        // The box is 0.9 high around a centre at 0.75, so its underside is 0.3 above the ground
        // and leaves room for the wheels.
        shape->size = {1.8f, 0.9f, 4.2f};
        shape->center = {0, 0.75f, 0};
        body = carObject.add<Body>();
        body->mass = 1200;
        // The value of a parked car. Getting in lowers it to 0.05 and arriving brings back 5, so
        // tests use it to tell the two states apart.
        body->drag = 5;
        body->angularDrag = 0.5f;
        // Kinematic with the controller disabled is the parked state: the car stays where it is
        // until somebody gets in.
        body->isKinematic = true;
        vehicle = carObject.add<VehicleController>();
        vehicle->setEnabled(false);
        car = carObject.add<CarPlayer>();
        gm->Car = carObject;

        // A 2 m trigger box centred where the walker stands, at x = -3 beside the car.
        GameObject& entry = box("SitPlayer", {-3, 1, 0}, {2, 2, 2}, "Untagged", true);
        entry.add<SitPlayer>();
        marker = entry.add<MinimapMarker>();
        car->SitPlayer = entry;
        car->OutPosition = world.create("OutPosition");
        // Far from the car and the walker's start, so finding the player here proves that the exit
        // moved it.
        car->OutPosition->setPosition({-3, 0, 40});
        car->temp = world.create("Temp", nullptr, false);
        // The index into NextParticle is the level, so there has to be one marker per level, each
        // starting inactive.
        for (int i = 0; i < GameManager::kLevelCount; ++i)
            car->NextParticle.push_back(world.create("Particle" + std::to_string(i), nullptr, false));

        GameObject& dash = world.create("Dashboard");
        dashboard = dash.add<CarDashboard>();
        dashboard->vehicle = vehicle;
        dashboard->buttons = {world.create("Pedals", nullptr, false)};
        // The dashboard starts disabled with its buttons hidden, so a test that sees either on
        // knows that getting in did it.
        dashboard->setEnabled(false);
        gm->CarDashboard = dashboard;

        // Wakes the manager now that everything it refers to exists; the two frames let the
        // start-up code run.
        root.setActive(true);
        frames(2);
    }

    // Empties the world down to the ground so that build() can run again in the same test. The
    // pointers below dangle from here until it does. Held input is released too, or the next case
    // would start with the stick still pushed.
    void clear() {
        std::vector<GameObject*> roots = world.roots();
        for (auto* o : roots)
            if (o->name() != "Ground") world.destroyImmediately(*o);
        script.releaseAll();
        frames(1);
    }

    // Gets in and waits out the fade.
    void getIn() {
        // The swap takes place once the fade is over, so 1.1 s is enough to find the player in the
        // car.
        car->EnterInCar();
        run(1.1f);
    }

    // Set by build() and owned by the world's objects; null before the first build.
    GameManager* gm = nullptr;
    CarPlayer* car = nullptr;
    Body* body = nullptr;
    VehicleController* vehicle = nullptr;
    CarDashboard* dashboard = nullptr;
    Minimap* minimap = nullptr;
    MinimapMarker* marker = nullptr;
};

TEST_F(CarTest, EntryZoneShowsTheButtonWhileThePlayerStandsInIt) {
    build(1);
    // The zone reaches from z = 4.5 to 7.5, and the player starts outside it at z = 0.
    GameObject& zone = box("Entry", {0, 1, 6}, {3, 2, 3}, "Untagged", true);
    zone.add<GetPlayer>();
    player->setPosition({0, 0, 0});
    frames(5);
    ASSERT_FALSE(gm->CarInButton->activeSelf());
    struct Leg {
        float stick;
        float untilZ;  // walk until past this
        bool shown;
    };
    // In from the front, out at the back, in again walking backwards and out at the front. Turning
    // points 5.5 and 6.5 lie inside the zone, 10 and 2 well outside.
    const Leg legs[] = {{1, 5.5f, true}, {1, 10, false}, {-1, 6.5f, true}, {-1, 2, false}};
    for (const Leg& leg : legs) {
        script.holdAxis("Vertical", leg.stick);
        // The sign of the stick decides which way the target has to be passed. The limit of 300
        // frames keeps a character that gets stuck from hanging the test; the check below then
        // fails and prints its z.
        for (int i = 0; i < 300 && (leg.stick > 0 ? player->position().z < leg.untilZ
                                                  : player->position().z > leg.untilZ);
             ++i)
            frames(1);
        frames(2);
        EXPECT_EQ(gm->CarInButton->activeSelf(), leg.shown) << "at z " << player->position().z;
    }
}

TEST_F(CarTest, EntryZoneIgnoresBodiesNotTaggedPlayer) {
    build(1);
    // Set at z = 20, away from the car at the origin, which carries the Player tag and could trip
    // the zone itself.
    GameObject& zone = box("Entry", {0, 1, 20}, {3, 2, 3}, "Untagged", true);
    zone.add<GetPlayer>();
    player->setTag("OtherPlayers");
    player->setPosition({0, 0, 20});
    frames(5);
    EXPECT_FALSE(gm->CarInButton->activeSelf());
}

TEST_F(CarTest, GettingInSwapsTheCharacterForTheCarAfterTheFade) {
    build(1);
    // Shown first, as if the player stood in the zone, so that finding it hidden at the end means
    // something.
    gm->CarInButton->setActive(true);
    car->EnterInCar();
    frames(1);
    // First half of the sequence: the interface and the map marker go at once, while the character
    // stays until the fade has run.
    EXPECT_FALSE(gm->Controls->activeSelf());
    EXPECT_FALSE(gm->PlayModeGUI[0]->activeSelf());
    EXPECT_TRUE(gm->f_Image.object()->activeSelf()) << "the fade runs";
    EXPECT_FALSE(marker->isEnabled()) << "the entry zone leaves the minimap";
    EXPECT_TRUE(player->activeSelf()) << "nothing swaps before the screen is black";
    run(1.1f);
    EXPECT_FALSE(player->activeSelf());
    EXPECT_FALSE(gm->MainCamera->activeSelf());
    EXPECT_TRUE(gm->CarCamera->activeSelf());
    EXPECT_TRUE(gm->Controls->activeSelf());
    EXPECT_TRUE(gm->CarGUI[0]->activeSelf());
    EXPECT_FALSE(gm->Joystick->activeSelf());
    EXPECT_FALSE(gm->sprint->activeSelf());
    EXPECT_TRUE(dashboard->isEnabled());
    EXPECT_TRUE(dashboard->buttons[0]->activeSelf());
    EXPECT_TRUE(vehicle->isEnabled());
    // The low drag lets the car roll, and clearing the kinematic flag below lets forces move it.
    EXPECT_FLOAT_EQ(body->drag, 0.05f);
    EXPECT_FALSE(body->isKinematic);
    EXPECT_FALSE(car->SitPlayer->activeSelf());
    EXPECT_FALSE(gm->CarInButton->activeSelf());
    EXPECT_TRUE(car->temp->activeSelf());
    // Of all the markers only the one at the current level's index lights up, here number 1.
    for (int i = 0; i < GameManager::kLevelCount; ++i)
        EXPECT_EQ(car->NextParticle[i]->activeSelf(), i == 1) << "marker of level " << i;
}

TEST_F(CarTest, RidersLeaveTheStreetByLevel) {
    struct Case {
        int level;
        bool son, mother, daughter;  // still on the street
    };
    // Level, then whether son, mother and daughter stay behind. The son rides in level 3, the
    // mother in 5 and all three in 8; in 0, 1 and 14 nobody does.
    const Case cases[] = {
        {3, false, true, true}, {5, true, false, true}, {8, false, false, false},
        {0, true, true, true},  {1, true, true, true},  {14, true, true, true},
    };
    for (const Case& c : cases) {
        build(c.level);
        getIn();
        const std::pair<GameObject*, bool> members[] = {
            {gm->Son.get(), c.son}, {gm->Mother.get(), c.mother}, {gm->Daughter.get(), c.daughter}};
        for (auto [member, stays] : members) {
            EXPECT_EQ(member->activeSelf(), stays) << member->name() << " in level " << c.level;
            // A rider's agent must be switched off along with the object; one who stays keeps
            // both.
            EXPECT_EQ(member->get<NavAgent>()->isEnabled(), stays)
                << member->name() << " in level " << c.level;
        }
        clear();
    }
}

TEST_F(CarTest, DrivingIntoADestinationEndsTheDriveOnceAndParksTheCar) {
    build(1);
    GameObject& destination = box("Destination", {0, 1, 25}, {8, 3, 3}, "Untagged", true);
    destination.add<OutOfCar>()->Next = world.create("Next", nullptr, false);
    // Taken now because arriving destroys the destination, and its OutOfCar with it.
    GameObject* next = destination.get<OutOfCar>()->Next.get();
    getIn();
    script.holdAxis("Vertical", 1);
    int frame = 0;
    // The destination disappears on arrival, so its absence is the signal. Its near face is at z =
    // 23.5 and the car's nose is 2.1 ahead of its centre, so that happens at about z = 21.4. The
    // limit of 900 frames stops the wait if the car never arrives.
    for (; frame < 60 * 15 && world.find("/Destination"); ++frame) frames(1);
    ASSERT_LT(frame, 60 * 15) << "the car reached the destination; it stands at z "
                              << car->object().position().z;
    // The same frame as the arrival.
    EXPECT_FLOAT_EQ(body->drag, 5);
    EXPECT_FALSE(body->isKinematic);
    EXPECT_TRUE(next->activeSelf());
    EXPECT_TRUE(player->activeSelf());
    EXPECT_EQ(player->position(), Vec3(-3, 0, 40));
    EXPECT_TRUE(gm->MainCamera->activeSelf());
    EXPECT_FALSE(gm->CarCamera->activeSelf());
    EXPECT_FALSE(dashboard->isEnabled());
    EXPECT_FALSE(dashboard->buttons[0]->activeSelf());
    EXPECT_TRUE(gm->Joystick->activeSelf());
    EXPECT_EQ(minimap->followed(), player);
    EXPECT_EQ(gm->mapTarget(), player) << "the controller's record agrees with the overlay";
    EXPECT_TRUE(vehicle->isEnabled()) << "the vehicle is not switched off; the kinematic body holds it";
    // The car is not frozen on arrival but about a second later: still free after 0.9 s, kinematic
    // after 1.1 s. Until then the drag of 5 slows it down.
    run(0.9f);
    EXPECT_FALSE(body->isKinematic);
    run(0.2f);
    EXPECT_TRUE(body->isKinematic);
    const Vec3 parked = car->object().position();
    // The stick is still pushed forward here, so this also shows that the throttle no longer
    // reaches the parked car.
    run(2);
    EXPECT_LT(glm::length(car->object().position() - parked), 1e-3f);
}

TEST_F(CarTest, WheelObjectsFollowTheCarsWheelsOnceItDrives) {
    build(1);
    GameObject& wheelsRoot = world.create("Wheels", &car->object());
    // All four wheels get the same place, which is wrong for three of them, so the checks after
    // the drive can only pass if the controller moved them.
    const Vec3 scenePlace(0.8f, 0.35f, 1.3f);
    for (const char* name : {"FrontLeft", "FrontRight", "RearLeft", "RearRight"}) {
        // The order matters: the controller pairs these with the wheels of RaycastCar by index,
        // left before right and front before rear.
        GameObject& wheel = world.create(name, &wheelsRoot);
        wheel.setLocalPosition(scenePlace);
        vehicle->wheels.push_back(wheel);
    }
    frames(2);
    EXPECT_EQ(vehicle->wheels[0]->localPosition(), scenePlace) << "a parked car keeps the scene's wheels";

    getIn();
    script.holdAxis("Vertical", 1);
    script.holdAxis("Horizontal", 1);
    run(1.5f);
    const GameObject& carObject = car->object();
    for (int i = 0; i < RaycastCar::kWheelCount; ++i) {
        // Undoes the car's position and then its rotation, giving the wheel's place in the car's
        // own frame however far it has driven or turned. Even indices are on the left at -0.8, the
        // first two in front at 1.3.
        Vec3 local =
            glm::inverse(carObject.rotation()) * (vehicle->wheels[i]->position() - carObject.position());
        EXPECT_NEAR(local.x, i % 2 == 0 ? -0.8f : 0.8f, 1e-3f) << i;
        EXPECT_NEAR(local.z, i < 2 ? 1.3f : -1.3f, 1e-3f) << i;
    }
    // The front wheels turn to the right of the car's heading, the rear ones stay along it: a
    // wheel's axle (its +X, which rolling leaves alone) shows the steer.
    auto pose = vehicle->vehicle()->wheelPose(0);
    ASSERT_TRUE(pose);
    Vec3 axle = glm::inverse(carObject.rotation()) * (vehicle->wheels[0]->rotation() * Vec3(1, 0, 0));
    // Steering right swings the +X axle toward -Z. At 30 degrees it is (0.87, 0, -0.5), and
    // atan2(0.5, 0.87) gives the 30 back.
    EXPECT_NEAR(glm::degrees(std::atan2(-axle.z, axle.x)), pose->steering, 0.5f);
    EXPECT_GT(pose->steering, 3.0f);
    Vec3 rearAxle = glm::inverse(carObject.rotation()) * (vehicle->wheels[2]->rotation() * Vec3(1, 0, 0));
    EXPECT_NEAR(rearAxle.z, 0.0f, 1e-3f);
    float spin = vehicle->vehicle()->wheelPose(2)->spin;
    EXPECT_GT(spin, 90.0f) << "the wheels have rolled";
}

TEST_F(CarTest, TheWalkingCharacterTaggedPlayerAlsoEndsADrive) {
    // The volume tests the tag only, as every reaction does: the drive ends for whoever carries it.
    build(1);
    // Directly ahead of the walker, which starts at (-3, 0, 0) and meets the near face at z = 1.5.
    // Nobody gets into the car in this test.
    GameObject& destination = box("Destination", {-3, 1, 3}, {3, 3, 3}, "Untagged", true);
    destination.add<OutOfCar>();
    player->setActive(true);
    script.holdAxis("Vertical", 1);
    run(1.5f);
    EXPECT_EQ(world.find("/Destination"), nullptr);
    EXPECT_FLOAT_EQ(body->drag, 5);
}

TEST_F(CarTest, TruckEntryHidesTheInterfaceAndGoesNoFurther) {
    build(1);
    car->EnterInTruck();
    // Well past the fade that a car entry would need, so a swap would have happened by now if
    // there were one.
    run(2);
    EXPECT_FALSE(gm->PlayModeGUI[0]->activeSelf());
    EXPECT_TRUE(player->activeSelf());
    EXPECT_FALSE(gm->CarCamera->activeSelf());
}

TEST_F(CarTest, DashboardFeedsPedalsKeysAndAxesOnlyWhileEnabled) {
    build(1);
    struct Case {
        const char* what;
        // A plain function pointer is enough, since the lambdas below capture nothing and receive
        // the dashboard and the input as arguments.
        void (*apply)(CarDashboard&, ScriptedInput&);
        VehicleControls expected;
    };
    const Case cases[] = {
        {"nothing", [](CarDashboard&, ScriptedInput&) {}, {}},
        {"accelerator pedal", [](CarDashboard& d, ScriptedInput&) { d.Accelerate(); }, {.accelerate = 1}},
        {"brake and left pedals",
         [](CarDashboard& d, ScriptedInput&) {
             d.Brake();
             d.Left();
         },
         {.brake = 1, .left = 1}},
        {"up arrow", [](CarDashboard&, ScriptedInput& s) { s.holdKey(Key::Up); }, {.accelerate = 1}},
        {"D key", [](CarDashboard&, ScriptedInput& s) { s.holdKey(Key::D); }, {.right = 1}},
        {"stick half back and left",
         [](CarDashboard&, ScriptedInput& s) {
             s.holdAxis("Vertical", -0.5f);
             s.holdAxis("Horizontal", -0.5f);
         },
         {.brake = 0.5f, .left = 0.5f}},
    };
    for (const Case& c : cases) {
        // Enabled before the input is applied, because a pedal pressed while the dashboard is off
        // does not count.
        dashboard->setEnabled(true);
        c.apply(*dashboard, script);
        frames(1);
        const VehicleControls got = vehicle->controls();
        EXPECT_EQ(got.accelerate, c.expected.accelerate) << c.what;
        EXPECT_EQ(got.brake, c.expected.brake) << c.what;
        EXPECT_EQ(got.left, c.expected.left) << c.what;
        EXPECT_EQ(got.right, c.expected.right) << c.what;
        // The keys and axes are still held at this point, so the zeros below come from switching
        // the dashboard off and not from the input ending. That is why releaseAll() comes last.
        dashboard->setEnabled(false);
        frames(1);
        EXPECT_EQ(vehicle->controls().accelerate + vehicle->controls().brake + vehicle->controls().left +
                      vehicle->controls().right,
                  0)
            << c.what << ": let go when switched off";
        script.releaseAll();
    }
}

TEST_F(CarTest, PedalPressHoldsBrieflyAndCountsOnlyWhileEnabled) {
    build(1);
    // The dashboard is still disabled as build() left it, so this press must be lost and not saved
    // up for later.
    dashboard->Accelerate();
    frames(1);
    EXPECT_EQ(vehicle->controls().accelerate, 0) << "pressed while switched off";
    dashboard->setEnabled(true);
    dashboard->Accelerate();
    // One press outlasts 0.15 s and is over by 0.35 s, so a pedal has to be pressed again and
    // again to stay down.
    run(0.15f);
    EXPECT_EQ(vehicle->controls().accelerate, 1);
    run(0.2f);
    EXPECT_EQ(vehicle->controls().accelerate, 0);
}

TEST_F(CarTest, DashboardBackdropShowsOnlyWhileTheControlsAreOn) {
    build(1);
    // Built inactive so that the controls are already disabled when the panel first wakes; the
    // backdrop must then hide without ever having seen them on.
    GameObject& panel = world.create("Panel", nullptr, false);
    auto* backdrop = panel.add<Image>();
    auto* controls = panel.add<CarDashboard>();
    controls->setEnabled(false);
    panel.setActive(true);
    frames(1);
    EXPECT_FALSE(backdrop->isEnabled()) << "controls that start off hide their backdrop";
    controls->setEnabled(true);
    frames(1);
    EXPECT_TRUE(backdrop->isEnabled());
    // Switching off the whole panel counts as switching off the controls, even though their own
    // flag is still set.
    panel.setActive(false);
    frames(1);
    EXPECT_FALSE(backdrop->isEnabled());
}

TEST_F(CarTest, ChaseCameraStartsBehindTheCarAndEasesAfterIt) {
    build(1);
    auto* chase = gm->CarCamera->add<VehicleCamera>();
    chase->target = gm->Car;
    // Activated after the target is set, so its first frame already places it behind the car.
    gm->CarCamera->setActive(true);
    frames(1);
    // The car stands at the origin facing +Z: 7 m behind it and 3 m up, looking ahead.
    EXPECT_LT(glm::length(gm->CarCamera->position() - Vec3(0, 3, -7)), 1e-2f);
    EXPECT_GT(glm::dot(gm->CarCamera->forward(), Vec3(0, 0, 1)), 0.9f);
    // A sudden jump of 12 m moves the camera's goal from z = -7 to z = 5. After one frame it must
    // have covered more than 0.5 m but less than 7 m of that, and after three seconds be within 5
    // cm of the goal.
    car->object().setPosition({0, 0, 12});
    frames(1);
    const float afterOneFrame = gm->CarCamera->position().z;
    EXPECT_GT(afterOneFrame, -6.5f);
    EXPECT_LT(afterOneFrame, 0.0f) << "eases instead of jumping";
    run(3);
    EXPECT_LT(glm::length(gm->CarCamera->position() - Vec3(0, 3, 5)), 0.05f);
}

TEST_F(CarTest, AnimationFallsBackToItsOwnObjectAndDrivesAnotherModel) {
    build(1);
    player->setActive(true);
    // A child of the player with an animator of its own, so the two animators can be told apart
    // below.
    GameObject& model = world.create("Model", player);
    auto* modelAnimator = model.add<Animator>();
    modelAnimator->parameters = {{"walk", false}, {"run", false}};
    // Kept inactive until both the model and the player are named, so the behaviour does not wake
    // with either missing.
    GameObject& other = world.create("Other", nullptr, false);
    other.add<PlayerAnimationC>()->mainModel = model;
    other.get<PlayerAnimationC>()->player = *player;
    other.setActive(true);
    frames(10);
    // Half a push must set walk on both animators: the character's own and the one of the model
    // named by the other object.
    script.holdAxis("Vertical", 0.5f);
    frames(2);
    EXPECT_TRUE(modelAnimator->getBool("walk")) << "the named model is driven from the named player's ground";
    EXPECT_TRUE(animator->getBool("walk")) << "the character's own behaviour drives its own object";
}

}  // namespace
}  // namespace fd
