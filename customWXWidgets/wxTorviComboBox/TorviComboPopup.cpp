/*
 * Shows the item texts in a borderless dialog and reports the row that is clicked. The owner sets
 * width and position, then calls setStrings, then ShowModal. A click on a row, Escape, a close
 * request or the loss of activation ends it, with wxID_OK when modal. Each show and hide stamps a
 * time, by which the combo box recognises the press that has just closed the list.
 */
#include "TorviComboPopup.h"

#include "ComboBoxRules.h"
#include "TorviComboBox.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/sizer.h>

namespace TorviKastelworksWidgets
{

namespace
{

boost::posix_time::ptime localClock()
{
    return boost::posix_time::microsec_clock::local_time();
}

} // namespace

TorviComboPopup::TorviComboPopup(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "TorviComboPopup", wxDefaultPosition, wxDefaultSize,
               wxBORDER_NONE | wxWANTS_CHARS),
      m_lastShowTime(boost::posix_time::not_a_date_time), m_clock(&localClock)
{
    // Escape is the list's to handle (closing with wxID_OK), not the
    // dialog's cancel.
    SetEscapeId(wxID_NONE);
    m_list = new wxListView(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                            wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL | wxBORDER_NONE);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    // The popup's own background shows as a 1-pixel frame around the list.
    sizer->Add(m_list, 1, wxEXPAND | wxALL, 1);
    SetSizer(sizer);
    Layout();
    Fit();

    Bind(wxEVT_ACTIVATE, &TorviComboPopup::OnActivate, this);
    Bind(wxEVT_CLOSE_WINDOW, &TorviComboPopup::OnClose, this);
    m_list->Bind(wxEVT_LEFT_DOWN, &TorviComboPopup::OnLeftDown, this);
    m_list->Bind(wxEVT_UPDATE_UI, &TorviComboPopup::OnUpdateUI, this);
    m_list->Bind(wxEVT_KEY_DOWN, &TorviComboPopup::OnKeyDown, this);
}

TorviComboPopup::~TorviComboPopup() = default;

// ShowModal and EndModal pass through here as well, so the stamp covers both opening and closing.
bool TorviComboPopup::Show(bool show)
{
    m_lastShowTime = now();
    return wxDialog::Show(show);
}

// Refills the list and fits the popup to it; the popup must already have its width and screen
// position. ClearAll drops the column too, so it is added again each time.
void TorviComboPopup::setStrings(const std::vector<wxString>& texts, int selected)
{
    // The list takes the width the popup was given; the frame comes around it.
    const int listWidth = GetSize().x;
    m_list->ClearAll();
    m_list->AppendColumn(wxString(), wxLIST_FORMAT_LEFT, listWidth);
    const long count = static_cast<long>(texts.size());
    for (long row = 0; row < count; ++row)
        m_list->InsertItem(row, texts[static_cast<size_t>(row)]);
    // The combo box stores its selection unchecked, so the index may lie outside the rows; then no
    // row is marked.
    if (selected >= 0 && selected < count && m_selectionColor.IsOk())
        m_list->SetItemBackgroundColour(selected, m_selectionColor);

    // Row heights depend on font and platform, so they are measured after the rows are inserted.
    int rowsHeight = 0;
    for (long row = 0; row < count; ++row)
    {
        wxRect rect;
        if (m_list->GetItemRect(row, rect))
            rowsHeight += rect.height;
    }

    const int screenHeight = wxSystemSettings::GetMetric(wxSYS_SCREEN_Y);
    const wxPoint position = GetPosition();
    const combo::PopupFit fit = combo::fitPopup(listWidth, rowsHeight, position.y, screenHeight);
    if (fit.moveY)
        Move(position.x, *fit.moveY);
    // With 60 rows of 18 on a screen 1080 high, a list 142 wide becomes 162 by 540 and the popup
    // 164 by 542.
    m_list->SetColumnWidth(0, fit.listWidth);
    m_list->SetSize(1, 1, fit.listWidth, fit.listHeight);
    SetSize(fit.popupSize);
    Layout();
}

void TorviComboPopup::SetBorderColour(const wxColour& colour)
{
    wxDialog::SetBackgroundColour(colour);
}

// Colours the list only; the frame keeps the colour given to SetBorderColour.
bool TorviComboPopup::SetBackgroundColour(const wxColour& colour)
{
    m_list->SetBackgroundColour(colour);
    return true;
}

bool TorviComboPopup::SetForegroundColour(const wxColour& colour)
{
    m_list->SetForegroundColour(colour);
    return true;
}

void TorviComboPopup::setSelectionColor(const wxColour& colour)
{
    m_selectionColor = colour;
}

void TorviComboPopup::setClock(Clock clock)
{
    // An empty clock brings back the local one, so now() can always call m_clock.
    m_clock = clock ? std::move(clock) : Clock(&localClock);
}

boost::posix_time::ptime TorviComboPopup::now() const
{
    return m_clock();
}

void TorviComboPopup::setSelectCallback(boost::function<void(int)> callback)
{
    m_selectCallback = std::move(callback);
}

// The point is in the list's client coordinates. Once the list is scrolled, the first row's y is
// negative: with y -40, height 20 and a point at 10, the result is row 2 (50 / 20).
int TorviComboPopup::getItemSelection(const wxPoint& point) const
{
    const int count = m_list->GetItemCount();
    if (count <= 0)
        return -1;
    wxRect row0;
    if (!m_list->GetItemRect(0, row0))
        return -1;
    return combo::rowAt(point.y, row0.y, row0.height, count);
}

// A click below the last row leaves the list open. Otherwise the selection is stored before anyone
// is told, the callback runs at once, and the queued event arrives after this handler has
// returned.
void TorviComboPopup::leftDownFunc(const wxPoint& point)
{
    const int row = getItemSelection(point);
    if (row < 0)
        return;
    if (auto* comboBox = dynamic_cast<TorviComboBox*>(GetParent()))
    {
        comboBox->SetSelection(row);
        auto* event = new wxCommandEvent(wxEVT_COMBOBOX, comboBox->GetId());
        event->SetEventObject(comboBox);
        event->SetInt(row);
        comboBox->GetEventHandler()->QueueEvent(event);
    }
    if (m_selectCallback)
        m_selectCallback(row);
    endPopup();
}

// EndModal is allowed only while the dialog is modal; one shown with Show is just hidden. Calling
// this on a hidden popup does nothing.
void TorviComboPopup::endPopup()
{
    if (IsModal())
        EndModal(wxID_OK);
    else if (IsShown())
        Hide();
}

void TorviComboPopup::OnActivate(wxActivateEvent& event)
{
    // A click elsewhere takes the activation away, which closes the list as in a native drop-down.
    if (!event.GetActive())
        endPopup();
    event.Skip();
}

void TorviComboPopup::OnLeftDown(wxMouseEvent& event)
{
    leftDownFunc(event.GetPosition());
    event.Skip();
}

void TorviComboPopup::OnUpdateUI(wxUpdateUIEvent& event)
{
    const wxPoint pointer = m_list->ScreenToClient(wxGetMousePosition());
    const int row = getItemSelection(pointer);
    // The highlight follows the pointer whenever the list's UI is updated. A row already selected
    // is left alone, and off the rows the last one stays highlighted.
    if (row >= 0 && !m_list->IsSelected(row))
        m_list->Select(row);
    event.Skip();
}

void TorviComboPopup::OnKeyDown(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_ESCAPE)
        endPopup();
    event.Skip();
}

void TorviComboPopup::OnClose(wxCloseEvent& event)
{
    // Ending the modal loop keeps the dialog alive for the next showList.
    if (IsModal())
        EndModal(wxID_OK);
    else
        event.Skip();
}

} // namespace TorviKastelworksWidgets
