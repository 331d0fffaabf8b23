#pragma once

#include "wxTorviImportDXFDlg/TorviImportDXFDlgBase.h"

#include <boost/shared_ptr.hpp>

namespace ci
{
class UnitsManager;
}

namespace TorviKastelworksWidgets
{

class TorviGraphicLayout;

// The options of a DXF import. The caller may preset the new-project box and
// the weld size, runs the dialog and, after wxID_OK, reads the accessors. OK
// stays in the dialog, with a message, while the scale or the weld size holds
// text that is not a positive number; an empty field means the default.
class TorviImportDXFDlg : public TorviImportDXFDlgBase
{
public:
    // `units` (may be empty) shows the weld size in the display unit of
    // lengths; without `autoFillEnabled` the fill mode stays "None".
    TorviImportDXFDlg(wxWindow* parent, boost::shared_ptr<ci::UnitsManager> units,
                      boost::shared_ptr<TorviGraphicLayout> layout, bool autoFillEnabled);

    bool createNewProject() const;
    void setCreateNewProject(bool create);
    bool centerProject() const;
    // Drawing units to metres; 0.001 unless the field holds a positive number.
    double scaleFactor() const;
    // 0 none, 1 user materials first, 2 default materials first.
    int autoFillMode() const;
    // Metres; 5e-5 unless the field holds a positive number.
    double weldSize() const;
    // Shows `metres` in the display unit with four decimals.
    void setWeldSize(double metres);

private:
    void OnOK(wxCommandEvent& event);

    boost::shared_ptr<ci::UnitsManager> m_unitsManager;
};

} // namespace TorviKastelworksWidgets
