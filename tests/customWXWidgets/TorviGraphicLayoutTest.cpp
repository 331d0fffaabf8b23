/*
 * Builds real wx windows in a test frame, runs the layout's theming over them and compares the
 * resulting colours, sizes, styles, art and rendered pixels with the layout's own settings.
 * Controls are created and filled first and themed afterwards, and the pixel checks let the window
 * settle before they read it. In the test of whole window trees, marker colours set beforehand
 * show which properties the theming leaves alone. The last test covers bitmap rescaling, which
 * works on a static folder list, so a helper object swaps that list for a temporary folder and
 * puts it back when it is destroyed.
 */
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviScrollBar/TorviScrollBar.h"
#include "wxTorviSlider/TorviSlider.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include "GuiTestEnvironment.h"
#include "WindowTestSupport.h"

#include "wx_utility/ClientData.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <wx/aui/auibar.h>
#include <wx/aui/auibook.h>
#include <wx/aui/dockart.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filename.h>
#include <wx/grid.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/renderer.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/stdpaths.h>

#include <algorithm>
#include <vector>

using namespace TorviKastelworksWidgets;
using widgets_test::describe;
using widgets_test::makeLayout;
using widgets_test::near;
using widgets_test::pixelAt;
using widgets_test::settle;
using widgets_test::TestFrame;

namespace
{

// The picture carries an alpha channel although it is fully opaque. GetAlpha() gives null until
// InitAlpha() has run, so the fill of size * size bytes has to come after it.
wxBitmap squareBitmap(int size, const wxColour& colour)
{
    wxImage image(size, size);
    image.SetRGB(wxRect(0, 0, size, size), colour.Red(), colour.Green(), colour.Blue());
    image.InitAlpha();
    std::fill_n(image.GetAlpha(), size * size, static_cast<unsigned char>(255));
    return wxBitmap(image);
}

// Marker colours that differ from each other in every channel, so a mix-up of background and
// foreground shows as well. The checks that a control was left alone hold only while no theme
// colour equals one of these.
const wxColour kMarkBg(1, 101, 201);
const wxColour kMarkFg(2, 102, 202);

void mark(wxWindow* window)
{
    window->SetBackgroundColour(kMarkBg);
    window->SetForegroundColour(kMarkFg);
}

// Art prototypes that count their clones.
struct CountingTabArt : wxAuiDefaultTabArt
{
    // The counter is borrowed, and the prototype shares it with its clones, so a clone of a clone
    // is counted too. It must be alive whenever Clone() runs.
    explicit CountingTabArt(int* clones) : m_clones(clones) {}
    // Returns this type rather than the default art, so that a dynamic_cast on a control's art
    // provider tells whether it came from the prototype. The caller owns the result.
    wxAuiTabArt* Clone() override
    {
        ++*m_clones;
        return new CountingTabArt(m_clones);
    }
    int* m_clones;
};

struct CountingToolBarArt : wxAuiDefaultToolBarArt
{
    explicit CountingToolBarArt(int* clones) : m_clones(clones) {}
    // Works as in the tab art: one count per call, and a result that the test can recognise by its
    // type.
    wxAuiToolBarArt* Clone() override
    {
        ++*m_clones;
        return new CountingToolBarArt(m_clones);
    }
    int* m_clones;
};

// Sends a synthetic enter event and reports whether a handler consumed it. ProcessEvent() returns
// false when no handler is found or when the handler calls Skip(), so a skipping handler counts as
// none. Any handler really runs, so the window may be left in its hover state.
bool handlesEnter(wxWindow* window)
{
    wxMouseEvent enter(wxEVT_ENTER_WINDOW);
    enter.SetEventObject(window);
    return window->GetEventHandler()->ProcessEvent(enter);
}

} // namespace

