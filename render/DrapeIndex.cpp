/*
 * Paints the drawn figures onto 3D terrain, one sample at a time. Building the index gives the
 * terrain blocks listed by the host their references to nearby figures, split further into cells,
 * while the figures themselves hold the drape shapes. A sample is turned into a block code, the
 * code is found by binary search, and the figures of its cell are tested in drawing order. Opaque
 * colours go straight into the caller's colour, while a partial one waits in the shared query
 * until the end. Datum, scales and map status must be set before the blocks are filled.
 */
#include "render/DrapeIndex.h"

#include "render/CoordinateMapping.h"
#include "render/DrapeShape.h"
#include "render/FillPattern.h"
#include "render/TerrainBlocks.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

DrapeIndex* g_drapeIndex = nullptr;

// A block's side in degrees over its 40 3D units: degrees per 3D unit.
constexpr double DRAPE_PER_BLOCK_UNIT = 0.025;

constexpr double DRAPE_BYTE_TO_UNIT = 0.00392156862745098;  // 1/255

void WriteColour(double* colour, COLORREF value) {
    colour[0] = GetRValue(value) * DRAPE_BYTE_TO_UNIT;
    colour[1] = GetGValue(value) * DRAPE_BYTE_TO_UNIT;
    colour[2] = GetBValue(value) * DRAPE_BYTE_TO_UNIT;
}

// Only one blend is held: a later call replaces an earlier one. Nothing is mixed here;
// FinishSampleQuery does that once the figures have been tested.
void SetBlend(DrapeQuery& query, COLORREF value, double weight) {
    query.m_blend = 1;
    WriteColour(query.m_blendColour, value);
    query.m_blendWeight = weight;
}

// Block column (mesh x) or row (mesh y) of a mesh coordinate; false when
// it has no place on the mesh.
bool MeshBlock(double mesh, long long* block) {
    // Written as a negated test so that NaN is refused too; the bound keeps the cast to long long
    // within range.
    if (!(std::fabs(mesh) < 1.0e15)) {
        return false;
    }
    *block = static_cast<long long>(mesh) / TERRAIN_BLOCK_UNITS;
    return true;
}

// Takes a storage position, which has to be in the map's datum before toMesh sees it. On failure
// column may already be written and row not, so the outputs count only when this returns true.
bool CornerOnMesh(double lat, double lon, UINT map, int datum, DrapeMeshFunction toMesh, long long* column,
                  long long* row) {
    tagGEOPOS pos = {};
    StorageToDatum(lat, lon, &pos.lat, &pos.lon, datum);
    double x = 0.0;
    double y = 0.0;
    return toMesh(map, pos, &x, &y) && MeshBlock(x, column) && MeshBlock(y, row);
}

// A fill of code pattern at the sample: opaque or blended as the code says.
// 1 if it wrote an opaque colour.
int FillSample(DrapeIndex& index, const LineFillAttr& attrs) {
    DrapeQuery& query = index.m_query;
    const int pattern = attrs.fillPattern;
    // A half-and-half blend is not an opaque write, hence 0; FinishSampleQuery reports the change
    // instead.
    if (pattern == 1) {
        SetBlend(query, attrs.fillColor, 0.5);
        return 0;
    }
    if (pattern == 2) {
        WriteColour(query.m_colour, attrs.fillColor);
        return 1;
    }
    // Keeps the code a valid index into m_patternRows: code 0, negative codes and codes beyond the
    // patterns read paint nothing.
    if (pattern < 3 || pattern >= index.m_patternCount) {
        return 0;
    }
    // The coverage decides the result: 1 is opaque, 0 leaves the colour alone, and 0.25 mixes a
    // quarter of the fill colour into what is there.
    const double c = PatternCoverage(index.m_patternRows[pattern], query.m_x, query.m_y, index.m_patternScale,
                                     index.m_widthScale);
    if (c == 1.0) {
        WriteColour(query.m_colour, attrs.fillColor);
        return 1;
    }
    if (c > 0.0) {
        SetBlend(query, attrs.fillColor, c);
    }
    return 0;
}

