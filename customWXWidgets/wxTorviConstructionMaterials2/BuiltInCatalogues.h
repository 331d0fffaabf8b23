#pragma once

// The catalogue build: the built-in UNI 10351 and UNI EN 1745 tables added to
// a browser's store through its add operations, type after type in catalogue
// order, with every name translated. Plain data: no window is needed.

namespace TorviKastelworksWidgets
{

struct Catalogue10351;
struct Catalogue1745;

// Appends the 40 types of UNI 10351 with their sub-types, uses and moisture
// data; the caller closes the catalogue.
void addBuiltInCatalogue10351(Catalogue10351& catalogue);

// Appends the 11 masonry types of UNI EN 1745 with their moisture conversion
// coefficients; the caller closes the catalogue.
void addBuiltInCatalogue1745(Catalogue1745& catalogue);

} // namespace TorviKastelworksWidgets
