#pragma once
// Agents that walk over a NavMesh, steering around each other.
//
// How to use:
//   NavCrowd crowd(mesh);
//   NavAgentId id = crowd.addAgent(spawnPoint, {.speed = 3.5f, .stoppingDistance = 0.5f});
//   crowd.setDestination(id, target->position());   // every frame is fine: small moves are ignored
//   crowd.update(dt);                                // once per frame, game time
//   object.setPosition(crowd.position(id));
//   if (crowd.hasArrived(id)) ...
//
// Ids carry a generation: a removed agent's id reads as unknown, and acting on an unknown id does
// nothing (logged once per crowd). A disabled agent stands where it is, takes no part in steering and
// keeps its destination for when it is enabled again. When the mesh is baked again the agents are
// placed back on the new area at their current positions on the next update. The mesh must outlive
// the crowd. Frame loop only. An object moved by other code should warp() its agent there, or the
// agent carries on from where it was.
#include <cstddef>
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

namespace fd {

class NavMesh;

struct NavAgentId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a live agent: a default id is empty

    bool empty() const { return generation == 0; }
    friend bool operator==(const NavAgentId&, const NavAgentId&) = default;
};

struct NavAgentDef {
    float speed = 3.5f;          // metres per second
    float acceleration = 8.0f;   // metres per second squared
    float stoppingDistance = 0;  // the agent stops this far (along its path) from the destination
    float radius = 0.35f;
    float height = 1.8f;
    bool enabled = true;
};

struct NavCrowdSettings {
    int maxAgents = 256;
    float maxAgentRadius = 0.5f;
    // A destination that moved less than this keeps the current path.
    float retargetDistance = 0.1f;
    // Slack on the stopping distance: agents slow down near the end and would otherwise creep forever.
    float arrivalTolerance = 0.05f;
    // How far from the walkable area a destination or a warp may lie and still be accepted.
    glm::vec3 searchHalfExtents{2.0f, 4.0f, 2.0f};
};

class NavCrowd {
public:
    explicit NavCrowd(const NavMesh& mesh, const NavCrowdSettings& settings = {});
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    // Empty when the crowd is full. An agent placed off the walkable area stays put until warped.
    NavAgentId addAgent(const glm::vec3& position, const NavAgentDef& def = {});
    void removeAgent(NavAgentId id);
    bool contains(NavAgentId id) const;
    size_t agentCount() const;

    // False when the point is not near the walkable area; the previous destination is dropped then.
    bool setDestination(NavAgentId id, const glm::vec3& point);
    void clearDestination(NavAgentId id);
    bool hasDestination(NavAgentId id) const;
    // The point of the walkable area the agent heads for.
    glm::vec3 destination(NavAgentId id) const;

    void setEnabled(NavAgentId id, bool enabled);
    bool isEnabled(NavAgentId id) const;
    void setSpeed(NavAgentId id, float speed);
    float speed(NavAgentId id) const;
    void setAcceleration(NavAgentId id, float acceleration);
    float acceleration(NavAgentId id) const;
    void setStoppingDistance(NavAgentId id, float distance);
    float stoppingDistance(NavAgentId id) const;

    glm::vec3 position(NavAgentId id) const;
    glm::vec3 velocity(NavAgentId id) const;
    // Along the path to the destination; 0 without a destination.
    float remainingDistance(NavAgentId id) const;
    // Remaining distance within the stopping distance, or standing there since it arrived; true
    // without a destination.
    bool hasArrived(NavAgentId id) const;

    // Moves the agent at once, keeping its destination. False (and no move) when the point is not
    // near the walkable area.
    bool warp(NavAgentId id, const glm::vec3& position);

    void update(float dt);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace fd
