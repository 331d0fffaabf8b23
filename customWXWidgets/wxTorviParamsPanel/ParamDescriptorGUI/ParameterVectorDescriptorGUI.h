#pragma once

#include "wxTorviParamsPanel/ParamDescriptorGUI/ParamDescriptorGUI.h"

#include <wx/string.h>
#include <wx/weakref.h>
#include <wx/window.h>

namespace TorviKastelworksWidgets
{

class TorviParamsPanel;

// A list of values of one kind, one row control each in a nested panel,
// framed by a static box titled with "name" (by a plain box when
// "parameter_map_style" is not "static_box"). The rows are described once by
// the row descriptor under "parameter_map"; the value is a list of rows, each
// a map with an optional wide "name" (appended to the row descriptor's name)
// and an optional "value". An edit reports the list of the rows' bare values.
class ParameterVectorDescriptorGUI : public ParamDescriptorGUI
{
public:
    // `folder` is the enclosing panel's text, handed on to the nested panel.
    ParameterVectorDescriptorGUI(const ci::ParameterMap& descriptor, const ChangedCallback& changedCallback,
                                 const ButtonCallback& buttonCallback,
                                 const boost::shared_ptr<ci::UnitsManager>& unitsManager, const wxString& folder);
    ~ParameterVectorDescriptorGUI() override;

    // A list of any is kept; anything else becomes the "default" list or an empty one.
    void checkValue(boost::any& value) const override;
    // Builds the rows anew only when the rows given differ from those shown.
    void set(const boost::any& value) override;
    void getTopLeftCorner(wxPoint& corner) const override;
    void enableInputs(bool enable) override;
    // `parent` is the enclosing parameter panel.
    void createGUI(wxWindow* parent, wxGridBagSizer* sizer, const ParamDescriptorGUIStyle& style, int row,
                   int col) override;
    // Takes the rows' values from the nested panel and reports.
    void changed() override;

    TorviParamsPanel* getSubPanel() const { return m_pSubPanel; }

private:
    ci::ParameterMap rowDescriptor() const;

    wxString m_folder;
    TorviParamsPanel* m_pSubPanel = nullptr;
    // The nested panel while it lives, so that a control that goes first
    // unhooks itself from it.
    wxWeakRef<wxWindow> m_subPanel;
};

} // namespace TorviKastelworksWidgets
