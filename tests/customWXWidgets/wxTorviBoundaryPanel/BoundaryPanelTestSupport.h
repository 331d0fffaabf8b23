#pragma once

#include "wxTorviBoundaryPanel/BoundaryPropertiesPanel.h"
#include "wxTorviBoundaryPanel/BoundaryPropertyRows.h"

#include "parameter/ParameterMap.h"

#include <boost/shared_ptr.hpp>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

class wxFrame;

namespace ci
{
class UnitsManager;
}

namespace boundary_panel_test
{

// What the owner of a property panel was told.
struct Notification
{
    ci::ParameterMap variant;
    bool refresh = false;
};

// A shown frame, the shared theme, a units manager on "SI" and the units
// binder shared by the panels made with makePanel; the boundary tables set
// up as at start-up.
class PropertyPanelTest : public ::testing::Test
{
public:
    // Selects the unit set and refreshes the panels as the boundary panel does.
    void useUnitSet(const std::wstring& name);

protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // A panel of the variant ("flows" gets the flows flag, the others the
    // surface flag) whose callback records into `notifications`; the binder
    // has the units manager unless `withUnits` is false.
    TorviKastelworksWidgets::BoundaryPropertiesPanel* makePanel(const std::string& variant,
                                                                bool withUnits = true);
    // Gives the panel the map and the names, refreshes and lays it out.
    void show(TorviKastelworksWidgets::BoundaryPropertiesPanel& panel, const ci::ParameterMap& variant,
              int boundaryId, const std::string& type = "environment_air");

    wxFrame* frame = nullptr;
    boost::shared_ptr<TorviKastelworksWidgets::TorviGraphicLayout> layout;
    boost::shared_ptr<ci::UnitsManager> units;
    boost::shared_ptr<TorviKastelworksWidgets::TorviUnitsManager> binder;
    std::vector<std::wstring> names = {L"Inside", L"Outside", L"Ground"};
    std::vector<Notification> notifications;
    std::vector<TorviKastelworksWidgets::BoundaryPropertiesPanel*> panels;
};

// A frame at the screen's corner, shown and on screen.
wxFrame* shownFrame(const wxString& title, const wxSize& size);
// The theme with every colour set.
boost::shared_ptr<TorviKastelworksWidgets::TorviGraphicLayout> testLayout();

// The variant sub-map of a default boundary condition.
ci::ParameterMap defaultVariant(const std::string& variant);

// The keys whose presence, type or value differ between the two maps.
std::set<std::string> changedKeys(const ci::ParameterMap& before, const ci::ParameterMap& after);

// User actions, delivered as the toolkit delivers them.
void choose(TorviKastelworksWidgets::TorviComboBox& choice, int item);
void chooseValue(TorviKastelworksWidgets::TorviComboBox& choice, const std::string& value);
void leave(wxWindow& field);
void pressEnter(wxWindow& field);

} // namespace boundary_panel_test
