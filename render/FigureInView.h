// Whether a figure can show in the view at all: the layer draw passes over
// the figures that cannot before any drawing work for them.
#pragma once

#include "model/Shape.h"

#include <windows.h>

struct LayerDrawRecord;

// False exactly when neither pass would draw the figure: its fill pass
// paints nothing and its outline pass draws nothing, leaves no hit record
// and keeps its screen fields. Rectangles, ellipses and line-type figures
// are judged by their geographic box against the view's, text areas by
// their text box on screen, as the passes judge them.
bool FigureMayShow(UINT view, const CDrawShape& shape, const LayerDrawRecord& record);

// The longitude a figure is placed by, the middle of its extent: it is drawn
// at the copy of the world (the multiple of 360°) that puts this nearest the
// view's middle.
double FigureMiddleLon(const CDrawShape& shape);
