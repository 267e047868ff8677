#include "tools/balancebot/AutopilotPlanner.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <limits>

#include "engine/core/Transform.h"
#include "ride/rider/RiderMotion.h"
#include "ride/track/HazardMotion.h"

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

int Round(float v) {
    return static_cast<int>(std::lround(v));
}

/// Lanes whose x lies strictly inside (lo, hi), as a half-open index range.
void LaneRange(float lo, float hi, float spacing, int lanes, int& first, int& end) {
    const float road = RiderMotion::roadHalfWidth;
    first = std::max(0, static_cast<int>(std::floor((lo + road) / spacing)) + 1);
    end = std::min(lanes, static_cast<int>(std::ceil((hi + road) / spacing)));
}

}  // namespace

void AutopilotPlanner::BoxAt(const Thing& thing, float t, glm::vec3& min, glm::vec3& max) {
    if (thing.swings) {
        float phase = thing.phase;
        if (thing.swinging) {
            // the swing's own rule, a frame at a time, so the phase matches the hazard's
            const int frames = std::max(0, Round(t * 60.0f));
            for (int i = 0; i < frames; ++i) {
                phase = HazardMotion::StoneWeightPhaseStep(phase, 1.0f / 60.0f);
            }
        }
        const glm::quat turn = engine::Transform::EulerToQuat(
            glm::vec3(0.0f, 0.0f, HazardMotion::StoneWeightAngle(phase)));
        const glm::vec3 ball = thing.pivot + turn * thing.arm;
        min = ball - glm::vec3(thing.ballRadius);
        max = ball + glm::vec3(thing.ballRadius);
        return;
    }
    min = thing.min + thing.velocity * t;
    max = thing.max + thing.velocity * t;
}

float AutopilotPlanner::TravelAt(const Rider& rider, float t) {
    float travel = 0.0f;
    if (rider.boostFor > 0.0f) {
        const float boosted = std::min(t, rider.boostFor);
        travel += rider.boostVelocity * boosted;
        t -= boosted;
        if (t <= 0.0f) {
            return travel;
        }
        // the speed falls back to the cap at once when the boost ends
        return travel + rider.maxVelocity * t;
    }
    const float v = std::min(rider.velocity, rider.maxVelocity);
    if (rider.acceleration <= 0.0f || v >= rider.maxVelocity) {
        return travel + v * t;
    }
    const float climb = std::min(t, (rider.maxVelocity - v) / rider.acceleration);
    travel += v * climb + 0.5f * rider.acceleration * climb * climb;
    return travel + rider.maxVelocity * (t - climb);
}

float AutopilotPlanner::HeightAt(const Rider& rider, float t) {
    if (rider.jumpTime < 0.0f) {
        return 0.0f;
    }
    return std::max(0.0f, RiderMotion::JumpHeight(rider.jumpTime + t));
}

namespace {

using Thing = AutopilotPlanner::Thing;
using Kind = AutopilotPlanner::Kind;

/// What the search runs over: the lanes the rider is tracked on, the targets the
/// finger may point at, and the heights a line can ride at (state 0 = the rider's
/// own course, the road or the jump it is in; a = 1..flight = a steps after taking
/// off from a board on the way), for each step ahead.
struct Grid {
    const AutopilotPlanner::Rider& rider;
    const AutopilotPlanner::Settings& s;
    float road = RiderMotion::roadHalfWidth;
    int lanes = Round(2.0f * road / s.laneSpacing) + 1;
    int targets = Round(2.0f * road / s.targetSpacing) + 1;
    int steps = std::max(1, s.steps);
    int flight = std::max(1, static_cast<int>(std::ceil(RiderMotion::JumpFlightTime() / s.step)));
    int states = flight + 1;
    /// Cells of one step: every height state times every lane.
    size_t layer = static_cast<size_t>(states * lanes);

