/*
 * Sets up GDAL, decides the direction from which of the two paths is a drawing, and hands over to
 * the export or the import.
 */
#include "Convert.h"

#include "ConvertError.h"
#include "ConvertOptions.h"
#include "ExportDrawing.h"
#include "Formats.h"
#include "ImportDrawing.h"
#include "Warnings.h"

#include <gdal_priv.h>

#include <string>

namespace {

// GDAL's own warnings go with ours; its errors come back through the calls
// that failed.
void CPL_STDCALL CollectGdalMessage(CPLErr level, CPLErrorNum, const char* message) {
    // The pointer given to CPLPushErrorHandlerEx, here the caller's Warnings.
    auto* warnings = static_cast<Warnings*>(CPLGetErrorHandlerUserData());
    if (level == CE_Warning && warnings) warnings->Add(std::string("GDAL: ") + message, std::string("GDAL: ") + message);
}

class GdalMessages {
public:
    // The handler stays in place for this object's lifetime, and the destructor removes it even
    // when a conversion throws. The Warnings must outlive it.
    explicit GdalMessages(Warnings& warnings) { CPLPushErrorHandlerEx(CollectGdalMessage, &warnings); }
    ~GdalMessages() { CPLPopErrorHandler(); }
    GdalMessages(const GdalMessages&) = delete;
    GdalMessages& operator=(const GdalMessages&) = delete;
};

}  // namespace

void Convert(const ConvertOptions& options, Warnings& warnings) {
    GDALAllRegister();
    GdalMessages messages(warnings);
    bool fromDrawing = IsDrawingPath(options.input);
    bool toDrawing = IsDrawingPath(options.output);
    if (fromDrawing == toDrawing) throw ConvertError("one of IN and OUT must be a .gdt drawing, the other a GIS file");
    if (fromDrawing)
        ExportDrawing(options, warnings);
    else
        ImportDrawing(options, warnings);
}
