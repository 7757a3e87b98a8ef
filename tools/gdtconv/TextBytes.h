// The code page 932 bytes of a text that UTF-8 cannot give back. Some
// characters have two codes (the NEC-selected and the IBM extension rows,
// NEC's row 13 and the standard symbols); converting UTF-8 to code page 932
// gives one of them, so a text written with the other would come back
// changed. The codes that differ go beside the text in a field, as
// "OFFSET:CODE" pairs (hexadecimal code, byte offset), and are put back when
// the text still reads the same.
#pragma once

#include <string>

// "" when converting utf8 back gives cp932 again; else the differing
// characters, "3:ED95 10:ED40".
std::string Cp932Differences(const std::string& cp932, const std::string& utf8);

// Puts the codes of differences back into cp932 (the bytes converted from
// the field's text) when each stands where a character of the same meaning
// stands; false, and cp932 untouched, when any does not.
bool RestoreCp932(const std::string& differences, std::string* cp932);

// The field that carries the differences of all a feature's texts:
// "name 3:ED95;text 0:FAB1", one entry a text field.
std::string Cp932Entry(const std::string& fieldName, const std::string& differences);
// The differences of fieldName in such a field ("" for none).
std::string Cp932EntryOf(const std::string& field, const std::string& fieldName);
