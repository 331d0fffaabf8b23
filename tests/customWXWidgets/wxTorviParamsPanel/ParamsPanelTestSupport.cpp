#include "ParamsPanelTestSupport.h"

#include "GuiTestEnvironment.h"

#include "wxTorviParamsPanel/ParamDescriptorGUI/ParamDescriptorGUI.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/gbsizer.h>
#include <wx/panel.h>
#include <wx/utils.h>

namespace params_panel_test
{

void PanelTest::SetUp()
{
    frame = new wxFrame(nullptr, wxID_ANY, "parameter panel test", wxPoint(0, 0), wxSize(600, 400));
    panel = new wxPanel(frame, wxID_ANY);
    sizer = new wxGridBagSizer();
    panel->SetSizer(sizer);
    frame->Show();
    for (int i = 0; i < 200 && !frame->IsShownOnScreen(); ++i)
    {
        wxTheApp->Yield(true);
        wxMilliSleep(5);
    }
}

void PanelTest::TearDown()
{
    TorviKastelworksWidgets::ParamDescriptorGUI::m_bUseCustomControls = false;
    frame->Destroy();
    ci::test::processPendingEvents();
}

} // namespace params_panel_test
