/*
 * Integer grid coordinates with componentwise arithmetic, plus equality, ordering and a hash that
 * all depend on exactly x and y, so a cell can be a plain value or a key in ordered and unordered
 * containers alike.
 */
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace host {

// A grid cell or a unit grid direction: (1,0) right, (-1,0) left, (0,1) up, (0,-1) down.
struct Int2 {
    int32_t x = 0;
    int32_t y = 0;

    constexpr Int2() = default;
    constexpr Int2(int32_t x_, int32_t y_) : x(x_), y(y_) {}

    constexpr Int2 operator+(Int2 o) const { return {x + o.x, y + o.y}; }
    constexpr Int2 operator-(Int2 o) const { return {x - o.x, y - o.y}; }
    constexpr Int2 operator-() const { return {-x, -y}; }
    constexpr Int2 operator*(int32_t k) const { return {x * k, y * k}; }
    constexpr Int2& operator+=(Int2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Int2& operator-=(Int2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr bool operator==(const Int2&) const = default;
    // Row-major order (y, then x) so ordered containers of cells iterate predictably.
    constexpr auto operator<=>(const Int2& o) const {
        if (auto c = y <=> o.y; c != 0)
            return c;
        return x <=> o.x;
    }

    static constexpr Int2 Zero() { return {0, 0}; }
    static constexpr Int2 Right() { return {1, 0}; }
    static constexpr Int2 Left() { return {-1, 0}; }
    static constexpr Int2 Up() { return {0, 1}; }
    static constexpr Int2 Down() { return {0, -1}; }
};

struct Int2Hash {
    size_t operator()(Int2 v) const noexcept {
        // Going through uint32_t first stops a negative y from sign-extending over the bits that
        // hold x: (1, -1) packs to 0x00000001FFFFFFFF. Distinct cells therefore give distinct
        // 64-bit inputs to the hash.
        return std::hash<uint64_t>{}((static_cast<uint64_t>(static_cast<uint32_t>(v.x)) << 32) |
                                     static_cast<uint32_t>(v.y));
    }
};

}  // namespace host

// Inheriting the call operator lets unordered containers keyed by Int2 work without naming a
// hasher.
template <>
struct std::hash<host::Int2> : host::Int2Hash {};
