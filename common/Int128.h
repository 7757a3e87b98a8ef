// A signed 128-bit integer for products of two 64-bit values: the
// compiler's own where it has one, otherwise SoftInt128 (32-bit targets).
#pragma once

#include <cstdint>

// Two's complement in two 64-bit halves, with the operations of the
// built-in type that the callers use: + - * / and <, truncating division,
// and the conversion to long long that keeps the low 64 bits.
class SoftInt128 {
public:
    constexpr SoftInt128(long long value = 0)
        : m_low(static_cast<uint64_t>(value)), m_high(value < 0 ? ~uint64_t{0} : 0) {}

    explicit constexpr operator long long() const { return static_cast<long long>(m_low); }

    friend constexpr SoftInt128 operator+(SoftInt128 a, SoftInt128 b) {
        uint64_t low = a.m_low + b.m_low;
        return SoftInt128(low, a.m_high + b.m_high + (low < a.m_low ? 1 : 0));
    }
    friend constexpr SoftInt128 operator-(SoftInt128 a) { return SoftInt128(~a.m_low, ~a.m_high) + SoftInt128(1); }
    friend constexpr SoftInt128 operator-(SoftInt128 a, SoftInt128 b) { return a + -b; }

    friend constexpr SoftInt128 operator*(SoftInt128 a, SoftInt128 b) {
        SoftInt128 product = MultiplyLow(a.m_low, b.m_low);
        product.m_high += a.m_low * b.m_high + a.m_high * b.m_low;
        return product;
    }

    friend constexpr SoftInt128 operator/(SoftInt128 a, SoftInt128 b) {
        bool negative = a.IsNegative() != b.IsNegative();
        SoftInt128 quotient = DivideMagnitudes(a.IsNegative() ? -a : a, b.IsNegative() ? -b : b);
        return negative ? -quotient : quotient;
    }

    friend constexpr bool operator<(SoftInt128 a, SoftInt128 b) {
        if (a.m_high != b.m_high) return static_cast<int64_t>(a.m_high) < static_cast<int64_t>(b.m_high);
        return a.m_low < b.m_low;
    }
    friend constexpr bool operator==(SoftInt128 a, SoftInt128 b) = default;

private:
    constexpr SoftInt128(uint64_t low, uint64_t high) : m_low(low), m_high(high) {}

    constexpr bool IsNegative() const { return static_cast<int64_t>(m_high) < 0; }

    // The full 128-bit product of two 64-bit halves, from 32-bit pieces.
    static constexpr SoftInt128 MultiplyLow(uint64_t a, uint64_t b) {
        uint64_t a0 = a & 0xFFFFFFFFu, a1 = a >> 32, b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
        uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
        uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
        uint64_t low = (middle << 32) | (p00 & 0xFFFFFFFFu);
        uint64_t high = p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32);
        return SoftInt128(low, high);
    }

    // Unsigned long division, one bit at a time; divisor not zero. The
    // magnitude of the most negative value is its own bit pattern, which
    // reads correctly as unsigned.
    static constexpr SoftInt128 DivideMagnitudes(SoftInt128 dividend, SoftInt128 divisor) {
        uint64_t quotientLow = 0, quotientHigh = 0, remLow = 0, remHigh = 0;
        for (int bit = 127; bit >= 0; --bit) {
            remHigh = (remHigh << 1) | (remLow >> 63);
            uint64_t next = bit >= 64 ? dividend.m_high >> (bit - 64) : dividend.m_low >> bit;
            remLow = (remLow << 1) | (next & 1);
            bool fits = remHigh != divisor.m_high ? remHigh > divisor.m_high : remLow >= divisor.m_low;
            if (fits) {
                uint64_t low = remLow - divisor.m_low;
                remHigh = remHigh - divisor.m_high - (low > remLow ? 1 : 0);
                remLow = low;
                if (bit >= 64) {
                    quotientHigh |= uint64_t{1} << (bit - 64);
                } else {
                    quotientLow |= uint64_t{1} << bit;
                }
            }
        }
        return SoftInt128(quotientLow, quotientHigh);
    }

    uint64_t m_low;
    uint64_t m_high;
};

#ifdef __SIZEOF_INT128__
using Int128 = __int128;
#else
using Int128 = SoftInt128;
#endif
