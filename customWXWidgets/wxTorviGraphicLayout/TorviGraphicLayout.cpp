#include "TorviGraphicLayout.h"

#include "GraphicLayoutReceiver.h"
#include "BitmapRescaleRules.h"
#include "NativeRules.h"
#include "NativeStyling.h"
#include "wxTorviColorCtrl/TorviColorCtrl.h"
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviScrollBar/TorviScrollBar.h"
#include "wxTorviSlider/TorviSlider.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include "wx_utility/ClientData.h"
#include "wx_utility/gui/ButtonImageFilters.h"
#include "wx_utility/gui/ToolImageFilters.h"

#include <wx/aui/auibar.h>
#include <wx/aui/auibook.h>
#include <wx/aui/dockart.h>
#include <wx/aui/framemanager.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filename.h>
#include <wx/grid.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>


namespace TorviKastelworksWidgets
{

std::vector<wxString> TorviGraphicLayout::m_bitmapFolders;
bool TorviGraphicLayout::m_bFutureVersion = false;

namespace
{

const char kOriginalBitmapKey[] = "original_bitmap_filename";

// Scaled metric, truncated as the metrics always were.
int scaled(int pixels, double scale)
{
    return static_cast<int>(pixels * scale);
}

bool darkEnoughForTextStyle(const wxColour& colour)
{
    return colour.IsOk() && colour.Red() <= 99 && colour.Green() <= 99 && colour.Blue() <= 99;
}

} // namespace

TorviGraphicLayout::TorviGraphicLayout(bool futureVersionLayout, int scaleNumerator, int scaleDenominator)
    : m_bFutureVersionLayout(futureVersionLayout), m_iScaleNumerator(scaleNumerator),
      m_iScaleDenominator(scaleDenominator)
{
}

TorviGraphicLayout::~TorviGraphicLayout() = default;

double TorviGraphicLayout::contentRescale() const
{
    return static_cast<double>(m_iScaleNumerator) / static_cast<double>(m_iScaleDenominator);
}

void TorviGraphicLayout::enableButtonsFGRecolor(bool enable)
{
    m_bButtonsFGRecolor = enable;
}

void TorviGraphicLayout::enableFutureVersion()
{
    m_bFutureVersion = true;
}

void TorviGraphicLayout::addBitmapFolder(const wxString& folder)
{
    m_bitmapFolders.push_back(rescale::folderKey(folder));
}

void TorviGraphicLayout::initControl(wxWindow* window)
{
    if (window == nullptr)
        return;
    window->SetBackgroundColour(m_backgroundColor);
    window->SetForegroundColour(m_foregroundColor);
}

void TorviGraphicLayout::initControl(wxButton* button)
{
    if (button == nullptr)
        return;
    TIWGLInitButton(button, m_buttonBackgroundColor, m_foregroundColor);
    button->Unbind(wxEVT_ENTER_WINDOW, &TorviGraphicLayout::OnButtonMouseEnter, this);
    button->Unbind(wxEVT_LEAVE_WINDOW, &TorviGraphicLayout::OnButtonMouseLeave, this);
    button->Unbind(wxEVT_IDLE, &TorviGraphicLayout::OnHoveredButtonIdle, this);
    button->Bind(wxEVT_ENTER_WINDOW, &TorviGraphicLayout::OnButtonMouseEnter, this);
    button->Bind(wxEVT_LEAVE_WINDOW, &TorviGraphicLayout::OnButtonMouseLeave, this);
}

void TorviGraphicLayout::initControl(wxBitmapButton* button, bool contrast)
{
    if (button == nullptr)
        return;
    // The glyph keeps its colour under the pointer; only the button's face
    // shows the hover colour.
    const wxColour iconColour = m_bButtonsFGRecolor ? m_buttonIconColor : wxColour();
    const wxColour disabledIconColour = m_bButtonsFGRecolor ? m_buttonDisabledIconColor : wxColour();
    const float factor = contrast ? m_fButtonContrast : 1.0f;

    button->SetWindowStyleFlag(button->GetWindowStyleFlag() | wxBORDER_NONE);
    button->SetBackgroundColour(m_backgroundColor);
    button->SetMaxSize(wxSize(button->GetBitmap().IsOk() ? button->GetBitmap().GetWidth() : -1, -1));
    button->SetBitmapMargins(0, 0);
    ci::wx::filterBitmapButtonAlpha(button, iconColour, m_buttonIconKeyColor, m_buttonBackgroundColor,
                                    iconColour, m_buttonHoverColor, disabledIconColour, m_buttonDisabledColor,
                                    m_buttonStrokeColor, m_iButtonCornerStyle, 1, factor,
                                    m_iButtonContrastPivot, m_iButtonStrokeWidth);
    TIWGLInitBitmapButton(button);
}

void TorviGraphicLayout::initControl(TorviComboBox* comboBox)
{
    if (comboBox == nullptr)
        return;
    comboBox->SetBackgroundColour(m_backgroundColor);
    comboBox->SetForegroundColour(m_foregroundColor);
    comboBox->setGraphicLayout(m_buttonBackgroundColor, m_selectionColor);
    initControl(comboBox->getTextCtrl());
}

void TorviGraphicLayout::initControl(TorviColorCtrl* colorCtrl)
{
    if (colorCtrl == nullptr)
        return;
    colorCtrl->SetBackgroundColour(m_backgroundColor);
    colorCtrl->setGraphicLayout(m_foregroundColor, m_labelForegroundColor, m_textFrameColor, m_sliderTrackColor,
                                m_sliderThumbColor);
}

void TorviGraphicLayout::initControl(TorviSlider* slider)
{
    if (slider == nullptr)
        return;
    initControl(static_cast<wxWindow*>(slider));
    slider->setColors(m_sliderThumbColor, m_sliderTrackColor);
    const double scale = contentRescale();
    const int thumb = scaled(m_iSliderThumbSize, scale);
    slider->setThumbSize(wxSize(thumb, thumb));
    slider->setSpinControlSize(scaled(m_iSliderSpinSize, scale));
}

void TorviGraphicLayout::initControl(wxStdDialogButtonSizer* sizer)
{
    if (sizer == nullptr)
        return;
    for (wxButton* button : {sizer->GetAffirmativeButton(), sizer->GetCancelButton()})
    {
        if (button == nullptr)
            continue;
        initControl(button);
        button->SetWindowStyleFlag(wxBORDER_NONE);
    }
}

void TorviGraphicLayout::initControl(wxAuiNotebook* notebook)
{
    if (notebook == nullptr)
        return;
    if (m_pTabArt)
        notebook->SetArtProvider(m_pTabArt->Clone());
    if (wxAuiDockArt* dockArt = notebook->GetAuiManager().GetArtProvider())
        dockArt->SetColour(wxAUI_DOCKART_BORDER_COLOUR, m_notebookBorderColor);
    initControl(static_cast<wxWindow*>(notebook));
    // A tab's picture is a glyph as a bitmap button's is.
    const wxColour iconColour = m_bButtonsFGRecolor ? m_buttonIconColor : wxColour();
    for (size_t page = 0; page < notebook->GetPageCount(); ++page)
    {
        initControl(notebook->GetPage(page));
        wxBitmap picture = notebook->GetPageBitmap(page);
        if (iconColour.IsOk() && picture.IsOk())
        {
            ci::wx::filterBitmapConstantColor(picture, iconColour, m_buttonIconKeyColor);
            notebook->SetPageBitmap(page, picture);
        }
    }
}

void TorviGraphicLayout::initControl(wxAuiToolBar* toolBar)
{
    if (toolBar == nullptr)
        return;
    ci::wx::filterToolsConstantColor(toolBar, m_toolColor, m_toolDisabledColor, m_toolStrokeColor, 0, {});
    if (m_pToolBarArt)
        toolBar->SetArtProvider(m_pToolBarArt->Clone());
}

void TorviGraphicLayout::initControl(TorviScrollBar* scrollBar)
{
    if (scrollBar == nullptr)
        return;
    scrollBar->SetBackgroundColour(m_backgroundColor);
    scrollBar->setColors(m_scrollBarThumbColor, m_scrollBarTrackColor);
    const int thickness = scaled(m_iScrollBarSize, contentRescale());
    if (scrollBar->orientation() == TorviScrollBar::Vertical)
        scrollBar->SetSize(-1, -1, thickness, -1);
    else
        scrollBar->SetSize(-1, -1, -1, thickness);
}

void TorviGraphicLayout::initControl(wxGrid* grid)
{
    if (grid == nullptr)
        return;
    grid->SetDefaultCellBackgroundColour(m_backgroundColor);
    grid->SetDefaultCellTextColour(m_foregroundColor);
    grid->SetGridLineColour(m_gridColor);
    grid->SetLabelBackgroundColour(m_gridColor);
    grid->SetLabelTextColour(m_labelForegroundColor);
    grid->SetUseNativeColLabels(true);
}

void TorviGraphicLayout::initControl(TorviTextCtrl* textCtrl)
{
    if (textCtrl == nullptr)
        return;
    auto* holder = dynamic_cast<wxPanel*>(textCtrl->GetParent());
    if (holder == nullptr)
        return;
    holder->SetBackgroundColour(m_textFrameColor);
    if (wxSizer* sizer = holder->GetSizer(); sizer != nullptr && sizer->GetItemCount() > 0)
        sizer->GetItem(static_cast<size_t>(0))->SetBorder(m_iTextFrameBorder);
    textCtrl->SetForegroundColour(m_foregroundColor);
    textCtrl->SetBackgroundColour(m_backgroundColor);
    if (textCtrl->HasFlag(wxTE_MULTILINE) && darkEnoughForTextStyle(textCtrl->GetBackgroundColour()))
        textCtrl->SetDefaultStyle(wxTextAttr(m_foregroundColor, m_backgroundColor));
    TIWGLInitTextCtrl(textCtrl, m_backgroundColor, m_foregroundColor, true);
    // The holder is the field's frame: drawn in the text colour while the
    // field has the focus.
    textCtrl->setFrameColours(m_textFrameColor, m_foregroundColor);
    textCtrl->setCustomPaint(false);
}

void TorviGraphicLayout::initControl(wxCheckBox* checkBox)
{
    if (checkBox == nullptr)
        return;
    checkBox->SetForegroundColour(m_foregroundColor);
    TIWGLInitCheckBox(checkBox, m_foregroundColor);
}

void TorviGraphicLayout::initControl(wxListBox* listBox)
{
    if (listBox == nullptr)
        return;
    initControl(static_cast<wxWindow*>(listBox));
    TIWGLInitListBox(listBox, m_foregroundColor, m_selectionColor, m_labelForegroundColor);
    // Unbound first: a window themed again keeps one set of handlers.
    listBox->Unbind(wxEVT_LEFT_DOWN, &TorviGraphicLayout::OnListBoxLeftDown, this);
    listBox->Unbind(wxEVT_LISTBOX, &TorviGraphicLayout::OnListBoxSelected, this);
    listBox->Unbind(wxEVT_LEFT_UP, &TorviGraphicLayout::OnListBoxLeftUp, this);
    listBox->Bind(wxEVT_LEFT_DOWN, &TorviGraphicLayout::OnListBoxLeftDown, this);
    listBox->Bind(wxEVT_LISTBOX, &TorviGraphicLayout::OnListBoxSelected, this);
    listBox->Bind(wxEVT_LEFT_UP, &TorviGraphicLayout::OnListBoxLeftUp, this);
}

void TIWGLListBoxOnLeftUp(wxMouseEvent& event, wxListBox* listBox)
{
    if (listBox == nullptr)
        return;
    const int row = listBox->HitTest(event.GetPosition());
    if (row == wxNOT_FOUND)
        return;
    auto* listEvent = new wxCommandEvent(wxEVT_LISTBOX, listBox->GetId());
    listEvent->SetEventObject(listBox);
    listEvent->SetInt(row);
    listBox->GetEventHandler()->QueueEvent(listEvent);
}

void TorviGraphicLayout::OnListBoxLeftDown(wxMouseEvent& event)
{
    m_pressedListBox = dynamic_cast<wxListBox*>(event.GetEventObject());
    m_bPressReported = false;
    event.Skip();
}

void TorviGraphicLayout::OnListBoxSelected(wxCommandEvent& event)
{
    if (event.GetEventObject() == m_pressedListBox)
        m_bPressReported = true;
    event.Skip();
}

void TorviGraphicLayout::OnListBoxLeftUp(wxMouseEvent& event)
{
    auto* listBox = dynamic_cast<wxListBox*>(event.GetEventObject());
    if (listBox != nullptr && !(listBox == m_pressedListBox && m_bPressReported))
        TIWGLListBoxOnLeftUp(event, listBox);
    m_pressedListBox = nullptr;
    m_bPressReported = false;
    event.Skip();
}

void TorviGraphicLayout::initControl(wxStaticBox* staticBox)
{
    if (staticBox == nullptr)
        return;
    staticBox->SetForegroundColour(m_foregroundColor);
    TIWGLInitStaticBox(staticBox, m_labelForegroundColor);
}

void TorviGraphicLayout::highlightButton(bool on, wxBitmapButton* button) const
{
    if (button == nullptr)
        return;
    button->Freeze();
    button->SetBackgroundColour(on ? m_selectionColor : m_backgroundColor);
    button->UpdateWindowUI(wxUPDATE_UI_NONE);
    button->Thaw();
}

void TorviGraphicLayout::initWindowChildren(wxWindow* window)
{
    if (window == nullptr)
        return;
    // A dialog's or a panel's controls restyle the screen once, not once each.
    const native::RuleBatch styling;
    for (wxWindow* child : window->GetChildren())
    {
        if (auto* notebook = dynamic_cast<wxAuiNotebook*>(child))
        {
            initControl(notebook);
            for (size_t page = 0; page < notebook->GetPageCount(); ++page)
                initWindowChildren(notebook->GetPage(page));
        }
        else if (auto* comboBox = dynamic_cast<TorviComboBox*>(child))
            initControl(comboBox);
        else if (auto* staticText = dynamic_cast<wxStaticText*>(child))
            staticText->SetForegroundColour(m_labelForegroundColor);
        else if (auto* checkBox = dynamic_cast<wxCheckBox*>(child))
            initControl(checkBox);
        else if (auto* listBox = dynamic_cast<wxListBox*>(child))
            initControl(listBox);
        else if (auto* bitmapButton = dynamic_cast<wxBitmapButton*>(child))
            initControl(bitmapButton, m_fButtonContrast != 1.0f);
        else if (auto* button = dynamic_cast<wxButton*>(child))
            initControl(button);
        else if (auto* grid = dynamic_cast<wxGrid*>(child))
            initControl(grid);
        else if (auto* receiver = dynamic_cast<GraphicLayoutReceiver*>(child))
            receiver->setGraphicLayout(shared_from_this());
        else if (auto* panel = dynamic_cast<wxPanel*>(child))
        {
            const wxWindowList& inner = panel->GetChildren();
            if (inner.GetCount() == 1)
                if (auto* textCtrl = dynamic_cast<TorviTextCtrl*>(inner.GetFirst()->GetData()))
                    initControl(textCtrl);
        }
        else
            initControl(child);
    }
}

wxPanel* TorviGraphicLayout::createTorviTextCtrlStatic(wxWindow* parent, TorviTextCtrl** out, long style,
                                                       const wxSize& size)
{
    auto* panel = new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxTAB_TRAVERSAL | wxBORDER_NONE | wxCLIP_CHILDREN, "panel");
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    auto* text = new TorviTextCtrl(panel, wxID_ANY, wxEmptyString, wxDefaultPosition, size,
                                   style | wxBORDER_NONE, wxDefaultValidator, "text");
    sizer->Add(text, 1, wxEXPAND | wxALL, 1);
    panel->SetSizer(sizer);
    if (out != nullptr)
        *out = text;
    return panel;
}

