// Code page 932 <-> UTF-8 through glibc's iconv: the cases the Windows build
// checks under Wine too (Cp932Cases.h).
#include "Cp932Cases.h"

#include <gtest/gtest.h>

namespace {

using cp932cases::Faults;

TEST(Cp932, BadBytesAreReplacedOneByOneOrRefused) { EXPECT_EQ(cp932cases::CheckToUtf8(), Faults{}); }

TEST(Cp932, CharactersCodePage932LacksAreRefusedOrMarked) { EXPECT_EQ(cp932cases::CheckFromUtf8(), Faults{}); }

TEST(Cp932, FixedBuffersHoldWholeCharacters) { EXPECT_EQ(cp932cases::CheckCopy(), Faults{}); }

TEST(Cp932, EveryCodeComesBack) { EXPECT_EQ(cp932cases::CheckRoundTrips(), Faults{}); }

}  // namespace
