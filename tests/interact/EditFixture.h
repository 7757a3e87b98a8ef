// A clean drawing with one current layer and an empty undo history per
// test; the text-area edits also get the host's map view.
#pragma once

#include "../model/ModelFixture.h"

#include <PluginIf.h>

class EditTest : public ModelTest {
protected:
    void SetUp() override;

    // The current layer, found again: undo replaces the layers.
    CDrawLayer& Layer() { return *g_document.GetCurrentLayer(0); }
    int SnapshotCount() const { return g_undo.m_snapshots.GetSize(); }
};

class ViewEditTest : public EditTest {
protected:
    void SetUp() override;

    POINT Pixel(double lat, double lon) const;
    tagGEOPOS Position(int x, int y) const;

    UINT m_view = 0;
};

// Field-by-field equality of the five attribute values.
bool SameAttrs(const LineFillAttr& a, const LineFillAttr& b);
