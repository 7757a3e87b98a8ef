// The plug-in's resource table as a Windows resource script: the script's
// text and the bitmap and cursor files it names.
#include "ResourceScript.h"

#include "common/Cp932.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// Every control of a dialog is a visible child, as the table means it.
constexpr DWORD kChildStyle = WS_CHILD | WS_VISIBLE;
// The character set of the dialogs' faces.
constexpr int kShiftJisCharset = 0x80;
// The resources' language: Japanese (LANG_JAPANESE, SUBLANG_DEFAULT).
constexpr int kJapanese = 0x11;
constexpr int kSublangDefault = 0x01;

// Low byte first, whatever the byte order of the machine this runs on: 0x0102 goes out as 02 01.
// Bits above the low 16 are dropped.
void Put16(std::string* out, uint32_t value) {
    out->push_back(static_cast<char>(value & 0xFF));
    out->push_back(static_cast<char>((value >> 8) & 0xFF));
}

// Low half first, so together with Put16 the value 0x00FFFFFF becomes FF FF FF 00.
void Put32(std::string* out, uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// A BITMAPINFOHEADER and, for 1 bit a pixel, the palette black, white.
void PutInfoHeader(std::string* out, int width, int height, int bitsPerPixel, uint32_t imageSize) {
    // The header's own size, which does not count the palette that may follow it.
    Put32(out, 40);
    Put32(out, static_cast<uint32_t>(width));
    // A positive height declares the rows bottom-up, so the callers must supply them in that
    // order.
    Put32(out, static_cast<uint32_t>(height));
    Put16(out, 1);
    Put16(out, static_cast<uint32_t>(bitsPerPixel));
    Put32(out, 0);  // BI_RGB
    Put32(out, imageSize);
    Put32(out, 0);
    Put32(out, 0);
    // The number of palette entries; it has to agree with the two written below, since a reader
    // finds the end of the palette by it.
    Put32(out, bitsPerPixel == 1 ? 2 : 0);
    Put32(out, 0);
    if (bitsPerPixel == 1) {
        Put32(out, 0x00000000);
        Put32(out, 0x00FFFFFF);
    }
}

// The table's rows, top first, as the bottom-up rows of a DIB (each a
// multiple of 4 bytes).
std::string DibRows(const vp::BitmapResource& bitmap) {
    std::string rows;
    if (bitmap.bitsPerPixel == 1) {
        // The table pads a row to 16 bits, a DIB to 32. A width of 40 takes 40 + 15 = 55, / 16 =
        // 3, * 2 = 6 bytes in the table, and 40 + 31 = 71, / 32 = 2, * 4 = 8 bytes in the file.
        size_t sourceStride = static_cast<size_t>((bitmap.width + 15) / 16 * 2);
        size_t stride = static_cast<size_t>((bitmap.width + 31) / 32 * 4);
        const BYTE* bits = static_cast<const BYTE*>(bitmap.bits);
        for (int y = bitmap.height - 1; y >= 0; --y) {
            // The row starts out zeroed, so the bytes past sourceStride are the padding.
            std::string row(stride, '\0');
            for (size_t k = 0; k < sourceStride; ++k) row[k] = static_cast<char>(bits[y * sourceStride + k]);
            rows += row;
        }
    } else {
        // Four bytes go out for each pixel, so a bitmap that comes here must have 32 bits a pixel
        // to match its header; such rows need no padding.
        const COLORREF* pixels = static_cast<const COLORREF*>(bitmap.bits);
        for (int y = bitmap.height - 1; y >= 0; --y) {
            for (int x = 0; x < bitmap.width; ++x) {
                COLORREF colour = pixels[y * bitmap.width + x];
                // A COLORREF keeps red in its lowest byte, while a DIB pixel starts with blue:
                // RGB(1, 2, 3) is written as 03 02 01 00.
                rows.push_back(static_cast<char>(GetBValue(colour)));
                rows.push_back(static_cast<char>(GetGValue(colour)));
                rows.push_back(static_cast<char>(GetRValue(colour)));
                rows.push_back(0);
            }
        }
    }
    return rows;
}



bool WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    // Closed before the state is tested, because buffered bytes may reach the disk only now and a
    // failure of that must count too.
    out.close();
    return static_cast<bool>(out);
}

