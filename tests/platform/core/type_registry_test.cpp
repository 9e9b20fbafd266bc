// The component type registry: explicit registration that may run twice, and stand-ins that hide a
// registered type for the length of a scope.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace fd {
namespace {

class Lamp : public Behaviour {
public:
    int lit = 0;
    void Light() { ++lit; }
    static void describe(Schema<Lamp>& s) { s.op("Light", &Lamp::Light); }
};

// Takes the lamp's name in a test, with an operation of its own.
class LampStandIn : public Behaviour {
public:
    int dimmed = 0;
    void Dim() { ++dimmed; }
    static void describe(Schema<LampStandIn>& s) { s.op("Dim", &LampStandIn::Dim); }
};

size_t listed(const char* name) {
    auto all = TypeRegistry::instance().all();
    return static_cast<size_t>(
        std::count_if(all.begin(), all.end(), [&](const TypeInfo* t) { return t->name == name; }));
}

TEST(TypeRegistry, RegisteringAgainKeepsTheFirstTableAndRefusesAnotherClass) {
    log::setEcho(false);
    const TypeInfo* lamp = registerType<Lamp>("Lamp");
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(registerType<Lamp>("Lamp"), lamp);
    // Outside a scope a taken name stays with its first class.
    EXPECT_EQ(registerType<LampStandIn>("Lamp"), lamp);
    EXPECT_EQ(TypeRegistry::instance().find("Lamp"), lamp);
    EXPECT_EQ(typeInfoOf(typeid(LampStandIn)), nullptr);
    EXPECT_EQ(typeInfoOf(typeid(Lamp)), lamp);
    EXPECT_EQ(listed("Lamp"), 1u);
}

TEST(TypeRegistry, AStandInHidesTheTypeUntilItsScopeEnds) {
    const TypeInfo* lamp = registerType<Lamp>("Lamp");
    {
        ScopedTypes scope;
        const TypeInfo* standIn = registerType<LampStandIn>("Lamp");
        ASSERT_NE(standIn, lamp);
        EXPECT_EQ(TypeRegistry::instance().find("Lamp"), standIn);
        EXPECT_EQ(listed("Lamp"), 1u);
        // Objects built meanwhile run the stand-in's operations when called by name.
        World world;
        LampStandIn* made = world.create("Lamp").add<LampStandIn>();
        world.frame(1.f / 60);
        EXPECT_TRUE(made->call("Dim", {}));
        EXPECT_EQ(made->dimmed, 1);
        // A second stand-in under the same name within the same scope is refused.
        log::setEcho(false);
        EXPECT_EQ(registerType<Lamp>("Lamp"), standIn);
    }
    EXPECT_EQ(TypeRegistry::instance().find("Lamp"), lamp);
    EXPECT_EQ(typeInfoOf(typeid(LampStandIn)), nullptr);
    EXPECT_EQ(typeInfoOf(typeid(Lamp)), lamp);
    World world;
    Lamp* real = world.create("Lamp").add<Lamp>();
    world.frame(1.f / 60);
    EXPECT_TRUE(real->call("Light", {}));
    EXPECT_EQ(real->lit, 1);
}

}  // namespace
}  // namespace fd
