#pragma once

// A boundary panel on a shown frame, with recording callbacks in place of the
// boundary bridge and a spy bound on the panel itself, where the bridge binds
// its handlers, to see which events the panel lets pass.

#include "wxTorviBoundaryPanel/TorviBoundaryPanel.h"

#include "parameter/ParameterMap.h"

#include <boost/shared_ptr.hpp>

#include <wx/string.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

class wxFrame;

namespace boundary_panel_test
{

// Opens the panel's controls to the tests.
class PanelProbe : public TorviKastelworksWidgets::TorviBoundaryPanel
{
public:
    using TorviBoundaryPanel::m_colorPicker;
    using TorviBoundaryPanel::m_colorSwatch;
    using TorviBoundaryPanel::m_groupText;
    using TorviBoundaryPanel::m_nameText;
    using TorviBoundaryPanel::m_notesText;
    using TorviBoundaryPanel::TorviBoundaryPanel;
    using TorviBoundaryPanelBase::m_addBoundaryButton;
    using TorviBoundaryPanelBase::m_addCoupleButton;
    using TorviBoundaryPanelBase::m_assignBoundaryButton;
    using TorviBoundaryPanelBase::m_assignBoundaryStripButton;
    using TorviBoundaryPanelBase::m_biraDisableInternalRsbCheckBox;
    using TorviBoundaryPanelBase::m_biraExtBoundaryChoice;
    using TorviBoundaryPanelBase::m_biraExtCavitiesIncreasedChoice;
    using TorviBoundaryPanelBase::m_biraExternalCavitiesCheckBox;
    using TorviBoundaryPanelBase::m_biraExtRsbIncreasedChoice;
    using TorviBoundaryPanelBase::m_biraIntBoundaryChoice;
    using TorviBoundaryPanelBase::m_biraIntCavitiesIncreasedChoice;
    using TorviBoundaryPanelBase::m_biraInternalActiveCheckBox;
    using TorviBoundaryPanelBase::m_biraInternalCavitiesCheckBox;
    using TorviBoundaryPanelBase::m_biraIntIncreasedChoice;
    using TorviBoundaryPanelBase::m_biraSizer;
    using TorviBoundaryPanelBase::m_biraToleranceChoice;
    using TorviBoundaryPanelBase::m_boundariesListBox;
    using TorviBoundaryPanelBase::m_boundaryDownButton;
    using TorviBoundaryPanelBase::m_boundaryUpButton;
    using TorviBoundaryPanelBase::m_clearAssignedBoundariesButton;
    using TorviBoundaryPanelBase::m_cloneBoundaryButton;
    using TorviBoundaryPanelBase::m_couplesGrid;
    using TorviBoundaryPanelBase::m_couplesListBox;
    using TorviBoundaryPanelBase::m_editCoupleButton;
    using TorviBoundaryPanelBase::m_editGroupsButton;
    using TorviBoundaryPanelBase::m_eyedropperButton;
    using TorviBoundaryPanelBase::m_globalNotebook;
    using TorviBoundaryPanelBase::m_groupingPage;
    using TorviBoundaryPanelBase::m_groupingParamsPanel;
    using TorviBoundaryPanelBase::m_groupsGrid;
    using TorviBoundaryPanelBase::m_headerPanel;
    using TorviBoundaryPanelBase::m_libraryButton;
    using TorviBoundaryPanelBase::m_mainCoupleChoice;
    using TorviBoundaryPanelBase::m_mainSizer;
    using TorviBoundaryPanelBase::m_outputText;
    using TorviBoundaryPanelBase::m_removeBoundaryButton;
    using TorviBoundaryPanelBase::m_removeCoupleButton;
    using TorviBoundaryPanelBase::m_thirdEnvHeatedCheckBox;
    using TorviBoundaryPanelBase::m_timingPage;
    using TorviBoundaryPanelBase::m_timingParamsPanel;
    using TorviBoundaryPanelBase::m_typeChoice;
    using TorviBoundaryPanelBase::m_variantsNotebook;
};

// An event that reached the spy on the panel.
struct SpiedEvent
{
    wxEventType type;
    int id;
    int integer;
};

class BoundaryPanelTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Builds the panel (again) and binds the recorders.
    void makePanel();
    // Three default boundaries, the second selected and shown.
    void showThreeBoundaries();
    // The events the spy saw of this type from this window.
    int spied(wxEventType type, const wxWindow* source) const;
    void destroyPanel();

    wxString savedFolder;
    wxFrame* frame = nullptr;
    PanelProbe* panel = nullptr;
    boost::shared_ptr<TorviKastelworksWidgets::TorviGraphicLayout> layout;
    int modified = 0;
    std::vector<ci::ParameterMap> groupingSent;
    std::vector<ci::ParameterMap> timingSent;
    std::vector<ci::ParameterMap> biraSent;
    std::vector<ci::ParameterMap> projectBoundaries;
    std::vector<SpiedEvent> events;
    std::vector<std::wstring> names = {L"Inside", L"Outside", L"Ground"};
};

// A default boundary condition with its id and name.
ci::ParameterMap boundaryNamed(const std::wstring& name, int id);

void click(wxWindow* button);
void processEvents();

} // namespace boundary_panel_test
