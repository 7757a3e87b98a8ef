// Drawings to convert, the converter run in this process or as the program,
// and figure-by-figure comparison of drawings.
#pragma once

#include "ModelFixture.h"

#include <string>
#include <vector>

class ConvertTest : public ModelTest {
protected:
    // Runs the conversion in this process; "" when it succeeded, else the
    // error it stopped with.
    std::string RunConvert(const std::vector<std::string>& arguments);

    struct ProgramRun {
        int exitCode = -1;
        std::string standardError;
    };
    // Runs build/bin/gdtconv with the arguments (each quoted for the shell).
    ProgramRun RunProgram(const std::vector<std::string>& arguments);
    // The same with a resource limit (setrlimit) in the child: RLIMIT_AS to
    // see that an input takes no more memory, RLIMIT_FSIZE (SIGXFSZ ignored)
    // for a disk that fills up.
    ProgramRun RunProgramWithLimit(const std::vector<std::string>& arguments, int resource, unsigned long bytes);

    // The drawing in a file, as the plug-in reads it.
    CDrawDocument ReadBack(const std::filesystem::path& path);

    std::string Path(const std::string& name) const { return PathIn(name).string(); }
};

// Text as the command line and GIS files carry it. Plain literals here are
// code page 932, as the plug-in stores them; u8 literals stay UTF-8.
inline std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// Two layers (the second hidden) holding every kind of figure and every
// special case a file can have: negative box extents, both writing
// directions, clockwise and anticlockwise areas, paths of one and two points
// and of none, a deleted figure and point, reserved values, a colour with its
// high byte set, texts in Japanese.
void BuildEveryKindDrawing();

// Every stored field equal; positions of points within pointTolerance
// degrees (the datum's round trip), the stored box values exactly.
void ExpectSameDrawing(const CDrawDocument& expected, const CDrawDocument& actual, double pointTolerance);
