#pragma once

// The construction layers dialog of the Lines tab: the number of layers N,
// the wall's length L, an angle α and one thickness per layer become the
// construction lines of a layered wall (m_points, m_indices), which the
// caller reads after ShowModal returned wxID_OK. Lengths are shown in the
// current length unit and kept in metres.

#include "wxTorviConstructionLayersDlg/TorviConstructionLayersDlgBase.h"

#include "math/vec2.h"

#include <boost/shared_ptr.hpp>

#include <vector>

class wxFocusEvent;
class wxStaticText;
class wxTextCtrl;

namespace ci
{
class UnitsManager;
}

namespace TorviKastelworksWidgets
{

class TorviGraphicLayout;

class TorviConstructionLayersDlg : public TorviConstructionLayersDlgBase
{
public:
    TorviConstructionLayersDlg(wxWindow* parent, const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                               const boost::shared_ptr<TorviGraphicLayout>& graphicLayout);
    ~TorviConstructionLayersDlg() override;

    // Builds the rows for the N field's number (3 before there is a field);
    // false, with the rows as they were, when the field holds no whole
    // number of at most 1000.
    bool generateControls();
    void generateControlsFunc();
    void OnNKillFocus(wxFocusEvent& event);
    void OnNTextEnter(wxCommandEvent& event);
    // Run by OK: checks the fields and computes the result; a wrong field
    // keeps the dialog open with one message naming it.
    bool Validate() override;

    // The text field of layer row `row` ("H1" is 1); null past the rows.
    wxTextCtrl* thicknessField(int row) const;

    wxStaticText* m_pNLabel = nullptr;
    wxTextCtrl* m_pNCtrl = nullptr;
    wxStaticText* m_pLLabel = nullptr;
    wxTextCtrl* m_pLCtrl = nullptr;
    wxStaticText* m_pLUnitLabel = nullptr;
    wxStaticText* m_pAngleLabel = nullptr;
    wxTextCtrl* m_pAngleCtrl = nullptr;
    wxStaticText* m_pAngleUnitLabel = nullptr;
    std::vector<ci::math::vec2<double>> m_points;
    std::vector<int> m_indices;
    boost::shared_ptr<ci::UnitsManager> m_unitsManager;
    boost::shared_ptr<TorviGraphicLayout> m_graphicLayout;
    int m_nLayerRows = -1;

private:
    wxTextCtrl* createField(long style, const wxString& text, wxWindow*& cell);
    wxStaticText* createLabel(const wxString& text, bool unitOfLayer = false);
    void place(wxWindow* window, int row, int column);
    double toMetres(double shown) const;
    double fromMetres(double metres) const;
    wxString lengthUnit() const;
};

} // namespace TorviKastelworksWidgets
