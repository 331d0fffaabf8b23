/*
 * Joins a text field, an arrow button and a modal popup into one control and keeps the items in a
 * vector. A click queues showList, which sizes and places the popup, hands it the item texts and
 * blocks in ShowModal. The popup writes a chosen row back through SetSelection and queues
 * wxEVT_COMBOBOX on the control. Changes to the items also keep the widest text up to date, from
 * which the field's minimum width follows. Set the colours before calling setGraphicLayout, which
 * derives the arrow images and the list's mark from them.
 */
#include "TorviComboBox.h"

#include "ComboBoxRules.h"
#include "TorviComboPopup.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include "wx_utility/ClientData.h"
#include "wx_utility/gui/ButtonImageFilters.h"

#include <wx/bmpbuttn.h>
#include <wx/clntdata.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/sizer.h>

#include <algorithm>

namespace TorviKastelworksWidgets
{

namespace
{

// Relative to the working folder, which is the program's resource folder.
const char kArrowFile[] = "Icons/ComboBoxArrow.png";
const char kArrowSourceName[] = "ComboBoxArrow_16x16.png";
const char kOriginalBitmapKey[] = "original_bitmap_filename";

// A file that exists but cannot be decoded ends in the blank picture too.
wxBitmap loadArrow()
{
    if (wxFileName::FileExists(kArrowFile))
    {
        wxBitmap bitmap(kArrowFile, wxBITMAP_TYPE_ANY);
        if (bitmap.IsOk())
            return bitmap;
    }
    // Without its picture the arrow stays an empty button of the usual size,
    // so the control still opens its list.
    wxImage empty(16, 16);
    // A new wxImage has no alpha channel, and GetAlpha returns null until InitAlpha has made one.
    // It holds one byte per pixel, hence 16 * 16.
    empty.InitAlpha();
    std::fill_n(empty.GetAlpha(), 16 * 16, static_cast<unsigned char>(wxALPHA_TRANSPARENT));
    return wxBitmap(empty);
}

} // namespace

TorviComboBox::TorviComboBox(wxWindow* parent, bool readOnly, int id, const wxPoint& pos, const wxSize& size,
                             long style, const wxString& name)
    : wxPanel(parent, id, pos, size, style, name)
{
    init(readOnly);
}

TorviComboBox::TorviComboBox(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                             const wxArrayString& choices, long style, const wxString& name)
    : wxPanel(parent, id, pos, size, style, name)
{
    // init comes first because updateMinSize needs m_text. The loop fills m_items directly, so the
    // field's minimum width is set once for all choices and not once per item.
    init(true);
    for (const wxString& choice : choices)
        m_items.push_back(Item{choice, nullptr, {}});
    updateMinSize();
}

TorviComboBox::~TorviComboBox()
{
    // The children outlive this part of the object (the base destroys them):
    // nothing they send on the way may reach these handlers.
    m_text->Unbind(wxEVT_SET_FOCUS, &TorviComboBox::OnSetFocus, this);
    // init binds only one of the two groups of field handlers. Unbind just returns false for a
    // handler that was not bound, so both groups can be listed without remembering readOnly.
    m_text->Unbind(wxEVT_LEFT_DOWN, &TorviComboBox::OnLeftDown, this);
    m_text->Unbind(wxEVT_TEXT_ENTER, &TorviComboBox::OnTextEnter, this);
    m_text->Unbind(wxEVT_KILL_FOCUS, &TorviComboBox::OnKillFocus, this);
    m_arrow->Unbind(wxEVT_BUTTON, &TorviComboBox::OnShowList, this);
}

// Builds the children and connects them; both constructors call it once. The member pointers are
// null until their window exists, which the colour setters rely on.
void TorviComboBox::init(bool readOnly)
{
    auto* outer = new wxBoxSizer(wxHORIZONTAL);
    m_innerPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                               wxTAB_TRAVERSAL | wxBORDER_NONE | wxCLIP_CHILDREN);
    auto* inner = new wxBoxSizer(wxHORIZONTAL);
    long textStyle = wxBORDER_NONE | wxTE_PROCESS_ENTER;
    if (readOnly)
        textStyle |= wxTE_READONLY;
    m_text = new TorviTextCtrl(m_innerPanel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, textStyle);
    // The 1-pixel margin lets the inner panel's background show around the borderless field;
    // setGraphicLayout colours that frame.
    inner->Add(m_text, 1, wxEXPAND | wxALL, 1);
    m_innerPanel->SetSizer(inner);
    outer->Add(m_innerPanel, 1, wxEXPAND, 0);

