/*
 * Judges a dumped drawing and cuts it down to what a file keeps, by reading the JSON and leaving
 * it unchanged. DrawingFault walks layers and figures in order, hands each figure to FigureFault
 * and gives back the first message that is not empty, then looks at the current layer and the undo
 * list. StoredDrawing builds a new array without the entries that are not in use, so two drawings
 * can be compared with ==. Both expect the keys they read to be present: a const lookup in
 * nlohmann's json does not handle a missing one.
 */
#include "DrawingChecks.h"

using nlohmann::json;

namespace {

const char* const FIGURE_COORDINATES[] = {"centerLat", "centerLon", "auxLat", "auxLon",
                                          "maxLat",    "maxLon",    "minLat", "minLon"};

std::string Where(size_t layer, size_t figure) {
    return "layer " + std::to_string(layer) + " figure " + std::to_string(figure) + ": ";
}

std::string FigureFault(const json& figure, size_t layer, size_t position) {
    // The dump writes a coordinate that is not finite as null.
    for (const char* key : FIGURE_COORDINATES) {
        if (!figure[key].is_number()) return Where(layer, position) + key + " is " + figure[key].dump();
    }
    const json& points = figure["points"];
    for (size_t p = 0; p < points.size(); ++p) {
        for (const char* key : {"lat", "lon"}) {
            // Points not in use are held to this too, as their inUse is not looked at here.
            if (!points[p][key].is_number()) {
                return Where(layer, position) + "point " + std::to_string(p) + " " + key + " is " +
                       points[p][key].dump();
            }
        }
    }
    int inUse = figure["inUse"];
    int index = figure["index"];
    // A deleted figure may carry another index, such as -1, so the position counts only for one in
    // use.
    if (inUse && index != static_cast<int>(position)) {
        return Where(layer, position) + "in use with index " + std::to_string(index);
    }
    // A deleted figure keeps the flag it had (undo brings it back as it
    // was); the selection is the figures in use that are marked.
    if (figure["selected"] != 0 && figure["selected"] != 1) {
        return Where(layer, position) + "selected is " + figure["selected"].dump();
    }
    return "";
}

}  // namespace

std::string DrawingFault(const json& dump) {
    const json& layers = dump["layers"];
    // Layers and figures not in use are walked as well, so the numbers in a message are positions
    // in the dump.
    for (size_t l = 0; l < layers.size(); ++l) {
        const json& figures = layers[l]["figures"];
        for (size_t f = 0; f < figures.size(); ++f) {
            std::string fault = FigureFault(figures[f], l, f);
            if (!fault.empty()) return fault;
        }
    }
    int current = dump["current"];
    int layerCount = static_cast<int>(layers.size());
    // With no layers the one valid value is -1; with 3 layers it is 0 to 2.
    if (layerCount == 0 ? current != -1 : current < 0 || current >= layerCount) {
        return "current layer " + std::to_string(current) + " of " + std::to_string(layerCount) + " layers";
    }
    int position = dump["undo"]["position"];
    int count = dump["undo"]["count"];
    // The position may equal the count: 2 of 2 passes, 3 of 2 does not.
    if (position < 0 || position > count) {
        return "undo position " + std::to_string(position) + " of " + std::to_string(count) + " snapshots";
    }
    return "";
}

json StoredDrawing(const json& dump) {
    json layers = json::array();
    for (const json& layer : dump["layers"]) {
        if (layer["inUse"] == 0) continue;
        json figures = json::array();
        for (const json& figure : layer["figures"]) {
            if (figure["inUse"] == 0) continue;
            json stored;
            for (const char* key : {"kind", "name", "reservedText", "reserved", "centerLat", "centerLon", "auxLat",
                                    "auxLon", "lineFill"}) {
                stored[key] = figure[key];
            }
            // The text block but for what only the screen knows.
            stored["text"] = figure["text"];
            stored["text"].erase("screenRect");
            stored["text"].erase("reservedFlag");
            json points = json::array();
            for (const json& point : figure["points"]) {
                // Reduced to a [lat, lon] pair, a point loses its index, which may differ between
                // a drawing and its reopening.
                if (point["inUse"] != 0) points.push_back(json::array({point["lat"], point["lon"]}));
            }
            stored["points"] = points;
            figures.push_back(stored);
        }
        layers.push_back({{"name", layer["name"]}, {"visible", layer["visible"]}, {"figures", figures}});
    }
    return layers;
}
