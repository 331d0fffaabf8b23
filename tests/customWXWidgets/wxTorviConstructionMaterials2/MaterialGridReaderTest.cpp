// The older string-grid library files.

#include "wxTorviConstructionMaterials2/MaterialGridReader.h"

#include "StringFile.h"

#include <gtest/gtest.h>

#include <sstream>

namespace
{

using ci::heat_conduction_2d::Material;

std::string gridBytes(const ci::StringGrid& grid)
{
    std::ostringstream out;
    EXPECT_TRUE(ci::saveStringGridToFile(grid, out));
    return out.str();
}

TEST(MaterialGridReaderTest, RowsOfFourCellsBecomeMaterials)
{
    std::istringstream in(gridBytes({{L"Brick", L"0.72", L"0.9", L"10"},
                                     {L"Note", L"x"},
                                     {L"Bad", L"abc", L"0.9", L"10"},
                                     {L"Glass", L" 1.0", L"0.84 ", L"1e6", L"extra"}}));
    std::vector<Material> materials;
    ASSERT_TRUE(TorviKastelworksWidgets::readMaterialGrid(in, materials));
    ASSERT_EQ(materials.size(), 2u);
    EXPECT_EQ(materials[0].m_strName, L"Brick");
    EXPECT_DOUBLE_EQ(materials[0].m_conductivity.x, 0.72);
    EXPECT_DOUBLE_EQ(materials[0].m_conductivity.y, 0.72);
    EXPECT_DOUBLE_EQ(materials[0].m_conductivity.z, 0.72);
    EXPECT_DOUBLE_EQ(materials[0].m_dEmissivity, 0.9);
    EXPECT_DOUBLE_EQ(materials[0].m_dVapourDiffusion, 10.0);
    EXPECT_EQ(materials[0].m_iTextureID, -1);
    EXPECT_EQ(materials[1].m_strName, L"Glass");
    EXPECT_DOUBLE_EQ(materials[1].m_dVapourDiffusion, 1e6);
}

TEST(MaterialGridReaderTest, FilesWithoutAReadableRowAreRefused)
{
    const std::string cases[] = {
        gridBytes({{L"Note", L"x"}, {L"Bad", L"1,5", L"0.9", L"10"}}),
        gridBytes({}),
        std::string("\x16\0\0\0\0\0\0\0serialization::archive", 30),
        std::string(),
    };
    for (const std::string& bytes : cases)
    {
        std::istringstream in(bytes);
        std::vector<Material> materials;
        EXPECT_FALSE(TorviKastelworksWidgets::readMaterialGrid(in, materials));
        EXPECT_TRUE(materials.empty());
    }
}

} // namespace
