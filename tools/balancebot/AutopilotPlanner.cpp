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

AutopilotPlanner::Plan AutopilotPlanner::Choose(const Rider& rider,
                                                const std::vector<Thing>& things, const Settings& s,
                                                float lastTarget) {
    const float road = RiderMotion::roadHalfWidth;
    const int lanes = Round(2.0f * road / s.laneSpacing) + 1;
    const int targets = Round(2.0f * road / s.targetSpacing) + 1;
    const int steps = std::max(1, s.steps);
    auto laneX = [&](int k) { return -road + static_cast<float>(k) * s.laneSpacing; };
    auto targetX = [&](int m) { return -road + static_cast<float>(m) * s.targetSpacing; };
    auto laneOf = [&](float x) {
        return std::clamp(Round((RiderMotion::ClampToRoad(x) + road) / s.laneSpacing), 0,
                          lanes - 1);
    };

    Plan plan;
    plan.target = RiderMotion::ClampToRoad(rider.x);
    if (rider.handling <= 0.0f) {
        return plan;
    }

    // where each target takes the rider from each lane in one step, by the steering rule
    const int frames = std::max(1, Round(s.step / s.frameTime));
    const float frameTime = s.step / static_cast<float>(frames);
    std::vector<int> next(static_cast<size_t>(lanes * targets));
    for (int k = 0; k < lanes; ++k) {
        for (int m = 0; m < targets; ++m) {
            float x = laneX(k);
            for (int f = 0; f < frames; ++f) {
                x = RiderMotion::SteerStep(x, targetX(m), rider.handling * s.handlingShare,
                                           frameTime);
            }
            next[static_cast<size_t>(k * targets + m)] = laneOf(x);
        }
    }

    // the heights a line can ride at: 0 = the rider's own course (the road, or the jump it
    // is in), a = 1..flight = a steps after taking off from a board on the way
    const int flight =
        std::max(1, static_cast<int>(std::ceil(RiderMotion::JumpFlightTime() / s.step)));
    const int states = flight + 1;
    auto heights = [&](int a, float t0, float t1, float& low, float& high) {
        float h0, h1;
        if (a == 0) {
            h0 = HeightAt(rider, t0);
            h1 = HeightAt(rider, t1);
        } else {
            h0 = std::max(0.0f, RiderMotion::JumpHeight(static_cast<float>(a - 1) * s.step));
            h1 = std::max(0.0f, RiderMotion::JumpHeight(static_cast<float>(a) * s.step));
        }
        low = std::min(h0, h1);
        high = std::max(h0, h1);
    };

    // what each lane costs at each height during each step: the swept stretch of the step
    // against every thing's box over the same time; and where a board throws the bike up
    const size_t layer = static_cast<size_t>(states * lanes);
    // two sets of hazard costs: for the bike upright (holding its line) and leaning into a
    // turn, when its collider's top swings out by up to the bike's lean
    std::vector<float> hazard(static_cast<size_t>(steps + 1) * layer, 0.0f);
    std::vector<float> hazardLean(static_cast<size_t>(steps + 1) * layer, 0.0f);
    const float leanSin = std::sin(glm::radians(std::fabs(rider.lean)));
    const float leanCos = std::cos(glm::radians(std::fabs(rider.lean)));
    std::vector<float> reward(static_cast<size_t>(steps + 1) * layer, 0.0f);
    std::vector<char> launch(static_cast<size_t>((steps + 1) * lanes), 0);
    // how far into each step the bike first meets a board's volume (0 = at its start)
    std::vector<float> boardEntry(static_cast<size_t>(steps + 1), 1.0f);
    auto at = [&](int j, int a, int k) {
        return static_cast<size_t>(j) * layer + static_cast<size_t>(a * lanes + k);
    };
    float discount = 1.0f;
    for (int j = 1; j <= steps; ++j) {
        discount *= s.rewardDiscount;
        const float t0 = static_cast<float>(j - 1) * s.step;
        const float t1 = static_cast<float>(j) * s.step;
        const float z0 = rider.z + TravelAt(rider, t0);
        const float z1 = rider.z + TravelAt(rider, t1);
        const bool shielded = t1 < rider.invincibleFor || t1 < rider.boostFor;
        const bool boosting = t1 < rider.boostFor;
        for (const Thing& thing : things) {
            const bool pickup = thing.kind == Kind::Coin || thing.kind == Kind::Star ||
                                thing.kind == Kind::BoostCharger;
            if ((thing.kind == Kind::Obstacle && shielded) ||
                (thing.kind == Kind::Slick && boosting)) {
                continue;
            }
            glm::vec3 a0, b0, a1, b1;
            BoxAt(thing, t0, a0, b0);
            BoxAt(thing, t1, a1, b1);
            glm::vec3 lo = glm::min(a0, a1);
            glm::vec3 hi = glm::max(b0, b1);
            for (int pass = 0; pass < (thing.hasRestBox ? 2 : 1); ++pass) {
                if (pass == 1) {
                    lo = thing.restMin;
                    hi = thing.restMax;
                }
                const glm::vec3 half = s.pickupHalf;
                if (pickup || thing.kind == Kind::JumpPad) {
                    if (hi.z < z0 - half.z || lo.z > z1 + half.z) {
                        continue;
                    }
                    // a pickup counts when the line reaches well into it; a board throws the
                    // bike up at a graze
                    const float depth = thing.kind == Kind::Star      ? s.starDepth
                                        : thing.kind == Kind::JumpPad ? 0.0f
                                                                      : s.pickupDepth;
                    int first = 0, end = 0;
                    LaneRange(lo.x - half.x + depth, hi.x + half.x - depth, s.laneSpacing, lanes,
                              first, end);
                    if (thing.kind == Kind::JumpPad) {
                        // only a bike low enough to meet the board's volume takes off
                        float yLow, yHigh;
                        heights(0, t0, t1, yLow, yHigh);
                        if (yLow <= hi.y) {
                            for (int k = first; k < end; ++k) {
                                launch[static_cast<size_t>(j * lanes + k)] = 1;
                            }
                            const float enter = lo.z - half.z;  // the bike's front meets it
                            const float f = z1 > z0 ? (enter - z0) / (z1 - z0) : 0.0f;
                            float& e = boardEntry[static_cast<size_t>(j)];
                            e = std::min(e, std::clamp(f, 0.0f, 1.0f));
                            // a line meaning to pass by keeps some room to it
                            int nearFirst = 0, nearEnd = 0;
                            LaneRange(lo.x - half.x - s.padMargin, hi.x + half.x + s.padMargin,
                                      s.laneSpacing, lanes, nearFirst, nearEnd);
                            for (int k = nearFirst; k < nearEnd; ++k) {
                                if (k < first || k >= end) {
                                    reward[at(j, 0, k)] -= s.padNearCost;
                                }
                            }
                        }
                        continue;
                    }
                    const float value = thing.kind == Kind::Coin   ? s.coinReward
                                        : thing.kind == Kind::Star ? s.starReward
                                                                   : s.boostReward;
                    for (int a = 0; a < states; ++a) {
                        float yLow, yHigh;
                        heights(a, t0, t1, yLow, yHigh);
                        if (hi.y < yLow || lo.y > yHigh + 2.0f * half.y) {
                            continue;
                        }
                        for (int k = first; k < end; ++k) {
                            reward[at(j, a, k)] += value * discount;
                        }
                        if (thing.kind == Kind::Star) {
                            // a graze takes it too: worth a share, so a line that can only
                            // just reach it still goes for it
                            int grazeFirst = 0, grazeEnd = 0;
                            LaneRange(lo.x - half.x + s.pickupDepth, hi.x + half.x - s.pickupDepth,
                                      s.laneSpacing, lanes, grazeFirst, grazeEnd);
                            for (int k = grazeFirst; k < grazeEnd; ++k) {
                                if (k < first || k >= end) {
                                    reward[at(j, a, k)] += s.starGrazeShare * value * discount;
                                }
                            }
                        }
                    }
                    continue;
                }
                // a moving thing is followed through the step in parts, so only where it is
                // while the bike is level with it counts
                const bool moves = thing.swings || thing.velocity != glm::vec3(0.0f);
                const int parts = moves && pass == 0 ? s.movingParts : 1;
                const float reach = s.halfLength + s.lengthMargin;
                const float cost = thing.kind == Kind::Obstacle ? s.hitCost : s.slickCost;
                for (int part = 0; part < parts; ++part) {
                    glm::vec3 plo = lo, phi = hi;
                    float za = z0, zb = z1;
                    if (parts > 1) {
                        const float ta = t0 + (t1 - t0) * static_cast<float>(part) / parts;
                        const float tb = t0 + (t1 - t0) * static_cast<float>(part + 1) / parts;
                        za = rider.z + TravelAt(rider, ta);
                        zb = rider.z + TravelAt(rider, tb);
                        glm::vec3 a2, b2, a3, b3;
                        BoxAt(thing, ta, a2, b2);
                        BoxAt(thing, tb, a3, b3);
                        plo = glm::min(a2, a3);
                        phi = glm::max(b2, b3);
                    }
                    if (phi.z < za - reach || plo.z > zb + reach) {
                        continue;
                    }
                    for (int a = 0; a < states; ++a) {
                        float yLow, yHigh;
                        heights(a, t0, t1, yLow, yHigh);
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
                            LaneRange(plo.x - side, phi.x + side, s.laneSpacing, lanes, first, end);
                            std::vector<float>& costs = set == 0 ? hazard : hazardLean;
                            for (int k = first; k < end; ++k) {
                                float& c = costs[at(j, a, k)];
                                c = std::max(c, cost);
                            }
                        }
                    }
                }
            }
        }
    }

    // the cheapest sequence of targets, step by step, over (height state, lane)
    std::vector<float> best(layer, kInfinity);
    std::vector<float> hits(layer, 0.0f);
    std::vector<int> parent(static_cast<size_t>(steps + 1) * layer, -1);
    std::vector<int> choice(static_cast<size_t>(steps + 1) * layer, -1);
    const int start = laneOf(rider.x);
    best[static_cast<size_t>(start)] = 0.0f;
    for (int j = 1; j <= steps; ++j) {
        std::vector<float> now(layer, kInfinity);
        std::vector<float> nowHits(layer, 0.0f);
        for (int a = 0; a < states; ++a) {
            const float* hz = &hazard[at(j, a, 0)];
            const float* hzLean = &hazardLean[at(j, a, 0)];
            for (int k = 0; k < lanes; ++k) {
                const float base = best[static_cast<size_t>(a * lanes + k)];
                if (base == kInfinity) {
                    continue;
                }
                for (int m = 0; m < targets; ++m) {
                    const int to = next[static_cast<size_t>(k * targets + m)];
                    // the bike sweeps the lanes between where it starts and ends the step
                    // steering leans the bike; holding the line keeps it upright
                    const float* h = std::fabs(targetX(m) - laneX(k)) > s.leanFrom ? hzLean : hz;
                    const float swept = std::max({h[k], h[(k + to) / 2], h[to]});
                    int after = a == 0 ? 0 : (a + 1 > flight ? 0 : a + 1);
                    // the lanes the bike sweeps from where it meets a board's volume on
                    const char* board = &launch[static_cast<size_t>(j * lanes)];
                    const float entry = boardEntry[static_cast<size_t>(j)];
                    const int from = k + static_cast<int>(std::lround(entry * (to - k)));
                    if (a == 0 &&
                        (board[from] != 0 || board[(from + to) / 2] != 0 || board[to] != 0)) {
                        after = 1;
                    }
                    float c = base + swept - reward[at(j, a, to)] +
                              s.moveCost * (targetX(m) - laneX(k)) * (targetX(m) - laneX(k));
                    if (j == 1) {
                        c += s.changeCost * std::fabs(targetX(m) - lastTarget);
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
    int node = static_cast<int>(std::min_element(best.begin(), best.end()) - best.begin());
    plan.cost = best[static_cast<size_t>(node)];
    plan.expectsHit = hits[static_cast<size_t>(node)] >= s.hitCost;
    plan.path.assign(static_cast<size_t>(steps), 0.0f);
    int firstChoice = -1;
    for (int j = steps; j >= 1; --j) {
        plan.path[static_cast<size_t>(j - 1)] = laneX(node % lanes);
        firstChoice = choice[static_cast<size_t>(j) * layer + static_cast<size_t>(node)];
        node = parent[static_cast<size_t>(j) * layer + static_cast<size_t>(node)];
    }
    if (firstChoice >= 0) {
        plan.target = targetX(firstChoice);
    }
    return plan;
}