// Puts one specimen of each case under a single frame and themes them all with one
// initWindowChildren() call, so the checks also show how deep the walk goes and which panels it
// treats specially.
TEST(TorviGraphicLayoutTest, InitWindowChildrenGivesEachCaseItsOwnTheme)
{
    TestFrame frame(wxSize(700, 500));
    auto layout = makeLayout();
    wxFrame* f = frame.get();

    auto* notebook = new wxAuiNotebook(f, wxID_ANY);
    // Three levels below the notebook: the page, its label and sub-panel, then the sub-panel's
    // label. The page and its direct label are expected to change, the sub-panel and its label are
    // not.
    auto* page = new wxPanel(notebook);
    auto* pageText = new wxStaticText(page, wxID_ANY, "page label");
    auto* subPanel = new wxPanel(page);
    auto* subText = new wxStaticText(subPanel, wxID_ANY, "deeper label");
    notebook->AddPage(page, "page");
    auto* combo = new TorviComboBox(f, true);
    auto* staticText = new wxStaticText(f, wxID_ANY, "label");
    auto* checkBox = new wxCheckBox(f, wxID_ANY, "check");
    auto* listBox = new wxListBox(f, wxID_ANY);
    auto* bitmapButton = new wxBitmapButton(f, wxID_ANY, squareBitmap(16, *wxBLACK));
    auto* button = new wxButton(f, wxID_ANY, "button");
    auto* grid = new wxGrid(f, wxID_ANY);
    grid->CreateGrid(2, 2);
    TorviTextCtrl* holderText = nullptr;
    // The call yields two windows: the holder panel as its return value and the text field inside
    // it through the pointer argument.
    wxPanel* holder = TorviGraphicLayout::createTorviTextCtrlStatic(f, &holderText, 0, wxDefaultSize);
    // A panel with two children, the counterpart to the holder above: neither it nor its first
    // label may be recoloured.
    auto* pairPanel = new wxPanel(f);
    auto* pairA = new wxStaticText(pairPanel, wxID_ANY, "a");
    new wxStaticText(pairPanel, wxID_ANY, "b");
    auto* plain = new wxWindow(f, wxID_ANY);

    // Marking has to happen after creation and before the theming call, otherwise a surviving
    // marker would prove nothing. The combo box is not in the list, so its checks rest on the
    // theme colours alone.
    for (wxWindow* w : std::vector<wxWindow*>{notebook, page, pageText, subPanel, subText, staticText, checkBox, listBox,
                                              bitmapButton, button, grid, holder, holderText, pairPanel, pairA, plain})
        mark(w);

    layout->initWindowChildren(f);

    EXPECT_EQ(notebook->GetBackgroundColour(), layout->m_backgroundColor);
    EXPECT_EQ(page->GetBackgroundColour(), layout->m_backgroundColor);
    EXPECT_EQ(page->GetForegroundColour(), layout->m_foregroundColor);
    EXPECT_EQ(pageText->GetForegroundColour(), layout->m_labelForegroundColor);
    EXPECT_EQ(pageText->GetBackgroundColour(), kMarkBg);
    EXPECT_EQ(subPanel->GetBackgroundColour(), kMarkBg) << "a panel with one static text is not a holder";
    EXPECT_EQ(subText->GetForegroundColour(), kMarkFg) << "children of a page's sub-panel are not visited";

    EXPECT_EQ(combo->GetBackgroundColour(), layout->m_backgroundColor);
    EXPECT_EQ(combo->getTextCtrl()->GetForegroundColour(), layout->m_foregroundColor);
    // The parent of the combo box's text field serves as its visible frame and takes the text
    // frame colour, as the separate holder panel does further down.
    EXPECT_EQ(combo->getTextCtrl()->GetParent()->GetBackgroundColour(), layout->m_textFrameColor);
    // Theming turns custom painting off for a text field it handles. A field that the layout
    // leaves alone keeps it on, as the loose field in the next test shows.
    EXPECT_FALSE(combo->getTextCtrl()->customPaint());

    EXPECT_EQ(staticText->GetForegroundColour(), layout->m_labelForegroundColor);
    EXPECT_EQ(staticText->GetBackgroundColour(), kMarkBg);
    EXPECT_EQ(checkBox->GetForegroundColour(), layout->m_foregroundColor);
    EXPECT_EQ(checkBox->GetBackgroundColour(), kMarkBg);
    EXPECT_EQ(listBox->GetBackgroundColour(), layout->m_backgroundColor);
    EXPECT_EQ(listBox->GetForegroundColour(), layout->m_foregroundColor);

    // A bitmap button takes the background colour only; the foreground marker survives because
    // there is no text to colour.
    EXPECT_EQ(bitmapButton->GetBackgroundColour(), layout->m_backgroundColor);
    EXPECT_EQ(bitmapButton->GetForegroundColour(), kMarkFg);
    EXPECT_TRUE(bitmapButton->HasFlag(wxBORDER_NONE));
    EXPECT_TRUE(bitmapButton->GetBitmapCurrent().IsOk());
    EXPECT_FALSE(handlesEnter(bitmapButton)) << "a bitmap button gets no button hover handlers";
    EXPECT_TRUE(handlesEnter(button));
    EXPECT_EQ(button->GetBackgroundColour(), kMarkBg) << "a button is coloured by its native rules only";

    // The grid is themed through its default cell colours, which are separate from the window
    // background that mark() set. That is why the marker is still there on the next check.
    EXPECT_EQ(grid->GetDefaultCellBackgroundColour(), layout->m_backgroundColor);
    EXPECT_EQ(grid->GetBackgroundColour(), kMarkBg);

    EXPECT_EQ(holder->GetBackgroundColour(), layout->m_textFrameColor);
    EXPECT_EQ(holderText->GetForegroundColour(), layout->m_foregroundColor);
    EXPECT_FALSE(holderText->customPaint());
    EXPECT_EQ(pairPanel->GetBackgroundColour(), kMarkBg);
    EXPECT_EQ(pairA->GetForegroundColour(), kMarkFg);
    // A bare wxWindow that matches none of the special cases gets both general colours.
    EXPECT_EQ(plain->GetBackgroundColour(), layout->m_backgroundColor);
    EXPECT_EQ(plain->GetForegroundColour(), layout->m_foregroundColor);
}