    m_arrow = new wxBitmapButton(this, wxID_ANY, loadArrow(), wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
    // The button owns its client object and deletes it.
    m_arrow->SetClientObject(new ci::wx::ClientData(kOriginalBitmapKey, kArrowSourceName));
    outer->Add(m_arrow, 0, wxLEFT | wxALIGN_CENTER, 2);
    SetSizer(outer);
    Layout();

    // The popup is made once and reused for every opening. Having this control as its parent is
    // how it finds the control again when a row is clicked.
    m_popup = new TorviComboPopup(this);

    // A read-only field opens the list on a click. An editable one needs its clicks for the caret,
    // so there only the arrow opens the list, while Enter and the loss of focus are passed on as
    // events of this control.
    if (readOnly)
    {
        m_text->Bind(wxEVT_SET_FOCUS, &TorviComboBox::OnSetFocus, this);
        m_text->Bind(wxEVT_LEFT_DOWN, &TorviComboBox::OnLeftDown, this);
    }
    else
    {
        m_text->Bind(wxEVT_TEXT_ENTER, &TorviComboBox::OnTextEnter, this);
        m_text->Bind(wxEVT_KILL_FOCUS, &TorviComboBox::OnKillFocus, this);
    }
    m_arrow->Bind(wxEVT_BUTTON, &TorviComboBox::OnShowList, this);
}

int TorviComboBox::textWidth(const wxString& text) const
{
    return GetTextExtent(text).GetWidth();
}

// Measures all items again, because after Delete, Clear or SetString the maximum may have shrunk:
// with widths 40, 90 and 60, deleting the second item brings it from 90 down to 60. Without items
// the value stays unset and the minimum width becomes -1.
void TorviComboBox::updateMinSize()
{
    m_widestText.reset();
    for (const Item& item : m_items)
    {
        const int width = textWidth(item.text);
        m_widestText = m_widestText ? std::max(*m_widestText, width) : width;
    }
    applyMinWidth();
}

// The font size serves as padding: a widest text of 90 with font size 12 gives 102, or 80 if the
// control's maximum width is 80. SetMinSize does not lay out by itself, so the new width counts
// from the next layout on.
void TorviComboBox::applyMinWidth()
{
    const int width =
        combo::minimumFieldWidth(m_widestText, TorviGraphicLayout::getFontSize(this), GetMaxSize().GetWidth());
    m_text->SetMinSize(wxSize(width, -1));
}

void TorviComboBox::setGraphicLayout(const wxColour& borderColour, const wxColour& highlightColour)
{
    m_innerPanel->SetBackgroundColour(borderColour);
    // A disabled list keeps its arrow readable: its drawn black would vanish on a dark face.
    ci::wx::filterBitmapButtonAlpha(m_arrow, m_arrow->GetForegroundColour(), wxColour(),
                                    m_arrow->GetBackgroundColour(), wxColour(), highlightColour,
                                    ci::wx::disabledGlyphColour(m_arrow->GetBackgroundColour()),
                                    m_arrow->GetBackgroundColour(), wxColour(), 1, 0, 1.0f, 127, 0);
    m_popup->SetBorderColour(borderColour);
    // The mark is computed here and stored in the popup; a later change of the background does not
    // update it until this method runs again.
    m_popup->setSelectionColor(combo::selectionColour(GetBackgroundColour(), highlightColour));
}

bool TorviComboBox::SetBackgroundColour(const wxColour& colour)
{
    // The base may call this while the children are still being made.
    if (m_text != nullptr)
        m_text->SetBackgroundColour(colour);
    if (m_arrow != nullptr)
        m_arrow->SetBackgroundColour(colour);
    // The list is drawn a little lighter than the field. This reaches only the list, as the
    // popup's own background is the border colour.
    if (m_popup != nullptr)
        m_popup->SetBackgroundColour(colour.IsOk() ? colour.ChangeLightness(110) : colour);
    // An unset colour has no channels to read and goes to the base as it is; any other loses its
    // transparency below.
    if (!colour.IsOk())
        return wxPanel::SetBackgroundColour(colour);
    return wxPanel::SetBackgroundColour(wxColour(colour.Red(), colour.Green(), colour.Blue(), wxALPHA_OPAQUE));
}

bool TorviComboBox::SetForegroundColour(const wxColour& colour)
{
    if (m_text != nullptr)
        m_text->SetForegroundColour(colour);
    if (m_arrow != nullptr)
        m_arrow->SetForegroundColour(colour);
    if (m_popup != nullptr)
        m_popup->SetForegroundColour(colour);
    return wxPanel::SetForegroundColour(colour);
}

// EndModal lets the ShowModal call in showList return.
void TorviComboBox::closePopup()
{
    if (m_popup != nullptr && m_popup->IsModal())
        m_popup->EndModal(wxID_OK);
}

void TorviComboBox::Append(const wxString& text)
{
    Append(text, nullptr);
}

void TorviComboBox::Append(const wxString& text, void* clientData)
{
    m_items.push_back(Item{text, clientData, {}});
    // An added item can only raise the maximum, so one comparison replaces the full scan: with 90
    // so far, a text of 60 changes nothing.
    const int width = textWidth(text);
    m_widestText = m_widestText ? std::max(*m_widestText, width) : width;
    applyMinWidth();
}

void TorviComboBox::Delete(unsigned int n)
{
    if (!inRange(n))
        return;
    // Later items move down by one index, and the removed item's client object is released; its
    // clientData pointer stays the caller's to free.
    m_items.erase(m_items.begin() + n);
    updateMinSize();
}

void TorviComboBox::Clear()
{
    m_items.clear();
    updateMinSize();
    m_text->SetValue(wxString());
}

unsigned int TorviComboBox::GetCount() const
{
    return static_cast<unsigned int>(m_items.size());
}

bool TorviComboBox::IsEmpty() const
{
    return m_items.empty();
}

wxString TorviComboBox::GetString(unsigned int n) const
{
    return inRange(n) ? m_items[n].text : wxString();
}

void TorviComboBox::SetString(unsigned int n, const wxString& text)
{
    if (!inRange(n))
        return;
    m_items[n].text = text;
    updateMinSize();
}

// Queues no event. With 3 items, SetSelection(3) stores 3 and empties the field; a fourth item
// appended later does not fill it in.
void TorviComboBox::SetSelection(int n)
{
    m_iSelection = n;
    m_text->SetValue(n >= 0 && n < static_cast<int>(m_items.size()) ? m_items[static_cast<size_t>(n)].text
                                                                     : wxString());
}

wxString TorviComboBox::GetStringSelection() const
{
    if (m_iSelection >= 0 && m_iSelection < static_cast<int>(m_items.size()))
        return m_text->GetValue();
    return wxString();
}

void* TorviComboBox::GetClientData(unsigned int n) const
{
    return inRange(n) ? m_items[n].clientData : nullptr;
}

void TorviComboBox::SetClientData(unsigned int n, void* data)
{
    if (inRange(n))
        m_items[n].clientData = data;
}

// The pointer is only lent: it stays valid until the item is removed or gets another object.
wxClientData* TorviComboBox::GetClientObject(unsigned int n) const
{
    return inRange(n) ? m_items[n].clientObject.get() : nullptr;
}

void TorviComboBox::SetClientObject(unsigned int n, wxClientData* object)
{
    if (inRange(n))
        m_items[n].clientObject.reset(object);
    else
        delete object; // ownership came with the call; nothing would ever free it

}

// Does nothing without items. The popup must be sized and moved before setStrings, which reads its
// width and y back from the window to fit the list to the screen. A field of 120 and an arrow of
// 18 give a popup 142 wide.
void TorviComboBox::showList()
{
    if (m_items.empty())
        return;
    m_popup->SetSize(combo::popupWidth(m_text->GetSize().GetWidth(), m_arrow->GetSize().GetWidth()),
                     m_popup->GetSize().GetHeight());
    m_popup->Move(GetScreenPosition() + wxPoint(0, GetSize().GetHeight()));
    std::vector<wxString> texts;
    texts.reserve(m_items.size());
    for (const Item& item : m_items)
        texts.push_back(item.text);
    m_popup->setStrings(texts, m_iSelection);
    m_popup->ShowModal();
}

void TorviComboBox::OnSetFocus(wxFocusEvent&)
{
    // A read-only field takes no focus of its own: not skipped.
}

void TorviComboBox::OnLeftDown(wxMouseEvent&)
{
    // The press that closed the list (by deactivating it) must not open it again.
    if (combo::pressWithinReopenGuard(m_popup->getLastShowTime(), m_popup->now()))
        return;
    // Queued, so that the mouse handler returns before the modal loop starts. The press is not
    // skipped and the field does not handle it further.
    CallAfter(&TorviComboBox::showList);
}

void TorviComboBox::OnTextEnter(wxCommandEvent& event)
{
    // QueueEvent takes ownership and deletes the event later, so it needs a heap copy. The
    // control's id and object make it look sent by the control and not by the inner field.
    auto* copy = new wxCommandEvent(event);
    copy->SetEventObject(this);
    copy->SetId(GetId());
    GetEventHandler()->QueueEvent(copy);
    event.Skip();
}

void TorviComboBox::OnKillFocus(wxFocusEvent& event)
{
    auto* copy = new wxFocusEvent(event);
    copy->SetEventObject(this);
    copy->SetId(GetId());
    // Queued and not sent at once, so receivers run after the focus change has finished.
    GetEventHandler()->QueueEvent(copy);
    event.Skip();
}

void TorviComboBox::OnShowList(wxCommandEvent& event)
{
    CallAfter(&TorviComboBox::showList);
    event.Skip();
}

} // namespace TorviKastelworksWidgets
