/*
 * Builds the picker's controls and keeps them all in step with one colour, m_rgb. Input from the
 * text fields, sliders, strips, swatches and wheel is first turned into a new colour by the colour
 * rules and then passed to apply, which stores it, rewrites the controls from it and, with live
 * update, posts the change event. Controls are therefore never a second source of the colour: a
 * text that is refused is simply overwritten from m_rgb. A press on the wheel fixes a drag mode
 * that steers later mouse moves until the button is released or the capture is lost.
 */
#include "TorviColorPanel.h"

#include "ColorPanelParts.h"
#include "HueWheelImage.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviFieldNotice/FieldNotice.h"
#include "wxTorviSlider/TorviSlider.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include "Translation.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

wxDEFINE_EVENT(wxEVT_COMMAND_COLOR_PANEL_COLOR_CHANGED, wxCommandEvent);

namespace TorviKastelworksWidgets
{

// Shared by all panels: the first one built loads both sizes and later ones reuse them, so an
// image file changed meanwhile has no effect until the process restarts.
boost::shared_ptr<wxBitmap> TorviColorPanel::m_pHBitmap150;
boost::shared_ptr<wxBitmap> TorviColorPanel::m_pHBitmap300;

namespace
{

const char* const kChannelLetters[] = {"R", "G", "B", "H", "S", "V"};

wxColour shownColour(const color::Rgb& rgb)
{
    // Rounds where the square's pixels truncate: a channel of 0.5 is 127.5 of 255, shown here as
    // 128 but as 127 by truncation.
    return wxColour(color::shownChannel(rgb.x), color::shownChannel(rgb.y), color::shownChannel(rgb.z));
}

// The toolkit's GUI face stands for the dialog face of the original look.
wxFont pickerFont(int pixelHeight)
{
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    // A width of 0 lets the toolkit choose the width that suits the height; the lower bound of 1
    // keeps the height from being zero or negative.
    font.SetPixelSize(wxSize(0, std::max(pixelHeight, 1)));
    return font;
}

} // namespace

TorviColorPanel::TorviColorPanel(wxWindow* parent, const boost::shared_ptr<TorviGraphicLayout>& layout,
                                 const std::list<color::Rgb>& commonColors,
                                 const std::list<color::Rgb>& history, bool liveUpdate)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
              wxTAB_TRAVERSAL | wxCLIP_CHILDREN | wxBORDER_NONE, "panel"),
      m_historyColors(history), m_commonColors(commonColors), m_bLiveUpdate(liveUpdate)
{
    // The order below matters. build creates the controls that setHistory, bindHandlers and
    // updateControls use without testing for null, and the colour is written into the controls
    // last.
    if (layout)
        m_warningColour = layout->m_warningColor;
    build(layout);
    setHistory(history);
    bindHandlers();
    updateControls();
}