// Calls the initControl() overloads directly, one kind of control at a time, with a layout whose
// scale is not a whole number so that rounding shows.
TEST(TorviGraphicLayoutTest, InitControlOverloads)
{
    TestFrame frame(wxSize(600, 400));
    wxFrame* f = frame.get();
    // The two arguments give the scale 3 / 2 = 1.5. Scaled sizes are cut to whole pixels, not
    // rounded up.
    auto layout = makeLayout(3, 2);
    layout->m_iSliderThumbSize = 9; // 13.5 -> 13
    layout->m_iSliderSpinSize = 7;  // 10.5 -> 10
    layout->m_iScrollBarSize = 9;   // 13.5 -> 13
    // Unlike the three sizes above, this one is expected back unscaled: the sizer border checked
    // below is 2, not 3.
    layout->m_iTextFrameBorder = 2;
    EXPECT_DOUBLE_EQ(layout->contentRescale(), 1.5);

    auto* slider = new TorviSlider(f, wxID_ANY, 5, 0, 10);
    layout->initControl(slider);
    EXPECT_EQ(slider->thumbSize(), wxSize(13, 13));
    EXPECT_EQ(slider->spinControlSize(), 10);
    EXPECT_EQ(slider->GetBackgroundColour(), layout->m_backgroundColor);

    // Only the thickness of a scroll bar is replaced, the length along its direction stays. The
    // vertical bar goes from 30 x 100 to 13 x 100, the horizontal one from 100 x 30 to 100 x 13.
    auto* vertical = new TorviScrollBar(f, TorviScrollBar::Vertical, nullptr, false, wxID_ANY, wxPoint(0, 0),
                                        wxSize(30, 100));
    auto* horizontal = new TorviScrollBar(f, TorviScrollBar::Horizontal, nullptr, false, wxID_ANY, wxPoint(0, 0),
                                          wxSize(100, 30));
    layout->initControl(vertical);
    layout->initControl(horizontal);
    EXPECT_EQ(vertical->GetSize(), wxSize(13, 100));
    EXPECT_EQ(horizontal->GetSize(), wxSize(100, 13));
    EXPECT_EQ(vertical->GetBackgroundColour(), layout->m_backgroundColor);

    auto* buttons = new wxStdDialogButtonSizer();
    auto* ok = new wxButton(f, wxID_OK);
    auto* cancel = new wxButton(f, wxID_CANCEL);
    // An extra style bit on one button shows that theming replaces the whole style value:
    // afterwards both buttons are expected to have exactly wxBORDER_NONE.
    ok->SetWindowStyleFlag(ok->GetWindowStyleFlag() | wxBU_EXACTFIT);
    buttons->AddButton(ok);
    buttons->AddButton(cancel);
    buttons->Realize();
    layout->initControl(buttons);
    EXPECT_EQ(ok->GetWindowStyleFlag(), static_cast<long>(wxBORDER_NONE));
    EXPECT_EQ(cancel->GetWindowStyleFlag(), static_cast<long>(wxBORDER_NONE));
    EXPECT_TRUE(handlesEnter(ok));
    // The sizer was never attached to a window, so nothing else frees it. The buttons are children
    // of the frame and outlive it.
    delete buttons;

    int tabClones = 0;
    int barClones = 0;
    // Without prototypes nothing is cloned: the default art stays.
    auto* plainBook = new wxAuiNotebook(f, wxID_ANY);
    plainBook->AddPage(new wxPanel(plainBook), "p");
    auto* plainBar = new wxAuiToolBar(f, wxID_ANY);
    layout->initControl(plainBook);
    layout->initControl(plainBar);
    EXPECT_EQ(dynamic_cast<CountingTabArt*>(plainBook->GetArtProvider()), nullptr);
    EXPECT_EQ(dynamic_cast<CountingToolBarArt*>(plainBar->GetArtProvider()), nullptr);

    // The prototypes are set only after the plain notebook and tool bar have been themed, so those
    // two keep showing the case without prototypes.
    layout->m_pTabArt = boost::make_shared<CountingTabArt>(&tabClones);
    layout->m_pToolBarArt = boost::make_shared<CountingToolBarArt>(&barClones);
    auto* book = new wxAuiNotebook(f, wxID_ANY);
    auto* bookPage = new wxPanel(book);
    book->AddPage(bookPage, "p");
    auto* bar = new wxAuiToolBar(f, wxID_ANY);
    bar->AddTool(7, "tool", squareBitmap(8, *wxRED));
    layout->initControl(book);
    layout->initControl(bar);
    // The notebook clones again for each of its tab controls.
    EXPECT_GE(tabClones, 1);
    EXPECT_EQ(barClones, 1);
    EXPECT_NE(dynamic_cast<CountingTabArt*>(book->GetArtProvider()), nullptr);
    EXPECT_NE(dynamic_cast<CountingToolBarArt*>(bar->GetArtProvider()), nullptr);
    // The notebook deletes its art provider, while the prototype belongs to a shared pointer.
    // Handing over the prototype itself would free it twice, so the notebook must hold a different
    // object.
    EXPECT_NE(book->GetArtProvider(), layout->m_pTabArt.get());
    EXPECT_EQ(book->GetAuiManager().GetArtProvider()->GetColour(wxAUI_DOCKART_BORDER_COLOUR),
              layout->m_notebookBorderColor);
    EXPECT_EQ(bookPage->GetBackgroundColour(), layout->m_backgroundColor);
    EXPECT_EQ(bookPage->GetForegroundColour(), layout->m_foregroundColor);
    // The tool was added with a plain red 8 x 8 picture, so finding the tool colour at (4, 4)
    // means the stored picture itself was recoloured.
    const wxImage tool = bar->FindTool(7)->GetBitmapFor(bar).ConvertToImage();
    EXPECT_EQ(wxColour(tool.GetRed(4, 4), tool.GetGreen(4, 4), tool.GetBlue(4, 4)), layout->m_toolColor);

    auto* grid = new wxGrid(f, wxID_ANY);
    grid->CreateGrid(2, 2);
    layout->initControl(grid);
    EXPECT_EQ(grid->GetDefaultCellBackgroundColour(), layout->m_backgroundColor);
    EXPECT_EQ(grid->GetDefaultCellTextColour(), layout->m_foregroundColor);
    EXPECT_EQ(grid->GetGridLineColour(), layout->m_gridColor);
    EXPECT_EQ(grid->GetLabelBackgroundColour(), layout->m_gridColor);
    EXPECT_EQ(grid->GetLabelTextColour(), layout->m_labelForegroundColor);
    // The column label height follows the platform's native header height, so it is compared with
    // the renderer and not with a fixed number.
    EXPECT_EQ(grid->GetColLabelSize(), wxRendererNative::Get().GetHeaderButtonHeight(grid));

    TorviTextCtrl* text = nullptr;
    // This member form themes what it creates: the checks below find the colours in place without
    // any initControl() call.
    wxPanel* holder = layout->createTorviTextCtrl(f, &text, 0, wxDefaultSize);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(holder->GetBackgroundColour(), layout->m_textFrameColor);
    // The cast is needed because a literal 0 could also be a null window or sizer pointer, which
    // would make the GetItem() overloads ambiguous.
    EXPECT_EQ(holder->GetSizer()->GetItem(static_cast<size_t>(0))->GetBorder(), 2);
    EXPECT_EQ(text->GetForegroundColour(), layout->m_foregroundColor);
    EXPECT_FALSE(text->customPaint());
    // A text field outside a holder panel is left alone.
    auto* loose = new TorviTextCtrl(f, wxID_ANY);
    layout->initControl(loose);
    EXPECT_TRUE(loose->customPaint());
}