wxPanel* TorviGraphicLayout::createTorviTextCtrl(wxWindow* parent, TorviTextCtrl** out, long style,
                                                 const wxSize& size)
{
    TorviTextCtrl* text = nullptr;
    wxPanel* panel = createTorviTextCtrlStatic(parent, &text, style, size);
    initControl(text);
    if (out != nullptr)
        *out = text;
    return panel;
}

wxButton* TorviGraphicLayout::createButton(wxWindow* parent, const wxString& label) const
{
    auto* button = new wxButton(parent, wxID_ANY, label, wxDefaultPosition, wxSize(-1, getFontSize(parent) + 4),
                                wxBORDER_NONE | wxBU_EXACTFIT);
    button->SetBackgroundColour(m_buttonBackgroundColor);
    button->SetForegroundColour(m_foregroundColor);
    return button;
}

int TorviGraphicLayout::getFontSize(wxWindow* window)
{
    if (window == nullptr)
        return 0;
    return window->GetTextExtent("X").GetHeight();
}

void TorviGraphicLayout::resizeFontRelative(const wxSize& factors, wxWindow* window)
{
    if (window == nullptr)
        return;
    const int h = getFontSize(window);
    window->SetSize(-1, -1, factors.x * h, factors.y * h, wxSIZE_USE_EXISTING);
}

