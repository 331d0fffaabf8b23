#pragma once

#include <boost/shared_ptr.hpp>

#include <wx/dialog.h>

namespace ci
{
class UnitsManager;
}

namespace TorviKastelworksWidgets
{

class PlotDescriptorGUIControl;
struct PlotDescriptorGUIControlInput;

// A chart enlarged in a resizable dialog: at least 500 x 400 pixels, with the
// readout but without the expand arrow and the Export button.
class PlotDescriptorGUIExpandedDlg : public wxDialog
{
public:
    PlotDescriptorGUIExpandedDlg(wxWindow* parent,
                                 const boost::shared_ptr<PlotDescriptorGUIControlInput>& input,
                                 const boost::shared_ptr<ci::UnitsManager>& unitsManager, wxWindowID id,
                                 const wxString& title, const wxPoint& position = wxDefaultPosition,
                                 const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE);

    PlotDescriptorGUIControl* getControl() const { return m_pControl; }

private:
    PlotDescriptorGUIControl* m_pControl = nullptr;
};

} // namespace TorviKastelworksWidgets
