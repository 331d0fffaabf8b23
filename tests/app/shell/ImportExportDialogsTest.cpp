// The real dialogs of the import and export commands under a display: the
// DXF options as the import opens them, and the settings of a DXF export.

#include "MainFrameImport.h"
#include "ModalDialogAnswers.h"
#include "ShellTestSupport.h"

#include "units_manager/UnitsManager.h"
#include "wxTorviImportDXFDlg/TorviImportDXFDlg.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

#include <functional>
#include <vector>

namespace
{

using ci::test::ModalDialogAnswers;

void collectTextFields(wxWindow* window, std::vector<wxTextCtrl*>& fields)
{
    for (wxWindow* child : window->GetChildren())
    {
        if (auto* field = dynamic_cast<wxTextCtrl*>(child))
            fields.push_back(field);
        collectTextFields(child, fields);
    }
}

// The options open with millimetres to metres, "Create new project"
// cleared and the weld of 0.2 mm; a cancel ends the command before anything
// of the project is read.
TEST(ImportExportDialogsTest, DxfOptionsOpenWithTheCommandsPresets)
{
    ModalDialogAnswers dialogs;
    auto units = boost::make_shared<ci::UnitsManager>();
    units->setCurrentUnitsSet(L"SI");
    wxString scale, weld, title;
    bool newProject = true;
    dialogs.whileShown(
        [&](wxDialog& dialog)
        {
            auto* options = dynamic_cast<TorviKastelworksWidgets::TorviImportDXFDlg*>(&dialog);
            ASSERT_NE(options, nullptr);
            scale = options->getScaleField()->GetValue();
            weld = options->getWeldField()->GetValue();
            newProject = options->getNewProjectBox()->GetValue();
            dialog.EndModal(wxID_CANCEL);
        });
    int chosen = 0;
    Veltrin::mainFrameImport(
        nullptr, nullptr, {}, {}, {}, nullptr, units, nullptr, nullptr, nullptr, {}, {}, {},
        [&](const std::wstring&) { ++chosen; }, {}, L"/nowhere/plan.DXF", std::wstring());
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(scale, wxT("0.001"));
    EXPECT_EQ(weld, wxT("0.2000"));
    EXPECT_FALSE(newProject);
}

// The export settings: "Export to DXF" with the scale 1000 and the units
// warning that cannot be edited; cancelled, nothing is written.
TEST(ImportExportDialogsTest, DxfExportAsksForTheScale)
{
    ci::test::ShellScratch scratch;
    const auto graph = boost::make_shared<ci::geometry::LinesGraph2D>();
    ModalDialogAnswers dialogs;
    std::vector<wxString> values;
    std::vector<bool> editable;
    dialogs.whileShown(
        [&](wxDialog& dialog)
        {
            std::vector<wxTextCtrl*> fields;
            collectTextFields(&dialog, fields);
            for (wxTextCtrl* field : fields)
            {
                values.push_back(field->GetValue());
                editable.push_back(field->IsEditable());
            }
            dialog.EndModal(wxID_CANCEL);
        });
    const std::filesystem::path path = scratch.path() / "section.dxf";
    EXPECT_TRUE(Veltrin::exportToDXF(path.wstring(), graph, nullptr));
    EXPECT_FALSE(std::filesystem::exists(path));
    ASSERT_EQ(dialogs.titles().size(), 1u);
    EXPECT_EQ(dialogs.titles()[0], wxT("Export to DXF"));
    ASSERT_EQ(values.size(), 2u);
    double scale = 0;
    EXPECT_TRUE(values[0].ToCDouble(&scale)) << values[0];
    EXPECT_EQ(scale, 1000.0);
    EXPECT_TRUE(editable[0]);
    EXPECT_TRUE(values[1].StartsWith(wxT("Software's unit is meters"))) << values[1];
    EXPECT_FALSE(editable[1]);

    dialogs.answer(wxID_OK);
    EXPECT_TRUE(Veltrin::exportToDXF(path.wstring(), graph, nullptr));
    EXPECT_TRUE(std::filesystem::exists(path));
}

} // namespace
