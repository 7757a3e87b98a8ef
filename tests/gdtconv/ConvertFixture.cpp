/*
 * Supplies what the conversion tests share: ways to run a conversion, a sample drawing, and a
 * field-by-field comparison. A conversion runs either in this process, where its error comes back
 * as text, or as a separate program, whose exit status and standard error are collected. Drawings
 * pass through the one global g_document, which both the builder and the reader clear first, so a
 * test must write or copy a drawing before asking for the next. The comparison works on separate
 * copies and reports differences as test failures instead of returning a result.
 */
#include "ConvertFixture.h"

#include "tests/common/Sanitized.h"

#include "Convert.h"
#include "ConvertError.h"
#include "ConvertOptions.h"
#include "Warnings.h"

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

std::string ConvertTest::RunConvert(const std::vector<std::string>& arguments) {
    Warnings warnings(nullptr);
    try {
        // Parsing sits inside the try as well, so a ConvertError about the arguments comes back as
        // text just like one from the conversion. Exceptions of other types pass through to the
        // test.
        Convert(ParseCommandLine(arguments), warnings);
    } catch (const ConvertError& error) {
        return error.what();
    }
    return "";
}

// Goes through the shell, so the program is looked up in VELMORA_BIN, or in the current directory
// when that is unset.
ConvertTest::ProgramRun ConvertTest::RunProgram(const std::vector<std::string>& arguments) {
    const char* bin = std::getenv("VELMORA_BIN");
    std::string command = std::string(bin ? bin : ".") + "/gdtconv";
    for (const std::string& argument : arguments) {
        std::string quoted = "'";
        // Inside single quotes the shell takes every character literally except the quote itself,
        // which has to close the string, add an escaped quote and open it again: it's becomes
        // 'it'\''s'. Bytes of code page 932 or UTF-8 pass unchanged.
        for (char c : argument) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        command += " " + quoted + "'";
    }
    std::string errors = Path("stderr.txt");
    command += " 2>'" + errors + "'";
    ProgramRun run;
    int status = std::system(command.c_str());
    // The value from system() is a wait status, not an exit code: on Linux an exit with 1 arrives
    // as 256. -1 means there was no normal exit to report.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.standardError = ReadBytes(errors);
    std::filesystem::remove(errors);
    return run;
}

// Forks and executes the program directly, with no shell between, so the arguments need no quoting
// and the limit falls on the converter alone.
ConvertTest::ProgramRun ConvertTest::RunProgramWithLimit(const std::vector<std::string>& arguments, int resource,
                                                         unsigned long bytes) {
    const char* bin = std::getenv("VELMORA_BIN");
    std::string program = std::string(bin ? bin : ".") + "/gdtconv";
    // execv wants writable char pointers, so the arguments are copied. argv points into these
    // strings and into program, so neither may be changed or resized before the exec.
    std::vector<std::string> copies = arguments;
    std::vector<char*> argv = {program.data()};
    for (std::string& argument : copies) argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::string errors = Path("stderr.txt");
    pid_t child = ::fork();
    // An ignored signal stays ignored across execv, so a write past RLIMIT_FSIZE fails with an
    // error the program can handle instead of killing it.
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // Standard error goes to its file before the limit applies.
        int descriptor = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(descriptor, 2);
        if (SANITIZED && resource == RLIMIT_AS) {
            // The sanitizer's shadow needs the address space: bound what
            // the child holds instead, and any one allocation.
            const char* given = std::getenv("ASAN_OPTIONS");
            // The size is given in whole mebibytes: 536870912 bytes shifted right by 20 gives 512.
            // Options already in the environment are kept and ours come after them, since a later
            // setting overrides an earlier one. This must be set before execv, because the
            // sanitizer reads it at startup.
            std::string options = std::string(given ? given : "") + ":hard_rss_limit_mb=" +
                                  std::to_string(bytes >> 20) + ":max_allocation_size_mb=" + std::to_string(bytes >> 20);
            ::setenv("ASAN_OPTIONS", options.c_str(), 1);
        } else {
            // Soft and hard limits are equal, and both carry over into the executed program.
            struct rlimit limit {bytes, bytes};
            ::setrlimit(resource, &limit);
        }
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    // Only the parent gets here: the child either becomes the program or leaves with 127, the
    // shell's own code for a command not found.
    ProgramRun run;
    int status = 0;
    // The wait comes before the file is read, as the program may write to it until it ends.
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.standardError = ReadBytes(errors);
    std::filesystem::remove(errors);
    return run;
}

// Replaces whatever g_document held and leaves it empty. The check on the read is not fatal, so
// after a failure the caller still gets a copy of whatever was loaded.
CDrawDocument ConvertTest::ReadBack(const std::filesystem::path& path) {
    g_document.ClearDocument();
    EXPECT_EQ(ReadDrawing(path.string().c_str(), 0), DRAWING_READ) << path;
    CDrawDocument copy = g_document;
    g_document.ClearDocument();
    return copy;
}

