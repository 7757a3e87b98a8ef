// A clean drawing for each test, and the means to build figures, files
// and bytes without the host.
#pragma once

#include "model/Document.h"
#include "model/DrawingFile.h"
#include "model/Undo.h"

#include <gtest/gtest.h>
#include <vplatform/modal_driver.h>

#include <filesystem>
#include <string>

class ModelTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path PathIn(const std::string& name) const { return m_folder / name; }
    // The message boxes shown so far, as "flags:text".
    std::vector<std::string> Messages() const;

    std::filesystem::path m_folder;
};

// A line-type figure with the given points.
CDrawShape MakeLine(int kind, std::initializer_list<std::pair<double, double>> points);
CDrawShape MakeBox(int kind, double lat, double lon, double auxLat, double auxLon);
// Appends a figure to a layer with its index set.
CDrawShape& AddShape(CDrawLayer& layer, const CDrawShape& shape);

std::string ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);
// Little-endian int32 at an offset.
int32_t IntAt(const std::string& bytes, size_t offset);
void SetIntAt(std::string& bytes, size_t offset, int32_t value);
std::string Int32(int32_t value);