// The hover colour from the pointer's entering to its leaving. A click that
// opens a modal dialog takes the pointer along without a leave event: at idle
// time the button looks where the pointer is, and drops the hover colour once
// the pointer is no longer over it.
TEST(TorviGraphicLayoutTest, ThemedButtonShowsHoverColourWhileTheMouseIsOverIt)
{
    TestFrame frame(wxSize(300, 200));
    auto layout = makeLayout();
    // The label is empty so that the pixel at the centre of the 120 x 40 button is background and
    // not part of a letter.
    auto* button = new wxButton(frame.get(), wxID_ANY, "", wxPoint(10, 10), wxSize(120, 40));
    layout->initControl(button);
    settle(*button);
    const wxPoint centre(60, 20);
    EXPECT_TRUE(near(pixelAt(*button, centre), layout->m_buttonBackgroundColor, 2))
        << describe(pixelAt(*button, centre));
    // Each mouse event is followed by an idle event, because the button checks the real pointer
    // position at idle time. An enter event therefore shows the hover colour only if the pointer
    // really is over the button.
    const auto send = [button](wxEventType type)
    {
        wxMouseEvent event(type);
        event.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(event);
        wxIdleEvent idle;
        idle.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(idle);
        settle(*button);
        return pixelAt(*button, wxPoint(60, 20));
    };

    // The frame moved so that the pointer is over the button's centre.
    frame->Move(wxGetMousePosition() - (button->GetScreenPosition() - frame->GetScreenPosition()) - centre);
    settle(*frame.get());
    // The move puts the button's corner at the pointer minus the centre. With the pointer at (500,
    // 400) and the button (18, 40) inside the frame, the frame goes to (422, 340), the button to
    // (440, 380), and the pointer is at (60, 20) within it. If the frame did not get there, the
    // hover checks would mean nothing, so the test stops.
    ASSERT_TRUE(button->GetScreenRect().Contains(wxGetMousePosition()));
    const wxColour entered = send(wxEVT_ENTER_WINDOW);
    EXPECT_TRUE(near(entered, layout->m_buttonHoverColor, 2)) << describe(entered);
    // The pointer has not really moved here, so this also shows that the idle check does not bring
    // the hover colour back after a leave event.
    const wxColour left = send(wxEVT_LEAVE_WINDOW);
    EXPECT_TRUE(near(left, layout->m_buttonBackgroundColor, 2)) << describe(left);

    // Entered again, then the button away from the pointer without a leave event.
    EXPECT_TRUE(near(send(wxEVT_ENTER_WINDOW), layout->m_buttonHoverColor, 2));
    frame->Move(frame->GetScreenPosition() + wxPoint(150, 100));
    settle(*frame.get());
    // The pointer was at (60, 20) within the button; after a shift by (150, 100) it is at (-90,
    // -80), outside. From here on only an idle event is sent, so the colour can change through the
    // idle check alone.
    ASSERT_FALSE(button->GetScreenRect().Contains(wxGetMousePosition()));
    wxIdleEvent idle;
    idle.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(idle);
    settle(*button);
    EXPECT_TRUE(near(pixelAt(*button, centre), layout->m_buttonBackgroundColor, 2))
        << describe(pixelAt(*button, centre));
}