void TorviGraphicLayout::resizeFontRelative(int factor, wxWindow* window)
{
    resizeFontRelative(wxSize(factor, factor), window);
}

void TorviGraphicLayout::getScaledBitmap(wxBitmap& out, const wxString& fileName) const
{
    out.LoadFile(fileName, wxBITMAP_TYPE_ANY);
    rescaleBitmap(out, fileName, contentRescale());
}

wxString TorviGraphicLayout::findBitmap(const wxString& name)
{
    for (const wxString& path : rescale::candidatePaths(m_bitmapFolders, name))
        if (wxFileName::FileExists(path))
            return path;
    return wxString();
}

bool TorviGraphicLayout::rescaleBitmap(wxBitmap& bitmap, const wxString& fileName, double scale)
{
    if (!bitmap.IsOk())
        return false;
    const wxSize actual(bitmap.GetWidth(), bitmap.GetHeight());
    const wxSize target = rescale::targetSize(rescale::sizeInName(fileName).value_or(actual), scale);
    if (target == actual)
        return false;
    if (!fileName.empty())
    {
        const wxString preSized = findBitmap(rescale::preSizedFileName(fileName, target));
        if (!preSized.empty())
        {
            bitmap.LoadFile(preSized, wxBITMAP_TYPE_ANY);
            return true;
        }
        const wxString original = findBitmap(fileName);
        if (!original.empty())
            bitmap.LoadFile(original, wxBITMAP_TYPE_ANY);
    }
    const wxImage image = bitmap.ConvertToImage();
    const wxSize resampled = rescale::targetSize(image.GetSize(), scale);
    bitmap = wxBitmap(image.Scale(resampled.x, resampled.y, wxIMAGE_QUALITY_HIGH), -1, 1.0);
    return true;
}

