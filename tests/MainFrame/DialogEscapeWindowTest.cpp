// Escape in the program's dialogs, pressed as a user presses it: a key event handed to the toolkit's
// widget of the shown dialog, which gives it to the focused control. Each dialog must end as its
// close box ends it (the window manager's close request), with its cancel result, and hand nothing
// back. One row per family of dialogs: the widget library's OK / Cancel dialogs (the parameter
// dialogs with and without their buttons, the calculators, the boundary panel's dialogs), the
// generated selection forms, the template choosers and the dialogs without a Cancel button. That
// an edit made before Escape reaches neither the settings nor the project is the settings
// dialogs' test (MainFrameSettingsDialogsWindowTest).

#include "MaterialSelectionDlg.h"
#include "RichTextReportTags.h"
#include "TemplateDlg.h"
#include "TransformationDlg.h"

#include "BridgeGeneratorTemplateDlg.h"
#include "ReportTagFactory.h"
#include "wxTorviBoundaryPanel/HeatingDlg.h"
#include "wxTorviBoundaryPanel/SurroundingEnvironmentDlg.h"
#include "wxTorviColorCtrl/TorviColorCtrl.h"
#include "wxTorviGraphicLayout/DialogEscape.h"
#include "wxTorviConstructionLayersDlg/TorviConstructionLayersDlg.h"
#include "wxTorviHC2DDynamicLag/TorviHC2DDynamicLagResultsDlg.h"
#include "wxTorviISO15099GlazingSystem/TorviISO15099GridDlg.h"
#include "wxTorviISOSurfaceResistance/TorviISO6946ResistanceDlg.h"
#include "wxTorviImageLibraryDlg/TorviImageLibraryDlg.h"
#include "wxTorviImportDXFDlg/TorviImportDXFDlg.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/PlotDescriptorGUIExpandedDlg.h"
#include "wxTorviParamsPanel/ParamDescriptorGUIStyle.h"
#include "wxTorviParamsPanel/TorviParamsDlg.h"
#include "wxTorviParamsPanel/TorviParamsScrolledDlg.h"
#include "wxTorviSectionLinesDlg2/TorviSectionLinesResultsDlg.h"
#include "wxTorviTreeLibrary/AddNodeQuestionDlg.h"

#include "GuiTestEnvironment.h"
#include "KeyboardInput.h"
#include "ModalDialogAnswers.h"
#include "NativeWindowInput.h"

#include "heat_conduction_2d/DynamicLagResults.h"
#include "parameter/ParameterMap.h"
#include "parameter/Parameters.h"
#include "units_manager/UnitsManager.h"

#include <boost/filesystem/operations.hpp>
#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace dialog_escape_test
{

namespace TKW = TorviKastelworksWidgets;
namespace bfs = boost::filesystem;

// What ShowModal returns when the key left the dialog open and the test ended it.
constexpr int kLeftOpen = -7;

enum class Way
{
    escape,
    closeBox,
};

// Runs `dialog` modally and ends it the way a user does; a dialog the way left open is ended by the
// test with kLeftOpen.
int endedBy(wxDialog& dialog, Way way)
{
    ci::test::ModalDialogAnswers answers;
    answers.whileShown(
        [way](wxDialog& shown)
        {
            ci::test::processPendingEvents();
            if (way == Way::escape)
                ci::test::pressEscape(shown);
            else
                ci::test::requestClose(shown);
            ci::test::processPendingEvents();
            if (shown.IsModal())
                shown.EndModal(kLeftOpen);
        });
    return dialog.ShowModal();
}

ci::ParameterMap lengthDescriptor(const std::string& bind, bool readOnly)
{
    return {{"bind", bind},
            {"type", std::string("double")},
            {"name", std::wstring(L"Length")},
            {"read_only", readOnly}};
}

class DialogEscapeWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        parent = new wxFrame(nullptr, wxID_ANY, "main", wxPoint(20, 20), wxSize(600, 400));
        parent->Show();
        bfs::create_directories(emptyTemplates);
    }
    void TearDown() override
    {
        parent->Destroy();
        ci::test::processPendingEvents();
        boost::system::error_code ignored;
        bfs::remove_all(emptyTemplates, ignored);
    }

    // A parameter dialog over one length, editable or read-only (then it shows no buttons).
    template <class Dialog> std::unique_ptr<wxDialog> parameterDialog(bool readOnly)
    {
        TKW::ParamDescriptorGUIStyle style;
        return std::make_unique<Dialog>(
            parent, std::vector<ci::ParameterMap>{lengthDescriptor("l", readOnly)},
            ci::ParameterMap{{"l", 0.25}}, wxDEFAULT_DIALOG_STYLE, style, wxString(), units, nullptr,
            TKW::ParamDescriptorGUI::ButtonCallback());
    }

    wxFrame* parent = nullptr;
    boost::shared_ptr<ci::UnitsManager> units = boost::make_shared<ci::UnitsManager>();
    bfs::path emptyTemplates = bfs::temp_directory_path() / bfs::unique_path("no-templates-%%%%-%%%%");
};

