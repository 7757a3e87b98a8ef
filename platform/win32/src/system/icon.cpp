/*
 * Keeps icon images in one process-wide table and gives out the table's handle values as HICONs.
 * AddIcon moves an image in, FindIcon lends a pointer to it, and DestroyIcon deletes it, which
 * leaves such a pointer dangling.
 */
#include "system/icon.h"

#include <memory>

#include "system/handle_table.h"

namespace vp::impl {
namespace {

HandleTable<IconImage>& Icons() {
    static HandleTable<IconImage>* g_icons = new HandleTable<IconImage>;
    return *g_icons;
}

}  // namespace

COLORREF IconImage::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return CLR_NONE;
    }
    size_t index = static_cast<size_t>(y) * m_width + x;
    return m_transparent[index] ? CLR_NONE : m_colours[index];
}

HICON AddIcon(IconImage image) {
    return ToHandle<HICON>(Icons().Add(std::make_unique<IconImage>(std::move(image))));
}

const IconImage* FindIcon(HICON icon) { return Icons().Find(HandleValue(icon)); }

}  // namespace vp::impl

BOOL WINAPI DestroyIcon(HICON icon) {
    return vp::impl::Icons().Remove(vp::impl::HandleValue(icon)) ? TRUE : FALSE;
}
