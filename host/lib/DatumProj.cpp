// DatumConverter's transformation with PROJ (the Linux build).
#include "Datum.h"

#include <proj.h>

#include <cmath>
#include <cstdio>

DatumConverter::~DatumConverter() {
    if (m_operation) proj_destroy(m_operation);
    if (m_context) proj_context_destroy(m_context);
}

// Created on first use, once: PROJ reads its database when it builds the
// operation, which costs far more than a transformation.
bool DatumConverter::EnsureOperation() {
    if (m_tried) return m_operation != nullptr;
    m_tried = true;
    m_context = proj_context_create();
    m_operation = proj_create_from_database(m_context, "EPSG", "15484", PJ_CATEGORY_COORDINATE_OPERATION, false,
                                            nullptr);
    if (!m_operation) {
        m_error = std::string("PROJ cannot create EPSG:15484: ") +
                  proj_context_errno_string(m_context, proj_context_errno(m_context));
        std::fprintf(stderr, "alveron: %s; datum conversion disabled\n", m_error.c_str());
    }
    return m_operation != nullptr;
}

bool DatumConverter::Transform(const tagGEOPOS& source, bool toWgs84, tagGEOPOS* target) {
    if (!EnsureOperation()) return false;
    // EPSG:15484 runs Tokyo -> WGS 84 with latitude first, in degrees.
    PJ_COORD out = proj_trans(m_operation, toWgs84 ? PJ_FWD : PJ_INV, proj_coord(source.lat, source.lon, 0, 0));
    if (out.v[0] == HUGE_VAL || out.v[1] == HUGE_VAL) return false;
    target->lat = out.v[0];
    target->lon = out.v[1];
    return true;
}
