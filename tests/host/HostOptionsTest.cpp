// The command line as alveron reads it: each option's value, and a clear
// reason for what it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostOptions.h"

namespace {

// Both spellings, "--scale 2" and "--scale=3", are covered. Without the option the scale stays 0,
// a value that cannot be given explicitly. An empty value after the equals sign is a bad value,
// while a missing argument has its own message.
TEST(HostOptions, ScaleTakesAWholeNumberFromOneToFour) {
    struct Case {
        std::vector<std::string> args;
        bool parsed;
        int scale;  // when parsed
        const char* error;  // part of the reason, when not
    } cases[] = {
        {{}, true, 0, ""},
        {{"--scale", "1"}, true, 1, ""},
        {{"--scale", "2"}, true, 2, ""},
        {{"--scale=3"}, true, 3, ""},
        {{"--scale", "4", "--plugin", "x.hpl"}, true, 4, ""},
        {{"--scale", "0"}, false, 0, "bad --scale value '0' (an integer from 1 to 4)"},
        {{"--scale", "5"}, false, 0, "bad --scale value '5'"},
        {{"--scale", "-2"}, false, 0, "bad --scale value '-2'"},
        {{"--scale", "1.5"}, false, 0, "bad --scale value '1.5'"},
        {{"--scale", "2x"}, false, 0, "bad --scale value '2x'"},
        {{"--scale="}, false, 0, "bad --scale value ''"},
        {{"--scale"}, false, 0, "--scale needs a value"},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& arg : c.args) line += arg + " ";
        // Options and error are new for each case, so a scale or message left by one row cannot
        // make the next one pass.
        HostOptions options;
        std::string error;
        EXPECT_EQ(ParseHostOptions(c.args, &options, &error), c.parsed) << line;
        // The scale is compared only after a successful parse. For a refusal the expected text may
        // be just a part of the message.
        if (c.parsed)
            EXPECT_EQ(options.scale, c.scale) << line;
        else
            EXPECT_NE(error.find(c.error), std::string::npos) << line << ": " << error;
    }
    EXPECT_NE(std::string(HOST_USAGE).find("[--scale N]"), std::string::npos);
}

}  // namespace
