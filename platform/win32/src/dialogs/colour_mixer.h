// The pictures of the colour dialog's full part: the hue–saturation field
// (hue from left to right, saturation from the top down, at the middle
// luminance) and the luminance bar beside it (the current hue and
// saturation from white at the top to black), each with its marker, and
// what a point in them stands for.
#pragma once

#include <windows.h>

#include "dialogs/colour_hls.h"

namespace vp::impl {

// Client rectangles inside the chooser; the luminance marker, an arrow,
// points at the bar from its right.
constexpr RECT kMixerField{216, 24, 416, 174};
constexpr RECT kMixerLumBar{426, 24, 438, 174};
constexpr int kMixerArrowWidth = 8;  // from 3 pixels right of the bar

// The field's picture, made once per dialog; the caller deletes it.
HBITMAP MakeHueSatField();
// The field with its cross at `hls`' hue and saturation, the bar in
// `hls`' hue and saturation with its arrow at the luminance.
void PaintMixer(HDC dc, HBITMAP field, const Hls& hls);

// The hue and saturation at a point of the field (or dragged past its edge).
void FieldHueSat(POINT point, Hls* hls);
// The luminance at a height of the bar (or dragged past its ends).
int LumBarLum(int y);

}  // namespace vp::impl
