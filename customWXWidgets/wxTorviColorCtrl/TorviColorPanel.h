#pragma once

#include "wxTorviFieldNotice/FieldMark.h"

#include "ColorRules.h"

#include <boost/shared_ptr.hpp>

#include <wx/bitmap.h>
#include <wx/font.h>
#include <wx/panel.h>

#include <list>

class wxButton;
class wxStaticText;

// Queued by a colour panel on itself after each change the user makes (with
// live updates; otherwise on OK). It carries no colour: receivers ask the
// picker with getRGB.
wxDECLARE_EVENT(wxEVT_COMMAND_COLOR_PANEL_COLOR_CHANGED, wxCommandEvent);

namespace TorviKastelworksWidgets
{

class ColorListPanel;
class ColorWheelPanel;
class TorviGraphicLayout;
class TorviSlider;
class TorviTextCtrl;

// The body of the colour picker: a hue ring around a saturation/value square,
// a hex field, R, G, B, H, S and V fields with sliders, swatches of the
// current and the previous colour and strips of common and recent colours.
// Every input goes through the rules of ColorRules.h.
class TorviColorPanel : public wxPanel
{
public:
    // Fields and sliders in their row order.
    enum Channel
    {
        red,
        green,
        blue,
        hue,
        saturation,
        value,
        channelCount
    };

    // `liveUpdate`: notify after every change and show no OK button.
    TorviColorPanel(wxWindow* parent, const boost::shared_ptr<TorviGraphicLayout>& layout,
                    const std::list<color::Rgb>& commonColors, const std::list<color::Rgb>& history,
                    bool liveUpdate);

    // Shows the colour; notifies nobody.
    void setRGB(const color::Rgb& rgb);
    const color::Rgb& getRGB() const { return m_rgb; }
    // The recent colours, oldest first; the previous swatch shows the newest.
    void setHistory(const std::list<color::Rgb>& history);
    void setGraphicLayout(const wxColour& textForeground, const wxColour& labelForeground,
                          const wxColour& textFrame, const wxColour& sliderTrack,
                          const wxColour& sliderThumb);
    bool SetBackgroundColour(const wxColour& colour) override;

    // Brings the square, the sliders, the fields, the wheel and the current
    // swatch to the current colour.
    void updateControls();
    void postColorChanged();

    const color::WheelGeometry& wheelGeometry() const { return m_geometry; }
    const wxBitmap& hueBitmap() const { return *m_pHueBitmap; }
    const wxBitmap& svBitmap() const { return m_svBitmap; }
    int dragMode() const { return m_iDragMode; }
    bool liveUpdate() const { return m_bLiveUpdate; }

    ColorWheelPanel* getWheel() const { return m_pWheel; }
    TorviTextCtrl* getHexField() const { return m_pHexField; }
    TorviTextCtrl* getField(Channel channel) const { return m_fields[channel]; }
    TorviSlider* getSlider(Channel channel) const { return m_sliders[channel]; }
    wxPanel* getCurrentSwatch() const { return m_pCurrentSwatch; }
    wxPanel* getPreviousSwatch() const { return m_pPreviousSwatch; }
    ColorListPanel* getCommonStrip() const { return m_pCommonStrip; }
    ColorListPanel* getHistoryStrip() const { return m_pHistoryStrip; }
    wxButton* getOkButton() const { return m_pOkButton; }

    // The two hue images, read (or drawn) by the first panel and shared by
    // every panel until the process ends; GUI thread only.
    static boost::shared_ptr<wxBitmap> m_pHBitmap150;
    static boost::shared_ptr<wxBitmap> m_pHBitmap300;

private:
    void build(const boost::shared_ptr<TorviGraphicLayout>& layout);
    void bindHandlers();
    void updateSVBitmap();
    void apply(const color::Rgb& rgb);
    // A field's text when it loses the focus or takes Enter: the hex field is
    // `input` -1, the others their channel.
    void applyText(int input);
    // Marks the field of `input` when it did not take `typed` as it stands.
    void noteTyped(int input, const wxString& typed);
    void OnScroll(wxScrollEvent& event, Channel channel);
    void OnPickColour(wxMouseEvent& event);
    void pickHue(const wxMouseEvent& event);
    void pickSV(const wxMouseEvent& event);
    void OnColourWheelLeftDown(wxMouseEvent& event);
    void OnColourWheelLeftUp(wxMouseEvent& event);
    void OnColourWheelMotion(wxMouseEvent& event);
    void OnColourWheelCaptureLost(wxMouseCaptureLostEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnOk(wxCommandEvent& event);

    color::Rgb m_rgb{1.0f, 0.2f, 0.2f};
    std::list<color::Rgb> m_historyColors;
    std::list<color::Rgb> m_commonColors;
    int m_iDragMode = 0; // 0 none, 1 on the hue ring, 2 in the square
    wxFont m_labelFont;
    wxFont m_fieldFont;
    boost::shared_ptr<wxBitmap> m_pHueBitmap;
    wxBitmap m_svBitmap;
    bool m_bLiveUpdate;
    color::WheelGeometry m_geometry{wxSize(150, 150)};

    ColorWheelPanel* m_pWheel = nullptr;
    TorviTextCtrl* m_pHexField = nullptr;
    TorviTextCtrl* m_fields[channelCount] = {};
    TorviSlider* m_sliders[channelCount] = {};
    wxStaticText* m_labels[10] = {};
    wxPanel* m_pCurrentSwatch = nullptr;
    wxPanel* m_pPreviousSwatch = nullptr;
    ColorListPanel* m_pCommonStrip = nullptr;
    ColorListPanel* m_pHistoryStrip = nullptr;
    wxButton* m_pOkButton = nullptr;
    FieldMarks m_marks;
    wxColour m_warningColour;
};

} // namespace TorviKastelworksWidgets
