#include "wxTorviConstructionMaterials2/BuiltInCatalogues.h"

#include "wxTorviConstructionMaterials2/BuiltInCatalogueTables.h"
#include "wxTorviConstructionMaterials2/MaterialCatalogues.h"

#include <wx/intl.h>

#include <vector>

namespace TorviKastelworksWidgets
{

namespace builtin_catalogue_detail
{

// The tables hold UTF-8 ("kg/m³", "ρ"): never the locale's conversion.
wxString translatedName(const char* english)
{
    return wxGetTranslation(wxString::FromUTF8(english));
}

std::vector<double> vectorOf(const catalogue_tables::Numbers& numbers)
{
    return std::vector<double>(numbers.begin(), numbers.end());
}

} // namespace builtin_catalogue_detail

void addBuiltInCatalogue10351(Catalogue10351& catalogue)
{
    using namespace builtin_catalogue_detail;
    for (const catalogue_tables::Type10351& type : catalogue_tables::uni10351Types())
    {
        catalogue.addType(translatedName(type.name));
        for (const catalogue_tables::SubType10351& row : type.rows())
        {
            catalogue.subTypes10351.back().push_back(translatedName(row.name));
            // The add operation counts the uses of the newest list: it goes first.
            if (row.uses.size() > 0)
            {
                std::vector<wxString>& uses = catalogue.usages10351.back().emplace_back();
                for (const char* use : row.uses)
                    uses.push_back(translatedName(use));
            }
            if (row.hasMoistureData)
            {
                catalogue.referenceMoisture10351.back().push_back(row.referenceMoisture);
                catalogue.moistureIncrements10351.back().push_back(row.moistureIncrement);
            }
            catalogue.addConducibilityCurves(vectorOf(row.densities), vectorOf(row.conductivities),
                                             vectorOf(row.increases), vectorOf(row.dryPermeabilities),
                                             vectorOf(row.humidPermeabilities));
        }
    }
}

void addBuiltInCatalogue1745(Catalogue1745& catalogue)
{
    using namespace builtin_catalogue_detail;
    for (const catalogue_tables::Type1745& type : catalogue_tables::en1745Types())
    {
        catalogue.addType(translatedName(type.name));
        catalogue.moistureConversion1745.push_back(type.moistureConversion);
        catalogue.addConducibilityCurves(vectorOf(type.densities), vectorOf(type.p50), vectorOf(type.p90),
                                         vectorOf(type.humidMu), vectorOf(type.dryMu), type.moisture23_50,
                                         type.moisture23_80);
    }
}

} // namespace TorviKastelworksWidgets
