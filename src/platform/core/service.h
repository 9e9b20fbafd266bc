#pragma once
// A runtime subsystem plugged into the world's frame (input, physics, navigation, audio, drawing,
// preferences). Each hook runs at its place in the frame order of world.cpp.
namespace fd {

class World;

class Service {
public:
    virtual ~Service() = default;
    virtual void beginFrame(World&) {}          // step 1: sample input
    virtual void sceneSwitched(World&) {}       // step 2, after a new scene is in (bake navigation)
    virtual void fixedStep(World&, float) {}    // step 4, after the fixed updates: physics and reports
    virtual void frameUpdate(World&, float) {}  // step 5, after the per-frame calls: agents, audio
    virtual void draw(World&) {}                // step 8
    virtual void endFrame(World&) {}            // after removals: write preferences
};

}  // namespace fd
