/*
 * Makes the per-process scratch folder and fills the shared g_document with figures computed from
 * their index alone, so each run measures the same drawing.
 */
#include "BenchDrawing.h"

#include "model/Document.h"

#include <unistd.h>

#include <string>

std::filesystem::path BenchFolder() {
    std::filesystem::path shm = "/dev/shm";
    std::filesystem::path folder = (std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path()) /
                                   ("velmora_bench_" + std::to_string(::getpid()));
    // Does nothing when the folder exists, so callers may ask again, even after removing it.
    std::filesystem::create_directories(folder);
    return folder;
}

void BuildMixedDrawing(int figures) {
    g_document.ClearDocument();
    CDrawLayer& layer = *g_document.GetCurrentLayer(1);
    for (int i = 0; i < figures; ++i) {
        // 997 and 991 are coprime, so a position repeats only after 988,027 figures.
        double lat = 35.0 + (i % 997) * 0.001, lon = 135.0 + (i % 991) * 0.001;
        CDrawShape shape(lat, lon, 0.01, 0.02);
        shape.m_kind = SK_RECT + i % 6;
        shape.m_name = "新規";
        shape.m_lineFill = LineFillAttr{static_cast<COLORREF>(i * 2654435761u) & 0xFFFFFF, 0x00FF00,
                                        1 + i % 5, 1 + i % 4, i % 54};
        if (shape.m_kind == SK_TEXT || shape.m_kind == SK_TEXTLINE) {
            shape.m_textAttr.m_text = "地名の注記 " + CString(std::to_string(i));
        }
        if (shape.m_kind >= SK_LINE) {
            // Three to seven vertices, zigzagging in longitude: i = 9 gives 3 + 4 = 7.
            for (int p = 0; p < 3 + i % 5; ++p) {
                shape.m_points.Add(CShapePoint(lat + p * 0.001, lon + (p % 2) * 0.002));
            }
            // The bounds come from the points, so this follows the last Add.
            shape.ComputePointBounds();
        }
        shape.m_index = layer.m_shapes.Add(shape);
    }
}
