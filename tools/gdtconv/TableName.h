// A layer's name as a table name that a database format takes. GeoPackage
// refuses names with punctuation or spaces, names beginning with a digit and
// its own "gpkg" prefix, and SQLite its "sqlite_" tables; a drawing's layer
// may be named anything ("../../x"). The drawing's own name goes in every
// feature's layer field all the same, and comes back from there.
#pragma once

#include <set>
#include <string>

// Formats whose layers are tables of an SQL database (GeoPackage, SQLite).
bool WantsPlainTableNames(const std::string& driver);

// name with every ASCII character but letters, digits and "_" made "_"
// (UTF-8 beyond ASCII kept), "layer_" before it when it would begin with a
// digit, "gpkg" or "sqlite", and "_2", "_3", … after it when taken holds it
// in any case (SQL names ignore case); the name given is added to taken.
std::string PlainTableName(const std::string& name, std::set<std::string>& taken);
