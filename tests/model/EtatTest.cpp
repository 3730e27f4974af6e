/*
 * Tests the boat state: InitEtat gives every field of an Etat its start value, Etat keeps five
 * floats followed by doubles, and StepBoat advances a state by one step of length dt with two
 * angles. The step tests start from StartState, call StepBoat, and check the stored fields against
 * expected values. These are worked numbers, a recomputation by hand in double, and long-run
 * limits for settling, rest, angles taken many turns beyond one, and random input.
 */
#include "model/Etat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>

namespace {

// Starts from InitEtat's values and changes only the wind V, which InitEtat sets to 0.
Etat StartState(double wind)
{
    Etat etat;
    InitEtat(etat);
    etat.V = wind;
    return etat;
}

TEST(InitEtat, FillsEveryFieldWithItsStartValue)
{
    Etat etat;
    // The 0xAB bytes come first, so a field that InitEtat skipped keeps them instead of a zero
    // that might happen to match.
    std::memset(&etat, 0xAB, sizeof etat);
    InitEtat(etat);
    EXPECT_EQ(etat.x, 0.0f);
    EXPECT_EQ(etat.y, 1.0f);
    // theta is compared bit for bit, so a start value that rounds to a neighbouring float fails.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(etat.theta), 0x3F060A92u);
    EXPECT_EQ(etat.v, 3.0f);
    EXPECT_EQ(etat.omega, 0.0f);
    EXPECT_EQ(etat.beta, 0.05);
    EXPECT_EQ(etat.J, 3000.0);
    EXPECT_EQ(etat.rg, 4.0);
    EXPECT_EQ(etat.rv, 2.0);
    EXPECT_EQ(etat.alphag, 250.0);
    EXPECT_EQ(etat.alphav, 500.0);
    EXPECT_EQ(etat.alphaf, 100.0);
    EXPECT_EQ(etat.alphatheta, 2000.0);
    EXPECT_EQ(etat.l, 2.0);
    EXPECT_EQ(etat.V, 0.0);
    EXPECT_EQ(etat.m, 1000.0);
    EXPECT_EQ(etat.fg, 0.0);
    EXPECT_EQ(etat.fv, 0.0);
}

TEST(Etat, KeepsItsFieldsInOrderAndWidths)
{
    // x, y, theta, v and omega take 4 bytes each, ending at 20; beta is padded to 24, and fv is
    // the thirteenth double, at 24 + 96 = 120.
    EXPECT_EQ(offsetof(Etat, x), 0u);
    EXPECT_EQ(offsetof(Etat, omega), 16u);
    EXPECT_EQ(sizeof(Etat::omega), 4u);
    EXPECT_EQ(offsetof(Etat, beta), 24u); // aligned double after five floats
    EXPECT_EQ(offsetof(Etat, fv), 24u + 12 * 8u);
    EXPECT_EQ(sizeof(Etat::fv), 8u);
}

// The values expected after one step with dt 0.1 and angles 0.2 and 0. Only the wind term changes
// y: 0.1 × 0.05 × 10 = 0.05, giving 1.10 against 1.15.
struct WorkedStep {
    double wind;
    double fv, x, y, omega, v;
};

class StepBoatWorked : public testing::TestWithParam<WorkedStep> {};

TEST_P(StepBoatWorked, MatchesTheWorkedExample)
{
    const WorkedStep w = GetParam();
    Etat etat = StartState(w.wind);
    const float theta = etat.theta;
    StepBoat(etat, 0.1f, 0.2f, 0.0f);
    EXPECT_NEAR(etat.fv, w.fv, 5e-4);
    // With the second angle at 0, sin(0) makes fg exactly 0.
    EXPECT_EQ(etat.fg, 0.0);
    EXPECT_NEAR(etat.x, w.x, 1e-6);
    EXPECT_NEAR(etat.y, w.y, 1e-6);
    EXPECT_EQ(etat.theta, theta); // omega was 0
    EXPECT_NEAR(etat.omega, w.omega, 1e-6);
    EXPECT_NEAR(etat.v, w.v, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutWind, StepBoatWorked,
                         testing::Values(WorkedStep{10.0, 3449.135, 0.259808, 1.100000, 0.004584, 3.038524},
                                         WorkedStep{0.0, -298.004, 0.259808, 1.150000, -0.000396, 2.964080}));

// The step must read the start-of-step values: recompute it by hand in double from a mid-run state.
TEST(StepBoat, IsAnExplicitEulerStepRoundedOnStore)
{
    Etat etat = StartState(7.0);
    etat.theta = 2.5f;
    etat.omega = 0.3f;
    etat.v = -1.25f;
    const Etat before = etat;
    // The angles go through float as StepBoat receives them, so this recomputation uses the same
    // rounded inputs.
    const double dv = 1.1f, dg = -0.4f, dt = 0.1f;
    StepBoat(etat, 0.1f, 1.1f, -0.4f);

    const double fv = 500.0 * 7.0 * std::cos(2.5 + dv) - 500.0 * before.v * std::sin(dv);
    const double fg = 250.0 * before.v * std::sin(dg);
    EXPECT_DOUBLE_EQ(etat.fv, fv);
    EXPECT_DOUBLE_EQ(etat.fg, fg);
    // Each field is compared exactly against the double result cast to float, so StepBoat must
    // work in double from the values before the step and round only when it stores.
    EXPECT_EQ(etat.x, static_cast<float>(before.x + dt * before.v * std::cos(2.5)));
    EXPECT_EQ(etat.y, static_cast<float>(before.y + dt * (before.v * std::sin(2.5) - 0.05 * 7.0)));
    EXPECT_EQ(etat.theta, static_cast<float>(2.5 + dt * 0.3f));
    EXPECT_EQ(etat.omega, static_cast<float>(0.3f + dt * (1.0 / 3000.0) *
                                                        ((2.0 - 2.0 * std::cos(dv)) * fv -
                                                         4.0 * std::cos(dg) * fg - 2000.0 * 0.3f)));
    EXPECT_EQ(etat.v,
              static_cast<float>(before.v + dt * (1.0 / 1000.0) *
                                                (fv * std::sin(dv) - fg * std::sin(dg) - 100.0 * before.v)));
}

TEST(StepBoat, SettlesBeamOnToTheWindThenDrifts)
{
    Etat etat = StartState(10.0);
    for (int i = 0; i < 3000; ++i) {
        etat.V = 10.0;
        StepBoat(etat, 0.1f, 0.2f, 0.0f);
    }
    // The test expects theta plus the 0.2 angle to settle at π/2, the angle at which the wind term
    // cos(theta + 0.2) in fv is zero.
    EXPECT_NEAR(etat.theta + 0.2, 3.14159265 / 2, 1e-3);
    EXPECT_LT(std::fabs(etat.v), 1e-4);
    EXPECT_LT(std::fabs(etat.omega), 1e-5);
    const float y = etat.y;
    StepBoat(etat, 0.1f, 0.2f, 0.0f);
    // Once settled, y falls by dt × beta × V = 0.1 × 0.05 × 10 = 0.05 per step.
    EXPECT_NEAR(y - etat.y, 0.05, 1e-4);
}

TEST(StepBoat, ChangesNothingAtRestWithoutWind)
{
    // With v, omega and V all zero, every force and rate is zero for any angle, so each field must
    // stay exactly equal.
    for (float angle : {0.0f, 0.2f, -3.0f, 100.0f}) {
        Etat etat = StartState(0.0);
        etat.v = 0.0f;
        etat.omega = 0.0f;
        const Etat before = etat;
        StepBoat(etat, 0.1f, angle, -angle);
        EXPECT_TRUE(etat == before) << "angle " << angle;
    }
}

// Angles are used unwrapped; the trigonometry makes them periodic.
TEST(StepBoat, UsesAnglesFarBeyondPiUnchanged)
{
    // Here far's theta is 2 × 20π ahead of near's; the first angle is raised by 40π and the second
    // lowered by 40π. The loose 0.5 margin on forces allows for float rounding at such large
    // angles.
    const float turns = 20.0f * 3.14159265f;
    Etat near = StartState(10.0);
    Etat far = StartState(10.0);
    far.theta = near.theta + 2 * turns;
    StepBoat(near, 0.1f, 0.2f, 0.3f);
    StepBoat(far, 0.1f, 0.2f + turns * 2, 0.3f - turns * 2);
    EXPECT_NEAR(far.fv, near.fv, 0.5);
    EXPECT_NEAR(far.fg, near.fg, 0.5);
    EXPECT_NEAR(far.v, near.v, 1e-3);
    EXPECT_NEAR(far.theta - 2 * turns, near.theta, 1e-3); // not reduced to one turn
    EXPECT_GT(far.theta, 100.0f);
}

} // namespace

namespace {

// A long run with random angles (far beyond a turn) and winds of 0 to 20: the friction keeps the
// speed and the rate of turn bounded, and nothing becomes infinite or NaN.
TEST(StepBoat, StaysBoundedAndFiniteOverAMillionRandomSteps)
{
    std::mt19937 random(12345);
    std::uniform_real_distribution<float> angle(-50.0f, 50.0f);
    std::uniform_real_distribution<double> wind(0.0, 20.0);
    Etat etat;
    InitEtat(etat);
    float deltav = 0.2f, deltag = 0.0f;
    float maxSpeed = 0.0f, maxTurn = 0.0f;
    for (int i = 0; i < 1000000; ++i) {
        // The angles and the wind are redrawn once every 50 steps.
        if (i % 50 == 0) { // the user changes the trim and the wind now and then
            deltav = angle(random);
            deltag = angle(random);
            etat.V = wind(random);
        }
        StepBoat(etat, 0.1f, deltav, deltag);
        maxSpeed = std::max(maxSpeed, std::fabs(etat.v));
        maxTurn = std::max(maxTurn, std::fabs(etat.omega));
    }
    EXPECT_LT(maxSpeed, 100.0f);
    EXPECT_LT(maxTurn, 10.0f);
    for (double field : {double(etat.x), double(etat.y), double(etat.theta), double(etat.v),
                         double(etat.omega), etat.fv, etat.fg}) {
        EXPECT_TRUE(std::isfinite(field));
    }
}

} // namespace
