// The result tables of a run on the real main window under Xvfb, over the
// plane wall of the driver's end-to-end tests simulated through the
// notebook: the tool bar's "Show areas list" shows the "Area list" and the
// "Materials list" of the run's "Advanced" popup with one row per area and per
// material, each conductivity as the project holds it; the area list has no
// sorting column, so a click on its header changes nothing.
//
// The expected conductivities are the wall's own layer values (0.8, 0.04 and
// 0.9 W/mK), shown with the column's four decimals in the SI unit set.

#include "GridInput.h"
#include "MainFrameIds.h"
#include "SimulatedWallWindow.h"
#include "SimulationPanel.h"

#include "parameter/ParameterMapVector.h"
#include "parameter/Parameters.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/GridDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ParameterMapDescriptorGUI.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"
#include "wxTorviParamsPanel/TorviParamsWindow.h"

#include <gtest/gtest.h>

#include <wx/grid.h>
#include <wx/stattext.h>

#include <map>
#include <string>
#include <vector>

namespace simulation_result_tables_test
{

using namespace Veltrin;
using TorviKastelworksWidgets::GridDescriptorGUI;
using TorviKastelworksWidgets::ParameterMapDescriptorGUI;
using TorviKastelworksWidgets::TorviParamsPanel;

// The table control of `bind` in `panel` or in the panels nested in it.
GridDescriptorGUI* findTable(const TorviParamsPanel* panel, const std::string& bind)
{
    if (panel == nullptr)
        return nullptr;
    for (const auto& [key, control] : panel->getControls())
    {
        if (auto* grid = dynamic_cast<GridDescriptorGUI*>(control.get()); grid != nullptr && key == bind)
            return grid;
        if (auto* map = dynamic_cast<ParameterMapDescriptorGUI*>(control.get()))
        {
            if (GridDescriptorGUI* found = findTable(map->m_pSubPanel, bind))
                return found;
            if (map->hasSubDlgOpen())
                if (GridDescriptorGUI* found = findTable(map->getSubDlg()->getParamsPanel(), bind))
                    return found;
        }
    }
    return nullptr;
}

int columnOf(wxGrid* grid, const wxString& headerStart)
{
    for (int j = 0; j < grid->GetNumberCols(); ++j)
        if (grid->GetColLabelValue(j).StartsWith(headerStart))
            return j;
    return -1;
}

class SimulationResultTablesWindowTest : public test::SimulatedWallWindow
{
protected:
    // A tool bar command as a click on its tool sends it.
    void command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
        ci::test::processPendingEvents();
    }

    // The wall's layer conductivities by name, formatted as the tables show them.
    std::map<wxString, wxString> layerConductivities() const
    {
        std::map<wxString, wxString> out;
        for (const auto& layer : wall.layers)
            out[wxString(layer.name)] = wxString::Format("%.4f", layer.conductivity);
        return out;
    }
};

TEST_F(SimulationResultTablesWindowTest, ShowAreasListShowsEveryAreaAndMaterialWithItsConductivity)
{
    simulate();
    ASSERT_FALSE(HasFatalFailure());
    command(ID_SHOW_FLOW_AREAS);

    GridDescriptorGUI* areas = findTable(panel->getResultsParamsPanel(), "list");
    ASSERT_NE(areas, nullptr) << "the \"Area list\" is shown";
    wxGrid* areaGrid = areas->getGrid();
    ASSERT_NE(areaGrid, nullptr);
    EXPECT_TRUE(areaGrid->IsShownOnScreen());
    EXPECT_EQ(areas->getLabel()->GetLabel(), "Area list");

    // One row per area, as the project holds them.
    const ci::ParameterMapVector stored(areas->get());
    ASSERT_EQ(stored.size(), wall.layers.size());
    ASSERT_EQ(areaGrid->GetNumberRows(), static_cast<int>(wall.layers.size()));
    const int nameColumn = columnOf(areaGrid, "Name");
    const int lambdaColumn = columnOf(areaGrid, wxString::FromUTF8("\xce\xbbx"));
    ASSERT_GE(nameColumn, 0);
    ASSERT_GE(lambdaColumn, 0);
    EXPECT_TRUE(areaGrid->GetColLabelValue(lambdaColumn).EndsWith("[W/mK]"))
        << areaGrid->GetColLabelValue(lambdaColumn).utf8_str().data();
    const std::map<wxString, wxString> expected = layerConductivities();
    for (int k = 0; k < areaGrid->GetNumberRows(); ++k)
    {
        const wxString name = areaGrid->GetCellValue(k, nameColumn);
        SCOPED_TRACE(name.utf8_str().data());
        ASSERT_EQ(expected.count(name), 1u);
        EXPECT_EQ(areaGrid->GetCellValue(k, lambdaColumn), expected.at(name));
        // The row shows the stored area of the same place.
        double held = 0;
        ASSERT_TRUE(ci::get_param("conductivity_x", stored[k], held));
        EXPECT_EQ(areaGrid->GetCellValue(k, lambdaColumn), wxString::Format("%.4f", held));
    }

    // Without a sorting column a header click changes nothing.
    const std::vector<wxString> names = ci::test::columnTexts(*areaGrid, nameColumn);
    const std::vector<wxString> lambdas = ci::test::columnTexts(*areaGrid, lambdaColumn);
    ci::test::clickColumnHeader(*areaGrid, lambdaColumn);
    ci::test::clickColumnHeader(*areaGrid, nameColumn);
    EXPECT_EQ(ci::test::columnTexts(*areaGrid, nameColumn), names);
    EXPECT_EQ(ci::test::columnTexts(*areaGrid, lambdaColumn), lambdas);
    EXPECT_EQ(areaGrid->GetSortingColumn(), wxNOT_FOUND);

    // The materials beside it: one row per material of the wall, in W/mK.
    GridDescriptorGUI* materials = findTable(panel->getResultsParamsPanel(), "materials_list");
    ASSERT_NE(materials, nullptr);
    wxGrid* materialGrid = materials->getGrid();
    EXPECT_EQ(materials->getLabel()->GetLabel(), "Materials list");
    ASSERT_EQ(materialGrid->GetNumberRows(), static_cast<int>(wall.layers.size()));
    const int materialName = columnOf(materialGrid, "Name");
    const int materialLambda = columnOf(materialGrid, wxString::FromUTF8("\xce\xbbx"));
    ASSERT_GE(materialName, 0);
    ASSERT_GE(materialLambda, 0);
    EXPECT_TRUE(materialGrid->GetColLabelValue(materialLambda).EndsWith("[W/mK]"));
    std::map<wxString, wxString> shown;
    for (int k = 0; k < materialGrid->GetNumberRows(); ++k)
        shown[materialGrid->GetCellValue(k, materialName)] = materialGrid->GetCellValue(k, materialLambda);
    EXPECT_EQ(shown, expected);
}

} // namespace simulation_result_tables_test
