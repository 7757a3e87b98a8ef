// The host records keep their documented byte layout. Records without
// pointers or handles hold it on every build; the others hold it on a
// 32-bit build, which the tests check by compiling this file with -m32.
#include <PluginIf.h>

#include <cstddef>

#define AT(record, field, offset) static_assert(offsetof(record, field) == (offset), #record "." #field)

// Records without pointers.
static_assert(sizeof(tagGEOPOS) == 16);
AT(tagGEOPOS, lat, 0);
AT(tagGEOPOS, lon, 8);

static_assert(sizeof(tagPLUGININFO) == 280);
AT(tagPLUGININFO, size, 0);
AT(tagPLUGININFO, name, 4);
AT(tagPLUGININFO, version, 84);
AT(tagPLUGININFO, copyright, 114);
AT(tagPLUGININFO, flags, 276);

static_assert(sizeof(MapMouseData) == 24);
AT(MapMouseData, x, 0);
AT(MapMouseData, y, 4);
AT(MapMouseData, pos, 8);

static_assert(sizeof(ToolPointEntry) == 32);
AT(ToolPointEntry, reserved, 16);

static_assert(sizeof(BoxToolResult) == 32);
AT(BoxToolResult, second, 16);

AT(LayerPointerData, x, 4);
AT(LayerPointerData, y, 8);

AT(tagSAMPLE3D, x, 0);
AT(tagSAMPLE3D, y, 8);
AT(tagSAMPLE3D, spacing, 32);

AT(tagMAPSTATUS, originLat, 0);
AT(tagMAPSTATUS, originLon, 8);

AT(LayerDrawRecord, northWest, 8);
AT(LayerDrawRecord, southEast, 24);
AT(LayerDrawRecord, dc, 40);

#if defined(__i386__)
// Records with pointers or handles: their documented 32-bit layout.
static_assert(sizeof(tagHOOKENTRY) == 16);
AT(tagHOOKENTRY, size, 0);
AT(tagHOOKENTRY, pluginId, 4);
AT(tagHOOKENTRY, callback, 8);
AT(tagHOOKENTRY, flags, 12);

static_assert(sizeof(LayerDrawRecord) == 72);
AT(LayerDrawRecord, viewRect, 44);

static_assert(sizeof(tagSEARCHRESULT) == 40);
AT(tagSEARCHRESULT, zero, 16);
AT(tagSEARCHRESULT, text, 24);
AT(tagSEARCHRESULT, label, 28);
AT(tagSEARCHRESULT, code, 32);
AT(tagSEARCHRESULT, targetId, 36);

AT(tagSEARCHREQUEST, text, 4);
AT(tagSEARCHREQUEST, resultCount, 32);
AT(tagSEARCHREQUEST, results, 36);

static_assert(sizeof(LineToolResult) == 8);
AT(LineToolResult, points, 4);

AT(SnapQuery, layerId, 0);
AT(SnapQuery, answerCount, 16);
AT(SnapQuery, answers, 20);

static_assert(sizeof(void*) == 4 && sizeof(HDC) == 4, "a 32-bit build");
#endif

int main() { return 0; }