// An ellipse at the sample, tested once: 1 if it wrote an opaque colour.
int SampleEllipse(DrapeIndex& index, const CDrawShape& figure) {
    DrapeQuery& query = index.m_query;
    const LineFillAttr& attrs = figure.m_lineFill;
    const DrapeHit hit = EllipseHit(*figure.m_drape, query.m_lat, query.m_lon);
    // The outline is tested before the fill, so it wins where both apply.
    if (hit.onLine) {
        WriteColour(query.m_colour, attrs.lineColor);
        return 1;
    }
    if (!hit.inside || attrs.fillPattern == 0) {
        return 0;
    }
    if (attrs.fillPattern < 3) {
        return FillSample(index, attrs);
    }
    if (attrs.fillPattern >= index.m_patternCount) {
        return 0;
    }
    // The pattern pixel under the sample, not interpolated.
    const double px = query.m_x * index.m_patternScale / index.m_widthScale;
    // Rounded down rather than towards zero, so that the pattern runs on evenly across the origin:
    // -0.5 falls in pixel -1, not in pixel 0 together with 0.5.
    const double py = query.m_y * index.m_patternScale / index.m_widthScale;
    if (PatternPixelIsFill(index.m_patternRows[attrs.fillPattern], static_cast<long long>(std::floor(px)),
                           static_cast<long long>(std::floor(py)))) {
        WriteColour(query.m_colour, attrs.fillColor);
        return 1;
    }
    return 0;
}

// A rectangle, text area, line or area at the sample, through four
// sub-samples: 1 if it wrote an opaque colour.
int SamplePathFigure(DrapeIndex& index, const CDrawShape& figure) {
    DrapeQuery& query = index.m_query;
    const LineFillAttr& attrs = figure.m_lineFill;
    const DrapeShape& shape = *figure.m_drape;
    const double halfWidth = attrs.lineWidth * index.m_widthScale / 2;
    // A quarter of the sample spacing in degrees, which puts the four sub-samples at the centres
    // of the quarters of the sample's square. With spacing 4 and a pattern scale of 0.001 the
    // square is 0.004 wide and g is 0.001.
    const double g = query.m_spacing * index.m_patternScale * 0.25;
    const double offsets[4][2] = {{g, -g}, {g, g}, {-g, -g}, {-g, g}};
    int onLine = 0;
    double lengths = 0.0;
    bool inside = false;
    for (const auto& offset : offsets) {
        const double lat = query.m_lat + offset[0];
        const double lon = query.m_lon + offset[1];
        const DrapeHit hit = figure.m_kind == SK_TEXT
                                 ? TextBoxHit(shape, lat, lon, halfWidth, figure.m_textAttr.m_showFrame,
                                              figure.m_textAttr.m_showLeader)
                                 : PathHit(shape, lat, lon, halfWidth);
        if (hit.onLine) {
            ++onLine;
            lengths += hit.pathLength;
        }
        inside = inside || hit.inside;
    }
    // The dash is judged once, at the mean path length of the sub-samples on the line; the count
    // test comes first because it guards the division. In a gap of the dash the code goes on to
    // the fill below.
    if (onLine > 0 && DrapeDashOn(figure, lengths / onLine, index.m_widthScale)) {
        if (onLine == 4) {
            WriteColour(query.m_colour, attrs.lineColor);
            return 1;
        }
        // One to three hits out of four soften the line's edge: 3 hits give weight 0.75.
        SetBlend(query, attrs.lineColor, onLine / 4.0);
        return 0;
    }
    // One sub-sample inside is enough for the fill, which is then worked out at the sample's
    // centre.
    if (figure.m_kind == SK_LINE || attrs.fillPattern == 0 || !inside) {
        return 0;
    }
    return FillSample(index, attrs);
}

}  // namespace

DrapeIndex* ActiveDrapeIndex() { return g_drapeIndex; }

void ReadDrapePatterns(DrapeIndex& index) {
    for (int code = 0; code < FILL_PATTERN_COUNT; ++code) {
        ReadFillPatternRows(code, index.m_patternRows[code]);
    }
    // The samplers refuse codes at or above this count, so while it is zero no pattern rows are
    // read.
    index.m_patternCount = FILL_PATTERN_COUNT;
}

