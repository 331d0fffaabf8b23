// Return in the program's dialogs, pressed as a user presses it: a key event handed to the toolkit's
// widget of the shown dialog, which gives it to the focused control (a one-line field where the
// dialog has one, as where a user types). Each dialog with a default button must end as a click
// on that button ends it. One row per family of dialogs: the widget library's OK / Cancel dialogs
// (the parameter dialogs, the calculators, the boundary panel's dialogs), the generated selection
// forms and the dialogs with an OK button of their own. Where Return means something else (a
// multi-line field, a grid's cell editor, a focused button) the control keeps it. That the typed
// values reach the element of the real window is the road test's (VeltrinAppSectionElementKeysTest).

#include "MaterialSelectionDlg.h"
#include "TransformationDlg.h"

#include "BridgeGeneratorTemplateDlg.h"
#include "wxTorviBoundaryPanel/HeatingDlg.h"
#include "wxTorviBoundaryPanel/PerMonthTemperatureDlg.h"
#include "wxTorviColorCtrl/TorviColorCtrl.h"
#include "wxTorviColorCtrl/TorviColorPanel.h"
#include "wxTorviConstructionLayersDlg/TorviConstructionLayersDlg.h"
#include "wxTorviGraphicLayout/DialogReturn.h"
#include "wxTorviISOGasMixture/TorviISOGasMixtureChoiceDlg.h"
#include "wxTorviISOSurfaceResistance/TorviISO6946ResistanceDlg.h"
#include "wxTorviImageLibraryDlg/TorviImageLibraryDlg.h"
#include "wxTorviImportDXFDlg/TorviImportDXFDlg.h"
#include "wxTorviTreeLibrary/AddNodeQuestionDlg.h"
#include "wxTorviParamsPanel/ParamDescriptorGUIStyle.h"
#include "wxTorviParamsPanel/TorviParamsDlg.h"
#include "wxTorviParamsPanel/TorviParamsScrolledDlg.h"

#include "ButtonInput.h"
#include "GuiTestEnvironment.h"
#include "ModalDialogAnswers.h"
#include "NativeWindowInput.h"
#include "WindowSearch.h"

#include "math/vec2.h"
#include "parameter/ParameterMap.h"
#include "parameter/Parameters.h"
#include "units_manager/UnitsManager.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace dialog_return_test
{

namespace TKW = TorviKastelworksWidgets;

// What ShowModal returns when the key left the dialog open and the test ended it.
constexpr int kLeftOpen = -7;

// The first one-line field of the dialog that takes typing, else null.
wxTextCtrl* firstField(wxDialog& dialog)
{
    for (wxTextCtrl* field : ci::test::windowsBelow<wxTextCtrl>(dialog))
        if (!field->IsMultiLine() && field->IsEditable() && field->IsShownOnScreen() && field->IsEnabled())
            return field;
    return nullptr;
}

// Runs `dialog` modally: `act` runs while it is shown; a dialog `act` left open is ended by the test
// with kLeftOpen.
int endedBy(wxDialog& dialog, const std::function<void(wxDialog&)>& act)
{
    ci::test::ModalDialogAnswers answers;
    answers.whileShown(
        [&act](wxDialog& shown)
        {
            ci::test::processPendingEvents();
            act(shown);
            ci::test::processPendingEvents();
            if (shown.IsModal())
                shown.EndModal(kLeftOpen);
        });
    return dialog.ShowModal();
}

// Return in the dialog's first field (the dialog itself where it has none).
void returnInTheFirstField(wxDialog& shown)
{
    if (wxTextCtrl* field = firstField(shown))
        field->SetFocus();
    ci::test::processPendingEvents();
    ci::test::pressReturn(shown);
}

// The dialogs' default button is their OK.
void clickTheDefaultButton(wxDialog& shown)
{
    wxWindow* button = shown.FindWindow(wxID_OK);
    ASSERT_TRUE(button != nullptr && button->IsShownOnScreen()) << "the dialog shows OK";
    ci::test::pressButton(*button);
}

// The picker's OK, a button of its own labelled "OK".
wxButton* buttonLabelledOk(wxDialog& dialog)
{
    for (wxButton* button : ci::test::windowsBelow<wxButton>(dialog))
        if (button->GetLabel() == "OK")
            return button;
    ADD_FAILURE() << "no OK";
    return nullptr;
}

ci::ParameterMap lengthDescriptor()
{
    return {{"bind", std::string("l")}, {"type", std::string("double")}, {"name", std::wstring(L"Length")}};
}

class DialogReturnWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        parent = new wxFrame(nullptr, wxID_ANY, "main", wxPoint(20, 20), wxSize(600, 400));
        parent->Show();
    }
    void TearDown() override
    {
        parent->Destroy();
        ci::test::processPendingEvents();
    }

    template <class Dialog> std::unique_ptr<wxDialog> parameterDialog(std::vector<ci::ParameterMap> descriptors)
    {
        TKW::ParamDescriptorGUIStyle style;
        return std::make_unique<Dialog>(parent, descriptors, ci::ParameterMap{{"l", 0.25}}, wxDEFAULT_DIALOG_STYLE,
                                        style, wxString(), units, nullptr, TKW::ParamDescriptorGUI::ButtonCallback());
    }

    wxFrame* parent = nullptr;
    boost::shared_ptr<ci::UnitsManager> units = boost::make_shared<ci::UnitsManager>();
};