    float LaneX(int k) const { return -road + static_cast<float>(k) * s.laneSpacing; }
    float TargetX(int m) const { return -road + static_cast<float>(m) * s.targetSpacing; }
    int LaneOf(float x) const {
        return std::clamp(Round((RiderMotion::ClampToRoad(x) + road) / s.laneSpacing), 0,
                          lanes - 1);
    }
    size_t At(int j, int a, int k) const {
        return static_cast<size_t>(j) * layer + static_cast<size_t>(a * lanes + k);
    }
    /// The lowest and highest the bike rides at height state a between t0 and t1.
    void Heights(int a, float t0, float t1, float& low, float& high) const {
        float h0, h1;
        if (a == 0) {
            h0 = AutopilotPlanner::HeightAt(rider, t0);
            h1 = AutopilotPlanner::HeightAt(rider, t1);
        } else {
            h0 = std::max(0.0f, RiderMotion::JumpHeight(static_cast<float>(a - 1) * s.step));
            h1 = std::max(0.0f, RiderMotion::JumpHeight(static_cast<float>(a) * s.step));
        }
        low = std::min(h0, h1);
        high = std::max(h0, h1);
    }
};

/// One step ahead: its times and where the bike's front is along the track then.
struct Step {
    int j = 0;
    float t0 = 0.0f, t1 = 0.0f;
    float z0 = 0.0f, z1 = 0.0f;
    /// How much a reward in this step still counts.
    float discount = 1.0f;
};

/// What each lane costs (and earns) at each height during each step, and where a
/// board throws the bike up.
struct StepCosts {
    /// Two sets of hazard costs: for the bike upright (holding its line) and leaning
    /// into a turn, when its collider's top swings out by up to the bike's lean.
    std::vector<float> hazard, hazardLean, reward;
    std::vector<char> launch;
    /// How far into each step the bike first meets a board's volume (0 = at its start).
    std::vector<float> boardEntry;
};

/// Where each target takes the rider from each lane in one step, by the steering rule.
std::vector<int> SteeringTable(const Grid& g) {
    const int frames = std::max(1, Round(g.s.step / g.s.frameTime));
    const float frameTime = g.s.step / static_cast<float>(frames);
    std::vector<int> next(static_cast<size_t>(g.lanes * g.targets));
    for (int k = 0; k < g.lanes; ++k) {
        for (int m = 0; m < g.targets; ++m) {
            float x = g.LaneX(k);
            for (int f = 0; f < frames; ++f) {
                x = RiderMotion::SteerStep(x, g.TargetX(m), g.rider.handling * g.s.handlingShare,
                                           frameTime);
            }
            next[static_cast<size_t>(k * g.targets + m)] = g.LaneOf(x);
        }
    }
    return next;
}

bool MeetsPickupVolume(const Grid& g, const Step& st, const glm::vec3& lo, const glm::vec3& hi) {
    const glm::vec3 half = g.s.pickupHalf;
    return !(hi.z < st.z0 - half.z || lo.z > st.z1 + half.z);
}

/// A board throws a low enough bike up at a graze; a line meaning to pass by keeps
/// some room to it.
void AddBoard(const Grid& g, const Step& st, const glm::vec3& lo, const glm::vec3& hi,
              StepCosts& costs) {
    const glm::vec3 half = g.s.pickupHalf;
    int first = 0, end = 0;
    LaneRange(lo.x - half.x, hi.x + half.x, g.s.laneSpacing, g.lanes, first, end);
    float yLow, yHigh;
    g.Heights(0, st.t0, st.t1, yLow, yHigh);
    if (yLow > hi.y) {
        return;
    }
    for (int k = first; k < end; ++k) {
        costs.launch[static_cast<size_t>(st.j * g.lanes + k)] = 1;
    }
    const float enter = lo.z - half.z;  // the bike's front meets it
    const float f = st.z1 > st.z0 ? (enter - st.z0) / (st.z1 - st.z0) : 0.0f;
    float& e = costs.boardEntry[static_cast<size_t>(st.j)];
    e = std::min(e, std::clamp(f, 0.0f, 1.0f));
    int nearFirst = 0, nearEnd = 0;
    LaneRange(lo.x - half.x - g.s.padMargin, hi.x + half.x + g.s.padMargin, g.s.laneSpacing,
              g.lanes, nearFirst, nearEnd);
    for (int k = nearFirst; k < nearEnd; ++k) {
        if (k < first || k >= end) {
            costs.reward[g.At(st.j, 0, k)] -= g.s.padNearCost;
        }
    }
}

/// A pickup counts for the lanes whose line reaches well into it, at the heights
/// that meet it; a graze of the star counts a share of it.
void AddPickup(const Grid& g, const Step& st, Kind kind, const glm::vec3& lo, const glm::vec3& hi,
               StepCosts& costs) {
    const AutopilotPlanner::Settings& s = g.s;
    const glm::vec3 half = s.pickupHalf;
    const float depth = kind == Kind::Star ? s.starDepth : s.pickupDepth;
    int first = 0, end = 0;
    LaneRange(lo.x - half.x + depth, hi.x + half.x - depth, s.laneSpacing, g.lanes, first, end);
    const float value = kind == Kind::Coin   ? s.coinReward
                        : kind == Kind::Star ? s.starReward
                                             : s.boostReward;
    for (int a = 0; a < g.states; ++a) {
        float yLow, yHigh;
        g.Heights(a, st.t0, st.t1, yLow, yHigh);
        if (hi.y < yLow || lo.y > yHigh + 2.0f * half.y) {
            continue;
        }
        for (int k = first; k < end; ++k) {
            costs.reward[g.At(st.j, a, k)] += value * st.discount;
        }
        if (kind == Kind::Star) {
            // a graze takes it too: worth a share, so a line that can only just reach it
            // still goes for it
            int grazeFirst = 0, grazeEnd = 0;
            LaneRange(lo.x - half.x + s.pickupDepth, hi.x + half.x - s.pickupDepth, s.laneSpacing,
                      g.lanes, grazeFirst, grazeEnd);
            for (int k = grazeFirst; k < grazeEnd; ++k) {
                if (k < first || k >= end) {
                    costs.reward[g.At(st.j, a, k)] += s.starGrazeShare * value * st.discount;
                }
            }
        }
    }
}

/// An obstacle or a slick costs the lanes the bike's collider would touch it in,
/// upright and leaning. A moving thing is followed through the step in parts
/// (followParts), so only where it is while the bike is level with it counts.
void AddHazard(const Grid& g, const Step& st, const Thing& thing, bool followParts,
               const glm::vec3& lo, const glm::vec3& hi, StepCosts& costs) {
    const AutopilotPlanner::Settings& s = g.s;
    const bool moves = thing.swings || thing.velocity != glm::vec3(0.0f);
    const int parts = moves && followParts ? s.movingParts : 1;
    const float reach = s.halfLength + s.lengthMargin;
    const float cost = thing.kind == Kind::Obstacle ? s.hitCost : s.slickCost;
    const float leanSin = std::sin(glm::radians(std::fabs(g.rider.lean)));
    const float leanCos = std::cos(glm::radians(std::fabs(g.rider.lean)));
    for (int part = 0; part < parts; ++part) {
        glm::vec3 plo = lo, phi = hi;
        float za = st.z0, zb = st.z1;
        if (parts > 1) {
            const float ta = st.t0 + (st.t1 - st.t0) * static_cast<float>(part) / parts;
            const float tb = st.t0 + (st.t1 - st.t0) * static_cast<float>(part + 1) / parts;
            za = g.rider.z + AutopilotPlanner::TravelAt(g.rider, ta);
            zb = g.rider.z + AutopilotPlanner::TravelAt(g.rider, tb);
            glm::vec3 a2, b2, a3, b3;
            AutopilotPlanner::BoxAt(thing, ta, a2, b2);
            AutopilotPlanner::BoxAt(thing, tb, a3, b3);
            plo = glm::min(a2, a3);
            phi = glm::max(b2, b3);
        }
        if (phi.z < za - reach || plo.z > zb + reach) {
            continue;
        }
        for (int a = 0; a < g.states; ++a) {
            float yLow, yHigh;
            g.Heights(a, st.t0, st.t1, yLow, yHigh);
            if (phi.y < yLow || plo.y > yHigh + s.height) {
                continue;
            }
            // how far the leaning bike reaches sideways at the thing's top
            const float top = std::clamp(phi.y - yLow, 0.0f, s.height);
            const float upright = s.halfWidth + s.sideMargin;
            const float leaning =
                std::max(upright, s.halfWidth * leanCos + top * leanSin + s.sideMargin);
            for (int set = 0; set < 2; ++set) {
                const float side = set == 0 ? upright : leaning;
                int first = 0, end = 0;
                LaneRange(plo.x - side, phi.x + side, s.laneSpacing, g.lanes, first, end);
                std::vector<float>& field = set == 0 ? costs.hazard : costs.hazardLean;
                for (int k = first; k < end; ++k) {
                    float& c = field[g.At(st.j, a, k)];
                    c = std::max(c, cost);
                }
            }
        }
    }
}

/// Every thing against every step: the swept stretch of the step against the
/// thing's box over the same time (and, for a tree that will fall, where it lies).
StepCosts CostsOf(const Grid& g, const std::vector<Thing>& things) {
    const size_t cells = static_cast<size_t>(g.steps + 1) * g.layer;
    StepCosts costs{std::vector<float>(cells, 0.0f), std::vector<float>(cells, 0.0f),
                    std::vector<float>(cells, 0.0f),
                    std::vector<char>(static_cast<size_t>((g.steps + 1) * g.lanes), 0),
                    std::vector<float>(static_cast<size_t>(g.steps + 1), 1.0f)};
    Step st;
    for (st.j = 1; st.j <= g.steps; ++st.j) {
        st.discount *= g.s.rewardDiscount;
        st.t0 = static_cast<float>(st.j - 1) * g.s.step;
        st.t1 = static_cast<float>(st.j) * g.s.step;
        st.z0 = g.rider.z + AutopilotPlanner::TravelAt(g.rider, st.t0);
        st.z1 = g.rider.z + AutopilotPlanner::TravelAt(g.rider, st.t1);
        const bool shielded = st.t1 < g.rider.invincibleFor || st.t1 < g.rider.boostFor;
        const bool boosting = st.t1 < g.rider.boostFor;
        for (const Thing& thing : things) {
            if ((thing.kind == Kind::Obstacle && shielded) ||
                (thing.kind == Kind::Slick && boosting)) {
                continue;
            }
            glm::vec3 a0, b0, a1, b1;
            AutopilotPlanner::BoxAt(thing, st.t0, a0, b0);
            AutopilotPlanner::BoxAt(thing, st.t1, a1, b1);
            glm::vec3 lo = glm::min(a0, a1);
            glm::vec3 hi = glm::max(b0, b1);
            for (int pass = 0; pass < (thing.hasRestBox ? 2 : 1); ++pass) {
                if (pass == 1) {
                    lo = thing.restMin;
                    hi = thing.restMax;
                }
                switch (thing.kind) {
                    case Kind::JumpPad:
                        if (MeetsPickupVolume(g, st, lo, hi)) {
                            AddBoard(g, st, lo, hi, costs);
                        }
                        break;
                    case Kind::Coin:
                    case Kind::Star:
                    case Kind::BoostCharger:
                        if (MeetsPickupVolume(g, st, lo, hi)) {
                            AddPickup(g, st, thing.kind, lo, hi, costs);
                        }
                        break;
                    case Kind::Obstacle:
                    case Kind::Slick:
                        AddHazard(g, st, thing, pass == 0, lo, hi, costs);
                        break;
                }
            }
        }
    }
    return costs;
}

/// The cheapest sequence of targets, step by step over (height state, lane), and
/// its first target.
AutopilotPlanner::Plan CheapestLine(const Grid& g, const StepCosts& costs,
                                    const std::vector<int>& next, float lastTarget) {
    const AutopilotPlanner::Settings& s = g.s;
    const size_t layer = g.layer;
    const int lanes = g.lanes;
    std::vector<float> best(layer, kInfinity);
    std::vector<float> hits(layer, 0.0f);
    std::vector<int> parent(static_cast<size_t>(g.steps + 1) * layer, -1);
    std::vector<int> choice(static_cast<size_t>(g.steps + 1) * layer, -1);
    best[static_cast<size_t>(g.LaneOf(g.rider.x))] = 0.0f;
    for (int j = 1; j <= g.steps; ++j) {
        std::vector<float> now(layer, kInfinity);
        std::vector<float> nowHits(layer, 0.0f);
        // the lanes the bike sweeps from where it meets a board's volume on
        const char* board = &costs.launch[static_cast<size_t>(j * lanes)];
        const float entry = costs.boardEntry[static_cast<size_t>(j)];
        for (int a = 0; a < g.states; ++a) {
            const float* hz = &costs.hazard[g.At(j, a, 0)];
            const float* hzLean = &costs.hazardLean[g.At(j, a, 0)];
            for (int k = 0; k < lanes; ++k) {
                const float base = best[static_cast<size_t>(a * lanes + k)];
                if (base == kInfinity) {
                    continue;
                }
                for (int m = 0; m < g.targets; ++m) {
                    const int to = next[static_cast<size_t>(k * g.targets + m)];
                    const float move = g.TargetX(m) - g.LaneX(k);
                    // the bike sweeps the lanes between where it starts and ends the step;
                    // steering leans the bike, holding the line keeps it upright
                    const float* h = std::fabs(move) > s.leanFrom ? hzLean : hz;
                    const float swept = std::max({h[k], h[(k + to) / 2], h[to]});
                    int after = a == 0 ? 0 : (a + 1 > g.flight ? 0 : a + 1);
                    const int from = k + static_cast<int>(std::lround(entry * (to - k)));
                    if (a == 0 &&
                        (board[from] != 0 || board[(from + to) / 2] != 0 || board[to] != 0)) {
                        after = 1;
                    }
                    float c =
                        base + swept - costs.reward[g.At(j, a, to)] + s.moveCost * move * move;
                    if (j == 1) {
                        c += s.changeCost * std::fabs(g.TargetX(m) - lastTarget);
                    }
                    const size_t into = static_cast<size_t>(after * lanes + to);
                    if (c < now[into]) {
                        now[into] = c;
                        nowHits[into] = hits[static_cast<size_t>(a * lanes + k)] + swept;
                        parent[static_cast<size_t>(j) * layer + into] = a * lanes + k;
                        choice[static_cast<size_t>(j) * layer + into] = m;
                    }
                }
            }
        }
        best.swap(now);
        hits.swap(nowHits);
    }

    AutopilotPlanner::Plan plan;
    int node = static_cast<int>(std::min_element(best.begin(), best.end()) - best.begin());
    plan.cost = best[static_cast<size_t>(node)];
    plan.expectsHit = hits[static_cast<size_t>(node)] >= s.hitCost;
    plan.path.assign(static_cast<size_t>(g.steps), 0.0f);
    int firstChoice = -1;
    for (int j = g.steps; j >= 1; --j) {
        plan.path[static_cast<size_t>(j - 1)] = g.LaneX(node % lanes);
        firstChoice = choice[static_cast<size_t>(j) * layer + static_cast<size_t>(node)];
        node = parent[static_cast<size_t>(j) * layer + static_cast<size_t>(node)];
    }
    plan.target = firstChoice >= 0 ? g.TargetX(firstChoice) : RiderMotion::ClampToRoad(g.rider.x);
    return plan;
}

}  // namespace

AutopilotPlanner::Plan AutopilotPlanner::Choose(const Rider& rider,
                                                const std::vector<Thing>& things, const Settings& s,
                                                float lastTarget) {
    if (rider.handling <= 0.0f) {
        Plan still;
        still.target = RiderMotion::ClampToRoad(rider.x);
        return still;
    }
    const Grid grid{rider, s};
    return CheapestLine(grid, CostsOf(grid, things), SteeringTable(grid), lastTarget);
}
