// Datum transformation between the Tokyo datum (EPSG:4301) and WGS 84
// (EPSG:4326), always through the 3-parameter Helmert operation EPSG:15484
// so every conversion in the host agrees: with PROJ on Linux
// (DatumProj.cpp), with the host's own arithmetic on Windows, where PROJ is
// not built (DatumOwn.cpp, HelmertDatum.cpp).
#pragma once

#include <PluginIf.h>

#include <string>

#ifndef _WIN32
struct pj_ctx;
struct PJconsts;
#endif

class DatumConverter {
public:
    DatumConverter() = default;
    ~DatumConverter();
    DatumConverter(const DatumConverter&) = delete;
    DatumConverter& operator=(const DatumConverter&) = delete;

    // Converts between datum codes; same or unknown codes copy the position.
    // Source and target may be the same record.
    void Convert(const tagGEOPOS& source, tagGEOPOS* target, int fromDatum, int toDatum);

    // Empty unless PROJ could not create the operation.
    const std::string& Error() const { return m_error; }

private:
    // Tokyo -> WGS 84 when toWgs84, else back; false where the operation
    // fails or cannot be made.
    bool Transform(const tagGEOPOS& source, bool toWgs84, tagGEOPOS* target);

#ifndef _WIN32
    bool EnsureOperation();

    pj_ctx* m_context = nullptr;
    PJconsts* m_operation = nullptr;
    bool m_tried = false;
#endif
    std::string m_error;
};