// Turns block sides in degrees into degrees per 3D unit: a side of 0.08 gives 0.08 * 0.025 =
// 0.002. Line widths and text boxes are scaled by the cover map's blocks instead, using the mean
// of both sides.
void SetDrapeScales(DrapeIndex& index, double blockLat, double blockLon, double coverLat, double coverLon) {
    index.m_latScale = blockLat * DRAPE_PER_BLOCK_UNIT;
    index.m_lonScale = blockLon * DRAPE_PER_BLOCK_UNIT;
    index.m_widthScale = (coverLat + coverLon) / 2 * DRAPE_PER_BLOCK_UNIT;
    index.m_patternScale = (index.m_latScale + index.m_lonScale) / 2;
    index.m_smoothing = 1;
    index.m_query.m_blend = 0;
}

// Makes a text area's bounds from its pixel box, centred on the aux position: a box 100 wide at
// width scale 0.0001 reaches 0.005 degrees to either side. The bounds are overwritten before the
// leader's end is added, so repeated calls do not build up.
void SetTextAreaExtent(CDrawShape& figure, double widthScale) {
    const RECT& box = figure.m_textAttr.m_screenRect;
    const double halfHeight = widthScale * (box.bottom - box.top) / 2;
    const double halfWidth = widthScale * (box.right - box.left) / 2;
    figure.m_maxLat = figure.m_auxLat + halfHeight;
    figure.m_minLat = figure.m_auxLat - halfHeight;
    figure.m_maxLon = figure.m_auxLon + halfWidth;
    figure.m_minLon = figure.m_auxLon - halfWidth;
    if (figure.m_textAttr.m_showLeader) {
        figure.GrowBounds(figure.m_centerLat, figure.m_centerLon);
    }
}

// Finds the blocks from the north-east and south-west corners alone. The range is stored with one
// extra column and row at the high end, and its last values are inclusive.
bool FigureBlockRange(const CDrawShape& figure, UINT map, int datum, DrapeMeshFunction toMesh, BlockRange* range) {
    long long eastColumn, northRow, westColumn, southRow;
    double north = figure.m_maxLat, east = figure.m_maxLon, south = figure.m_minLat, west = figure.m_minLon;
    if (figure.m_kind == SK_RECT || figure.m_kind == SK_ELLIPSE || figure.m_kind == SK_TEXT) {
        // A box dragged from any corner but the south-west keeps a signed
        // extent, so its bounds may run the wrong way round: taken as they
        // lie, the figure would touch no block of the ones it covers.
        north = std::max(figure.m_maxLat, figure.m_minLat);
        south = std::min(figure.m_maxLat, figure.m_minLat);
        east = std::max(figure.m_maxLon, figure.m_minLon);
        west = std::min(figure.m_maxLon, figure.m_minLon);
    }
    // Both corners need a place on the mesh; if either has none, the range is left unwritten and
    // the figure counts as touching nothing.
    if (!CornerOnMesh(north, east, map, datum, toMesh, &eastColumn, &northRow) ||
        !CornerOnMesh(south, west, map, datum, toMesh, &westColumn, &southRow)) {
        return false;
    }
    *range = BlockRange{westColumn, eastColumn + 1, southRow, northRow + 1};
    return true;
}

// Allows a margin of one block at the low end as well. A figure over columns 10 to 12 has the
// range 10 to 13 and so touches columns 9 to 13.
bool BlockRangeTouches(const BlockRange& range, DWORD code) {
    long long column = 0;
    long long row = 0;
    DecodeBlockCode(code, &column, &row);
    return column + 1 >= range.firstColumn && column <= range.lastColumn && row + 1 >= range.firstRow &&
           row <= range.lastRow;
}

// The test for a single block, using the host's mesh. A text area's bounds depend on the scale, so
// they are renewed first, which changes the figure.
int FigureTouchesBlock(CDrawShape& figure, UINT map, DWORD code, double widthScale) {
    if (figure.m_kind == SK_TEXT) {
        SetTextAreaExtent(figure, widthScale);
    }
    BlockRange range;
    return FigureBlockRange(figure, map, HPI_GetDatum(map), &HPI_PosToMesh, &range) &&
                   BlockRangeTouches(range, code)
               ? 1
               : 0;
}

namespace {
// Declared ahead because FillDrapeIndex calls it before its definition; unnamed namespaces in one
// source file are the same namespace.
void MakeCells(FigureRefList& list, DWORD code, const DrapeIndex& index);
}  // namespace

