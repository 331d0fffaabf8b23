// The boundary panel on a real window: header edits, colour, type, feature
// toggles, list updates, the eyedropper result, the tools and which command
// events reach the bridge.

#include "BoundaryPanelFixture.h"

#include "BoundaryPanelTestSupport.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"

#include "wxTorviBoundaryPanel/BoundaryPropertiesPanel.h"
#include "wxTorviColorCtrl/TorviColorCtrl.h"
#include "wxTorviColorCtrl/TorviColorPanel.h"
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include "math/vec4.h"
#include "parameter/Parameters.h"
#include "units_manager/UnitsManager.h"

#include <boost/make_shared.hpp>

#include <wx/aui/auibook.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace boundary_panel_test
{
namespace
{

using TorviKastelworksWidgets::TorviTextCtrl;

std::wstring stored(const ci::ParameterMap& map, const char* key)
{
    std::wstring text;
    ci::get_param(key, map, text);
    return text;
}

int typeIndex(const PanelProbe& panel, const wxString& label)
{
    for (unsigned int i = 0; i < panel.m_typeChoice->GetCount(); ++i)
        if (panel.m_typeChoice->GetString(i) == label)
            return static_cast<int>(i);
    ADD_FAILURE() << "no type " << label;
    return -1;
}

TEST_F(BoundaryPanelTest, HeaderFieldsNotifyOnlyRealChanges)
{
    showThreeBoundaries();
    const struct
    {
        const char* key;
        TorviTextCtrl* field;
    } fields[] = {{"name", panel->m_nameText}, {"notes", panel->m_notesText}, {"group", panel->m_groupText}};
    for (const auto& [key, field] : fields)
    {
        SCOPED_TRACE(key);
        modified = 0;
        field->ChangeValue(wxString(stored(panel->getBoundary(), key)));
        leave(*field);
        EXPECT_EQ(modified, 0);

        const std::wstring changed = stored(panel->getBoundary(), key) + L"x";
        field->ChangeValue(wxString(changed));
        leave(*field);
        EXPECT_EQ(modified, 1);
        EXPECT_EQ(stored(panel->getBoundary(), key), changed);
        leave(*field);
        EXPECT_EQ(modified, 1);

        field->ChangeValue(wxString(changed + L"y"));
        pressEnter(*field);
        EXPECT_EQ(modified, 2);
        EXPECT_EQ(stored(panel->getBoundary(), key), changed + L"y");
    }
}

TEST_F(BoundaryPanelTest, PickedColourIsStoredWithAlphaOneUnlessItIsTheStoredOne)
{
    showThreeBoundaries();
    ci::ParameterMap boundary = panel->getBoundary();
    ci::set_param("color", boundary, ci::math::vec4<float>(0.2f, 0.4f, 0.6f, 0.5f));
    panel->setBoundary(boundary, 1);
    modified = 0;

    const auto pick = [this](float r, float g, float b)
    {
        panel->m_colorPicker->setRGB(TorviKastelworksWidgets::color::Rgb(r, g, b));
        wxCommandEvent event(wxEVT_COMMAND_COLOR_PANEL_COLOR_CHANGED);
        event.SetEventObject(panel->m_colorPicker);
        panel->m_colorPicker->GetEventHandler()->ProcessEvent(event);
    };
    // Another swatch colour first, to see the repaint.
    panel->m_colorSwatch->SetBackgroundColour(*wxBLACK);
    pick(0.2f, 0.4f, 0.6f);
    EXPECT_EQ(modified, 0);
    EXPECT_EQ(panel->m_colorSwatch->GetBackgroundColour(), wxColour(51, 102, 153));
    ci::math::vec4<float> colour;
    ASSERT_TRUE(ci::get_param("color", panel->getBoundary(), colour));
    EXPECT_EQ(colour.w, 0.5f);

    pick(1.0f, 0.5f, 0.0f);
    EXPECT_EQ(modified, 1);
    ASSERT_TRUE(ci::get_param("color", panel->getBoundary(), colour));
    EXPECT_EQ(colour.x, 1.0f);
    EXPECT_EQ(colour.y, 0.5f);
    EXPECT_EQ(colour.z, 0.0f);
    EXPECT_EQ(colour.w, 1.0f);
    EXPECT_EQ(panel->m_colorSwatch->GetBackgroundColour(), wxColour(255, 127, 0));
}

TEST_F(BoundaryPanelTest, AdiabaticHidesTheVariantsAndAnotherTypeShowsThem)
{
    showThreeBoundaries();
    const int adiabatic = typeIndex(*panel, "Adiabatic");
    modified = 0;
    choose(*panel->m_typeChoice, adiabatic);
    std::string type;
    ci::get_param("type", panel->getBoundary(), type);
    EXPECT_EQ(type, "adiabatic");
    EXPECT_FALSE(panel->m_variantsNotebook->IsShown());
    EXPECT_EQ(modified, 1);
    EXPECT_EQ(spied(wxEVT_COMBOBOX, panel->m_typeChoice), 1);

    choose(*panel->m_typeChoice, adiabatic == 0 ? 1 : 0);
    EXPECT_TRUE(panel->m_variantsNotebook->IsShown());
    EXPECT_EQ(modified, 2);
}

TEST_F(BoundaryPanelTest, MouldToggleRemovesAndRestoresTheSurfacePages)
{
    showThreeBoundaries();
    wxAuiNotebook& notebook = *panel->m_variantsNotebook;
    panel->enableFeatureMold(false);
    ASSERT_EQ(notebook.GetPageCount(), 1u);
    EXPECT_EQ(notebook.GetPageText(0), "Flows");
    EXPECT_EQ(notebook.GetTabCtrlHeight(), 0);
    EXPECT_FALSE(panel->getVariantPanels()[1].second->IsShown());

    panel->enableFeatureMold(true);
    ASSERT_EQ(notebook.GetPageCount(), 3u);
    EXPECT_EQ(notebook.GetPageText(1), "Surf. cond.");
    EXPECT_EQ(notebook.GetPage(1), panel->getVariantPanels()[1].second);
    EXPECT_EQ(notebook.GetPageText(2), "Mold");
    EXPECT_EQ(notebook.GetPage(2), panel->getVariantPanels()[2].second);
    EXPECT_GT(notebook.GetTabCtrlHeight(), 0);
    // Twice on adds nothing.
    panel->enableFeatureMold(true);
    EXPECT_EQ(notebook.GetPageCount(), 3u);
}

TEST_F(BoundaryPanelTest, DynamicToggleRemovesTimingAndAppendsItLastAndSelected)
{
    wxAuiNotebook& notebook = *panel->m_globalNotebook;
    panel->enableFeatureDynamic(false);
    EXPECT_EQ(notebook.GetPageIndex(panel->m_timingPage), wxNOT_FOUND);
    EXPECT_EQ(notebook.GetPageCount(), 2u);
    EXPECT_TRUE(notebook.IsShown());

    panel->enableFeatureDynamic(true);
    ASSERT_EQ(notebook.GetPageCount(), 3u);
    EXPECT_EQ(notebook.GetPageIndex(panel->m_timingPage), 2);
    EXPECT_EQ(notebook.GetPageText(2), "Timing");
    EXPECT_EQ(notebook.GetSelection(), 2);

    panel->enableFeatureAdvanced(false);
    panel->enableFeatureDynamic(false);
    EXPECT_FALSE(notebook.IsShown());
    EXPECT_EQ(notebook.GetPageIndex(panel->m_timingPage), wxNOT_FOUND);
}

TEST_F(BoundaryPanelTest, AdvancedToggleHidesTheGroupFieldAndTheSectionWideSettings)
{
    panel->enableFeatureAdvanced(false);
    EXPECT_FALSE(panel->m_groupText->GetParent()->IsShown());
    EXPECT_FALSE(panel->m_globalNotebook->IsShown());
    EXPECT_FALSE(panel->m_mainSizer->IsShown(panel->m_biraSizer));
    // Only with the advanced features does the 3D tab's switch act.
    panel->showNon3DFeatures(true);
    EXPECT_FALSE(panel->m_mainSizer->IsShown(panel->m_biraSizer));

    panel->enableFeatureAdvanced(true);
    EXPECT_TRUE(panel->m_groupText->GetParent()->IsShown());
    EXPECT_TRUE(panel->m_globalNotebook->IsShown());
    EXPECT_EQ(panel->m_globalNotebook->GetSelection(), 0);
    EXPECT_TRUE(panel->m_mainSizer->IsShown(panel->m_biraSizer));
    panel->showNon3DFeatures(false);
    EXPECT_FALSE(panel->m_mainSizer->IsShown(panel->m_biraSizer));
    panel->showNon3DFeatures(true);
    EXPECT_TRUE(panel->m_mainSizer->IsShown(panel->m_biraSizer));
}

TEST_F(BoundaryPanelTest, ListSelectionOutsideTheRowsSelectsNothingAndIsStoredAsId)
{
    for (const int selection : {-1, 3, 7, 0, 2})
    {
        SCOPED_TRACE(selection);
        panel->updateBoundariesList(names, selection);
        EXPECT_EQ(panel->m_boundariesListBox->GetCount(), 3u);
        EXPECT_EQ(panel->m_boundariesListBox->GetSelection(),
                  selection >= 0 && selection < 3 ? selection : wxNOT_FOUND);
        int id = -5;
        ASSERT_TRUE(ci::get_param("id", panel->getBoundary(), id));
        EXPECT_EQ(id, selection);
    }
}

TEST_F(BoundaryPanelTest, SetBoundaryWithoutRowKeepsTheSelectionAndShowsTheMap)
{
    showThreeBoundaries();
    panel->setBoundary(boundaryNamed(L"Shown", 2), -1);
    EXPECT_EQ(panel->m_boundariesListBox->GetSelection(), 1);
    EXPECT_EQ(panel->m_nameText->GetValue(), "Shown");
    EXPECT_TRUE(panel->m_headerPanel->IsThisEnabled());

    // Without a selected row the header is disabled.
    panel->updateBoundariesList(names, -1);
    panel->setBoundary(boundaryNamed(L"Nobody", -1), -1);
    EXPECT_FALSE(panel->m_headerPanel->IsThisEnabled());
    EXPECT_FALSE(panel->m_variantsNotebook->IsThisEnabled());
    // A map of an unknown type counts as none.
    panel->updateBoundariesList(names, 0);
    ci::ParameterMap unknown = boundaryNamed(L"Odd", 0);
    ci::set_param("type", unknown, std::string("no_such_type"));
    panel->setBoundary(unknown, 0);
    EXPECT_FALSE(panel->m_headerPanel->IsThisEnabled());
    panel->setBoundary(boundaryNamed(L"Fine", 0), 0);
    EXPECT_TRUE(panel->m_headerPanel->IsThisEnabled());
    EXPECT_EQ(panel->m_nameText->GetValue(), "Fine");
}

TEST_F(BoundaryPanelTest, EyedropperSelectsAtOnceAndQueuesTheSelection)
{
    showThreeBoundaries();
    events.clear();
    panel->OnEyedropperNotifier(2);
    EXPECT_EQ(panel->m_boundariesListBox->GetSelection(), 2);
    EXPECT_EQ(spied(wxEVT_LISTBOX, panel->m_boundariesListBox), 0);
    processEvents();
    ASSERT_EQ(spied(wxEVT_LISTBOX, panel->m_boundariesListBox), 1);
    EXPECT_EQ(events.back().integer, 2);

    events.clear();
    panel->OnEyedropperNotifier(3);
    panel->OnEyedropperNotifier(-1);
    processEvents();
    EXPECT_EQ(panel->m_boundariesListBox->GetSelection(), 2);
    EXPECT_TRUE(events.empty());
}

TEST_F(BoundaryPanelTest, AtMostOneToolIsHighlighted)
{
    panel->setGraphicLayout();
    wxBitmapButton* tools[] = {panel->m_assignBoundaryButton, panel->m_assignBoundaryStripButton,
                               panel->m_eyedropperButton};
    const auto highlighted = [&tools, this]
    {
        std::vector<int> on;
        for (int i = 0; i < 3; ++i)
            if (tools[i]->GetBackgroundColour() == layout->m_selectionColor)
                on.push_back(i);
        return on;
    };
    EXPECT_TRUE(highlighted().empty());
    for (int i : {0, 2, 1, 1})
    {
        click(tools[i]);
        EXPECT_EQ(highlighted(), std::vector<int>{i});
    }
    panel->stopOperations();
    EXPECT_TRUE(highlighted().empty());
}

TEST_F(BoundaryPanelTest, CommandEventsReachTheBridge)
{
    showThreeBoundaries();
    events.clear();
    const std::vector<wxWindow*> buttons = {panel->m_assignBoundaryButton,
                                            panel->m_assignBoundaryStripButton,
                                            panel->m_clearAssignedBoundariesButton,
                                            panel->m_eyedropperButton,
                                            panel->m_addBoundaryButton,
                                            panel->m_removeBoundaryButton,
                                            panel->m_cloneBoundaryButton,
                                            panel->m_boundaryUpButton,
                                            panel->m_boundaryDownButton,
                                            panel->m_addCoupleButton,
                                            panel->m_removeCoupleButton,
                                            panel->m_editCoupleButton,
                                            panel->m_editGroupsButton};
    for (wxWindow* button : buttons)
        click(button);
    for (wxWindow* button : buttons)
        EXPECT_EQ(spied(wxEVT_BUTTON, button), 1) << button->GetName();

    wxCommandEvent selection(wxEVT_LISTBOX, panel->m_boundariesListBox->GetId());
    selection.SetEventObject(panel->m_boundariesListBox);
    panel->m_boundariesListBox->GetEventHandler()->ProcessEvent(selection);
    EXPECT_EQ(spied(wxEVT_LISTBOX, panel->m_boundariesListBox), 1);

    wxMouseEvent up(wxEVT_LEFT_UP);
    up.SetId(panel->m_boundariesListBox->GetId());
    up.SetEventObject(panel->m_boundariesListBox);
    panel->m_boundariesListBox->GetEventHandler()->ProcessEvent(up);
    EXPECT_EQ(spied(wxEVT_LEFT_UP, panel->m_boundariesListBox), 1);

    panel->updateBoundaryCouplesList({L"Inside / Outside"}, -1);
    choose(*panel->m_mainCoupleChoice, 0);
    EXPECT_EQ(spied(wxEVT_COMBOBOX, panel->m_mainCoupleChoice), 1);

    wxCommandEvent heated(wxEVT_CHECKBOX, panel->m_thirdEnvHeatedCheckBox->GetId());
    heated.SetEventObject(panel->m_thirdEnvHeatedCheckBox);
    panel->m_thirdEnvHeatedCheckBox->GetEventHandler()->ProcessEvent(heated);
    EXPECT_EQ(spied(wxEVT_CHECKBOX, panel->m_thirdEnvHeatedCheckBox), 1);

    // The library button opens the window and still passes the event on.
    click(panel->m_libraryButton);
    EXPECT_EQ(spied(wxEVT_BUTTON, panel->m_libraryButton), 1);
    ASSERT_NE(panel->getLibrayFrame(), nullptr);
    EXPECT_TRUE(panel->getLibrayFrame()->IsShown());
    panel->closeLibraryDlg();
    EXPECT_FALSE(panel->getLibrayFrame()->IsShown());
}

TEST_F(BoundaryPanelTest, UnitSetChangeShowsConvertedValues)
{
    showThreeBoundaries();
    ci::ParameterMap boundary = panel->getBoundary();
    ci::ParameterMap* flows = nullptr;
    ASSERT_TRUE(ci::get_param("flows", boundary, flows));
    ci::set_param("air_temperature_type", *flows, std::string("fixed"));
    ci::set_param("air_temperature", *flows, 20.0);
    panel->setBoundary(boundary, 1);
    auto units = boost::make_shared<ci::UnitsManager>();
    units->setCurrentUnitsSet(L"SI");
    panel->setUnitsManager(units);
    TorviTextCtrl* field = panel->getVariantPanels()[0].second->textField("air_temperature");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetValue(), "20.000");
    units->setCurrentUnitsSet(L"US");
    panel->setUnitsManager(units);
    EXPECT_EQ(field->GetValue(), "68.000");
}

TEST_F(BoundaryPanelTest, VariantEditsReachTheWorkingCopy)
{
    showThreeBoundaries();
    modified = 0;
    ci::ParameterMap dew;
    ci::set_param("marker", dew, 7);
    panel->updateBoundaryVariant("dew", dew, false);
    EXPECT_EQ(modified, 1);
    const ci::ParameterMap* stored = nullptr;
    ASSERT_TRUE(ci::get_param("dew", panel->getBoundary(), stored));
    EXPECT_EQ(stored->count("marker"), 1u);
}

TEST_F(BoundaryPanelTest, OutputTextIsOneWrappedParagraph)
{
    panel->updateOutput("first line\nsecond line");
    EXPECT_EQ(panel->m_outputText->GetLabelText().Find("first line second line"), 0);
    panel->wrapOutput(60);
    EXPECT_NE(panel->m_outputText->GetLabelText().Find('\n'), wxNOT_FOUND);
    panel->wrapOutput(2000);
    EXPECT_EQ(panel->m_outputText->GetLabelText(), "first line second line");
}

TEST_F(BoundaryPanelTest, NothingCallsBackWhileThePanelIsDestroyed)
{
    showThreeBoundaries();
    TorviTextCtrl* field = panel->getVariantPanels()[0].second->textField("air_temperature");
    ASSERT_NE(field, nullptr);
    field->SetFocus();
    processEvents();
    field->ChangeValue("33");
    modified = 0;
    destroyPanel();
    processEvents();
    EXPECT_EQ(modified, 0);
}

} // namespace
} // namespace boundary_panel_test