TEST_F(DialogReturnWindowTest, ReturnEndsEveryDialogAsAClickOnItsDefaultButtonDoes)
{
    const struct Row
    {
        const char* name;
        std::function<std::unique_ptr<wxDialog>()> make;
    } rows[] = {
        {"parameter dialog", [&] { return parameterDialog<TKW::TorviParamsDlg>({lengthDescriptor()}); }},
        {"scrolled parameter dialog",
         [&] { return parameterDialog<TKW::TorviParamsScrolledDlg>({lengthDescriptor()}); }},
        {"surface resistance calculator",
         [&]
         {
             return std::make_unique<TKW::TorviISO6946ResistanceDlg>(parent, ci::ParameterMap(), units, nullptr,
                                                                     false, false, false);
         }},
        {"transformation", [&] { return std::make_unique<Veltrin::TransformationDlg>(parent, units); }},
        {"material selection",
         [&] { return std::make_unique<Veltrin::MaterialSelectionDlg>(parent, std::vector<std::wstring>{L"Brick"}); }},
        {"bridge template chooser",
         [&] {
             return std::make_unique<Veltrin::BridgeGeneratorTemplateDlg>(parent,
                                                                          boost::filesystem::path(VELTRIN_RESOURCE_DIR));
         }},
        {"heating months",
         [&] { return std::make_unique<TKW::HeatingDlg>(parent, nullptr, std::vector<int>(12, 1), 18.0); }},
        {"construction layers",
         [&] { return std::make_unique<TKW::TorviConstructionLayersDlg>(parent, units, nullptr); }},
        {"gas mixture",
         [&] {
             return std::make_unique<TKW::TorviISOGasMixtureChoiceDlg>(
                 parent, TKW::TorviISOGasMixtureChoiceDlg::GasMixture(), nullptr);
         }},
        {"image library",
         [&]
         {
             return std::make_unique<TKW::TorviImageLibraryDlg>(parent, nullptr,
                                                                TKW::TorviImageLibraryDlg::RemovalCallback());
         }},
        {"DXF import", [&] { return std::make_unique<TKW::TorviImportDXFDlg>(parent, units, nullptr, true); }},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const std::unique_ptr<wxDialog> clicked = row.make();
        const int byClick = endedBy(*clicked, clickTheDefaultButton);
        EXPECT_NE(byClick, kLeftOpen) << "the default button ends the dialog";
        const std::unique_ptr<wxDialog> dialog = row.make();
        EXPECT_EQ(endedBy(*dialog, returnInTheFirstField), byClick) << "Return ends it as the click does";
    }
}

