/*
 * Moves positions between the Tokyo datum and WGS 84 through a single PROJ operation, run forward
 * or inverse according to the source datum. The operation is built at the first conversion that
 * needs it and kept until the converter is destroyed. When it cannot be built or applied, the
 * position comes out unchanged.
 */
#include "Datum.h"

#include <proj.h>

#include <cmath>
#include <cstdio>

DatumConverter::~DatumConverter() {
    // The operation was created in the context, so it goes first.
    if (m_operation) proj_destroy(m_operation);
    if (m_context) proj_context_destroy(m_context);
}

// Created on first use, once: PROJ reads its database when it builds the
// operation, which costs far more than a transformation.
bool DatumConverter::EnsureOperation() {
    // A failed attempt counts as tried, so the database is not searched again and the message is
    // printed once.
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

void DatumConverter::Convert(const tagGEOPOS& source, tagGEOPOS* target, int fromDatum, int toDatum) {
    tagGEOPOS copy = source;
    bool known = (fromDatum == HPI_DATUM_TOKYO || fromDatum == HPI_DATUM_WGS84) &&
                 (toDatum == HPI_DATUM_TOKYO || toDatum == HPI_DATUM_WGS84);
    if (!known || fromDatum == toDatum || !EnsureOperation()) {
        *target = copy;
        return;
    }
    // EPSG:15484 runs Tokyo -> WGS 84 with latitude first, in degrees.
    PJ_DIRECTION direction = fromDatum == HPI_DATUM_TOKYO ? PJ_FWD : PJ_INV;
    PJ_COORD coord = proj_coord(copy.lat, copy.lon, 0, 0);
    PJ_COORD out = proj_trans(m_operation, direction, coord);
    // PROJ marks a failed transformation with HUGE_VAL coordinates, which must not reach the map
    // as a position.
    if (out.v[0] == HUGE_VAL || out.v[1] == HUGE_VAL) {
        *target = copy;
        return;
    }
    target->lat = out.v[0];
    target->lon = out.v[1];
}
