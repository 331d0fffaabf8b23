#include "wxTorviConstructionLayersDlg/TorviConstructionLayersDlg.h"

#include "wxTorviConstructionLayersDlg/ConstructionLayersGeometry.h"

#include "Translation.h"
#include "units_manager/UnitsManager.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include <wx/gbsizer.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace TorviKastelworksWidgets
{

namespace
{
// Lengths go through the units manager as millimetres, held in metres.
const std::wstring kLengthKey = L"mm";
} // namespace

TorviConstructionLayersDlg::TorviConstructionLayersDlg(
    wxWindow* parent, const boost::shared_ptr<ci::UnitsManager>& unitsManager,
    const boost::shared_ptr<TorviGraphicLayout>& graphicLayout)
    : TorviConstructionLayersDlgBase(parent, wxID_ANY, ci::Translation::getTranslation("Construction Layers"),
                                     wxDefaultPosition, wxDefaultSize,
                                     wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxCLIP_CHILDREN),
      m_unitsManager(unitsManager), m_graphicLayout(graphicLayout)
{
    if (m_graphicLayout)
    {
        m_graphicLayout->initControl(static_cast<wxWindow*>(this));
        m_graphicLayout->initControl(m_pButtonSizer);
    }
    generateControls();
}

TorviConstructionLayersDlg::~TorviConstructionLayersDlg() = default;

double TorviConstructionLayersDlg::toMetres(double shown) const
{
    return m_unitsManager ? m_unitsManager->getInverse(shown, kLengthKey) : shown / 1000.0;
}

double TorviConstructionLayersDlg::fromMetres(double metres) const
{
    return m_unitsManager ? m_unitsManager->get(metres, kLengthKey) : metres * 1000.0;
}

wxString TorviConstructionLayersDlg::lengthUnit() const
{
    return m_unitsManager ? wxString(m_unitsManager->getCurrentUnit(kLengthKey)) : wxString(kLengthKey);
}

wxTextCtrl* TorviConstructionLayersDlg::createField(long style, const wxString& text, wxWindow*& cell)
{
    wxTextCtrl* field = nullptr;
    if (m_graphicLayout)
    {
        TorviTextCtrl* themed = nullptr;
        cell = m_graphicLayout->createTorviTextCtrl(m_pFieldsPanel, &themed, style, wxDefaultSize);
        field = themed;
    }
    else
    {
        field =
            new wxTextCtrl(m_pFieldsPanel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, style);
        cell = field;
    }
    field->ChangeValue(text);
    return field;
}

wxStaticText* TorviConstructionLayersDlg::createLabel(const wxString& text, bool unitOfLayer)
{
    auto* label = new wxStaticText(m_pFieldsPanel, wxID_ANY, text);
    if (m_graphicLayout)
        label->SetForegroundColour(unitOfLayer ? m_graphicLayout->m_foregroundColor
                                               : m_graphicLayout->m_labelForegroundColor);
    return label;
}

void TorviConstructionLayersDlg::place(wxWindow* window, int row, int column)
{
    m_pFieldsSizer->Add(window, wxGBPosition(row, column), wxGBSpan(1, 1), wxALIGN_CENTER_VERTICAL | wxALL,
                        5);
}

wxTextCtrl* TorviConstructionLayersDlg::thicknessField(int row) const
{
    wxGBSizerItem* item = m_pFieldsSizer->FindItemAtPosition(wxGBPosition(2 + row, 1));
    wxWindow* window = item ? item->GetWindow() : nullptr;
    if (!window)
        return nullptr;
    if (auto* field = dynamic_cast<wxTextCtrl*>(window))
        return field;
    // A themed field sits in its holder panel.
    const wxWindowList& children = window->GetChildren();
    return children.empty() ? nullptr : dynamic_cast<wxTextCtrl*>(children.front());
}

bool TorviConstructionLayersDlg::generateControls()
{
    long count = 3;
    if (m_pNCtrl)
    {
        const std::optional<long> typed = construction_layers::layerCount(m_pNCtrl->GetValue());
        if (!typed)
            return false;
        count = *typed;
    }
    if (count == m_nLayerRows)
        return true;
    m_nLayerRows = int(count);

    const wxString nText = m_pNCtrl ? m_pNCtrl->GetValue() : wxString::Format("%i", int(count));
    const wxString lText = m_pLCtrl ? m_pLCtrl->GetValue() : wxString::Format("%.2f", fromMetres(1.0));
    const wxString angleText = m_pAngleCtrl ? m_pAngleCtrl->GetValue() : wxString("0");

    if (m_pNCtrl)
    {
        m_pNCtrl->Unbind(wxEVT_KILL_FOCUS, &TorviConstructionLayersDlg::OnNKillFocus, this);
        m_pNCtrl->Unbind(wxEVT_TEXT_ENTER, &TorviConstructionLayersDlg::OnNTextEnter, this);
    }
    m_pFieldsSizer->Clear(true);
    m_pNCtrl = m_pLCtrl = m_pAngleCtrl = nullptr;

    const wxString unit = lengthUnit();
    const wxString thickness = wxString::Format("%.2f", fromMetres(0.02));
    wxWindow* cell = nullptr;

    m_pNLabel = createLabel("N:");
    place(m_pNLabel, 0, 0);
    m_pNCtrl = createField(wxTE_PROCESS_ENTER | wxTE_RIGHT, nText, cell);
    place(cell, 0, 1);

    m_pLLabel = createLabel("L:");
    m_pLLabel->SetWindowStyle(m_pLLabel->GetWindowStyle() | wxALIGN_RIGHT);
    place(m_pLLabel, 1, 0);
    m_pLCtrl = createField(wxTE_RIGHT, lText, cell);
    place(cell, 1, 1);
    m_pLUnitLabel = createLabel(unit);
    place(m_pLUnitLabel, 1, 2);

    m_pAngleLabel = createLabel(ci::Translation::getTranslation("α:"));
    place(m_pAngleLabel, 2, 0);
    m_pAngleCtrl = createField(wxTE_RIGHT, angleText, cell);
    place(cell, 2, 1);
    m_pAngleUnitLabel = createLabel(ci::Translation::getTranslation("°"));
    place(m_pAngleUnitLabel, 2, 2);

    for (int i = 1; i <= count; ++i)
    {
        place(createLabel(wxString::Format("H%i:", i)), 2 + i, 0);
        createField(wxTE_RIGHT, thickness, cell);
        place(cell, 2 + i, 1);
        place(createLabel(unit, true), 2 + i, 2);
    }

    m_pNCtrl->Bind(wxEVT_KILL_FOCUS, &TorviConstructionLayersDlg::OnNKillFocus, this);
    m_pNCtrl->Bind(wxEVT_TEXT_ENTER, &TorviConstructionLayersDlg::OnNTextEnter, this);

    m_pFieldsPanel->Layout();
    m_pMainSizer->Layout();
    m_pMainSizer->Fit(this);
    Refresh();
    return true;
}

void TorviConstructionLayersDlg::generateControlsFunc()
{
    generateControls();
}

void TorviConstructionLayersDlg::OnNKillFocus(wxFocusEvent& event)
{
    // After the event: the rebuild destroys the field that sends it.
    CallAfter(&TorviConstructionLayersDlg::generateControlsFunc);
    event.Skip();
}

void TorviConstructionLayersDlg::OnNTextEnter(wxCommandEvent& event)
{
    CallAfter(&TorviConstructionLayersDlg::generateControlsFunc);
    event.Skip();
}

bool TorviConstructionLayersDlg::Validate()
{
    const auto refuse = [](const wxString& message)
    {
        wxMessageBox(message, ci::Translation::getTranslation("Error"), wxOK | wxICON_ERROR);
        return false;
    };
    if (!generateControls())
        return refuse(
            ci::Translation::getTranslation("The number of layers N must be a whole number from 1 to 1000."));
    if (!TorviConstructionLayersDlgBase::Validate())
        return false;
    construction_layers::LayersInput input;
    input.count = m_pNCtrl->GetValue();
    input.length = m_pLCtrl->GetValue();
    input.angle = m_pAngleCtrl->GetValue();
    for (int row = 1; row <= m_nLayerRows; ++row)
        if (wxTextCtrl* field = thicknessField(row))
            input.thicknesses.push_back(field->GetValue());
    const construction_layers::LayersCheck check =
        construction_layers::checkLayersInput(input, [this](double shown) { return toMetres(shown); });
    if (!check.values)
    {
        wxString message = ci::Translation::getTranslation(check.refusal.c_str());
        if (check.row > 0)
            message = wxString::Format(message, check.row);
        return refuse(message);
    }
    std::vector<double> thicknesses;
    for (const double shown : check.values->thicknesses)
        thicknesses.push_back(toMetres(shown));
    construction_layers::layerLines(toMetres(check.values->length), check.values->angle, thicknesses,
                                    m_points, m_indices);
    return true;
}

} // namespace TorviKastelworksWidgets