std::string Hex(DWORD value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%08X", static_cast<unsigned>(value));
    return buffer;
}

}  // namespace

// Wide, so that the script means the same under any code page.
bool WideLiteral(LPCSTR text, std::string* literal) {
    std::string utf8;
    // A null text is converted like an empty one. On failure literal is left as it was.
    if (!Cp932ToUtf8Exact(text ? text : "", &utf8)) return false;
    std::string out = "L\"";
    for (size_t at = 0; at < utf8.size();) {
        unsigned char lead = static_cast<unsigned char>(utf8[at]);
        // The lead byte gives the length of the UTF-8 sequence, and 0x7F >> length keeps its
        // payload bits. E3 81 82 has length 3 and mask 0x0F: 3, then 0xC1, then 0x3042, written as
        // \x3042. The loop does not check the continuation bytes; it counts on the converter for
        // whole sequences.
        int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(utf8[at + k]) & 0x3F);
        at += static_cast<size_t>(length);
        char buffer[16];
        if (code >= 0x20 && code < 0x7F && code != '"' && code != '\\') {
            out += static_cast<char>(code);
        } else if (code < 0x10000) {
            std::snprintf(buffer, sizeof buffer, "\\x%04X", static_cast<unsigned>(code));
            out += buffer;
        } else {
            // Beyond 16 bits a character takes a surrogate pair: 0x20000 gives v = 0x10000, hence
            // \xD840\xDC00.
            uint32_t v = code - 0x10000;
            std::snprintf(buffer, sizeof buffer, "\\x%04X\\x%04X", static_cast<unsigned>(0xD800 + (v >> 10)),
                          static_cast<unsigned>(0xDC00 + (v & 0x3FF)));
            out += buffer;
        }
    }
    *literal = out + "\"";
    return true;
}

std::string BitmapFile(const vp::BitmapResource& bitmap) {
    std::string rows = DibRows(bitmap);
    std::string info;
    PutInfoHeader(&info, bitmap.width, bitmap.height, bitmap.bitsPerPixel, static_cast<uint32_t>(rows.size()));
    std::string file = "BM";
    // The whole file's size, 14 being the length of the file header. A 1-bit bitmap of 40 x 2 has
    // 16 bytes of rows and 48 of header and palette, 78 in all, with its pixels at offset 62.
    Put32(&file, static_cast<uint32_t>(14 + info.size() + rows.size()));
    Put32(&file, 0);
    Put32(&file, static_cast<uint32_t>(14 + info.size()));
    return file + info + rows;
}

// A .cur file of one 32 x 32 monochrome image: the XOR mask, then the AND
// mask, both bottom-up.
std::string CursorFile(const vp::CursorResource& cursor) {
    constexpr int kSide = 32;
    // 32 pixels of one bit are 4 bytes, already a full DIB row, so the masks are copied without
    // padding.
    constexpr int kStride = 4;
    std::string masks;
    for (const BYTE* mask : {cursor.xorMask, cursor.andMask}) {
        // Each mask is turned upside down by itself; reversing both as one block would also swap
        // their order.
        for (int y = kSide - 1; y >= 0; --y) masks.append(reinterpret_cast<const char*>(mask + y * kStride), kStride);
    }
    std::string image;
    // The height is doubled because the two masks count as one image of 64 rows; the directory
    // entry below still says 32.
    PutInfoHeader(&image, kSide, 2 * kSide, 1, static_cast<uint32_t>(masks.size()));
    image += masks;
    std::string file;
    Put16(&file, 0);
    Put16(&file, 2);  // a cursor
    Put16(&file, 1);
    file.push_back(static_cast<char>(kSide));
    file.push_back(static_cast<char>(kSide));
    file.push_back(0);
    file.push_back(0);
    // An icon's entry has its planes and bit count in these two fields; a cursor's has the hot
    // spot.
    Put16(&file, static_cast<uint32_t>(cursor.hotX));
    Put16(&file, static_cast<uint32_t>(cursor.hotY));
    Put32(&file, static_cast<uint32_t>(image.size()));
    // The offset of the image: 6 bytes of directory and 16 of its single entry.
    Put32(&file, 6 + 16);
    return file + image;
}

