// Datum transformation between the Tokyo datum (EPSG:4301) and WGS 84
// (EPSG:4326) with PROJ, always through the 3-parameter Helmert operation
// EPSG:15484 so every conversion in the host agrees.
#pragma once

#include <PluginIf.h>

#include <string>

struct pj_ctx;
struct PJconsts;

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
    bool EnsureOperation();

    pj_ctx* m_context = nullptr;
    PJconsts* m_operation = nullptr;
    bool m_tried = false;
    std::string m_error;
};
