#pragma once

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

#include <wx/colour.h>
#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <vector>

class wxAuiNotebook;
class wxAuiTabArt;
class wxAuiToolBar;
class wxAuiToolBarArt;
class wxAuiToolBarItem;
class wxBitmap;
class wxBitmapButton;
class wxButton;
class wxCheckBox;
class wxClientData;
class wxGrid;
class wxListBox;
class wxPanel;
class wxStaticBox;
class wxStdDialogButtonSizer;
class wxWindow;

namespace TorviKastelworksWidgets
{

class TorviColorCtrl;
class TorviComboBox;
class TorviScrollBar;
class TorviSlider;
class TorviTextCtrl;

// The look of the program: which colour, metric and art every kind of control
// gets, and where bitmaps are found and how they follow the display's content
// scale. One object is shared by every window (always owned by a
// boost::shared_ptr); its owner fills the public members after construction.
// Controls keep only what an initControl call gave them, so a colour changed
// later reaches only controls themed afterwards. GUI thread only.
class TorviGraphicLayout : public wxEvtHandler, public boost::enable_shared_from_this<TorviGraphicLayout>
{
public:
    // The owner's future-version flag and the content scale as a fraction.
    TorviGraphicLayout(bool futureVersionLayout, int scaleNumerator, int scaleDenominator);
    ~TorviGraphicLayout() override;
    TorviGraphicLayout(const TorviGraphicLayout&) = delete;
    TorviGraphicLayout& operator=(const TorviGraphicLayout&) = delete;

    // Colours, unset until the owner assigns them.
    wxColour m_backgroundColor;
    wxColour m_foregroundColor;
    wxColour m_labelForegroundColor;
    wxColour m_selectionColor;
    wxColour m_gridColor;
    // A bitmap button's glyph: the pixels of its picture in the key colour
    // take the glyph colour in the normal and the hover picture; a disabled
    // button's whole picture takes the disabled glyph colour. Unset colours
    // leave the pictures as drawn.
    wxColour m_buttonIconColor;
    wxColour m_buttonIconKeyColor;
    wxColour m_buttonDisabledIconColor;
    wxColour m_buttonBackgroundColor;
    wxColour m_buttonHoverColor;
    wxColour m_buttonDisabledColor;
    wxColour m_buttonHoverIconColor;
    wxColour m_buttonStrokeColor;
    wxColour m_textFrameColor;
    wxColour m_sliderTrackColor;
    wxColour m_sliderThumbColor;
    wxColour m_notebookBorderColor;
    wxColour m_toolColor;
    wxColour m_toolDisabledColor;
    wxColour m_toolStrokeColor;
    wxColour m_scrollBarThumbColor;
    wxColour m_scrollBarTrackColor;
    // The mark of a field whose typed value was replaced (held at a limit,
    // the default for a text without a number); unset: fieldWarningColour's
    // amber.
    wxColour m_warningColor;

    // Metrics in pixels before scaling, art prototypes and switches.
    int m_iButtonCornerStyle = 2;
    int m_iButtonStrokeWidth = 0;
    int m_iTextFrameBorder = 1;
    int m_iScrollBarSize = 9;
    int m_iSliderThumbSize = 10;
    int m_iSliderSpinSize = 10;
    boost::shared_ptr<wxAuiTabArt> m_pTabArt;
    boost::shared_ptr<wxAuiToolBarArt> m_pToolBarArt;
    float m_fButtonContrast = 1.0f;
    int m_iButtonContrastPivot = 127;
    bool m_bButtonsFGRecolor = true;
    bool m_bFutureVersionLayout;
    int m_iScaleNumerator;
    int m_iScaleDenominator;

    // Folders searched for bitmaps, in the order added; written at start-up.
    static std::vector<wxString> m_bitmapFolders;
    static bool m_bFutureVersion;

    double contentRescale() const;
    void enableButtonsFGRecolor(bool enable);
    static void enableFutureVersion();
    // Stored without a trailing "/".
    static void addBitmapFolder(const wxString& folder);

