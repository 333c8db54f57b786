/*
 * Small value types for points, vectors and colours, with the arithmetic the engine needs. They
 * are passed and returned by value, so an operation leaves its operands unchanged. Equality
 * compares the floats exactly, without a tolerance.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
    float x = 0;
    float y = 0;

    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2 a, Vec2 b) = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(Vec3 a, Vec3 b) = default;
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    Vec2 xy() const { return {x, y}; }

    static Vec3 one() { return {1, 1, 1}; }
    static Vec3 zero() { return {0, 0, 0}; }
    static float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
    // Interpolation with the factor clamped to 0..1.
    static Vec3 lerp(Vec3 a, Vec3 b, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    // Moves at most maxStep along the straight line to the target. From (0, 0, 0) to (3, 4, 0)
    // with a step of 1, the length is 5, the factor 0.2 and the result (0.6, 0.8, 0).
    static Vec3 moveTowards(Vec3 from, Vec3 to, float maxStep) {
        Vec3 delta = to - from;
        float length = delta.length();
        // Returning the target itself avoids overshoot and rounding, so a caller can test arrival
        // with ==. The zero test prevents a division by zero when maxStep is negative.
        if (length <= maxStep || length == 0.0f) {
            return to;
        }
        return from + delta * (maxStep / length);
    }
};

// A colour with channels from 0 to 1.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    friend bool operator==(Color a, Color b) = default;
    static Color white() { return {1, 1, 1, 1}; }
    static Color black() { return {0, 0, 0, 1}; }
    // Maps 0 to 0, 51 to 0.2 and 255 to 1; values outside 0 to 255 are not clamped.
    static Color fromBytes(int r, int g, int b, int a = 255) {
        return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                static_cast<float>(b) / 255.0f, static_cast<float>(a) / 255.0f};
    }
};

}  // namespace engine
