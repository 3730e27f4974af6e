// Angles between the model's radians and OpenGL's degrees, with pi taken as a float, as every
// conversion of the program takes it.
#pragma once

inline constexpr float kPi = 3.1415927f;

inline float RadiansToDegrees(double radians)
{
    return static_cast<float>(radians * 180 / kPi);
}

inline double DegreesToRadians(double degrees)
{
    return degrees * kPi / 180;
}
