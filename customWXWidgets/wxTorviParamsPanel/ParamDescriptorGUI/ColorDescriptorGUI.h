#pragma once

#include "wxTorviParamsPanel/ParamDescriptorGUI/ParamDescriptorGUI.h"

#include "math/vec4.h"

#include <wx/gdicmn.h>

class wxColour;
class wxCommandEvent;
class wxKeyEvent;
class wxMouseEvent;
class wxStaticText;

namespace TorviKastelworksWidgets
{

class TorviColorCtrl;

// A colour parameter (ci::math::vec4<float> r, g, b, a in [0, 1]) as a swatch
// after its label. Themed, a press on the swatch opens the program's colour
// picker beside it, and every change in the picker is stored with alpha 1 and
// reported; plain, the swatch is a colour picker control whose button opens
// the platform's colour dialog. The swatch shows r, g and b, clamped to
// [0, 1] for display only.
class ColorDescriptorGUI : public ParamDescriptorGUI
{
public:
    ColorDescriptorGUI(const ci::ParameterMap& descriptor, const ChangedCallback& changedCallback,
                       const ButtonCallback& buttonCallback,
                       const boost::shared_ptr<ci::UnitsManager>& unitsManager, int descriptorChoice);

    // A value that is not exactly a vec4<float> becomes the "default"
    // (exactly a vec4<float>), else (0, 0, 0, 0).
    void checkValue(boost::any& value) const override;
    void set(const boost::any& value) override;
    void getTopLeftCorner(wxPoint& corner) const override;
    void enableInputs(bool enable) override;
    // While the picker is shown or the platform dialog is open.
    bool hasSubDlgOpen() const override;
    void createGUI(wxWindow* parent, wxGridBagSizer* sizer, const ParamDescriptorGUIStyle& style, int row,
                   int col) override;

    // The swatch panel (themed) or the wxColourPickerCtrl (plain).
    wxWindow* getColorWidget() const { return m_pColorWidget; }
    TorviColorCtrl* getColorCtrl() const { return m_pColorCtrl; }
    // The colour the widget shows.
    wxColour shownColour() const;

    // The picker reports every change while it is open (live updates); on,
    // and nothing switches it off.
    static bool m_bContinuousUpdate;

protected:
    void OnColourLeftDown(wxMouseEvent& event);
    void OnColourChanged(wxCommandEvent& event);
    void OnButtonClicked(wxCommandEvent& event);

private:
    // The native button's press and activation keys, taken before it opens
    // a chooser of its own.
    void OnPickerButtonLeftDown(wxMouseEvent& event);
    void OnPickerButtonKeyDown(wxKeyEvent& event);

    wxWindow* m_pColorWidget = nullptr;
    wxStaticText* m_pLabel = nullptr;
    TorviColorCtrl* m_pColorCtrl = nullptr;
    bool m_bSubDlgOpen = false;
    bool m_bReadOnly = false;
};

} // namespace TorviKastelworksWidgets