// Leaves the drawing in g_document. The first layer has 12 figures in memory but 11 in a file, so
// compare a conversion with the drawing read back, not with this one. Each figure is finished
// before the next is added, so no reference is used after the list has grown.
void BuildEveryKindDrawing() {
    g_document.ClearDocument();
    CDrawLayer& roads = *g_document.AddLayer();
    roads.m_name = "道路と建物";

    // A rectangle dragged from its north-east corner: both extents negative.
    CDrawShape& square = AddShape(roads, MakeBox(SK_RECT, 35.6791, 139.7665, -0.0022, -0.0035));
    square.m_name = "広場";
    square.m_lineFill = LineFillAttr{RGB(200, 0, 0), RGB(255, 0, 0), 1, 2, 1};
    square.m_reserved = 7;
    square.m_reservedText = "予約";

    CDrawShape& pond = AddShape(roads, MakeBox(SK_ELLIPSE, 35.6759, 139.767, 0.0018, 0.003));
    pond.m_name = "池";
    // A colour with its high byte set, as a file may hold one.
    pond.m_lineFill = LineFillAttr{0x01A00000, RGB(0, 90, 220), 13, 2, 20};

    // For a text the second pair is a position, not an extent as for the rectangle and the
    // ellipse.
    CDrawShape& label = AddShape(roads, MakeBox(SK_TEXT, 35.6812, 139.7671, 35.6822, 139.7690));
    label.m_name = "駅名";
    label.m_textAttr.m_text = "東京駅\r\n丸の内口";
    label.m_textAttr.m_boxWidth = 120;
    label.m_textAttr.m_boxHeight = 48;
    label.m_textAttr.m_marginLeft = 2;
    label.m_textAttr.m_marginTop = 3;
    label.m_textAttr.m_marginRight = 4;
    label.m_textAttr.m_marginBottom = 5;
    label.m_textAttr.m_showFrame = 0;
    label.m_textAttr.m_reservedFlag = 1;
    label.m_textAttr.m_reservedText = "予備";
    label.m_textAttr.m_font.m_size = 120;
    label.m_textAttr.m_font.m_bold = 1;
    label.m_textAttr.m_font.m_outline = 1;
    label.m_textAttr.m_font.m_outlineColor = RGB(255, 255, 0);
    label.m_textAttr.m_font.m_textColor = RGB(0, 0, 128);
    label.m_textAttr.m_font.m_charSpacing = 2;
    label.m_textAttr.m_font.m_lineSpacing = -1;
    label.m_lineFill.fillPattern = 2;
    label.m_lineFill.fillColor = RGB(255, 255, 255);

    CDrawShape& upright = AddShape(roads, MakeBox(SK_TEXT, 35.6770, 139.7630, 35.6770, 139.7630));
    // Reset comes before the other font settings, so it cannot undo them.
    upright.m_textAttr.m_font.Reset(1);
    upright.m_textAttr.m_font.m_italic = 1;
    upright.m_textAttr.m_font.m_underline = 1;
    upright.m_textAttr.m_text = "縦書き";

    CDrawShape& road = AddShape(roads, MakeLine(SK_LINE, {{35.6800, 139.7600}, {35.6805, 139.7650}, {35.6790, 139.7700}, {35.6780, 139.7720}}));
    road.m_name = "道";
    road.m_lineFill.lineWidth = 5;
    road.m_lineFill.lineStyle = 11;
    // A vertex deleted in place: the file leaves it out.
    road.m_points[1].m_inUse = 0;

    AddShape(roads, MakeLine(SK_AREA, {{35.6750, 139.7600}, {35.6760, 139.7610}, {35.6750, 139.7620}, {35.6740, 139.7610}}))
        .m_lineFill = LineFillAttr{RGB(0, 128, 0), RGB(0, 200, 0), 1, 1, 27};  // clockwise
    // Runs east along the south side first, then north and back west. Areas list each corner once,
    // without repeating the first to close the ring.
    AddShape(roads, MakeLine(SK_AREA, {{35.6700, 139.7600}, {35.6700, 139.7620}, {35.6720, 139.7630}, {35.6730, 139.7610}, {35.6720, 139.7600}}))
        .m_name = "反時計回り";
    CDrawShape& path = AddShape(roads, MakeLine(SK_TEXTLINE, {{35.6830, 139.7600}, {35.6840, 139.7650}, {35.6835, 139.7700}}));
    path.m_textAttr.m_text = "テキストライン";
    path.m_textAttr.m_font.m_textColor = RGB(128, 0, 128);

    // Fewer points than a GIS geometry needs: a line takes two, and a closed ring four counting
    // the repeated first.
    AddShape(roads, MakeLine(SK_LINE, {{35.6850, 139.7650}}));
    AddShape(roads, MakeLine(SK_AREA, {{35.6860, 139.7650}, {35.6861, 139.7660}}));
    AddShape(roads, MakeLine(SK_TEXTLINE, {})).m_textAttr.m_text = "点なし";
    // A figure deleted in place: the file leaves it out.
    AddShape(roads, MakeBox(SK_RECT, 35.0, 139.0, 0.1, 0.1)).m_inUse = 0;

    CDrawLayer& hidden = *g_document.AddLayer();
    hidden.m_name = "隠し";
    hidden.m_visible = 0;
    AddShape(hidden, MakeBox(SK_RECT, 35.6900, 139.7800, 0.001, 0.001));
    g_document.m_current = 0;
}