// Needs the index's map, datum, scales and status already set. It replaces the codes and lists of
// an earlier fill, but keeps drape shapes that figures already have.
void FillDrapeIndex(DrapeIndex& index, CDrawDocument& document, const DWORD* codes, int count,
                    DrapeMeshFunction toMesh) {
    // A figure's block range does not depend on the block, so each is found
    // once; the figures stay in layer order, then figure order.
    struct Candidate {
        int layer;
        int position;
        BlockRange range;
        int drape;  // 0 not looked at yet, 1 has its shape, -1 cannot have one
    };
    std::vector<Candidate> candidates;
    for (int l = 0; l < document.m_layers.GetSize(); ++l) {
        CShapeArray& shapes = document.m_layers[l].m_shapes;
        const CShapeArray& look = shapes;
        for (int i = 0; i < shapes.GetSize(); ++i) {
            if (!look[i].m_inUse) {
                continue;
            }
            // Only a text area's bounds are written, so only it is taken for writing.
            if (look[i].m_kind == SK_TEXT) {
                SetTextAreaExtent(shapes[i], index.m_widthScale);
            }
            Candidate candidate = {l, i, {}, 0};
            if (FigureBlockRange(look[i], index.m_map, index.m_datum, toMesh, &candidate.range)) {
                candidates.push_back(candidate);
            }
        }
    }

    // A copy of the caller's codes, in the same order as lists until both are sorted together
    // below.
    std::vector<DWORD> given(codes, codes + count);
    std::vector<FigureRefList> lists(given.size());
    for (size_t c = 0; c < given.size(); ++c) {
        // Candidates are taken in drawing order, so each block's refs keep it and a later figure's
        // opaque colour replaces an earlier one's.
        for (Candidate& candidate : candidates) {
            if (!BlockRangeTouches(candidate.range, given[c])) {
                continue;
            }
            CShapeArray& shapes = document.m_layers[candidate.layer].m_shapes;
            // A shape is built only when the first listed block touches the figure. The outcome is
            // remembered, so a figure that cannot have a shape is not tried again for each block.
            if (candidate.drape == 0) {
                const CDrawShape& look = static_cast<const CShapeArray&>(shapes)[candidate.position];
                candidate.drape = look.m_drape ||
                                          BuildDrapeShapeInDatum(shapes[candidate.position], index.m_datum,
                                                                 index.m_widthScale)
                                      ? 1
                                      : -1;
            }
            if (candidate.drape > 0) {
                const CDrawShape& look = static_cast<const CShapeArray&>(shapes)[candidate.position];
                const DrapeShape& drape = *look.m_drape;
                // The box is copied into the ref so that a sample outside it is rejected without
                // looking up the figure. The sampler uses m_index as the position in the layer's
                // array.
                lists[c].m_refs.push_back(
                    FigureRef{candidate.layer, look.m_index, drape.m_north, drape.m_east, drape.m_south, drape.m_west});
            }
        }
    }

    // Sorts positions instead of the lists themselves: codes 30, 10, 20 give the order 1, 2, 0.
    // ColourSampleIn's binary search relies on the ascending codes, and on m_lists running
    // parallel to them.
    std::vector<size_t> order(given.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return given[a] < given[b]; });
    index.m_codes.clear();
    index.m_lists.clear();
    index.m_codes.reserve(order.size());
    index.m_lists.reserve(order.size());
    for (size_t o : order) {
        // The cells are made from the list's refs, so this must come before the list is moved
        // away.
        MakeCells(lists[o], given[o], index);
        index.m_codes.push_back(given[o]);
        index.m_lists.push_back(std::move(lists[o]));
    }
}

void DestroyDrapeShapes(CDrawDocument& document) {
    for (int l = 0; l < document.m_layers.GetSize(); ++l) {
        CShapeArray& shapes = document.m_layers[l].m_shapes;
        const CShapeArray& look = shapes;
        for (int i = 0; i < shapes.GetSize(); ++i) {
            if (look[i].m_drape) {
                CDrawShape& figure = shapes[i];
                delete figure.m_drape;
                // Cleared because FillDrapeIndex takes a non-null pointer as a finished shape, and
                // the sampler skips figures without one.
                figure.m_drape = nullptr;
            }
        }
    }
}