TEST(TorviGraphicLayoutTest, HighlightedBitmapButtonCarriesTheSelectionColour)
{
    TestFrame frame(wxSize(300, 200));
    auto layout = makeLayout();
    auto* button = new wxBitmapButton(frame.get(), wxID_ANY, squareBitmap(24, *wxBLACK), wxPoint(10, 10));
    layout->initControl(button, false);
    // Highlighting comes after initControl(), which sets the button's background itself. Switching
    // it off returns to the layout's general background colour, not to a remembered earlier one.
    layout->highlightButton(true, button);
    EXPECT_EQ(button->GetBackgroundColour(), layout->m_selectionColor);
    settle(*button);
    // The transparent inset of the button's picture shows the background.
    EXPECT_TRUE(near(pixelAt(*button, wxPoint(0, button->GetSize().y / 2)), layout->m_selectionColor, 2))
        << describe(pixelAt(*button, wxPoint(0, button->GetSize().y / 2)));
    layout->highlightButton(false, button);
    EXPECT_EQ(button->GetBackgroundColour(), layout->m_backgroundColor);
}

namespace
{

// A picture drawn as the program's glyphs are: white, the key, on transparency, with a mid-grey
// accent that is no key, 24 x 24: the key fills the middle square (8..15), the accent the pixel (2, 2).
wxBitmap keyedGlyph()
{
    wxImage image(24, 24);
    // The transparent pixels are white too, so alpha alone separates the glyph from its
    // surroundings. Recolouring that ignored alpha would show at (5, 12).
    image.SetRGB(wxRect(0, 0, 24, 24), 255, 255, 255);
    image.InitAlpha();
    std::fill_n(image.GetAlpha(), 24 * 24, static_cast<unsigned char>(0));
    for (int y = 8; y < 16; ++y)
        for (int x = 8; x < 16; ++x)
            image.SetAlpha(x, y, 255);
    image.SetRGB(2, 2, 128, 128, 128);
    image.SetAlpha(2, 2, 255);
    return wxBitmap(image);
}

// Reads the stored colour and ignores alpha. A button background found at a formerly transparent
// pixel therefore means the colour was written into the picture, not merely showing through.
wxColour pictureAt(const wxBitmap& bitmap, int x, int y)
{
    const wxImage image = bitmap.ConvertToImage();
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

} // namespace

// A glyph keeps the scheme's glyph colour in every state of its button: the key in the glyph colour
// in the normal picture and under the pointer (the light scheme showed its white key on the hover
// colour), the whole disabled picture in the disabled glyph colour; unset colours leave it as drawn.
TEST(TorviGraphicLayoutTest, BitmapButtonGlyphTakesTheGlyphColoursInEveryState)
{
    TestFrame frame(wxSize(300, 200));
    auto layout = makeLayout();
    // Must match the white that keyedGlyph() draws with, otherwise no pixel counts as key and the
    // glyph colour is not applied.
    layout->m_buttonIconKeyColor = *wxWHITE;
    layout->m_buttonIconColor = wxColour(25, 26, 27);
    layout->m_buttonDisabledIconColor = wxColour(3, 4, 5);
    auto* button = new wxBitmapButton(frame.get(), wxID_ANY, keyedGlyph(), wxPoint(10, 10));
    layout->initControl(button, false);
    // Three pixels are sampled throughout: (12, 12) lies in the key square, (2, 2) is the grey
    // accent and (5, 12) is transparent.
    EXPECT_EQ(pictureAt(button->GetBitmap(), 12, 12), layout->m_buttonIconColor);
    EXPECT_EQ(pictureAt(button->GetBitmap(), 2, 2), wxColour(128, 128, 128)) << "no key, not recoloured";
    EXPECT_EQ(pictureAt(button->GetBitmap(), 5, 12), layout->m_buttonBackgroundColor);
    // The current picture is the one shown under the pointer: same glyph colour, but laid over the
    // hover colour.
    EXPECT_EQ(pictureAt(button->GetBitmapCurrent(), 12, 12), layout->m_buttonIconColor);
    EXPECT_EQ(pictureAt(button->GetBitmapCurrent(), 5, 12), layout->m_buttonHoverColor);
    EXPECT_EQ(pictureAt(button->GetBitmapDisabled(), 12, 12), layout->m_buttonDisabledIconColor);
    // The disabled picture differs from the others in that the accent is recoloured as well, since
    // every visible glyph pixel takes the disabled colour.
    EXPECT_EQ(pictureAt(button->GetBitmapDisabled(), 2, 2), layout->m_buttonDisabledIconColor);
    EXPECT_EQ(pictureAt(button->GetBitmapDisabled(), 5, 12), layout->m_buttonDisabledColor);

    auto plain = makeLayout();
    plain->m_buttonIconKeyColor = *wxWHITE;
    // A default-constructed wxColour is invalid and stands for "unset". The key stays set, which
    // shows that a missing glyph colour is enough to switch recolouring off.
    plain->m_buttonIconColor = wxColour();
    plain->m_buttonDisabledIconColor = wxColour();
    auto* asDrawn = new wxBitmapButton(frame.get(), wxID_ANY, keyedGlyph(), wxPoint(50, 10));
    plain->initControl(asDrawn, false);
    EXPECT_EQ(pictureAt(asDrawn->GetBitmap(), 12, 12), *wxWHITE);
    EXPECT_EQ(pictureAt(asDrawn->GetBitmapCurrent(), 12, 12), *wxWHITE);
    EXPECT_EQ(pictureAt(asDrawn->GetBitmapDisabled(), 12, 12), *wxWHITE);
}

// A notebook tab's picture is a glyph too: its key takes the glyph colour when the notebook is themed.
TEST(TorviGraphicLayoutTest, NotebookTabPicturesTakeTheGlyphColour)
{
    TestFrame frame(wxSize(300, 200));
    auto layout = makeLayout();
    layout->m_buttonIconKeyColor = *wxWHITE;
    layout->m_buttonIconColor = wxColour(25, 26, 27);
    auto* notebook = new wxAuiNotebook(frame.get(), wxID_ANY);
    notebook->AddPage(new wxPanel(notebook), "", false, keyedGlyph());
    // A page without a picture must pass through theming unharmed and still have an invalid bitmap
    // afterwards.
    notebook->AddPage(new wxPanel(notebook), "no picture");
    layout->initControl(notebook);
    const wxBitmap themed = notebook->GetPageBitmap(0);
    EXPECT_EQ(pictureAt(themed, 12, 12), layout->m_buttonIconColor);
    EXPECT_EQ(pictureAt(themed, 2, 2), wxColour(128, 128, 128));
    EXPECT_FALSE(notebook->GetPageBitmap(1).IsOk());

    layout->m_buttonIconColor = wxColour();
    // A new notebook is needed because the pictures of the first one are already recoloured, and
    // their white key is gone.
    auto* asDrawn = new wxAuiNotebook(frame.get(), wxID_ANY);
    asDrawn->AddPage(new wxPanel(asDrawn), "", false, keyedGlyph());
    layout->initControl(asDrawn);
    EXPECT_EQ(pictureAt(asDrawn->GetPageBitmap(0), 12, 12), *wxWHITE);
}

namespace
{

// A bitmap folder for one test, registered as the only one and removed after.
class BitmapFolder
{
public:
    // The old list is copied before it is cleared. CreateTempFileName() creates an empty file to
    // reserve a unique name, so that file has to be removed before a folder can take the name. The
    // folder is registered with a trailing slash, which the list is expected to hold without.
    BitmapFolder()
        : m_saved(TorviGraphicLayout::m_bitmapFolders),
          m_path(wxFileName::CreateTempFileName(wxFileName::GetTempDir() + "/torvi_bitmaps"))
    {
        wxRemoveFile(m_path);
        wxFileName::Mkdir(m_path);
        TorviGraphicLayout::m_bitmapFolders.clear();
        TorviGraphicLayout::addBitmapFolder(m_path + "/");
    }
    // Deletes the folder with everything the test wrote into it, then restores the static list, so
    // later tests in the same process find the folders they had.
    ~BitmapFolder()
    {
        wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE);
        TorviGraphicLayout::m_bitmapFolders = m_saved;
    }
    // PNG keeps colours exactly, so a pixel written here can be compared without tolerance after
    // loading. Saving relies on the PNG image handler being registered.
    wxString write(const wxString& name, const wxImage& image) const
    {
        const wxString path = m_path + "/" + name;
        image.SaveFile(path, wxBITMAP_TYPE_PNG);
        return path;
    }
    const wxString& path() const { return m_path; }

private:
    std::vector<wxString> m_saved;
    wxString m_path;
};

wxImage filled(int size, const wxColour& colour)
{
    wxImage image(size, size);
    image.SetRGB(wxRect(0, 0, size, size), colour.Red(), colour.Green(), colour.Blue());
    return image;
}

wxColour at(const wxBitmap& bitmap, int x, int y)
{
    const wxImage image = bitmap.ConvertToImage();
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

} // namespace

TEST(TorviGraphicLayoutTest, RescalingUsesPreSizedFilesOrResamples)
{
    BitmapFolder folder;
    EXPECT_EQ(TorviGraphicLayout::m_bitmapFolders, std::vector<wxString>{folder.path()});
    // The two colours tell the sources apart: "drawn" is in the bitmaps passed in, "preSized"
    // comes from files in the folder.
    const wxColour drawn(200, 10, 10);
    const wxColour preSized(10, 10, 200);
    wxImage big = filled(48, preSized);
    big.SetRGB(47, 47, 1, 2, 3); // a pixel only the pre-sized file has

    // At scale 1.0 the 24 pixels of the name are already the wanted size, so nothing is done and
    // the result is false.
    wxBitmap unchanged(filled(24, drawn));
    EXPECT_FALSE(TorviGraphicLayout::rescaleBitmap(unchanged, "tool_24x24.png", 1.0));
    EXPECT_EQ(unchanged.GetWidth(), 24);

    // Has to run before tool_48x48.png is written below: with no file of the target size, 24 * 2 =
    // 48 is reached by resampling the bitmap itself. The tolerance allows for interpolation.
    wxBitmap resampled(filled(24, drawn));
    EXPECT_TRUE(TorviGraphicLayout::rescaleBitmap(resampled, "tool_24x24.png", 2.0));
    EXPECT_EQ(resampled.GetSize(), wxSize(48, 48));
    EXPECT_TRUE(near(at(resampled, 47, 47), drawn, 1)) << describe(at(resampled, 47, 47));

    folder.write("tool_48x48.png", big);
    wxBitmap replaced(filled(24, drawn));
    // The wanted name is built from the sized one, 24x24 times 2 giving tool_48x48.png, and the
    // "Icons/" part is dropped for the search. The marker pixel proves that the file was used.
    EXPECT_TRUE(TorviGraphicLayout::rescaleBitmap(replaced, "Icons/tool_24x24.png", 2.0));
    EXPECT_EQ(replaced.GetSize(), wxSize(48, 48));
    EXPECT_EQ(at(replaced, 47, 47), wxColour(1, 2, 3));

    // Unsized names look for "<name>_<W>x<H>".
    folder.write("icon_big_48x48.png", big);
    // With no size in the name, the bitmap's own 24 pixels are the base, which leads to
    // icon_big_48x48.png.
    wxBitmap unsized(filled(24, drawn));
    EXPECT_TRUE(TorviGraphicLayout::rescaleBitmap(unsized, "icon_big.png", 2.0));
    EXPECT_EQ(at(unsized, 47, 47), wxColour(1, 2, 3));

    // The named file itself is reloaded before resampling: 3/2 of 16 is 24.
    folder.write("arrow_16x16.png", filled(16, preSized));
    wxBitmap reloaded(filled(16, drawn));
    // No arrow_24x24.png exists, so resampling is needed, but from the 16 x 16 file. The result
    // has the file's colour and not that of the bitmap passed in.
    EXPECT_TRUE(TorviGraphicLayout::rescaleBitmap(reloaded, "arrow_16x16.png", 1.5));
    EXPECT_EQ(reloaded.GetSize(), wxSize(24, 24));
    EXPECT_TRUE(near(at(reloaded, 12, 12), preSized, 1));

    // The name's size, not the bitmap's, is the nominal size.
    wxBitmap nominal(filled(48, drawn));
    // The name asks for 24 * 2 = 48 and the bitmap already has 48, so it stays as it is. Taking
    // the bitmap's size as the base would enlarge it to 96, and again on every further call.
    EXPECT_FALSE(TorviGraphicLayout::rescaleBitmap(nominal, "tool_24x24.png", 2.0));

    // The client-data forms read "original_bitmap_filename", per tool on a tool bar.
    const ci::wx::ClientData control("original_bitmap_filename", "tool_24x24.png");
    wxBitmap fromControl(filled(24, drawn));
    EXPECT_TRUE(TorviGraphicLayout::rescaleBitmap(fromControl, &control, 2.0));
    EXPECT_EQ(at(fromControl, 47, 47), wxColour(1, 2, 3));

    ci::wx::ClientData toolBarData;
    // The value is stored under tool id 5, so one client data object on the tool bar can hold a
    // file name per tool.
    toolBarData.setValue("original_bitmap_filename", 5, "tool_24x24.png");
    wxAuiToolBarItem tool5;
    tool5.SetId(5);
    wxAuiToolBarItem tool6;
    tool6.SetId(6);
    wxBitmap forTool5(filled(24, drawn));
    wxBitmap forTool6(filled(24, drawn));
    EXPECT_TRUE(TorviGraphicLayout::rescaleBitmap(forTool5, &tool5, &toolBarData, 2.0));
    // Tool 6 must not pick up the name stored for tool 5. Without a name it is still rescaled,
    // just from its own pixels.
    EXPECT_TRUE(TorviGraphicLayout::rescaleBitmap(forTool6, &tool6, &toolBarData, 2.0));
    EXPECT_EQ(at(forTool5, 47, 47), wxColour(1, 2, 3));
    EXPECT_TRUE(near(at(forTool6, 47, 47), drawn, 1)) << "tool 6 has no file name: resampled";

    // Client data of another class is not read for a file name. Its text would lead to the
    // pre-sized file, yet the bitmap is expected to be resampled.
    wxStringClientData foreign("tool_24x24.png");
    wxBitmap fromForeign(filled(24, drawn));
    EXPECT_TRUE(TorviGraphicLayout::rescaleBitmap(fromForeign, &foreign, 2.0));
    EXPECT_TRUE(near(at(fromForeign, 47, 47), drawn, 1));

    wxBitmap invalid;
    // An invalid bitmap is refused even though a file of the right size exists, so the call does
    // not work as a loader.
    EXPECT_FALSE(TorviGraphicLayout::rescaleBitmap(invalid, "tool_24x24.png", 2.0));
    // The search uses only the last part of the name, and a file that is not found gives an empty
    // string rather than a path that does not exist.
    EXPECT_EQ(TorviGraphicLayout::findBitmap("x/y/tool_48x48.png"), folder.path() + "/tool_48x48.png");
    EXPECT_EQ(TorviGraphicLayout::findBitmap("missing.png"), wxString());
}
