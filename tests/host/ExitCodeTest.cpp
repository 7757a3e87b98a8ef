// The alveron program's exit codes and messages, run as a subprocess.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "HostTestSupport.h"

namespace {

// Without a display: no variable names one.
const char NO_DISPLAY[] = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ";

// Each row is one script run to its end: 0 for a clean run, 2 for a script that can't be read or
// carried out, 3 when questions and answers don't match up. That last group covers a question
// without an answer, an answer of the wrong kind and an answer nobody asked for.
TEST(ExitCodes, ScriptOutcomes) {
    struct Case {
        const char* name;
        const char* script;
        int exitCode;
        const char* message;  // a piece of stderr
    } cases[] = {
        {"clean run", "answer no\nmenu 10 1\nquit\n", 0, ""},
        {"unknown verb", "# comment\n\nfly away\n", 2, "script.txt:3: unknown command 'fly'"},
        {"non-numeric argument", "menu 10 x\n", 2, "script.txt:1: menu: CODE and N must be integers"},
        {"extra argument", "about now\n", 2, "script.txt:1: about: extra argument"},
        {"missing argument", "menu 10\n", 2, "script.txt:1: menu: missing argument"},
        {"no such menu item", "menu 10 3\n", 2, "no menu item 3 under position code 10 (2 registered)"},
        {"unanswered question", "about\nmenu 10 1\nquit\n", 3, "script.txt:2: unanswered request"},
        {"answer that does not fit", "answer ok\nmenu 10 1\n", 3, "script.txt:2:"},
        {"left-over answer", "answer yes\n", 3, "1 answer left over"},
    };
    for (const Case& c : cases) {
        // A new directory for each row keeps the profile of one run from reaching the next.
        TempDir dir;
        WriteText(dir.File("script.txt"), c.script);
        RunResult result = RunAlveron(dir, "--plugin " + Quote(TestPluginPath()) + " --profile " +
                                               Quote(dir.File("p.ini")) + " --script " +
                                               Quote(dir.File("script.txt")));
        EXPECT_EQ(result.exitCode, c.exitCode) << c.name << ": " << result.errors;
        EXPECT_NE(result.errors.find(c.message), std::string::npos) << c.name << ": " << result.errors;
    }
}

// Code 1 stands for something that could not be loaded or opened, 2 for a command line that is
// wrong in itself.
TEST(ExitCodes, LoadFailuresNameTheFile) {
    TempDir dir;
    WriteText(dir.File("script.txt"), "quit\n");
    // A directory where the profile file should be is there but can't be read as a file.
    std::filesystem::create_directory(dir.File("profile-dir"));
    // Every row but the last adds this; the last leaves the script out so that the program needs a
    // display.
    std::string script = " --script " + Quote(dir.File("script.txt"));
    std::string missing = dir.File("Missing.hpl");
    struct Case {
        const char* name;
        std::string args;
        int exitCode;
        std::string message;
    } cases[] = {
        {"missing plug-in", "--plugin " + Quote(missing) + script, 1, missing},
        {"no entry points", "--plugin " + Quote(NoEntryPluginPath()) + script, 1,
         "noentryplugin.hpl is not an Alveron plug-in: missing entry point Init, Load, Close, Release, About"},
        {"unreadable profile",
         "--plugin " + Quote(TestPluginPath()) + " --profile " + Quote(dir.File("profile-dir")) + script, 1,
         "cannot read profile " + dir.File("profile-dir")},
        {"bad host version", "--host-version 12a" + script, 2, "usage: alveron"},
        {"unknown option", "--fly" + script, 2, "unknown option --fly"},
        {"no script and no display", "--plugin " + Quote(TestPluginPath()), 1,
         "alveron: no display: set DISPLAY, or run a script with --script FILE\n"},
    };
    for (const Case& c : cases) {
        // The display variables are removed for all rows, so the outcome is the same on a desktop
        // and on a build machine.
        RunResult result = RunAlveron(dir, c.args, NO_DISPLAY);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.name << ": " << result.errors;
        EXPECT_NE(result.errors.find(c.message), std::string::npos) << c.name << ": " << result.errors;
        // One clear message, not a cascade.
        EXPECT_LE(std::count(result.errors.begin(), result.errors.end(), '\n'), 3) << c.name;
    }
}

// A line the profile cannot hold (a file name with a line break once made
// one) kept alveron from starting at every launch: it costs that line only.
TEST(ExitCodes, AnUnreadableProfileLineCostsThatLineAlone) {
    TempDir dir;
    WriteText(dir.File("script.txt"), "answer yes\nmenu 10 1\nquit\n");
    WriteText(dir.File("p.ini"), "[testplugin]\nthis is not a setting\nruns=4\n");
    RunResult result = RunAlveron(dir, "--plugin " + Quote(TestPluginPath()) + " --profile " +
                                           Quote(dir.File("p.ini")) + " --script " + Quote(dir.File("script.txt")));
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_NE(result.errors.find(dir.File("p.ini") + ":2:"), std::string::npos) << result.errors;
    // The line stays as it was; the settings around it are read and written.
    std::string text = ReadText(dir.File("p.ini"));
    // The line breaks on both sides make this match a whole line; "runs=50" would not pass for
    // "runs=5" below.
    EXPECT_NE(text.find("\nthis is not a setting\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nruns=5\n"), std::string::npos) << text;
}

}  // namespace
