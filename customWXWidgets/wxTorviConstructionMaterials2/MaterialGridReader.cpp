#include "wxTorviConstructionMaterials2/MaterialGridReader.h"

#include "StringFile.h"

#include <cmath>
#include <istream>
#include <locale>
#include <optional>
#include <sstream>

namespace TorviKastelworksWidgets
{

namespace
{
// The whole cell as a finite number, blanks around it allowed; read with the
// classic locale, whatever decimal separator the process locale uses.
std::optional<double> number(const std::wstring& cell)
{
    std::wistringstream in(cell);
    in.imbue(std::locale::classic());
    double value = 0.0;
    in >> value;
    if (in.fail() || !std::isfinite(value))
        return std::nullopt;
    in >> std::ws;
    if (!in.eof())
        return std::nullopt;
    return value;
}
} // namespace

bool readMaterialGrid(std::istream& in, std::vector<ci::heat_conduction_2d::Material>& materials)
{
    ci::StringGrid grid;
    ci::loadStringGridFromFile(grid, in);
    const std::size_t before = materials.size();
    for (const auto& row : grid)
    {
        if (row.size() < 4)
            continue;
        const auto conductivity = number(row[1]);
        const auto emissivity = number(row[2]);
        const auto vapourDiffusion = number(row[3]);
        if (!conductivity || !emissivity || !vapourDiffusion)
            continue;
        ci::heat_conduction_2d::Material material;
        material.m_strName = row[0];
        material.m_conductivity = {*conductivity, *conductivity, *conductivity};
        material.m_dEmissivity = *emissivity;
        material.m_dVapourDiffusion = *vapourDiffusion;
        materials.push_back(material);
    }
    return materials.size() > before;
}

} // namespace TorviKastelworksWidgets
