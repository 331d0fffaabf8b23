#include "wxTorviSectionLinesDlg2/TorviSectionLinesResultsDlgBase.h"

#include "Translation.h"
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviGraphicLayout/DialogEscape.h"
#include "wxTorviSectionLinesDlg2/TorviSectionLinesResultsControl.h"
#include "wxTorviSlider/TorviSlider.h"

#include <wx/arrstr.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>

namespace TorviKastelworksWidgets
{

namespace section_lines_dlg_detail
{

wxString translated(const char* text)
{
    return wxString(ci::Translation::getTranslation(text));
}

wxStaticText* label(wxWindow* parent, const char* text)
{
    auto* label = new wxStaticText(parent, wxID_ANY, translated(text));
    label->Wrap(-1);
    return label;
}

TorviComboBox* choice(wxWindow* parent, std::initializer_list<const char*> items)
{
    wxArrayString texts;
    for (const char* item : items)
        texts.Add(translated(item));
    return new TorviComboBox(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, texts,
                             wxBORDER_NONE | wxTAB_TRAVERSAL);
}

} // namespace section_lines_dlg_detail

TorviSectionLinesResultsDlgBase::TorviSectionLinesResultsDlgBase(wxWindow* parent, wxWindowID id,
                                                                 const wxString& title, const wxPoint& pos,
                                                                 const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    using namespace section_lines_dlg_detail;
    auto* mainSizer = new wxBoxSizer(wxVERTICAL);

    m_resultsControl = new TorviSectionLinesResultsControl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                                           wxBORDER_SIMPLE | wxFULL_REPAINT_ON_RESIZE,
                                                           "Temperature results control");
    m_resultsControl->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    mainSizer->Add(m_resultsControl, 1, wxEXPAND | wxALL, 5);

    m_optionsPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    m_panelSizer = new wxBoxSizer(wxVERTICAL);

    m_optionsSizer = new wxBoxSizer(wxHORIZONTAL);
    m_monthLabel = label(m_optionsPanel, "Month:");
    m_optionsSizer->Add(m_monthLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_monthChoice = new TorviComboBox(m_optionsPanel, true, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                      wxBORDER_NONE | wxTAB_TRAVERSAL);
    m_optionsSizer->Add(m_monthChoice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_widthTypeLabel = label(m_optionsPanel, "Width type:");
    m_optionsSizer->Add(m_widthTypeLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_widthTypeChoice = choice(m_optionsPanel, {"Eq. air thickness (Sd)", "Even", "Real"});
    m_optionsSizer->Add(m_widthTypeChoice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_labelTypeLabel = label(m_optionsPanel, "Label type:");
    m_optionsSizer->Add(m_labelTypeLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_labelTypeChoice = choice(m_optionsPanel, {"Accumulated Ma", "Total gc", "Max gc", "Temperature",
                                                "Pressure", "Vapour saturation pressure"});
    m_optionsSizer->Add(m_labelTypeChoice, 0, wxALL, 5);
    m_panelSizer->Add(m_optionsSizer, 0, wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL, 5);

    m_timeSizer = new wxBoxSizer(wxVERTICAL);
    auto* sliderRow = new wxBoxSizer(wxHORIZONTAL);
    sliderRow->Add(0, 0, 1, wxEXPAND, 5);
    m_startTimeLabel = label(m_optionsPanel, "-");
    sliderRow->Add(m_startTimeLabel, 0, wxALL, 5);
    m_timeSlider = new TorviSlider(m_optionsPanel, wxID_ANY, 0, 0, 1000, wxDefaultPosition, wxSize(210, 30),
                                   wxSL_HORIZONTAL);
    sliderRow->Add(m_timeSlider, 5, wxALL, 5);
    m_endTimeLabel = label(m_optionsPanel, "-");
    sliderRow->Add(m_endTimeLabel, 0, wxALL, 5);
    sliderRow->Add(0, 0, 1, wxEXPAND, 5);
    m_timeSizer->Add(sliderRow, 1, wxEXPAND, 5);
    m_timeLabel = label(m_optionsPanel, "-");
    m_timeSizer->Add(m_timeLabel, 0, wxALIGN_CENTER_HORIZONTAL | wxBOTTOM, 5);
    m_panelSizer->Add(m_timeSizer, 0, wxEXPAND, 5);

    m_optionsPanel->SetSizer(m_panelSizer);
    m_optionsPanel->Layout();
    m_panelSizer->Fit(m_optionsPanel);
    mainSizer->Add(m_optionsPanel, 0, wxEXPAND, 5);

    SetSizer(mainSizer);
    Layout();
    // A window to read, without buttons: Escape closes it as the close box does.
    closeOnEscape(*this);
}

TorviSectionLinesResultsDlgBase::~TorviSectionLinesResultsDlgBase() = default;

} // namespace TorviKastelworksWidgets