void TorviColorPanel::build(const boost::shared_ptr<TorviGraphicLayout>& layout)
{
    // Every fixed measure follows the font size: a size of 15 gives q = 12 and sliders of 240 by
    // 24 pixels.
    const int q = TorviGraphicLayout::getFontSize(this) * 4 / 5;
    m_labelFont = pickerFont(q);
    m_fieldFont = pickerFont(q);
    const wxSize fieldSize = GetTextExtent("XXXXX");
    const wxSize sliderSize(20 * q, 2 * q);

    if (!m_pHBitmap150)
        m_pHBitmap150 = loadHueWheel("Images/TorviColorPanelHueWheel_150x150.png", wxSize(150, 150));
    if (!m_pHBitmap300)
        m_pHBitmap300 = loadHueWheel("Images/TorviColorPanelHueWheel_300x300.png", wxSize(300, 300));
    // The geometry is taken from the bitmap chosen, so that hits agree with what is drawn. The 300
    // pixel image has an outer radius of 150 and an inner radius of 114, the 150 pixel one 75 and
    // 57.
    m_pHueBitmap = layout && layout->contentRescale() > 1.0 ? m_pHBitmap300 : m_pHBitmap150;
    m_geometry = color::WheelGeometry(m_pHueBitmap->GetSize());

    // The text control comes back through out, while the returned panel around it goes into the
    // sizer. setGraphicLayout later reaches that panel as the field's parent and gives it the
    // frame colour.
    auto makeField = [&](TorviTextCtrl** out, const wxSize& size) -> wxPanel*
    {
        const long style = wxTE_PROCESS_ENTER | wxTE_CENTRE;
        return layout ? layout->createTorviTextCtrl(this, out, style, size)
                      : TorviGraphicLayout::createTorviTextCtrlStatic(this, out, style, size);
    };

    auto* mainSizer = new wxBoxSizer(wxVERTICAL);
    auto* top = new wxBoxSizer(wxHORIZONTAL);

    auto* left = new wxBoxSizer(wxVERTICAL);
    m_pWheel = new ColorWheelPanel(this, wxID_ANY, wxDefaultPosition, m_geometry.wheel,
                                   wxCLIP_CHILDREN | wxTAB_TRAVERSAL);
    left->Add(m_pWheel, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
    left->AddStretchSpacer();
    auto* hexRow = new wxBoxSizer(wxHORIZONTAL);
    hexRow->AddStretchSpacer();
    hexRow->Add(makeField(&m_pHexField, wxDefaultSize), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    hexRow->AddStretchSpacer();
    left->Add(hexRow, 0, wxEXPAND, 5);
    top->Add(left, 0, wxEXPAND, 5);

    auto* rows = new wxBoxSizer(wxVERTICAL);
    for (int channel = 0; channel < channelCount; ++channel)
    {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        m_labels[channel] =
            new wxStaticText(this, wxID_ANY, kChannelLetters[channel], wxDefaultPosition, wxSize(15, -1));
        row->Add(m_labels[channel], 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
        row->Add(makeField(&m_fields[channel], fieldSize), 0, wxALIGN_CENTER_VERTICAL, 5);
        // The hue slider counts in degrees up to 360. Saturation and value run to 255 like R, G
        // and B, although their fields show 0 to 100, so a slider position is not the number in
        // the field.
        auto* slider =
            new TorviSlider(this, wxID_ANY, 0, 0, channel == hue ? 360 : 255, wxDefaultPosition, sliderSize);
        if (layout)
            layout->initControl(slider);
        slider->setThumbType(TorviSlider::RoundedRectangle);
        slider->setSpinStep(5);
        m_sliders[channel] = slider;
        row->Add(slider, 1, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
        rows->Add(row, 1, wxEXPAND, 5);
    }
    top->Add(rows, 1, wxEXPAND, 5);
    mainSizer->Add(top, 3, wxEXPAND | wxALL, 5);

    auto* grid = new wxFlexGridSizer(2, 4, 2, 2);
    grid->SetFlexibleDirection(wxHORIZONTAL);
    grid->AddGrowableCol(1);
    grid->AddGrowableCol(3);
    auto addLabel = [&](int index, const char* text)
    {
        m_labels[index] = new wxStaticText(this, wxID_ANY, wxString(ci::Translation::getTranslation(text)));
        grid->Add(m_labels[index], 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 3);
    };
    addLabel(6, "Current");
    m_pCurrentSwatch = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    grid->Add(m_pCurrentSwatch, 0, wxEXPAND | wxALL, 2);
    addLabel(7, "Common");
    m_pCommonStrip = new ColorListPanel(&m_commonColors, this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                        wxCLIP_CHILDREN | wxTAB_TRAVERSAL);
    grid->Add(m_pCommonStrip, 0, wxEXPAND | wxALL, 2);
    addLabel(8, "Previous");
    m_pPreviousSwatch = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    grid->Add(m_pPreviousSwatch, 0, wxEXPAND | wxALL, 2);
    addLabel(9, "History");
    // The strip gets the address of the panel's own list, not of the dialog's history. setHistory
    // can therefore assign new contents to that list and needs only a refresh afterwards.
    m_pHistoryStrip = new ColorListPanel(&m_historyColors, this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                         wxTAB_TRAVERSAL);
    grid->Add(m_pHistoryStrip, 0, wxEXPAND | wxALL, 2);
    mainSizer->Add(grid, 0, wxEXPAND | wxALL, 5);

    // With live update there is no OK button and m_pOkButton stays null; getOkButton's caller and
    // bindHandlers both test for that.
    if (!m_bLiveUpdate)
    {
        m_pOkButton = new wxButton(this, wxID_ANY, wxString(ci::Translation::getTranslation("OK")));
        if (layout)
            layout->initControl(m_pOkButton);
        mainSizer->Add(m_pOkButton, 0, wxALL, 5);
    }

    SetSizer(mainSizer);
    Layout();
    mainSizer->Fit(this);
    for (wxStaticText* label : m_labels)
        label->SetFont(m_labelFont);
    for (TorviTextCtrl* field : m_fields)
        field->SetFont(m_fieldFont);
}

void TorviColorPanel::bindHandlers()
{
    // Text is taken when the field loses the focus or on Return, not at each key press. input is
    // the channel number, or -1 for the hex field. The focus event must be skipped, as the native
    // control needs it too.
    auto bindField = [this](TorviTextCtrl* field, int input)
    {
        field->Bind(wxEVT_KILL_FOCUS,
                    [this, input](wxFocusEvent& event)
                    {
                        applyText(input);
                        event.Skip();
                    });
        field->Bind(wxEVT_TEXT_ENTER,
                    [this, input, field](wxCommandEvent& event)
                    {
                        applyText(input);
                        field->SelectAll();
                        event.Skip();
                    });
    };
    bindField(m_pHexField, -1);
    for (int channel = 0; channel < channelCount; ++channel)
    {
        bindField(m_fields[channel], channel);
        // The channel is captured by value, since the handlers outlive the loop. The tag gives
        // Bind the event class that a plain run-time event type does not carry.
        for (const wxEventType type :
             {wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED})
            m_sliders[channel]->Bind(wxEventTypeTag<wxScrollEvent>(type),
                                     [this, channel](wxScrollEvent& event)
                                     { OnScroll(event, static_cast<Channel>(channel)); });
    }
    for (wxWindow* source :
         {static_cast<wxWindow*>(m_pCommonStrip), static_cast<wxWindow*>(m_pHistoryStrip),
          static_cast<wxWindow*>(m_pPreviousSwatch), static_cast<wxWindow*>(m_pCurrentSwatch)})
        source->Bind(wxEVT_LEFT_DOWN, &TorviColorPanel::OnPickColour, this);
    m_pWheel->Bind(wxEVT_LEFT_DOWN, &TorviColorPanel::OnColourWheelLeftDown, this);
    m_pWheel->Bind(wxEVT_LEFT_UP, &TorviColorPanel::OnColourWheelLeftUp, this);
    m_pWheel->Bind(wxEVT_MOTION, &TorviColorPanel::OnColourWheelMotion, this);
    m_pWheel->Bind(wxEVT_MOUSE_CAPTURE_LOST, &TorviColorPanel::OnColourWheelCaptureLost, this);
    Bind(wxEVT_PAINT, &TorviColorPanel::OnPaint, this);
    if (m_pOkButton != nullptr)
        m_pOkButton->Bind(wxEVT_BUTTON, &TorviColorPanel::OnOk, this);
}

// Posts no event and so differs from apply: a caller that loads a colour does not get its own
// change reported back.
void TorviColorPanel::setRGB(const color::Rgb& rgb)
{
    m_rgb = rgb;
    updateControls();
}

void TorviColorPanel::setHistory(const std::list<color::Rgb>& history)
{
    m_historyColors = history;
    // The newest colour is at the back of the list. The white used for an empty history matches
    // the colour that OnPickColour takes from this swatch in that case.
    m_pPreviousSwatch->SetBackgroundColour(history.empty() ? wxColour(255, 255, 255)
                                                           : shownColour(history.back()));
    m_pPreviousSwatch->Refresh();
    m_pHistoryStrip->Refresh();
}

void TorviColorPanel::setGraphicLayout(const wxColour& textForeground, const wxColour& labelForeground,
                                       const wxColour& textFrame, const wxColour& sliderTrack,
                                       const wxColour& sliderThumb)
{
    for (wxStaticText* label : m_labels)
        label->SetForegroundColour(labelForeground);
    m_pHexField->SetForegroundColour(textForeground);
    m_pHexField->GetParent()->SetBackgroundColour(textFrame);
    for (int channel = 0; channel < channelCount; ++channel)
    {
        m_fields[channel]->SetForegroundColour(textForeground);
        m_fields[channel]->GetParent()->SetBackgroundColour(textFrame);
        m_sliders[channel]->setColors(sliderThumb, sliderTrack);
    }
}

bool TorviColorPanel::SetBackgroundColour(const wxColour& colour)
{
    // Before construction finished the children do not exist yet.
    if (m_pWheel != nullptr)
    {
        m_pWheel->SetBackgroundColour(colour);
        for (wxStaticText* label : m_labels)
            label->SetBackgroundColour(colour);
        m_pHexField->SetBackgroundColour(colour);
        for (TorviTextCtrl* field : m_fields)
            field->SetBackgroundColour(colour);
    }
    return wxPanel::SetBackgroundColour(colour);
}

// The square depends on the hue alone; saturation and value only move the marker on it. The image
// starts uninitialised and the loops fill it completely, three bytes a pixel and row by row: in a
// square 100 wide, column 5 of row 2 starts at byte 3 * (2 * 100 + 5) = 615.
void TorviColorPanel::updateSVBitmap()
{
    const wxSize square = m_geometry.square;
    const float h = color::rgbToHsv(m_rgb).h;
    wxImage image(square.x, square.y, false);
    unsigned char* data = image.GetData();
    for (int i = 0; i < square.y; ++i)
        for (int j = 0; j < square.x; ++j)
            color::squarePixel(j, i, square, h, data + 3 * (i * square.x + j));
    m_svBitmap = wxBitmap(image, -1, 1.0);
}

// Rewrites every control from m_rgb, so m_rgb must be set first. Any text still being typed in a
// field is lost here, which is why applyText reads it beforehand.
void TorviColorPanel::updateControls()
{
    updateSVBitmap();
    const color::ShownValues shown = color::shownValues(m_rgb);
    for (int channel = 0; channel < channelCount; ++channel)
    {
        m_sliders[channel]->setValue(shown.sliders[channel]);
        // ChangeValue, unlike SetValue, sends no text event, so rewriting the fields does not look
        // like typing.
        m_fields[channel]->ChangeValue(wxString::Format("%d", shown.fields[channel]));
    }
    m_pHexField->ChangeValue(shown.hex);
    m_pWheel->Refresh(false);
    m_pCurrentSwatch->SetBackgroundColour(shownColour(m_rgb));
    m_pCurrentSwatch->Refresh();
}

// QueueEvent takes ownership of the event and delivers it after the current handler has returned.
// The event carries no colour: a receiver reads getRGB, and when several changes are queued it
// gets the latest colour for each.
void TorviColorPanel::postColorChanged()
{
    auto* event = new wxCommandEvent(wxEVT_COMMAND_COLOR_PANEL_COLOR_CHANGED, GetId());
    event->SetEventObject(this);
    GetEventHandler()->QueueEvent(event);
}

void TorviColorPanel::apply(const color::Rgb& rgb)
{
    // Another colour: no field shows a replaced text any more.
    m_marks.clearAll();
    m_rgb = rgb;
    updateControls();
    // Without live update the change stays inside the panel until OnOk posts it.
    if (m_bLiveUpdate)
        postColorChanged();
}

// Takes the text of one field, with input as in bindField. For example, 300 typed into R while R
// is already 255 yields no new colour, so updateControls puts 255 back and noteTyped explains the
// limit.
void TorviColorPanel::applyText(int input)
{
    // A focused field loses the focus while the picker is destroyed.
    if (IsBeingDeleted())
        return;
    TorviTextCtrl* field = input < 0 ? m_pHexField : m_fields[input];
    // Must be read before apply or updateControls, which both overwrite the field.
    const wxString typed = field->GetValue();
    const std::optional<color::Rgb> next =
        input < 0 ? color::fromHexText(m_rgb, typed) : color::fromFieldText(m_rgb, input, typed);
    if (next)
        apply(*next);
    else
        updateControls();
    // Must come last: apply clears all marks, and the notice quotes the value that the field shows
    // after the update.
    noteTyped(input, typed);
}

void TorviColorPanel::noteTyped(int input, const wxString& typed)
{
    TorviTextCtrl* field = input < 0 ? m_pHexField : m_fields[input];
    const color::TypedChannel taken = color::typedChannel(input, typed);
    if (taken == color::TypedChannel::accepted)
    {
        // Only this field's mark is removed. It matters when the text was accepted without a
        // change of colour, as apply, which clears every mark, did not run then.
        m_marks.clear(*field);
        return;
    }
    FieldNotice notice;
    // Trims a copy at the right and then at the left end, so the notice quotes the text without
    // blanks around it.
    notice.typed = wxString(typed).Trim(true).Trim(false);
    notice.name = input < 0 ? wxString("Hex") : wxString(kChannelLetters[input]);
    notice.value = field->GetValue();
    switch (taken)
    {
    case color::TypedChannel::noNumber:
        notice.kind = FieldNoticeKind::noNumber;
        notice.previousKept = true;
        break;
    case color::TypedChannel::belowMinimum:
        notice.kind = FieldNoticeKind::belowMinimum;
        notice.limit = "0";
        break;
    // Only aboveMaximum is left here, since accepted returned earlier. The limit depends on the
    // channel, for instance 360 for H and 100 for S.
    default:
        notice.kind = FieldNoticeKind::aboveMaximum;
        notice.limit = wxString::Format("%d", color::channelMaximum(input));
        break;
    }
    m_marks.show(*field, fieldNoticeText(notice), m_warningColour);
}

void TorviColorPanel::OnScroll(wxScrollEvent& event, Channel channel)
{
    TorviSlider* slider = m_sliders[channel];
    // The slider's own maximum goes along because the same position means different things on the
    // hue slider and on the others.
    apply(color::fromSlider(m_rgb, channel, slider->getValue(), slider->getMax()));
    if (channel == hue)
        slider->setValue(color::hueSliderPosition(slider->getValue(), slider->getMax()));
    event.Skip();
}

void TorviColorPanel::OnPickColour(wxMouseEvent& event)
{
    auto* source = static_cast<wxWindow*>(event.GetEventObject());
    // Starts from the current colour, so a press on the current swatch, or on a strip that yields
    // no index, applies the same colour again. With live update that still posts an event.
    color::Rgb picked = m_rgb;
    if (source == m_pPreviousSwatch)
        picked = m_historyColors.empty() ? color::Rgb(1, 1, 1) : m_historyColors.back();
    else if (const auto* strip = dynamic_cast<ColorListPanel*>(source))
    {
        const std::list<color::Rgb>& colors = strip->colors();
        // For example, x = 25 on a common strip 80 pixels wide falls in the third of eight cells,
        // index 2, which is red.
        if (const auto index = color::stripIndex(event.GetX(), strip->GetClientSize().x, colors.size()))
            picked = *std::next(colors.begin(), static_cast<long>(*index));
    }
    apply(picked);
    event.Skip();
}

// Makes no hit test, so a drag that has left the ring goes on setting the hue. The offsets are
// measured from the centre of the window, which the sizer may have made larger than the bitmap.
void TorviColorPanel::pickHue(const wxMouseEvent& event)
{
    float dx = 0, dy = 0;
    color::wheelOffsets(event.GetPosition(), m_pWheel->GetSize(), dx, dy);
    apply(color::fromRing(m_rgb, dx, dy));
}

void TorviColorPanel::pickSV(const wxMouseEvent& event)
{
    float dx = 0, dy = 0;
    color::wheelOffsets(event.GetPosition(), m_pWheel->GetSize(), dx, dy);
    // Passes the same square size that updateSVBitmap draws with, so the colour picked corresponds
    // to the pixel under the mouse.
    apply(color::fromSquare(m_rgb, dx, dy, m_geometry.square));
}

void TorviColorPanel::OnColourWheelLeftDown(wxMouseEvent& event)
{
    // Skipped before any return, so the default handling of the press, such as setting the focus,
    // still takes place.
    event.Skip();
    // A drag is already running and the mouse is captured; a second capture would need a second
    // release.
    if (m_iDragMode != 0)
        return;
    float dx = 0, dy = 0;
    color::wheelOffsets(event.GetPosition(), m_pWheel->GetSize(), dx, dy);
    switch (color::hitTest(m_geometry, dx, dy))
    {
    case color::WheelHit::ring:
        // Drag mode 1 means the ring, 2 the square and 0 no drag. On the 150 pixel wheel a press
        // 60 pixels right of the centre lies between the radii 57 and 75 and starts mode 1.
        m_iDragMode = 1;
        m_pWheel->CaptureMouse();
        pickHue(event);
        break;
    case color::WheelHit::square:
        m_iDragMode = 2;
        m_pWheel->CaptureMouse();
        pickSV(event);
        break;
    case color::WheelHit::none:
        break;
    }
}

void TorviColorPanel::OnColourWheelLeftUp(wxMouseEvent& event)
{
    // Releasing a mouse that the wheel does not hold is an error in the toolkit, hence the test of
    // HasCapture.
    if (m_iDragMode != 0 && m_pWheel->HasCapture())
        m_pWheel->ReleaseMouse();
    m_iDragMode = 0;
    event.Skip();
}

void TorviColorPanel::OnColourWheelMotion(wxMouseEvent& event)
{
    // The mode set at the press decides, not the place of the mouse: a drag begun on the ring
    // keeps changing the hue even while it crosses the square.
    if (m_iDragMode == 1)
        pickHue(event);
    else if (m_iDragMode == 2)
        pickSV(event);
    event.Skip();
}

// The toolkit requires a window that captures the mouse to handle this event. The capture is
// already gone, so ReleaseMouse must not be called; the colour reached so far stays.
void TorviColorPanel::OnColourWheelCaptureLost(wxMouseCaptureLostEvent& event)
{
    m_iDragMode = 0;
    event.Skip();
}

void TorviColorPanel::OnPaint(wxPaintEvent& event)
{
    // A paint handler must create this object even when it draws nothing; otherwise Windows keeps
    // the area invalid and goes on asking for a repaint.
    wxPaintDC dc(this);
    event.Skip();
}

// Reports the colour even when it was never changed. The skipped click travels on to the dialog.
void TorviColorPanel::OnOk(wxCommandEvent& event)
{
    postColorChanged();
    event.Skip();
}

} // namespace TorviKastelworksWidgets
