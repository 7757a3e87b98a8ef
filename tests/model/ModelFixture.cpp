/*
 * Gives each test a cleared global drawing, undo history, modified flag and modal request list,
 * and a temporary folder that is removed afterwards. The free functions build figures in memory
 * and read, write and patch raw file bytes. A test can thus save a drawing, damage one word of it
 * and read it back.
 */
#include "ModelFixture.h"

#include <fstream>
#include <unistd.h>

void ModelTest::SetUp() {
    g_document.ClearDocument();
    g_undo.m_snapshots.RemoveAll();
    g_undo.m_position = 0;
    SetModified(0);
    vp::GetModalDriver().ClearRequests();
    std::string pattern = (std::filesystem::temp_directory_path() / "velmora-model-XXXXXX").string();
    // mkdtemp fills in the six X's within pattern itself, so pattern names the real folder only
    // after this call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    m_folder = pattern;
}

void ModelTest::TearDown() {
    std::error_code ignored;
    // Removing entries needs write access to the folder, which a test may have taken away, so the
    // owner's rights come back first.
    std::filesystem::permissions(m_folder, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(m_folder, ignored);
}

std::vector<std::string> ModelTest::Messages() const {
    std::vector<std::string> messages;
    for (const vp::ModalRequest& request : vp::GetModalDriver().Requests()) {
        if (request.kind == "messagebox") {
            messages.push_back(std::to_string(request.flags) + ":" + request.text);
        }
    }
    return messages;
}

CDrawShape MakeLine(int kind, std::initializer_list<std::pair<double, double>> points) {
    CDrawShape shape;
    shape.m_kind = kind;
    for (const auto& [lat, lon] : points) {
        CShapePoint point(lat, lon);
        // Taken before the Add, so the points are numbered from 0.
        point.m_index = shape.m_points.GetSize();
        shape.m_points.Add(point);
    }
    shape.ComputePointBounds();
    return shape;
}

CDrawShape MakeBox(int kind, double lat, double lon, double auxLat, double auxLon) {
    CDrawShape shape(lat, lon, auxLat, auxLon);
    shape.m_kind = kind;
    return shape;
}

CDrawShape& AddShape(CDrawLayer& layer, const CDrawShape& shape) {
    int index = layer.m_shapes.Add(shape);
    layer.m_shapes[index].m_index = index;
    // Use this reference before adding another figure: a CArray that grows can move its elements.
    return layer.m_shapes[index];
}

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

int32_t IntAt(const std::string& bytes, size_t offset) {
    uint32_t v = 0;
    // Goes from the high byte down, so 64 00 00 00 gives 100. The cast keeps bytes above 7F from
    // being sign-extended, and at() throws when the word runs past the end.
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes.at(offset + static_cast<size_t>(i)));
    return static_cast<int32_t>(v);
}

void SetIntAt(std::string& bytes, size_t offset, int32_t value) {
    for (int i = 0; i < 4; ++i) bytes.at(offset + static_cast<size_t>(i)) = static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::string Int32(int32_t value) {
    std::string bytes(4, '\0');
    SetIntAt(bytes, 0, value);
    return bytes;
}
