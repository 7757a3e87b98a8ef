// A layer's name as a table name that a format takes. GeoPackage refuses
// names with punctuation or spaces, names beginning with a digit and its own
// "gpkg" prefix, and SQLite its "sqlite_" tables. GML makes each layer an XML
// element: GDAL's writer turns ASCII punctuation into "_" itself but leaves
// Ⅰ, ⅰ or 﨑, which its reader (expat) refuses in a name, and then reads
// only the first layer of the file. A drawing's layer may be named anything
// ("../../x"). The drawing's own name goes in every feature's layer field
// all the same, and comes back from there.
#pragma once

#include <set>
#include <string>

enum TableNameRule {
    TABLE_NAMES_FREE,  // the format takes any name
    TABLE_NAMES_SQL,   // tables of an SQL database (GeoPackage, SQLite)
    TABLE_NAMES_XML,   // element names of an XML file (GML)
};

TableNameRule TableNameRuleOf(const std::string& driver);

// name with every character the rule does not take made "_": of ASCII all
// but letters, digits and "_"; beyond ASCII none for SQL, and for XML all but
// kana and the unified ideographs. "layer_" goes before it when it would
// begin with a digit (or, for SQL, "gpkg" or "sqlite"), and "_2", "_3", …
// after it when taken holds it in any case (SQL names ignore case); the name
// given is added to taken.
std::string PlainTableName(const std::string& name, TableNameRule rule, std::set<std::string>& taken);