bool WriteDialog(std::ostream& rc, UINT id, const vp::DialogTemplate& dialog) {
    std::string caption, face;
    // Both texts are converted before anything is written, so a failure here leaves rc untouched.
    // A failing item further down leaves half a statement, and the caller must then discard the
    // stream.
    if (!WideLiteral(dialog.caption, &caption) || !WideLiteral(dialog.fontFace, &face)) return false;
    rc << id << " DIALOGEX " << dialog.x << ", " << dialog.y << ", " << dialog.cx << ", " << dialog.cy << "\n";
    if (dialog.caption) rc << "CAPTION " << caption << "\n";
    rc << "STYLE " << Hex(dialog.style);
    // CAPTION adds WS_CAPTION; a child panel keeps its title without a
    // caption bar.
    DWORD added = WS_CAPTION & ~dialog.style;
    // Only the bits that the style lacks are taken back. With WS_BORDER set and WS_DLGFRAME not,
    // added is 0x00400000 and the border stays.
    if (dialog.caption && added) rc << " | NOT " << Hex(added);
    rc << "\nEXSTYLE " << Hex(dialog.exStyle) << "\n";
    if (dialog.fontFace && dialog.fontSize != 0) {
        rc << "FONT " << dialog.fontSize << ", " << face << ", 0, 0, " << kShiftJisCharset << "\n";
    }
    rc << "BEGIN\n";
    for (int n = 0; n < dialog.itemCount; ++n) {
        const vp::DialogItemTemplate& item = dialog.items[n];
        std::string text, className;
        if (!WideLiteral(item.text, &text) || !WideLiteral(item.className, &className)) return false;
        rc << "    CONTROL " << text << ", " << item.id << ", " << className << ", " << Hex(item.style | kChildStyle)
           << ", " << item.x << ", " << item.y << ", " << item.cx << ", " << item.cy << ", " << Hex(item.exStyle)
           << "\n";
    }
    rc << "END\n\n";
    return true;
}

bool WriteResourceScript(const std::string& folder, std::string* error) {
    std::ostringstream rc;
    // Strings gather here while the table is walked, since they share one STRINGTABLE block
    // wherever their entries stand among the others.
    std::ostringstream strings;
    rc << "// Generated by drawrc from the plug-in's resource table.\n\n"
       << "LANGUAGE " << kJapanese << ", " << kSublangDefault << "\n\n";
    for (const vp::ResourceEntry& entry : DrawResourceTable()) {
        bool ok = true;
        switch (entry.type) {
            case vp::RES_DIALOG:
                ok = WriteDialog(rc, entry.id, *static_cast<const vp::DialogTemplate*>(entry.data));
                break;
            case vp::RES_BITMAP: {
                // The id makes the file name, so two bitmaps with one id would overwrite each
                // other. The script gives the name without the folder, as both files lie side by
                // side.
                std::string name = "bitmap" + std::to_string(entry.id) + ".bmp";
                ok = WriteFile(folder + "/" + name, BitmapFile(*static_cast<const vp::BitmapResource*>(entry.data)));
                rc << entry.id << " BITMAP \"" << name << "\"\n\n";
                break;
            }
            case vp::RES_CURSOR: {
                std::string name = "cursor" + std::to_string(entry.id) + ".cur";
                ok = WriteFile(folder + "/" + name, CursorFile(*static_cast<const vp::CursorResource*>(entry.data)));
                rc << entry.id << " CURSOR \"" << name << "\"\n\n";
                break;
            }
            case vp::RES_STRING: {
                std::string text;
                ok = WideLiteral(static_cast<const vp::StringResource*>(entry.data)->text, &text);
                strings << "    " << entry.id << ", " << text << "\n";
                break;
            }
        }
        // The first failure ends the run before Draw.rc is written; bitmap and cursor files
        // already written stay in the folder.
        if (!ok) {
            *error = "resource " + std::to_string(entry.id) + " cannot be written";
            return false;
        }
    }
    if (!strings.str().empty()) rc << "STRINGTABLE\nBEGIN\n" << strings.str() << "END\n";
    if (!WriteFile(folder + "/Draw.rc", rc.str())) {
        *error = "cannot write " + folder + "/Draw.rc";
        return false;
    }
    return true;
}