bool TorviGraphicLayout::rescaleBitmap(wxBitmap& bitmap, const wxClientData* clientData, double scale)
{
    const auto* data = dynamic_cast<const ci::wx::ClientData*>(clientData);
    return rescaleBitmap(bitmap, data != nullptr ? wxString::FromUTF8(data->value(kOriginalBitmapKey)) : wxString(),
                         scale);
}

bool TorviGraphicLayout::rescaleBitmap(wxBitmap& bitmap, const wxAuiToolBarItem* item,
                                       const wxClientData* clientData, double scale)
{
    const auto* data = dynamic_cast<const ci::wx::ClientData*>(clientData);
    wxString fileName;
    if (data != nullptr && item != nullptr)
        fileName = wxString::FromUTF8(data->value(kOriginalBitmapKey, item->GetId()));
    return rescaleBitmap(bitmap, fileName, scale);
}

void TorviGraphicLayout::OnButtonMouseEnter(wxMouseEvent& event)
{
    auto* button = dynamic_cast<wxButton*>(event.GetEventObject());
    if (button == nullptr)
        return;
    TIWGLSetButtonBackgroundColor(button, m_buttonHoverColor);
    button->Unbind(wxEVT_IDLE, &TorviGraphicLayout::OnHoveredButtonIdle, this);
    button->Bind(wxEVT_IDLE, &TorviGraphicLayout::OnHoveredButtonIdle, this);
}

void TorviGraphicLayout::OnButtonMouseLeave(wxMouseEvent& event)
{
    endHover(dynamic_cast<wxButton*>(event.GetEventObject()));
}

void TorviGraphicLayout::OnHoveredButtonIdle(wxIdleEvent& event)
{
    event.Skip();
    auto* button = dynamic_cast<wxButton*>(event.GetEventObject());
    if (button != nullptr &&
        (!button->IsShownOnScreen() || !button->GetScreenRect().Contains(wxGetMousePosition())))
        endHover(button);
}

void TorviGraphicLayout::endHover(wxButton* button)
{
    if (button == nullptr)
        return;
    button->Unbind(wxEVT_IDLE, &TorviGraphicLayout::OnHoveredButtonIdle, this);
    TIWGLSetButtonBackgroundColor(button, m_buttonBackgroundColor);
}

} // namespace TorviKastelworksWidgets
