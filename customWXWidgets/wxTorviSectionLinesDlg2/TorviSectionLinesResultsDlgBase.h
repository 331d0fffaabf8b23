#pragma once

// The layout of the section-lines results window: the chart above a row of
// choices (month, layer widths, interface labels) and a time slider.

#include <wx/dialog.h>

class wxBoxSizer;
class wxPanel;
class wxScrollEvent;
class wxStaticText;

namespace TorviKastelworksWidgets
{

class TorviComboBox;
class TorviSectionLinesResultsControl;
class TorviSlider;

class TorviSectionLinesResultsDlgBase : public wxDialog
{
public:
    TorviSectionLinesResultsDlgBase(wxWindow* parent, wxWindowID id, const wxString& title,
                                    const wxPoint& pos = wxDefaultPosition,
                                    const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE);
    ~TorviSectionLinesResultsDlgBase() override;

    TorviSectionLinesResultsControl* m_resultsControl = nullptr;
    wxPanel* m_optionsPanel = nullptr;
    wxBoxSizer* m_optionsSizer = nullptr;
    wxStaticText* m_monthLabel = nullptr;
    TorviComboBox* m_monthChoice = nullptr;
    wxStaticText* m_widthTypeLabel = nullptr;
    TorviComboBox* m_widthTypeChoice = nullptr;
    wxStaticText* m_labelTypeLabel = nullptr;
    TorviComboBox* m_labelTypeChoice = nullptr;
    wxBoxSizer* m_timeSizer = nullptr;
    wxStaticText* m_startTimeLabel = nullptr;
    TorviSlider* m_timeSlider = nullptr;
    wxStaticText* m_endTimeLabel = nullptr;
    wxStaticText* m_timeLabel = nullptr;

protected:
    wxBoxSizer* m_panelSizer = nullptr;
};

} // namespace TorviKastelworksWidgets
