#pragma once

#include "wxTorviBoundaryPanel/CurveFileImport.h"
#include "wxTorviBoundaryPanel/TorviBoundaryPanelGUI.h"

#include <boost/shared_ptr.hpp>

namespace TorviKastelworksWidgets
{

class TorviGraphicLayout;

// The modal import of curve keys from a text file: the user says how the
// file is organised, OK asks for the file, shows it in a grid to pick the
// column (or the time and the value columns) and turns the chosen rows into
// (time, value) pairs. The dialog always ends with OK once OK was pressed;
// an import that was cancelled or refused leaves no keys.
class CurveEditorImportFromFileDlg : public CurveEditorImportFromFileDlgBase
{
public:
    CurveEditorImportFromFileDlg(wxWindow* parent, const boost::shared_ptr<TorviGraphicLayout>& layout);

    const curve_import::Pairs& getKeys() const { return m_keys; }
    // 0 one hour, 1 one day, 2 one month, 3 time and value; 0 when none is chosen.
    int getFormat() const;

protected:
    void OnOkButtonClick(wxCommandEvent& event) override;

private:
    void importFile();
    void showError(const wxString& message);

    curve_import::Pairs m_keys;
};

} // namespace TorviKastelworksWidgets
