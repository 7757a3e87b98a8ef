/*
 * Shifts a position between datums, handing back the input unchanged when Transform fails.
 */
#include "Datum.h"

void DatumConverter::Convert(const tagGEOPOS& source, tagGEOPOS* target, int fromDatum, int toDatum) {
    // Preserves the input for the fallback should target alias source.
    tagGEOPOS copy = source;
    bool known = (fromDatum == HPI_DATUM_TOKYO || fromDatum == HPI_DATUM_WGS84) &&
                 (toDatum == HPI_DATUM_TOKYO || toDatum == HPI_DATUM_WGS84);
    if (!known || fromDatum == toDatum || !Transform(copy, fromDatum == HPI_DATUM_TOKYO, target)) *target = copy;
}
