#include "interact/DrawingLayer.h"

// Drawing and hit testing are not built yet: the layer answers nothing.
LRESULT CALLBACK DrawingLayerCallback(int /*code*/, WPARAM /*view*/, LPARAM /*data*/) { return 0; }
