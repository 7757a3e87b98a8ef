// The 3D view's drape index: which figures touch which terrain block, and
// the colouring of one terrain sample from the figures of its block. Made
// when the host opens its 3D view, read by every sample query, dropped when
// the view closes. It reflects the drawing as it was when it was made.
#pragma once

#include "model/Document.h"
#include "res/resource.h"

#include <PluginIf.h>

#include <cmath>
#include <vector>

// Mesh coordinates of a position in the 3D map's datum, as HPI_PosToMesh.
using DrapeMeshFunction = BOOL(WINAPI*)(UINT map, tagGEOPOS pos, double* x, double* y);

struct FigureRef {
    int layer;
    int figure;  // the figure's m_index, its position in the layer's array
    // A copy of the drape shape's box, so that a sample outside it passes
    // the figure over without reading it; the whole plane when not known.
    double north = HUGE_VAL;
    double east = HUGE_VAL;
    double south = -HUGE_VAL;
    double west = -HUGE_VAL;
};

// The figures whose extent touches one block, in layer order, then figure order.
struct FigureRefList {
    std::vector<FigureRef> m_refs;
    // The block cut into DRAPE_CELLS x DRAPE_CELLS cells of whole units, from
    // its south-west corner, row by row: the refs whose box meets each
    // cell, in the same order, so that a sample looks only at its cell's.
    // Empty when not made.
    std::vector<std::vector<FigureRef>> m_cells;
};

enum {
    DRAPE_CELLS = 8,                           // cells along a block side
    DRAPE_CELL_UNITS = 40 / DRAPE_CELLS,       // units along a cell side
};

// The one sample being coloured.
struct DrapeQuery {
    double m_lat = 0.0;  // degrees of the 3D map's datum
    double m_lon = 0.0;
    double m_x = 0.0;  // 3D units
    double m_y = 0.0;
    double m_spacing = 0.0;
    int m_blend = 0;
    double m_blendColour[3] = {0.0, 0.0, 0.0};
    double m_blendWeight = 0.0;
    double* m_colour = nullptr;  // red, green, blue in 0..1, read and written
};

struct DrapeIndex {
    UINT m_view = 0;
    UINT m_map = 0;
    int m_datum = 0;  // the 3D map's
    // Sorted ascending, each list beside its code.
    std::vector<DWORD> m_codes;
    std::vector<FigureRefList> m_lists;
    // Each fill pattern's 8 rows, two bytes a row, top row first.
    unsigned char m_patternRows[FILL_PATTERN_COUNT][16] = {};
    int m_patternCount = FILL_PATTERN_COUNT;
    double m_latScale = 0.0;  // degrees per 3D unit
    double m_lonScale = 0.0;
    double m_widthScale = 0.0;    // V: degrees per pixel of line width or text box
    double m_patternScale = 0.0;  // P: degrees per 3D unit, both axes' mean
    tagMAPSTATUS m_status = {};  // first two doubles: the terrain origin
    int m_smoothing = 1;         // lines and edges sampled four times
    DrapeQuery m_query;
};

// The index the hook keeps between HOOK3D_CREATE and HOOK3D_DESTROY; null
// while there is none.
DrapeIndex* ActiveDrapeIndex();

// HOOK3D_CREATE: the index of the view's scene from what the host answers.
void BuildDrapeIndex(UINT view);
// HOOK3D_DESTROY (and the module's release): every figure's drape shape
// freed, then the index.
void DestroyDrapeIndex();
// HOOK3D_COLOUR: 1 if the sample's colour was changed.
int ColourSample(UINT view, const tagSAMPLE3D* sample, double* colour);

// Whether the figure's extent touches block code of the map, V the width
// scale. A text area's extent is made here and stored into its bounds.
int FigureTouchesBlock(CDrawShape& figure, UINT map, DWORD code, double widthScale);

// The pieces the hook's actions are made of, each from what it is given.

// The patterns' rows from bitmaps 23560 to 23613.
void ReadDrapePatterns(DrapeIndex& index);
// The scales from the 3D map's and the cover map's block sizes in degrees.
void SetDrapeScales(DrapeIndex& index, double blockLat, double blockLon, double coverLat, double coverLon);

// The block columns and rows a figure's extent covers, both ends included.
struct BlockRange {
    long long firstColumn;
    long long lastColumn;
    long long firstRow;
    long long lastRow;
};
// A text area's extent (the box at its last drawn pixel size about its
// centre, with the anchor when the leader shows) into its bounds.
void SetTextAreaExtent(CDrawShape& figure, double widthScale);
// The blocks under the figure's bounds in the map's datum; false when the
// extent has no place on the mesh.
bool FigureBlockRange(const CDrawShape& figure, UINT map, int datum, DrapeMeshFunction toMesh, BlockRange* range);
bool BlockRangeTouches(const BlockRange& range, DWORD code);

// Lists for the codes over the drawing's figures (drape shapes made for the
// ones that touch a block), then the codes sorted. The index's map, datum
// and scales are set already.
void FillDrapeIndex(DrapeIndex& index, CDrawDocument& document, const DWORD* codes, int count,
                    DrapeMeshFunction toMesh);
// Every figure's drape shape freed.
void DestroyDrapeShapes(CDrawDocument& document);

// The sample's colour from the index: 1 if it was changed.
int ColourSampleIn(DrapeIndex& index, const CDrawDocument& document, const tagSAMPLE3D& sample, double* colour);
// The list's figures over the query's sample: 1 if one wrote an opaque
// colour; a blend is left in the query for the caller.
// The two ends of one sample's query around SampleFigures: the sample's
// position and the colour to write into the query state, the blend cleared;
// then the blend applied to the colour if one was set. The second answers
// whether the colour was changed, given whether the figures wrote it.
void StartSampleQuery(DrapeIndex& index, const tagSAMPLE3D& sample, double* colour);
int FinishSampleQuery(DrapeIndex& index, int changed);
int SampleFigures(const FigureRefList& list, DrapeIndex& index, const CDrawDocument& document);
