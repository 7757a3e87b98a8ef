// The string table: the palette's tooltips, IDS_TOOLTIP_FIRST + n.
#include "res/Resources.h"

// Position decides the id: index 2, undo, is 23002, so a row inserted in the middle would shift
// the tooltip of every later control.
const std::array<vp::StringResource, IDS_TOOLTIP_COUNT> g_tooltipStrings = {{
    {"レイヤー一覧を表示する"},
    {"地図スクロール"},
    {"アンドゥ"},
    {"リドゥ"},
    {"直線描画ツール"},
    {"矩形描画ツール"},
    {"楕円描画ツール"},
    {"多角形描画ツール"},
    {"横書きテキスト領域作成ツール"},
    {"縦書きテキスト領域作成ツール"},
    {"横書き１行テキストライン作成ツール"},
    {"縦書き１行テキストライン作成ツール"},
    {"線色の選択"},
    {"線サイズの選択"},
    {"線スタイルの選択"},
    {"塗りつぶし色の選択"},
    {"塗りつぶしスタイルの選択"},
    {"変更禁止にする"},
}};
