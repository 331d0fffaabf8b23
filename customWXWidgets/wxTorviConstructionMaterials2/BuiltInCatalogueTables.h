#pragma once

// The rows of the two built-in catalogues as constant tables. The build writes
// their definitions from UNI10351Catalogue.tsv and EN1745Catalogue.tsv beside
// this header (tools/make_material_catalogues.py), after checking the rows;
// the catalogue build walks them in order. Names are UTF-8 English texts, the
// keys of their translations. Immutable: safe from any thread.

#include <cstddef>

namespace TorviKastelworksWidgets::catalogue_tables
{

template <class T> struct List
{
    const T* items = nullptr;
    std::size_t count = 0;

    const T* begin() const { return items; }
    const T* end() const { return items + count; }
    std::size_t size() const { return count; }
    const T& operator[](std::size_t i) const { return items[i]; }
};

using Numbers = List<double>;
using Names = List<const char*>;

// One UNI 10351 sub-type: the vectors of its row as the store's add operation
// takes them (increases of one per use and density run use after use), and
// its moisture data when its type has them.
struct SubType10351
{
    const char* name;
    Names uses; // empty: the sub-type has no uses
    Numbers densities;
    Numbers conductivities;
    Numbers increases;
    Numbers dryPermeabilities;
    Numbers humidPermeabilities;
    bool hasMoistureData;
    double referenceMoisture;
    double moistureIncrement;
};

struct Type10351
{
    const char* name;
    const SubType10351* subTypes;
    std::size_t subTypeCount;

    List<SubType10351> rows() const { return {subTypes, subTypeCount}; }
};

struct Type1745
{
    const char* name;
    double moistureConversion;
    double moisture23_50;
    double moisture23_80;
    Numbers densities;
    Numbers p50;
    Numbers p90;
    Numbers humidMu;
    Numbers dryMu;
};

List<Type10351> uni10351Types();
List<Type1745> en1745Types();

} // namespace TorviKastelworksWidgets::catalogue_tables