namespace {

void ExpectSameFigure(const CDrawShape& a, const CDrawShape& b, double tolerance, const std::string& where) {
    SCOPED_TRACE(where);
    EXPECT_EQ(a.m_kind, b.m_kind);
    EXPECT_STREQ(a.m_name, b.m_name);
    EXPECT_STREQ(a.m_reservedText, b.m_reservedText);
    EXPECT_EQ(a.m_reserved, b.m_reserved);
    // Box values must match to the last bit, whatever the tolerance, which applies to points
    // alone.
    EXPECT_EQ(a.m_centerLat, b.m_centerLat);
    EXPECT_EQ(a.m_centerLon, b.m_centerLon);
    EXPECT_EQ(a.m_auxLat, b.m_auxLat);
    EXPECT_EQ(a.m_auxLon, b.m_auxLon);
    EXPECT_EQ(a.m_lineFill.lineColor, b.m_lineFill.lineColor);
    EXPECT_EQ(a.m_lineFill.fillColor, b.m_lineFill.fillColor);
    EXPECT_EQ(a.m_lineFill.lineStyle, b.m_lineFill.lineStyle);
    EXPECT_EQ(a.m_lineFill.lineWidth, b.m_lineFill.lineWidth);
    EXPECT_EQ(a.m_lineFill.fillPattern, b.m_lineFill.fillPattern);
    const CTextAttr& t = a.m_textAttr;
    const CTextAttr& u = b.m_textAttr;
    EXPECT_STREQ(t.m_text, u.m_text);
    EXPECT_STREQ(t.m_reservedText, u.m_reservedText);
    EXPECT_EQ(t.m_showLeader, u.m_showLeader);
    EXPECT_EQ(t.m_showFrame, u.m_showFrame);
    EXPECT_EQ(t.m_boxWidth, u.m_boxWidth);
    EXPECT_EQ(t.m_boxHeight, u.m_boxHeight);
    EXPECT_EQ(t.m_marginLeft, u.m_marginLeft);
    EXPECT_EQ(t.m_marginTop, u.m_marginTop);
    EXPECT_EQ(t.m_marginRight, u.m_marginRight);
    EXPECT_EQ(t.m_marginBottom, u.m_marginBottom);
    EXPECT_EQ(t.m_reservedFlag, u.m_reservedFlag);
    const CFontAttr& f = t.m_font;
    const CFontAttr& g = u.m_font;
    EXPECT_EQ(f.m_size, g.m_size);
    EXPECT_EQ(f.m_vertical, g.m_vertical);
    EXPECT_EQ(f.m_outline, g.m_outline);
    EXPECT_EQ(f.m_bold, g.m_bold);
    EXPECT_EQ(f.m_italic, g.m_italic);
    EXPECT_EQ(f.m_underline, g.m_underline);
    EXPECT_EQ(f.m_charSpacing, g.m_charSpacing);
    EXPECT_EQ(f.m_lineSpacing, g.m_lineSpacing);
    EXPECT_STREQ(f.m_face, g.m_face);
    EXPECT_EQ(f.m_textColor, g.m_textColor);
    EXPECT_EQ(f.m_outlineColor, g.m_outlineColor);
    // Fatal, because the loop indexes both lists by the first one's size. It ends only this
    // figure's comparison; the caller goes on to the next.
    ASSERT_EQ(a.m_points.GetSize(), b.m_points.GetSize());
    for (int i = 0; i < a.m_points.GetSize(); ++i) {
        EXPECT_NEAR(a.m_points[i].m_lat, b.m_points[i].m_lat, tolerance) << "point " << i;
        EXPECT_NEAR(a.m_points[i].m_lon, b.m_points[i].m_lon, tolerance) << "point " << i;
        // Checked against the position, not against the expected figure: points must be numbered
        // 0, 1, 2 without gaps, even where a deleted vertex was left out.
        EXPECT_EQ(b.m_points[i].m_index, i);
    }
}

}  // namespace

// A differing number of layers or figures ends the whole comparison, since pairing by index would
// then mean nothing. A tolerance of 0.0 demands equal coordinates.
void ExpectSameDrawing(const CDrawDocument& expected, const CDrawDocument& actual, double pointTolerance) {
    ASSERT_EQ(expected.m_layers.GetSize(), actual.m_layers.GetSize());
    for (int l = 0; l < expected.m_layers.GetSize(); ++l) {
        const CDrawLayer& a = expected.m_layers[l];
        const CDrawLayer& b = actual.m_layers[l];
        SCOPED_TRACE("layer " + std::to_string(l));
        EXPECT_STREQ(a.m_name, b.m_name);
        EXPECT_EQ(a.m_visible, b.m_visible);
        ASSERT_EQ(a.m_shapes.GetSize(), b.m_shapes.GetSize());
        for (int i = 0; i < a.m_shapes.GetSize(); ++i)
            ExpectSameFigure(a.m_shapes[i], b.m_shapes[i], pointTolerance, "figure " + std::to_string(i));
    }
}
