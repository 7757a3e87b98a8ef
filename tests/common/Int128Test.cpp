// The 128-bit integer of 32-bit targets against the compiler's own: every
// operation the dash plotter's step arithmetic uses, on the edges of the
// 64-bit range and on many products of two 64-bit values.
#include "common/Int128.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <vector>

namespace {

const SoftInt128 kSoftHalf = SoftInt128(1LL << 32) * SoftInt128(1LL << 32);
const __int128 kHalf = __int128{1} << 64;

// Both halves, through the type's own operations: the low 64 bits and the
// quotient by 2^64.
void ExpectSame(SoftInt128 soft, __int128 wide, const char* what, long long a, long long b) {
    SCOPED_TRACE(::testing::Message() << what << " of " << a << " and " << b);
    EXPECT_EQ(static_cast<long long>(soft), static_cast<long long>(wide));
    EXPECT_EQ(static_cast<long long>(soft / kSoftHalf), static_cast<long long>(wide / kHalf));
}

std::vector<long long> Operands() {
    std::vector<long long> values = {0,        1,          -1,        2,          -2,       3,
                                     7,        -7,         1LL << 31, -(1LL << 31), 1LL << 32, (1LL << 32) - 1,
                                     1LL << 62, -(1LL << 62), LLONG_MAX, LLONG_MIN,  LLONG_MAX - 1, LLONG_MIN + 1};
    std::mt19937_64 random(20240104);
    for (int n = 0; n < 60; ++n) {
        long long value = static_cast<long long>(random());
        // Every size of operand, not only the large ones.
        values.push_back(value >> (n % 63));
    }
    return values;
}

TEST(SoftInt128Test, ArithmeticAndOrderMatchTheBuiltInType) {
    std::vector<long long> operands = Operands();
    for (long long a : operands) {
        for (long long b : operands) {
            SoftInt128 softA(a), softB(b);
            __int128 wideA = a, wideB = b;
            ExpectSame(softA + softB, wideA + wideB, "sum", a, b);
            ExpectSame(softA - softB, wideA - wideB, "difference", a, b);
            ExpectSame(-softA, -wideA, "negation", a, b);
            SoftInt128 softProduct = softA * softB;
            __int128 wideProduct = wideA * wideB;
            ExpectSame(softProduct, wideProduct, "product", a, b);
            EXPECT_EQ(softA < softB, wideA < wideB) << a << " < " << b;
            EXPECT_EQ(softProduct < softA, wideProduct < wideA) << a << " * " << b << " < " << a;
            if (b != 0) {
                ExpectSame(softA / softB, wideA / wideB, "quotient", a, b);
                // A product of two 64-bit values divided back down, as the
                // plotter's walk does.
                ExpectSame((softProduct + softA) / softB, (wideProduct + wideA) / wideB, "product quotient", a, b);
            }
        }
    }
}

}  // namespace
