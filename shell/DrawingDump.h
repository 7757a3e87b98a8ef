// The drawing as UTF-8 JSON, so that scripts and tests can see what is in
// it: every layer and figure in array order with every stored field, the
// in-use flags and indexes, the current layer, the clipboard count, the
// modified flag, the undo position, the tool and the palette's attributes.
#pragma once

#include <string>

std::string DumpDrawingJson();
