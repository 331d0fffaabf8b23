#pragma once

// The material panel of the 3D program on a shown frame, in its dynamic
// layout, with a units manager of its own and the resource folder as the
// working folder while a test runs.

#include "GuiTestEnvironment.h"
#include "units_manager/UnitsManager.h"
#include "wxTorviConstructionMaterialsPanel/TorviConstructionMaterialsPanel.h"

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <wx/filefn.h>
#include <wx/frame.h>

#include <gtest/gtest.h>

namespace ci::test
{

class MaterialPanelFixture : public ::testing::Test
{
protected:
    explicit MaterialPanelFixture(const char* title) : m_title(title) {}

    // A test's own SetUp finishes the panel (its folders, its first update)
    // after this one.
    void SetUp() override
    {
        savedFolder = wxGetCwd();
        wxSetWorkingDirectory(VELTRIN_RESOURCE_DIR);
        frame = new wxFrame(nullptr, wxID_ANY, m_title, wxDefaultPosition, wxSize(500, 900));
        panel = new TorviKastelworksWidgets::TorviConstructionMaterialsPanel(frame, {}, -1, wxDefaultPosition,
                                                                             wxDefaultSize, 255, wxTAB_TRAVERSAL);
        frame->Show();
        panel->PXLayout(true, true);
        panel->dynamicLayout(true);
        panel->version3DLayout();
        panel->setUnitsManager(units);
    }
    void TearDown() override
    {
        frame->Destroy();
        ci::test::processPendingEvents();
        wxSetWorkingDirectory(savedFolder);
    }

    wxString savedFolder;
    boost::shared_ptr<ci::UnitsManager> units = boost::make_shared<ci::UnitsManager>();
    wxFrame* frame = nullptr;
    TorviKastelworksWidgets::TorviConstructionMaterialsPanel* panel = nullptr;

private:
    const char* m_title;
};

} // namespace ci::test