// The library's question about a name that exists answers No on Return (both items kept, nothing
// overwritten), whichever of its controls the toolkit first gave the keyboard; a colour picker with
// an OK takes its colour on Return as a click on OK takes it.
TEST_F(DialogReturnWindowTest, TheAddNodeQuestionAndAPickerWithAnOkHaveADefaultButton)
{
    TKW::AddNodeQuestionDlg question(parent, "Brick", nullptr);
    EXPECT_EQ(endedBy(question, [](wxDialog& shown) { ci::test::pressReturn(shown); }), wxID_NO);

    for (const bool byReturn : {false, true})
    {
        SCOPED_TRACE(byReturn ? "Return" : "a click on OK");
        TKW::TorviColorCtrl picker(parent, nullptr, false);
        int reported = 0;
        picker.Bind(wxEVT_COMMAND_COLOR_PANEL_COLOR_CHANGED,
                    [&picker, &reported](wxCommandEvent&)
                    {
                        ++reported;
                        picker.EndModal(wxID_OK);
                    });
        picker.setRGB({0.25f, 0.5f, 0.75f});
        EXPECT_EQ(endedBy(picker,
                          [byReturn](wxDialog& shown)
                          {
                              if (byReturn)
                                  ci::test::pressReturn(shown);
                              else
                                  if (wxButton* ok = buttonLabelledOk(shown))
                                      ci::test::pressButton(*ok);
                          }),
                  wxID_OK);
        EXPECT_EQ(reported, 1);
    }
}

TEST_F(DialogReturnWindowTest, AMultiLineFieldAGridCellEditorAndAFocusedButtonKeepTheirReturn)
{
    // A multi-line field takes Return as a new line.
    ci::ParameterMap notes{{"bind", std::string("notes")},
                           {"type", std::string("string")},
                           {"name", std::wstring(L"Notes")},
                           {"size", ci::math::vec2<int>(200, 80)}};
    const std::unique_ptr<wxDialog> withNotes = parameterDialog<TKW::TorviParamsDlg>({lengthDescriptor(), notes});
    bool multiLine = false;
    EXPECT_EQ(endedBy(*withNotes,
                      [&](wxDialog& shown)
                      {
                          for (wxTextCtrl* field : ci::test::windowsBelow<wxTextCtrl>(shown))
                              if (field->IsMultiLine())
                              {
                                  multiLine = true;
                                  field->SetFocus();
                                  ci::test::processPendingEvents();
                                  ci::test::pressReturn(shown);
                              }
                      }),
              kLeftOpen);
    EXPECT_TRUE(multiLine) << "the notes field is multi-line";

    // A grid's cell editor ends its edit with Return; the dialog stays.
    const std::unique_ptr<wxDialog> months = std::make_unique<TKW::PerMonthTemperatureDlg>(
        parent, "flows", std::vector<float>(12, 10.0f), nullptr, nullptr, std::vector<ci::ParameterMap>(),
        ci::ParameterMap(), ci::ParameterMap(), boost::function<bool(int, int)>(), boost::function<bool(int)>(),
        units);
    wxString cell;
    EXPECT_EQ(endedBy(*months,
                      [&](wxDialog& shown)
                      {
                          const auto grids = ci::test::windowsBelow<wxGrid>(shown);
                          ASSERT_FALSE(grids.empty());
                          wxGrid& grid = *grids.front();
                          grid.SetGridCursor(0, 0);
                          grid.EnableCellEditControl();
                          ci::test::processPendingEvents();
                          auto* editor = dynamic_cast<wxTextCtrl*>(wxWindow::FindFocus());
                          if (editor == nullptr)
                              editor = ci::test::windowsBelow<wxTextCtrl>(grid).empty()
                                           ? nullptr
                                           : ci::test::windowsBelow<wxTextCtrl>(grid).front();
                          ASSERT_NE(editor, nullptr) << "the cell's editor";
                          editor->SetFocus();
                          editor->SetValue("12.5");
                          ci::test::processPendingEvents();
                          ci::test::pressReturn(shown);
                          ci::test::processPendingEvents();
                          EXPECT_FALSE(grid.IsCellEditControlShown()) << "Return ended the edit";
                          cell = grid.GetCellValue(0, 0);
                      }),
              kLeftOpen);
    EXPECT_EQ(cell, "12.5");

    // A focused Cancel button presses itself.
    const std::unique_ptr<wxDialog> dialog = parameterDialog<TKW::TorviParamsDlg>({lengthDescriptor()});
    EXPECT_EQ(endedBy(*dialog,
                      [](wxDialog& shown)
                      {
                          wxWindow* cancel = shown.FindWindow(wxID_CANCEL);
                          ASSERT_NE(cancel, nullptr);
                          EXPECT_TRUE(TKW::keepsReturn(*cancel));
                          cancel->SetFocus();
                          ci::test::processPendingEvents();
                          ci::test::pressReturn(shown);
                      }),
              wxID_CANCEL);
}

} // namespace dialog_return_test