namespace {

// Tests the refs against the query's position and returns 1 if any figure wrote an opaque colour.
// It does not stop at the first, since later figures lie on top; a blend shows only in the query.
int SampleFigureRefs(const std::vector<FigureRef>& refs, DrapeIndex& index, const CDrawDocument& document) {
    const CDrawLayer* layers = document.m_layers.GetData();
    const int layerCount = document.m_layers.GetSize();
    int wrote = 0;
    const double lat = index.m_query.m_lat;
    const double lon = index.m_query.m_lon;
    for (const FigureRef& ref : refs) {
        if (lat < ref.south || lat > ref.north || lon < ref.west || lon > ref.east) {
            continue;
        }
        // Refs hold numbers noted at build time, not pointers, so they are checked against the
        // document's present sizes.
        if (ref.layer < 0 || ref.layer >= layerCount) {
            continue;
        }
        const CShapeArray& shapes = layers[ref.layer].m_shapes;
        if (ref.figure < 0 || ref.figure >= shapes.GetSize()) {
            continue;
        }
        const CDrawShape& figure = shapes.GetData()[ref.figure];
        const DrapeShape* shape = figure.m_drape;
        // The figure itself is tested again, with its shape's own box, as it may differ from what
        // the ref recorded.
        if (!figure.m_inUse || figure.m_kind < SK_RECT || figure.m_kind > SK_AREA || !shape ||
            lat < shape->m_south || lat > shape->m_north || lon < shape->m_west || lon > shape->m_east) {
            continue;
        }
        const int opaque = figure.m_kind == SK_ELLIPSE ? SampleEllipse(index, figure) : SamplePathFigure(index, figure);
        wrote = wrote || opaque;
    }
    return wrote;
}

// The cell lists of one block: the refs whose box meets the cell's span of
// units, widened by half a unit so that rounding cannot leave one out (the
// query tests every box exactly again).
void MakeCells(FigureRefList& list, DWORD code, const DrapeIndex& index) {
    long long column = 0, row = 0;
    DecodeBlockCode(code, &column, &row);
    // The block's first units. Block columns are counted 8 ahead of the sample's units, so column
    // 8 starts at x = 0 and column 10 at 80.
    const double x0 = static_cast<double>((column - 8) * 40), y0 = static_cast<double>(row * 40);
    list.m_cells.assign(DRAPE_CELLS * DRAPE_CELLS, {});
    for (int b = 0; b < DRAPE_CELLS; ++b) {
        const double south = (y0 + b * DRAPE_CELL_UNITS - 0.5) * index.m_latScale + index.m_status.originLat;
        const double north = (y0 + (b + 1) * DRAPE_CELL_UNITS + 0.5) * index.m_latScale + index.m_status.originLat;
        for (int a = 0; a < DRAPE_CELLS; ++a) {
            const double west = (x0 + a * DRAPE_CELL_UNITS - 0.5) * index.m_lonScale + index.m_status.originLon;
            const double east = (x0 + (a + 1) * DRAPE_CELL_UNITS + 0.5) * index.m_lonScale + index.m_status.originLon;
            std::vector<FigureRef>& cell = list.m_cells[static_cast<size_t>(b * DRAPE_CELLS + a)];
            for (const FigureRef& ref : list.m_refs) {
                // A figure that spans several cells is entered in each of them, and the refs keep
                // their drawing order within a cell.
                if (ref.north >= south && ref.south <= north && ref.east >= west && ref.west <= east) {
                    cell.push_back(ref);
                }
            }
        }
    }
}

// The refs a sample at units (x, y) of the block must look at: its cell's,
// or the whole list where the sample's units fall outside the block's cells.
const std::vector<FigureRef>& RefsOfSample(const FigureRefList& list, double x, double y) {
    if (list.m_cells.empty()) {
        return list.m_refs;
    }
    long long column = 0, row = 0;
    SampleBlock(x, y, &column, &row);
    // Whole units from the block's corner: x = 85.7 in column 10 gives 85 - 80 = 5.
    const double localX = std::trunc(x) - static_cast<double>((column - 8) * 40);
    const double localY = std::trunc(y) - static_cast<double>(row * 40);
    // The negated form also sends NaN to the whole list, before the casts below.
    if (!(localX >= 0 && localX < 40 && localY >= 0 && localY < 40)) {
        return list.m_refs;
    }
    // Local units run from 0 to 39, so DRAPE_CELLS times DRAPE_CELL_UNITS must cover 40 or the
    // index would leave m_cells.
    const int a = static_cast<int>(localX) / DRAPE_CELL_UNITS, b = static_cast<int>(localY) / DRAPE_CELL_UNITS;
    return list.m_cells[static_cast<size_t>(b * DRAPE_CELLS + a)];
}

}  // namespace