    // Themes one control of each kind.
    virtual void initControl(wxWindow* window);
    virtual void initControl(wxButton* button);
    // `contrast`: apply m_fButtonContrast to the button's pictures.
    virtual void initControl(wxBitmapButton* button, bool contrast);
    virtual void initControl(TorviComboBox* comboBox);
    virtual void initControl(TorviColorCtrl* colorCtrl);
    virtual void initControl(TorviSlider* slider);
    virtual void initControl(wxStdDialogButtonSizer* sizer);
    // The tab art and border, the window colours on the notebook and its
    // pages, and the glyph colour on the key of the pages' pictures.
    virtual void initControl(wxAuiNotebook* notebook);
    virtual void initControl(wxAuiToolBar* toolBar);
    virtual void initControl(TorviScrollBar* scrollBar);
    virtual void initControl(wxGrid* grid);
    virtual void initControl(TorviTextCtrl* textCtrl);
    virtual void initControl(wxCheckBox* checkBox);
    virtual void initControl(wxListBox* listBox);
    virtual void initControl(wxStaticBox* staticBox);
    // Shows the active tool of a palette: the selection colour as the button's
    // background when `on`, the background colour otherwise.
    virtual void highlightButton(bool on, wxBitmapButton* button) const;

    // Themes the direct children of `window`, and the children of notebook
    // pages; other children are not descended into.
    void initWindowChildren(wxWindow* window);

    // A text field inside its holder panel (the panel is what goes into the
    // caller's sizer); the field is stored in `*out`.
    static wxPanel* createTorviTextCtrlStatic(wxWindow* parent, TorviTextCtrl** out, long style,
                                              const wxSize& size);
    wxPanel* createTorviTextCtrl(wxWindow* parent, TorviTextCtrl** out, long style, const wxSize& size);
    // A flat button one text line high, without hover look.
    wxButton* createButton(wxWindow* parent, const wxString& label) const;

    // The pixel height of "X" in the window's font.
    static int getFontSize(wxWindow* window);
    static void resizeFontRelative(const wxSize& factors, wxWindow* window);
    static void resizeFontRelative(int factor, wxWindow* window);

    // Loads the file and brings it to the content scale.
    void getScaledBitmap(wxBitmap& out, const wxString& fileName) const;
    // The first bitmap folder holding the file part of `name`; empty when none.
    static wxString findBitmap(const wxString& name);
    // Brings `bitmap`, loaded from `fileName`, to `scale`: from the pre-sized
    // file when a bitmap folder holds one, else resampled. True when the
    // bitmap was replaced.
    static bool rescaleBitmap(wxBitmap& bitmap, const wxString& fileName, double scale);
    // The file name taken from the control's client data.
    static bool rescaleBitmap(wxBitmap& bitmap, const wxClientData* clientData, double scale);
    // The file name the tool bar keeps for the item's tool.
    static bool rescaleBitmap(wxBitmap& bitmap, const wxAuiToolBarItem* item, const wxClientData* clientData,
                              double scale);

    void OnButtonMouseEnter(wxMouseEvent& event);
    void OnButtonMouseLeave(wxMouseEvent& event);
    // While a button shows the hover colour: the pointer may leave it without
    // a leave event (a modal dialog its click opened took the pointer), so the
    // idle time checks where the pointer is.
    void OnHoveredButtonIdle(wxIdleEvent& event);
    void endHover(wxButton* button);

private:
    // A click on a themed list box, from press to release: the toolkit
    // reports a changed selection itself during it.
    void OnListBoxLeftDown(wxMouseEvent& event);
    void OnListBoxSelected(wxCommandEvent& event);
    void OnListBoxLeftUp(wxMouseEvent& event);

    wxListBox* m_pressedListBox = nullptr;
    bool m_bPressReported = false;
};

// Reports a click on a row of a themed list box as one wxEVT_LISTBOX with
// that row, queued on the list box, unless the toolkit reported the change
// itself; a click on empty space reports nothing.
void TIWGLListBoxOnLeftUp(wxMouseEvent& event, wxListBox* listBox);

} // namespace TorviKastelworksWidgets