TEST_F(DialogEscapeWindowTest, EscapeEndsEveryDialogAsItsCloseBoxDoesAndHandsNothingBack)
{
    const auto reportTags = boost::make_shared<Veltrin::ReportTagFactory>(units);
    const struct Row
    {
        const char* name;
        std::function<std::unique_ptr<wxDialog>()> make;
        // Nothing chosen, nothing handed back.
        std::function<void(wxDialog&)> unchanged;
    } rows[] = {
        {"template chooser",
         [&] { return std::make_unique<Veltrin::TemplateDlg>(parent, nullptr, emptyTemplates); },
         [](wxDialog& d)
         {
             auto& chooser = dynamic_cast<Veltrin::TemplateDlg&>(d);
             EXPECT_TRUE(chooser.getTemplatePath().empty());
             EXPECT_FALSE(chooser.m_bLoadProject);
         }},
        {"parameter dialog", [&] { return parameterDialog<TKW::TorviParamsDlg>(false); }, {}},
        {"read-only parameter dialog (no buttons)",
         [&] { return parameterDialog<TKW::TorviParamsDlg>(true); },
         {}},
        {"scrolled parameter dialog",
         [&] { return parameterDialog<TKW::TorviParamsScrolledDlg>(false); },
         {}},
        {"read-only scrolled parameter dialog (no buttons)",
         [&] { return parameterDialog<TKW::TorviParamsScrolledDlg>(true); },
         {}},
        {"surface resistance calculator",
         [&]
         {
             return std::make_unique<TKW::TorviISO6946ResistanceDlg>(parent, ci::ParameterMap(), units,
                                                                     nullptr, false, false, false);
         },
         {}},
        {"transformation", [&] { return std::make_unique<Veltrin::TransformationDlg>(parent, units); }, {}},
        {"material selection",
         [&] {
             return std::make_unique<Veltrin::MaterialSelectionDlg>(parent,
                                                                    std::vector<std::wstring>{L"Brick"});
         },
         [](wxDialog& d)
         { EXPECT_TRUE(dynamic_cast<Veltrin::MaterialSelectionDlg&>(d).m_selectedNames.empty()); }},
        {"bridge template chooser",
         [&] {
             return std::make_unique<Veltrin::BridgeGeneratorTemplateDlg>(parent,
                                                                          bfs::path(VELTRIN_RESOURCE_DIR));
         },
         {}},
        {"surrounding environment",
         [&] { return std::make_unique<TKW::SurroundingEnvironmentDlg>(parent, nullptr); },
         {}},
        {"heating months",
         [&] { return std::make_unique<TKW::HeatingDlg>(parent, nullptr, std::vector<int>(12, 1), 18.0); },
         {}},
        {"library question",
         [&] { return std::make_unique<TKW::AddNodeQuestionDlg>(parent, "Brick", nullptr); },
         {}},
        {"construction layers",
         [&] { return std::make_unique<TKW::TorviConstructionLayersDlg>(parent, units, nullptr); },
         {}},
        {"image library",
         [&]
         {
             return std::make_unique<TKW::TorviImageLibraryDlg>(parent, nullptr,
                                                                TKW::TorviImageLibraryDlg::RemovalCallback());
         },
         {}},
        {"DXF import",
         [&] { return std::make_unique<TKW::TorviImportDXFDlg>(parent, units, nullptr, true); },
         {}},
        {"glazing database grid",
         [&] { return std::make_unique<TKW::TorviISO15099GridDlg>(parent, nullptr); },
         [](wxDialog& d) { EXPECT_EQ(dynamic_cast<TKW::TorviISO15099GridDlg&>(d).getSelectedRow(), -1); }},
        {"section line results",
         [&] { return std::make_unique<TKW::TorviSectionLinesResultsDlg>(parent, nullptr, units, nullptr); },
         {}},
        {"periodic results",
         [&]
         { return std::make_unique<TKW::TorviHC2DDynamicLagResultsDlg>(parent, nullptr, units, nullptr); },
         {}},
        {"enlarged chart",
         [&] {
             return std::make_unique<TKW::PlotDescriptorGUIExpandedDlg>(parent, nullptr, units, wxID_ANY,
                                                                        "Chart");
         },
         {}},
        {"colour picker", [&] { return std::make_unique<TKW::TorviColorCtrl>(parent, nullptr, false); }, {}},
        {"report tags",
         [&] { return std::make_unique<Veltrin::RichTextReportTagsDlg>(parent, reportTags, false); },
         {}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const std::unique_ptr<wxDialog> closed = row.make();
        const int closeBox = endedBy(*closed, Way::closeBox);
        EXPECT_EQ(closeBox, wxID_CANCEL) << "the close box";
        const std::unique_ptr<wxDialog> dialog = row.make();
        EXPECT_EQ(endedBy(*dialog, Way::escape), closeBox) << "Escape ends the dialog as its close box does";
        if (row.unchanged)
            row.unchanged(*dialog);
    }
}

// Opens the editor of a cell of a window just shown. The window's mapping and focus reach it from
// the X server in their own time, and a focus change closes an open editor; on a loaded machine they
// may come after the editor opened, so the editor is opened again once they have.
bool openedCellEditor(wxGrid& grid, int row, int col)
{
    for (int attempt = 0; attempt < 20 && !grid.IsCellEditControlShown(); ++attempt)
    {
        ci::test::processPendingEvents();
        grid.SetGridCursor(row, col);
        grid.MakeCellVisible(row, col);
        grid.EnableCellEditControl();
        for (int i = 0; i < 5; ++i)
        {
            ci::test::processPendingEvents();
            wxMilliSleep(10);
        }
    }
    return grid.IsCellEditControlShown();
}

// A tool window takes Escape as its close box from whatever control has the focus, a grid
// included; while a cell's editor is open the key is the editor's: it drops the edit and the
// window stays.
TEST_F(DialogEscapeWindowTest, EscapeClosesAToolWindowFromItsGridButLeavesAnOpenCellEditorItsKey)
{
    auto* tool = new wxFrame(parent, wxID_ANY, "tool", wxPoint(60, 60), wxSize(300, 200),
                             wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT);
    int closes = 0;
    tool->Bind(wxEVT_CLOSE_WINDOW,
               [&](wxCloseEvent&)
               {
                   ++closes;
                   tool->Hide();
               });
    auto* grid = new wxGrid(tool, wxID_ANY);
    grid->CreateGrid(2, 2);
    grid->SetSize(tool->GetClientSize());
    grid->SetCellValue(0, 0, "0.25");
    TKW::closeOnEscape(*tool);
    tool->Show();
    ci::test::processPendingEvents();

    grid->SetFocus();
    ci::test::processPendingEvents();
    ci::test::pressEscape(*tool);
    ci::test::processPendingEvents();
    EXPECT_EQ(closes, 1) << "Escape in the grid left the window open";
    EXPECT_FALSE(tool->IsShown());

    tool->Show();
    // The cell must lie in the grid's visible part for its editor to open.
    tool->SendSizeEvent();
    grid->SetFocus();
    ASSERT_TRUE(openedCellEditor(*grid, 0, 0)) << "no editor opened on the cell";
    ci::test::pressEscape(*tool);
    ci::test::processPendingEvents();
    EXPECT_EQ(closes, 1) << "Escape in the cell's editor closed the window";
    EXPECT_TRUE(tool->IsShown());
    EXPECT_FALSE(grid->IsCellEditControlShown()) << "the editor kept its edit";
    EXPECT_EQ(grid->GetCellValue(0, 0), "0.25");
    tool->Destroy();
    ci::test::processPendingEvents();
}

} // namespace dialog_escape_test