// Goes through the block's whole list without using cells. It reads the query, so StartSampleQuery
// has to come first, and FinishSampleQuery afterwards to apply a blend.
int SampleFigures(const FigureRefList& list, DrapeIndex& index, const CDrawDocument& document) {
    return SampleFigureRefs(list.m_refs, index, document);
}

// Sample y becomes latitude and x longitude: y = 100 at scale 0.002 from origin 35 gives 35.2. The
// colour pointer is kept, so it must stay valid until FinishSampleQuery.
void StartSampleQuery(DrapeIndex& index, const tagSAMPLE3D& sample, double* colour) {
    DrapeQuery& query = index.m_query;
    query.m_lat = sample.y * index.m_latScale + index.m_status.originLat;
    query.m_lon = sample.x * index.m_lonScale + index.m_status.originLon;
    query.m_x = sample.x;
    query.m_y = sample.y;
    query.m_spacing = sample.spacing;
    // The query is reused for each sample; a blend left from the last one would otherwise tint
    // this one.
    query.m_blend = 0;
    query.m_colour = colour;
}

int FinishSampleQuery(DrapeIndex& index, int changed) {
    DrapeQuery& query = index.m_query;
    if (query.m_blend) {
        const double w = query.m_blendWeight;
        for (int c = 0; c < 3; ++c) {
            // Mixes over whatever the colour now holds: 0.8 with a blend colour of 0.4 at weight
            // 0.25 gives 0.6 + 0.1 = 0.7. The blend is not cleared, so a second call would mix
            // again.
            query.m_colour[c] = (1 - w) * query.m_colour[c] + w * query.m_blendColour[c];
        }
        changed = 1;
    }
    return changed;
}

int ColourSampleIn(DrapeIndex& index, const CDrawDocument& document, const tagSAMPLE3D& sample, double* colour) {
    const DWORD code = SampleBlockCode(sample.x, sample.y);
    StartSampleQuery(index, sample, colour);

    const auto found = std::lower_bound(index.m_codes.begin(), index.m_codes.end(), code);
    // The search stops at the first code not below the wanted one: looking for 15 in 10, 20, 30
    // finds 20, so equality must be checked. An unlisted block leaves the colour untouched.
    if (found == index.m_codes.end() || *found != code) {
        return 0;
    }
    const FigureRefList& list = index.m_lists[static_cast<size_t>(found - index.m_codes.begin())];
    return FinishSampleQuery(index, SampleFigureRefs(RefsOfSample(list, sample.x, sample.y), index, document));
}

void BuildDrapeIndex(UINT view) {
    // A second create without a destroy starts again.
    DestroyDrapeIndex();
    g_drapeIndex = new DrapeIndex;
    DrapeIndex& index = *g_drapeIndex;
    index.m_view = view;
    index.m_map = HPI_GetMap3d(view);
    index.m_datum = HPI_GetDatum(index.m_map);
    ReadDrapePatterns(index);
    double blockLat = 0.0, blockLon = 0.0, coverLat = 0.0, coverLon = 0.0;
    HPI_GetBlockSize(index.m_map, &blockLat, &blockLon);
    HPI_GetBlockSize(HPI_GetCoverMap(index.m_map), &coverLat, &coverLon);
    SetDrapeScales(index, blockLat, blockLon, coverLat, coverLon);
    HPI_GetMapStatus(index.m_map, &index.m_status);
    int count = 0;
    const DWORD* codes = HPI_GetTargetCodeList(view, &count);
    // Without target blocks the index still exists but is empty, and samples find nothing.
    if (codes && count > 0) {
        FillDrapeIndex(index, g_document, codes, count, &HPI_PosToMesh);
    }
}

// Frees the shapes held by the document's figures as well as the index. It may be called with no
// index, since deleting null does nothing.
void DestroyDrapeIndex() {
    DestroyDrapeShapes(g_document);
    delete g_drapeIndex;
    g_drapeIndex = nullptr;
}

int ColourSample(UINT view, const tagSAMPLE3D* sample, double* colour) {
    // Before a build and after a destroy there is no index, and the sample is reported as
    // unchanged.
    if (!g_drapeIndex || !sample || !colour) {
        return 0;
    }
    return ColourSampleIn(*g_drapeIndex, g_document, *sample, colour);
}
