// The one drawing: an ordered list of named layers of figures, a current
// layer and the plug-in's own clipboard; and the modified flag.
#pragma once

#include "model/ShapeArray.h"

struct tagGEOPOS;

enum {
    DOCUMENT_LAYER_GROWTH = 24,
    CLIPBOARD_GROWTH = 64,
};

class CDrawLayer {
public:
    CDrawLayer();
    virtual ~CDrawLayer() = default;
    CDrawLayer(const CDrawLayer&) = default;
    CDrawLayer& operator=(const CDrawLayer&) = default;
    CDrawLayer(CDrawLayer&&) noexcept = default;
    CDrawLayer& operator=(CDrawLayer&&) noexcept = default;

    void Reset();
    // The figure at index, or null outside 0 .. count - 1. The first notes
    // the figure as written (model/ShapeArray.h); look through the second.
    CDrawShape* GetShape(int index);
    const CDrawShape* GetShape(int index) const;
    // Stores the flag; a change announces a changed layer list.
    void SetVisible(int visible);
    // Draws the figures in array order onto the record's device context:
    // semi-transparent and patterned fills through the off-screen surfaces,
    // outlines straight onto the map (render/).
    void Draw(UINT view, const LayerDrawRecord& record);

    // Selection (interact/; clearing it in the model): only figures in use
    // are looked at.
    // 1 if any figure's selection changed.
    int ClearSelection();
    // The first selected figure's line and fill into the palette.
    void ShowSelectionAttributes();
    // 1 if any selected figure was changed; no snapshot, no modified flag.
    int ApplyAttributesToSelection(const LineFillAttr& attrs);

    // Figure creation (snapshot first, layer made visible, modified); each
    // answers the new figure's index. A kind the operation does not make
    // answers -1 and changes nothing.
    // A line, area or text line without vertices, named and texted "新規".
    int AddLineFigure(int kind, int vertical);
    // Appends a vertex to figure index; -1 when there is no such figure.
    int AppendFigurePoint(int index, double lat, double lon);
    // A rectangle or ellipse spanning two corners, extents signed.
    int AddBoxFigure(const tagGEOPOS& first, const tagGEOPOS& second, int kind);
    // A text area with anchor and box both at (lat, lon); box size in pixels.
    int AddTextArea(double lat, double lon, int width, int height, int marginLeft, int marginTop,
                    int marginRight, int marginBottom, int vertical);

    // Edits of figure index (its figure operation, then modified); an index
    // with no figure is ignored.
    void MoveVertex(int index, int vertex, double lat, double lon);
    void ScaleToHandle(int index, int handle, double lat, double lon);
    void ResizeBoxToHandle(int index, int handle, double lat, double lon);
    void EditTextAreaByHandle(UINT view, int index, int handle, int x, int y, double lat, double lon);
    // Deletes figure index in place (its MarkDeleted); it keeps its slot.
    void DeleteFigure(int index);
    // Moves figure `from` to position `to` (counted before the move; the
    // figure count appends), renumbering every figure; modified, no snapshot.
    void MoveInZOrder(int from, int to);

    int m_inUse;
    CString m_name;
    int m_visible;
    CShapeArray m_shapes;
};

class CDrawDocument {
public:
    CDrawDocument();
    virtual ~CDrawDocument() = default;
    // Copies layers and the current layer; the target's clipboard is left
    // empty (undo snapshots are such copies).
    CDrawDocument(const CDrawDocument& other);
    CDrawDocument& operator=(const CDrawDocument& other);
    // Moving (as the undo history does when it drops its oldest snapshot)
    // hands the layers over without copying a figure.
    CDrawDocument(CDrawDocument&& other) noexcept;
    CDrawDocument& operator=(CDrawDocument&& other) noexcept;

    // The current layer; with create 1 a first layer is made when the
    // drawing has none. Null when there is none (create 0).
    CDrawLayer* GetCurrentLayer(int create);
    CDrawLayer* AddLayer();
    void SetCurrentLayer(int index);
    void DeleteLayer(int index);
    void MoveLayer(int from, int to);
    void ClearDocument();

    void ClearClipboard();
    void CopyToClipboard(const CDrawShape& shape);
    // Pasting moves the figures with the edits of interact/, where it is.
    void PasteClipboard(CDrawLayer* layer, double lat, double lon);

    CArray<CDrawLayer> m_layers;
    CArray<CDrawShape> m_clipboard;
    int m_current;

private:
    // Appends a layer named "新規 #n" with n = layer count + 1.
    CDrawLayer* AppendNumberedLayer();
};

extern CDrawDocument g_document;

// Told after layers of g_document were replaced or removed (the drawing
// cleared or read, a layer deleted or moved, an undo or redo), so that
// whatever points into the old layers lets go of them. The shell installs
// the handler at load; null calls nothing.
void SetLayersReplacedHandler(void (*handler)());
void AnnounceLayersReplaced();

// Told after a change that the layer list shows (a layer made current,
// shown or hidden, a first layer made), so that the list is repainted. The
// shell installs the handler at load; null calls nothing.
void SetLayerListChangedHandler(void (*handler)());

int IsModified();
int SetModified(int modified);
