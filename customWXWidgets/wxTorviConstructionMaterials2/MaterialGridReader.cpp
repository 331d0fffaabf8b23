#include "wxTorviConstructionMaterials2/MaterialGridReader.h"

#include "NumberText.h"
#include "StringFile.h"
#include "StringUtils.h"

#include <istream>
#include <optional>
#include <string>

namespace TorviKastelworksWidgets
{

namespace
{
// The whole cell as a finite number, blanks around it allowed
// (ci/src/NumberText.h), whatever decimal separator the process locale uses.
std::optional<double> number(const std::wstring& cell)
{
    std::string text;
    ci::stdStringToUTF8(cell, text);
    std::string reason;
    return ci::parseNumberText(text, reason);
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
