// The boundary libraries delivered in the data folders hold the published
// values they are named after:
// - EN ISO 6946:2017, conventional surface resistances: Rsi 0.10 m²K/W
//   (heat flow upwards), 0.13 (horizontal), 0.17 (downwards); Rse 0.04.
// - EN ISO 10077-2:2017, frames: interior 20 °C, Rsi 0.13 m²K/W and 0.20 where
//   radiation and convection are reduced; exterior 0 °C, Rse 0.04 m²K/W.
// - EN ISO 13788:2012: Rsi 0.25 m²K/W for surface condensation and mould.
// The passive-house library is delivered empty.

#include "GuiTestEnvironment.h"
#include "wxTorviBoundaryPanel/BoundaryTreeLibrary.h"

#include "parameter/Parameters.h"

#include <wx/frame.h>

#include <gtest/gtest.h>

#include <string>

namespace
{

using TorviKastelworksWidgets::BoundaryTreeLibrary;

double variantValue(const ci::ParameterMap& map, const char* variant, const char* key)
{
    const ci::ParameterMap* sub = nullptr;
    double value = -1.0;
    if (ci::get_param(variant, map, sub) && sub != nullptr)
        ci::get_param(key, *sub, value);
    return value;
}

TEST(DeliveredBoundaryLibrariesTest, EveryLanguageHoldsTheStandardsValues)
{
    wxFrame frame(nullptr, wxID_ANY, "delivered libraries");
    auto* tree = new BoundaryTreeLibrary(&frame, wxID_ANY, false);
    const struct
    {
        int folder;
        int item;
        double temperature;
        double flows;
        double surface;
    } expected[] = {
        {0, 0, 20.0, 0.10, 0.10}, {0, 1, 20.0, 0.13, 0.13}, {0, 2, 20.0, 0.17, 0.17},
        {0, 3, 0.0, 0.04, 0.04},  {1, 0, 20.0, 0.13, 0.13}, {1, 1, 20.0, 0.20, 0.20},
        {1, 2, 0.0, 0.04, 0.04},  {2, 0, 20.0, 0.25, 0.25}, {2, 1, 0.0, 0.04, 0.04},
    };
    for (const char* language : {"en_US", "it_IT", "fr_FR", "es_ES"})
    {
        SCOPED_TRACE(language);
        const std::string folder = std::string(VELTRIN_RESOURCE_DIR) + "/Data/" + language;
        const BoundaryTreeLibrary::NodePtr library =
            tree->loadLibrary(wxString(folder + "/boundaries.bin"), BoundaryTreeLibrary::Binary, 0, false);
        ASSERT_TRUE(library);
        ASSERT_EQ(library->children.size(), 3u);
        for (const auto& e : expected)
        {
            const auto& folderNode = library->children[static_cast<std::size_t>(e.folder)];
            ASSERT_LT(static_cast<std::size_t>(e.item), folderNode->children.size());
            const auto& node = folderNode->children[static_cast<std::size_t>(e.item)];
            SCOPED_TRACE(wxString(node->value.getName()).utf8_string());
            const ci::ParameterMap& map = node->value.getParameterMap();
            EXPECT_EQ(map.count("id"), 0u);
            EXPECT_DOUBLE_EQ(variantValue(map, "flows", "air_temperature"), e.temperature);
            EXPECT_DOUBLE_EQ(variantValue(map, "flows", "surface_resistance"), e.flows);
            EXPECT_DOUBLE_EQ(variantValue(map, "dew", "surface_resistance"), e.surface);
            EXPECT_DOUBLE_EQ(variantValue(map, "mold", "surface_resistance"), e.surface);
        }
        const BoundaryTreeLibrary::NodePtr phi =
            tree->loadLibrary(wxString(folder + "/phiBoundaries.bin"), BoundaryTreeLibrary::Binary, 1, false);
        ASSERT_TRUE(phi);
        EXPECT_TRUE(phi->children.empty());
    }
}

} // namespace
