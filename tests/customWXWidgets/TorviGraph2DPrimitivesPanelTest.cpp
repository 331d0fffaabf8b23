/*
 * Runs the drawing palette inside a real GTK frame and checks its rows, icons, highlighting,
 * enabling, basic mode and key handling. The fixture switches to the resource folder, shows a
 * frame holding a layout-counting panel, and puts the palette in that panel. Button events pass
 * from the palette through the panel to the frame, which records their source objects, while a
 * recording theme logs the highlight calls made on the way. Tests therefore drive the palette
 * through clicks, posted events or direct calls and then compare these logs, the layout counter,
 * widget state and painted pixels. The logs accumulate, so a test clears or re-reads them before
 * the step it wants to measure.
 */
#include "wxTorviGraph2DPrimitivesPanel/TorviGraph2DPrimitivesPanel.h"
#include "wxTorviGraph2DPrimitivesPanel/PaletteRules.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"

#include "GuiTestEnvironment.h"
#include "MarkingCatalogue.h"
#include "WindowTestSupport.h"

#include "wx_utility/ClientData.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <wx/bmpbuttn.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/sizer.h>
#include <wx/tooltip.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace TorviKastelworksWidgets;
using widgets_test::describe;
using widgets_test::near;
using widgets_test::pixelAt;
using widgets_test::settle;
using widgets_test::TestFrame;

namespace palette_gui_test
{

namespace rules = TorviKastelworksWidgets::palette;

// Bits 0 to 9 plus 12, 13 and 14. By the rows expected below, the ten low bits match the ten tools
// from line to duplicate, 0x4000 brings the axes row and 0x2000 the group row.
const long kLinesTab = 0x73ff;
// Bits 7, 10 and 11: the move tool and the two closed-path tools. Neither 0x4000 nor 0x2000 is
// set, so this palette has no separators and no switch.
const long kElementsTab = 0x0c80;
// The key under which a button's client data holds the name of its source picture; clientName()
// reads it.
const char kOriginalBitmapKey[] = "original_bitmap_filename";

// A theme that records every highlight it is asked for.
struct RecordingLayout : TorviGraphicLayout
{
    RecordingLayout() : TorviGraphicLayout(false, 1, 1) {}
    void highlightButton(bool on, wxBitmapButton* button) const override
    {
        // Recorded first and then forwarded, so tests can check the order of the calls as well as
        // the colours the real theme gives the buttons.
        calls.emplace_back(on, button);
        TorviGraphicLayout::highlightButton(on, button);
    }
    // Mutable because highlightButton() is const in the base class and the override still has to
    // append. The list keeps growing until a test clears it.
    mutable std::vector<std::pair<bool, wxBitmapButton*>> calls;
};

// Builds a theme whose colours all differ from one another, so that a colour found on a button or
// in a pixel points to one theme member. Selection and background lie much further apart than the
// tolerance of 2 used in the pixel checks.
boost::shared_ptr<RecordingLayout> makeLayout()
{
    auto layout = boost::make_shared<RecordingLayout>();
    layout->m_backgroundColor = wxColour(30, 32, 34);
    layout->m_foregroundColor = wxColour(230, 231, 232);
    layout->m_selectionColor = wxColour(40, 90, 200);
    layout->m_gridColor = wxColour(70, 72, 74);
    // The icon test looks for this red, (250, 20, 20), in the themed picture, to prove that white
    // icon pixels were recoloured.
    layout->m_buttonIconColor = wxColour(250, 20, 20);
    layout->m_buttonIconKeyColor = wxColour(255, 255, 255); // the icons' colour
    layout->m_buttonBackgroundColor = wxColour(60, 62, 64);
    layout->m_buttonHoverColor = wxColour(150, 40, 40);
    layout->m_buttonDisabledColor = wxColour(90, 90, 90);
    layout->m_buttonStrokeColor = wxColour(10, 200, 10);
    return layout;
}

// The palette's parent, counting its layouts.
struct CountingPanel : wxPanel
{
    explicit CountingPanel(wxWindow* parent) : wxPanel(parent, wxID_ANY) {}
    bool Layout() override
    {
        // Layouts caused by resizing are counted too, so an exact count holds only when it is read
        // before any pending events are processed.
        ++layouts;
        return wxPanel::Layout();
    }
    int layouts = 0;
};

// A palette as the tabs create it, inside a panel inside a shown frame; the
// frame counts the button events that reach it.
class PaletteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Saved before the folder changes, because TearDown() restores it even when the assertion
        // below fails and the test body is skipped.
        m_savedFolder = wxGetCwd();
        // The palette reads its icons relative to the working folder, which
        // the program makes its resource folder.
        ASSERT_TRUE(wxSetWorkingDirectory(VELTRIN_RESOURCE_DIR));
        m_frame = std::make_unique<TestFrame>(wxSize(500, 700));
        // The frame owns this panel and the panel owns the palettes, so the raw pointers in the
        // fixture and the tests are valid only until m_frame is reset.
        m_parent = new CountingPanel(m_frame->get());
        auto* frameSizer = new wxBoxSizer(wxVERTICAL);
        frameSizer->Add(m_parent, 1, wxEXPAND);
        m_frame->get()->SetSizer(frameSizer);
        // Button events are command events and climb the parent chain only while handlers skip
        // them. An entry here thus shows that the palette's own handler let the event go on.
        m_frame->get()->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event)
                             { m_reachedFrame.push_back(event.GetEventObject()); });
    }
    void TearDown() override
    {
        // Destroys the panel and the palette while the resource folder is still the working folder
        // and m_layout is still held by the fixture.
        m_frame.reset();
        wxSetWorkingDirectory(m_savedFolder);
    }

    // Creates an unthemed palette without callbacks as the panel's only sizer item. With
    // proportion 0 and no wxEXPAND it gets its own minimum size, which the height and fitting
    // checks depend on. The panel's previous sizer is replaced on each call.
    TorviGraph2DPrimitivesPanel* makePalette(long tools)
    {
        auto* palette =
            new TorviGraph2DPrimitivesPanel(m_parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, tools,
                                            wxTAB_TRAVERSAL, "TorviGraph2DPrimitivesPanel");
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(palette, 0, wxALL, 4);
        m_parent->SetSizer(sizer);
        m_frame->get()->Layout();
        return palette;
    }

    // Themed, every callback answering true, shown.
    TorviGraph2DPrimitivesPanel* makeThemedPalette(long tools)
    {
        TorviGraph2DPrimitivesPanel* palette = makePalette(tools);
        m_layout = makeLayout();
        palette->setGraphicLayout(m_layout);
        const auto yes = [] { return true; };
        palette->setCallbacks(yes, yes, yes, yes);
        settle(*m_frame->get());
        // Drops whatever applying the theme and settling the window recorded, so a test's first
        // click starts from an empty list.
        m_layout->calls.clear();
        return palette;
    }

    std::unique_ptr<TestFrame> m_frame;
    CountingPanel* m_parent = nullptr;
    boost::shared_ptr<RecordingLayout> m_layout;
    std::vector<wxObject*> m_reachedFrame;

private:
    wxString m_savedFolder;
};

// The windows of each row of the palette's main sizer, top to bottom.
std::vector<std::vector<wxWindow*>> rowsOf(const TorviGraph2DPrimitivesPanel& palette)
{
    std::vector<std::vector<wxWindow*>> rows;
    for (wxSizerItem* item : palette.GetSizer()->GetChildren())
    {
        std::vector<wxWindow*> row;
        if (item->IsSizer())
            for (wxSizerItem* inner : item->GetSizer()->GetChildren())
                row.push_back(inner->GetWindow());
        rows.push_back(row);
    }
    return rows;
}

// Returns the source picture name stored on the button. The cast gives null both for a window
// without client data and for data of another type, and the fixed text then shows up in the
// failure message instead of a crash.
std::string clientName(wxWindow* window)
{
    const auto* data = dynamic_cast<const ci::wx::ClientData*>(window->GetClientObject());
    return data != nullptr ? data->value(kOriginalBitmapKey) : std::string("(no client data)");
}

void click(wxBitmapButton* button)
{
    // The native click: what a press and release of the mouse on it emits.
    gtk_button_clicked(GTK_BUTTON(button->GetHandle()));
    // Handles what the click left in the event queue, so the caller can check the results as soon
    // as this returns.
    ci::test::processPendingEvents();
}

// What a bridge posts when its editor starts an operation by itself.
void postToolEvent(TorviGraph2DPrimitivesPanel* palette, wxWindow* button)
{
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    wxPostEvent(palette, event);
    ci::test::processPendingEvents();
}

// Asks GTK for the focus widget stored in the top-level window. That answer does not depend on the
// window being the active one on the desktop, so the check also works when the window manager
// gives the focus elsewhere.
bool hasKeyboardFocus(wxWindow* window)
{
    GtkWidget* top = static_cast<GtkWidget*>(wxGetTopLevelParent(window)->GetHandle());
    return gtk_window_get_focus(GTK_WINDOW(top)) == static_cast<GtkWidget*>(window->GetHandle());
}

// A pixel of the button's transparent inset, where its background shows.
wxColour insetPixel(wxBitmapButton* button)
{
    // The leftmost column at half height: for a button 48 pixels high this is the point (0, 24).
    // Callers settle the window first, so that the pixel comes from a finished repaint.
    return pixelAt(*button, wxPoint(0, button->GetSize().y / 2));
}

// The switch's pictures are one colour: their alpha planes tell them apart.
bool sameAlpha(const wxImage& a, const wxImage& b)
{
    // The sizes must agree before the planes are compared, because the comparison below reads as
    // many bytes from b as a has. A picture without an alpha plane counts as different.
    if (a.GetSize() != b.GetSize() || !a.HasAlpha() || !b.HasAlpha())
        return false;
    // The alpha plane holds one byte per pixel, so a 12x12 picture compares 144 bytes.
    return std::equal(a.GetAlpha(), a.GetAlpha() + a.GetWidth() * a.GetHeight(), b.GetAlpha());
}

// Builds a palette for each mask and turns its sizer rows and its button list into member names,
// so that a mismatch reads as text. The list differs from the rows: the keyboard button, the
// switch and the separators appear in rows but not in m_buttons.
TEST_F(PaletteTest, ToolMasksBuildRowsAndButtons)
{
    struct Case
    {
        long mask;
        std::vector<std::string> rows; // the windows of each row by member name
        std::vector<std::string> buttons;
    };
    // 0x1000 alone creates nothing, and together with 0x4000 it adds no keyboard row to the axes
    // row. Axes or group tools bring the two separators around them, with the switch beside the
    // top one.
    const std::vector<Case> cases = {
        {0, {}, {}},
        {0x1000, {}, {}},
        {0x5000,
         {"top|switch", "hAxes|vAxes|removeAxis|removeAxes|moveAxes", "bottom"},
         {"hAxes", "vAxes", "removeAxis", "removeAxes", "moveAxes"}},
        {kLinesTab,
         {"line|strip|rectangle|arch|layers", "cut|remove|move|offset|duplicate", "keyboard", "top|switch",
          "hAxes|vAxes|removeAxis|removeAxes|moveAxes", "group|ungroup", "bottom"},
         {"line", "strip", "rectangle", "arch", "layers", "cut", "remove", "move", "offset", "duplicate",
          "hAxes", "vAxes", "removeAxis", "removeAxes", "moveAxes", "group", "ungroup"}},
        {kElementsTab, {"move", "createPath|removePath"}, {"move", "createPath", "removePath"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "mask 0x" << std::hex << c.mask);
        TorviGraph2DPrimitivesPanel* palette = makePalette(c.mask);
        // Members the mask leaves out are null and share a single null key, as a map keeps one
        // entry per key. For 0x5000 the map holds eight windows, namely five axes tools, the
        // switch and two separators, plus the null entry.
        const std::map<wxWindow*, std::string> names = {{palette->m_pCreateLine, "line"},
                                                        {palette->m_pCreateLineStrip, "strip"},
                                                        {palette->m_pCreateRectangle, "rectangle"},
                                                        {palette->m_pCreateArch, "arch"},
                                                        {palette->m_pCreateLayers, "layers"},
                                                        {palette->m_pCutLine, "cut"},
                                                        {palette->m_pRemoveLine, "remove"},
                                                        {palette->m_pMoveLine, "move"},
                                                        {palette->m_pOffsetLines, "offset"},
                                                        {palette->m_pDuplicateLines, "duplicate"},
                                                        {palette->m_pCreateClosedPath, "createPath"},
                                                        {palette->m_pRemoveClosedPath, "removePath"},
                                                        {palette->m_pKeyboard, "keyboard"},
                                                        {palette->m_pCreateHorizontalAxes, "hAxes"},
                                                        {palette->m_pCreateVerticalAxes, "vAxes"},
                                                        {palette->m_pRemoveAxes, "removeAxis"},
                                                        {palette->m_pRemoveAllAxes, "removeAxes"},
                                                        {palette->m_pMoveAxes, "moveAxes"},
                                                        {palette->m_pGroup, "group"},
                                                        {palette->m_pUngroup, "ungroup"},
                                                        {palette->m_pAdvancedBasic, "switch"},
                                                        {palette->m_pTopSeparator, "top"},
                                                        {palette->m_pBottomSeparator, "bottom"}};
        // The null test matters because the map usually has a null key: without it, a sizer item
        // without a window would be reported under the name of some missing tool.
        const auto nameOf = [&names](wxWindow* window)
        {
            const auto found = names.find(window);
            return window != nullptr && found != names.end() ? found->second : std::string("?");
        };

        std::vector<std::string> rows;
        for (const auto& row : rowsOf(*palette))
        {
            std::string text;
            for (wxWindow* window : row)
                text += (text.empty() ? "" : "|") + nameOf(window);
            rows.push_back(text);
        }
        EXPECT_EQ(rows, c.rows);
        std::vector<std::string> buttons;
        for (wxBitmapButton* button : palette->m_buttons)
            buttons.push_back(nameOf(button));
        EXPECT_EQ(buttons, c.buttons);

        // Pointers of what the mask does not create stay null; the rows the
        // basic mode hides exist with the advanced tools only.
        EXPECT_EQ(palette->m_pKeyboard != nullptr, c.mask == kLinesTab);
        EXPECT_EQ(palette->m_pKeyboardSizer != nullptr, c.mask == kLinesTab);
        EXPECT_EQ(palette->m_pAxesSizer != nullptr, (c.mask & 0x4000) != 0);
        EXPECT_EQ(palette->m_pGroupSizer != nullptr, (c.mask & 0x2000) != 0);
        EXPECT_EQ(palette->m_pBottomSeparatorSizer != nullptr, (c.mask & 0x6000) != 0);
        // Skips the shared null key, so the number equals the distinct windows the members point
        // to. A child window that no member refers to would make the child count larger.
        const auto created =
            std::count_if(names.begin(), names.end(), [](const auto& e) { return e.first != nullptr; });
        EXPECT_EQ(static_cast<long>(palette->GetChildren().GetCount()), static_cast<long>(created))
            << "every child window is one of the members";

        // Fitted to its sizer, and both of its own handlers bound.
        EXPECT_EQ(palette->GetClientSize(), palette->GetSizer()->GetMinSize());
        // Unbind() returns true only if exactly this handler was bound to this event, which makes
        // it a test for the binding. Both handlers are bound again afterwards to leave the palette
        // as it was built.
        EXPECT_TRUE(palette->Unbind(wxEVT_BUTTON, &TorviGraph2DPrimitivesPanel::OnButtonClicked, palette));
        EXPECT_TRUE(palette->Unbind(wxEVT_KEY_DOWN, &TorviGraph2DPrimitivesPanel::OnKeyDown, palette));
        palette->Bind(wxEVT_BUTTON, &TorviGraph2DPrimitivesPanel::OnButtonClicked, palette);
        palette->Bind(wxEVT_KEY_DOWN, &TorviGraph2DPrimitivesPanel::OnKeyDown, palette);

        // The next mask starts with an empty panel. The windows go first, and the sizer that held
        // them is then deleted by setting none.
        m_parent->DestroyChildren();
        m_parent->SetSizer(nullptr);
    }
}

TEST_F(PaletteTest, ButtonsCarryTheirSourceNameToolTipAndStyle)
{
    std::vector<wxString> keys;
    for (const rules::ToolSpec& spec : rules::toolTable())
        keys.push_back(wxString::FromUTF8(spec.toolTip));
    // Set up before the palette is created, since the tool tips checked below are expected in the
    // form this catalogue marks them with.
    ci::test::MarkingCatalogue catalogue(keys);

    TorviGraph2DPrimitivesPanel* palette = makePalette(0x7fff);
    // A copy, so that adding the keyboard button, which the palette keeps outside its tool list,
    // does not change the palette.
    std::vector<wxBitmapButton*> all = palette->m_buttons;
    all.push_back(palette->m_pKeyboard);
    for (wxBitmapButton* button : all)
    {
        ASSERT_NE(button, nullptr);
        const rules::ToolSpec* spec = nullptr;
        // Finds the table row by the stored source name, which ties the button to its
        // specification without relying on the order of creation. A button with an unknown name
        // stops the test here.
        for (const rules::ToolSpec& candidate : rules::toolTable())
            if (clientName(button) == candidate.sourceName)
                spec = &candidate;
        ASSERT_NE(spec, nullptr) << clientName(button);
        SCOPED_TRACE(spec->icon);
        EXPECT_EQ(button->GetToolTipText(),
                  ci::test::MarkingCatalogue::marked(wxString::FromUTF8(spec->toolTip)));
        EXPECT_EQ(button->GetName(), "button");
        EXPECT_TRUE(button->HasFlag(wxBORDER_NONE));
        EXPECT_LT(button->GetId(), 0) << "an automatic id";
        const bool keyed = rules::registersAsKeyedTool(spec->tool);
        EXPECT_EQ(button->HasFlag(wxWANTS_CHARS), keyed);
        EXPECT_EQ(palette->m_keyboardButtons.count(button) != 0, spec->keyboardEntry);
        // The picture at the size its source name claims, so that rescaling at
        // a content scale of 1 leaves it alone.
        const wxSize claimed = spec->tool == rules::Tool::keyboard ? wxSize(48, 32) : wxSize(48, 48);
        EXPECT_EQ(button->GetBitmap().GetSize(), claimed);
    }
    // The switch has no row in the tool table, so its name, missing tool tip and size are checked
    // separately.
    EXPECT_EQ(clientName(palette->m_pAdvancedBasic), "tiw_g2dpp_advanced_12x12.png");
    EXPECT_EQ(palette->m_pAdvancedBasic->GetToolTip(), nullptr);
    EXPECT_EQ(palette->m_pAdvancedBasic->GetBitmap().GetSize(), wxSize(12, 12));
}

TEST_F(PaletteTest, IconsAreInTheResourceFolderInTheKeyColour)
{
    std::vector<std::pair<std::string, std::string>> files;
    for (const rules::ToolSpec& spec : rules::toolTable())
        files.emplace_back(spec.icon, spec.sourceName);
    for (bool advanced : {true, false})
        files.emplace_back(rules::switchIcon(advanced), rules::switchSourceName(advanced));
    // Twenty tools in the table plus the two pictures of the switch.
    ASSERT_EQ(files.size(), 22u);
    for (const auto& [path, sourceName] : files)
    {
        SCOPED_TRACE(path);
        ASSERT_TRUE(wxFileName::FileExists(wxString(VELTRIN_RESOURCE_DIR "/") + path));
        const wxImage image(wxString(VELTRIN_RESOURCE_DIR "/") + path, wxBITMAP_TYPE_ANY);
        ASSERT_TRUE(image.IsOk());
        ASSERT_TRUE(image.HasAlpha());
        const std::string size =
            std::to_string(image.GetWidth()) + "x" + std::to_string(image.GetHeight()) + ".png";
        // Compares the end of the source name with the file's real size: a 12x12 picture needs a
        // name ending in "12x12.png". Code that scales by the size in the name would otherwise
        // work from a wrong base.
        EXPECT_EQ(sourceName.substr(sourceName.size() - size.size()), size);
        int opaque = 0;
        int clear = 0;
        bool keyColour = true;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
            {
                // Transparent pixels are included, so the colour must hold over the whole picture
                // and the shape lies in the alpha plane alone.
                keyColour = keyColour && image.GetRed(x, y) == 255 && image.GetGreen(x, y) == 255 &&
                            image.GetBlue(x, y) == 255;
                opaque += image.GetAlpha(x, y) == 255;
                clear += image.GetAlpha(x, y) == 0;
            }
        EXPECT_TRUE(keyColour) << "every pixel in the icon key colour";
        EXPECT_GT(opaque, 5);
        // More than a third of the picture must be fully clear, which is over 48 of the 144 pixels
        // for a 12x12 icon. The button background has to show through there.
        EXPECT_GT(clear, image.GetWidth() * image.GetHeight() / 3);
    }

    // The theme's filters recolour them.
    TorviGraph2DPrimitivesPanel* palette = makePalette(kLinesTab);
    palette->setGraphicLayout(makeLayout());
    const wxImage themed = palette->m_pCreateLine->GetBitmap().ConvertToImage();
    int recoloured = 0;
    for (int y = 0; y < themed.GetHeight(); ++y)
        for (int x = 0; x < themed.GetWidth(); ++x)
            recoloured += near(wxColour(themed.GetRed(x, y), themed.GetGreen(x, y), themed.GetBlue(x, y)),
                               wxColour(250, 20, 20), 2);
    EXPECT_GT(recoloured, 20);
}

TEST_F(PaletteTest, ToolClicksMoveTheHighlightAndSetTheKeyboardButton)
{
    // The two masks combine to 0x7fff, which gives nineteen tools in the list: seventeen from the
    // lines tab and two for closed paths.
    TorviGraph2DPrimitivesPanel* palette = makeThemedPalette(kLinesTab | 0x0c00);
    const auto& buttons = palette->m_buttons;
    ASSERT_TRUE(palette->m_pKeyboard->IsEnabled()) << "enabled until a tool says otherwise";

    // Checks the calls of one tool click and then empties the log for the next. The size assertion
    // comes first because the loop indexes the calls by position.
    const auto expectHighlightOn = [&](wxBitmapButton* active)
    {
        // Every other tool switched off in list order, then the active one on:
        // one call per tool and click.
        ASSERT_EQ(m_layout->calls.size(), buttons.size());
        // Walks the calls and the buttons side by side and steps over the active button. With
        // nineteen tools and the cut tool at index 5, calls 0 to 4 match buttons 0 to 4, call 5
        // matches button 6, call 17 matches button 18, and the last call switches the cut tool on.
        for (size_t i = 0, other = 0; i + 1 < buttons.size(); ++i, ++other)
        {
            if (buttons[other] == active)
                ++other;
            EXPECT_EQ(m_layout->calls[i], std::make_pair(false, buttons[other])) << "call " << i;
        }
        EXPECT_EQ(m_layout->calls.back(), std::make_pair(true, active));
        for (wxBitmapButton* button : buttons)
            EXPECT_EQ(button->GetBackgroundColour(),
                      button == active ? m_layout->m_selectionColor : m_layout->m_backgroundColor);
        m_layout->calls.clear();
    };

    click(palette->m_pCutLine);
    expectHighlightOn(palette->m_pCutLine);
    EXPECT_FALSE(palette->m_pKeyboard->IsEnabled()) << "cutting takes no typed coordinates";

    click(palette->m_pMoveLine);
    expectHighlightOn(palette->m_pMoveLine);
    EXPECT_TRUE(palette->m_pKeyboard->IsEnabled());
    EXPECT_TRUE(hasKeyboardFocus(palette->m_pKeyboard));
    // Lets the button repaint, because the checks so far read the stored colour and the next ones
    // read pixels from the window.
    settle(*palette);
    EXPECT_TRUE(near(insetPixel(palette->m_pMoveLine), m_layout->m_selectionColor, 2))
        << describe(insetPixel(palette->m_pMoveLine));
    EXPECT_TRUE(near(insetPixel(palette->m_pCutLine), m_layout->m_backgroundColor, 2))
        << describe(insetPixel(palette->m_pCutLine));

    for (wxBitmapButton* closedPathTool : {palette->m_pCreateClosedPath, palette->m_pRemoveClosedPath})
    {
        // Moving lines enables the keyboard button again, so the closed-path tool can be seen to
        // disable it. The highlight calls of this extra click are dropped before the click under
        // test.
        click(palette->m_pMoveLine);
        m_layout->calls.clear();
        click(closedPathTool);
        expectHighlightOn(closedPathTool);
        EXPECT_FALSE(palette->m_pKeyboard->IsEnabled());
    }

    // The keyboard button and the switch are no tools: the highlight stays.
    click(palette->m_pMoveAxes);
    m_layout->calls.clear();
    click(palette->m_pKeyboard);
    click(palette->m_pAdvancedBasic);
    click(palette->m_pAdvancedBasic); // back to advanced
    EXPECT_TRUE(m_layout->calls.empty());
    EXPECT_EQ(palette->m_pMoveAxes->GetBackgroundColour(), m_layout->m_selectionColor);
    EXPECT_TRUE(palette->isAdvanced());

    // What a bridge posts when its editor starts moving lines by itself.
    postToolEvent(palette, palette->m_pMoveLine);
    expectHighlightOn(palette->m_pMoveLine);

    // Every event went on to the parents.
    const std::vector<wxObject*> reached = {
        palette->m_pCutLine,          palette->m_pMoveLine, palette->m_pMoveLine,
        palette->m_pCreateClosedPath, palette->m_pMoveLine, palette->m_pRemoveClosedPath,
        palette->m_pMoveAxes,         palette->m_pKeyboard, palette->m_pAdvancedBasic,
        palette->m_pAdvancedBasic,    palette->m_pMoveLine};
    EXPECT_EQ(m_reachedFrame, reached);

    palette->stopOperations();
    // Stopping leaves no tool active: one switch-off call per tool in list order and no switch-on
    // call at the end.
    ASSERT_EQ(m_layout->calls.size(), buttons.size());
    for (size_t i = 0; i < buttons.size(); ++i)
        EXPECT_EQ(m_layout->calls[i], std::make_pair(false, buttons[i]));
    for (wxBitmapButton* button : buttons)
        EXPECT_EQ(button->GetBackgroundColour(), m_layout->m_backgroundColor);
    EXPECT_FALSE(palette->m_pKeyboard->IsEnabled());
    click(palette->m_pOffsetLines);
    EXPECT_TRUE(palette->m_pKeyboard->IsEnabled()) << "until the next tool that takes typed coordinates";
}

// Without a theme, neither a tool click nor stopOperations() touches the keyboard button or the
// colours. The same cut click disables the keyboard button in a themed palette.
TEST_F(PaletteTest, WithoutThemeClicksOnlyPassOn)
{
    TorviGraph2DPrimitivesPanel* palette = makePalette(kLinesTab);
    const auto yes = [] { return true; };
    palette->setCallbacks(yes, yes, yes, yes);
    settle(*m_frame->get());
    const wxColour before = palette->m_pCutLine->GetBackgroundColour();

    click(palette->m_pCutLine);
    EXPECT_EQ(m_reachedFrame, std::vector<wxObject*>{palette->m_pCutLine});
    EXPECT_TRUE(palette->m_pKeyboard->IsEnabled());
    EXPECT_EQ(palette->m_pCutLine->GetBackgroundColour(), before);

    palette->stopOperations();
    EXPECT_TRUE(palette->m_pKeyboard->IsEnabled());
}

TEST_F(PaletteTest, EnablingFollowsCallbacksAndBusyPredicate)
{
    TorviGraph2DPrimitivesPanel* palette = makeThemedPalette(0x7fff);
    using Fn = boost::function<bool()>;
    // The busy predicate and the callbacks each run through empty, false and true, which gives
    // nine combinations. An empty busy predicate means not busy, while an empty callback denies
    // the tool.
    const std::vector<std::pair<const char*, Fn>> answers = {
        {"empty", Fn()}, {"false", [] { return false; }}, {"true", [] { return true; }}};

    const std::vector<wxBitmapButton*> modifyNodes = {palette->m_pCutLine, palette->m_pRemoveLine,
                                                      palette->m_pMoveLine, palette->m_pOffsetLines,
                                                      palette->m_pDuplicateLines};
    const std::vector<wxBitmapButton*> modifyAxes = {palette->m_pRemoveAxes, palette->m_pRemoveAllAxes,
                                                     palette->m_pMoveAxes};
    const std::vector<wxBitmapButton*> busyOnly = {palette->m_pCreateHorizontalAxes,
                                                   palette->m_pCreateVerticalAxes, palette->m_pAdvancedBasic};
    // Buttons without an update-UI handler keep whatever state they have.
    const std::vector<wxBitmapButton*> untouched = {
        palette->m_pCreateLine,       palette->m_pCreateLineStrip, palette->m_pCreateRectangle,
        palette->m_pCreateArch,       palette->m_pCreateLayers,    palette->m_pCreateClosedPath,
        palette->m_pRemoveClosedPath, palette->m_pKeyboard};

    for (const auto& [busyName, busy] : answers)
        for (const auto& [callbackName, callback] : answers)
        {
            SCOPED_TRACE(std::string("busy ") + busyName + ", callbacks " + callbackName);
            palette->m_isBusy = busy;
            palette->setCallbacks(callback, callback, callback, callback);
            // Alternating states, set afresh for each combination, reveal a handler that forces
            // these buttons either on or off.
            for (size_t i = 0; i < untouched.size(); ++i)
                untouched[i]->Enable(i % 2 == 0);

            // Sends the update-UI events to the palette and its children at once instead of
            // waiting for idle time, so the states below belong to this combination.
            palette->UpdateWindowUI(wxUPDATE_UI_RECURSE);

            const bool isBusy = std::string(busyName) == "true";
            // True in two of the nine combinations: callbacks answering true with the busy
            // predicate empty or answering false.
            const bool granted = !isBusy && std::string(callbackName) == "true";
            for (wxBitmapButton* button : modifyNodes)
                EXPECT_EQ(button->IsEnabled(), granted) << clientName(button);
            for (wxBitmapButton* button : modifyAxes)
                EXPECT_EQ(button->IsEnabled(), granted) << clientName(button);
            EXPECT_EQ(palette->m_pGroup->IsEnabled(), granted);
            EXPECT_EQ(palette->m_pUngroup->IsEnabled(), granted);
            for (wxBitmapButton* button : busyOnly)
                EXPECT_EQ(button->IsEnabled(), !isBusy) << clientName(button);
            for (size_t i = 0; i < untouched.size(); ++i)
                EXPECT_EQ(untouched[i]->IsEnabled(), i % 2 == 0) << clientName(untouched[i]);
        }

    // Each tool follows its own callback.
    palette->m_isBusy.clear();
    // The order of the arguments is line changes, group, ungroup, axes changes. Alternating
    // answers make two swapped neighbours visible.
    palette->setCallbacks([] { return false; }, [] { return true; }, [] { return false; },
                          [] { return true; });
    palette->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_FALSE(palette->m_pMoveLine->IsEnabled());
    EXPECT_TRUE(palette->m_pGroup->IsEnabled());
    EXPECT_FALSE(palette->m_pUngroup->IsEnabled());
    EXPECT_TRUE(palette->m_pMoveAxes->IsEnabled());
}

TEST_F(PaletteTest, HighlightedMoveAxesLosesItsHighlightWhenDisabled)
{
    TorviGraph2DPrimitivesPanel* palette = makeThemedPalette(kLinesTab);
    bool axesLeft = true;
    const auto yes = [] { return true; };
    // Captured by reference, so the test can change the answer later without setting the callbacks
    // again.
    palette->setCallbacks(yes, yes, yes, [&axesLeft] { return axesLeft; });
    click(palette->m_pMoveAxes);
    ASSERT_EQ(palette->m_pMoveAxes->GetBackgroundColour(), m_layout->m_selectionColor);

    // Deliberately unlike the theme's background of (30, 32, 34): the button must take the colour
    // its parent has now, not the one stored in the theme.
    const wxColour paletteBackground(12, 140, 60);
    palette->SetBackgroundColour(paletteBackground);
    axesLeft = false;
    palette->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_FALSE(palette->m_pMoveAxes->IsEnabled());
    EXPECT_EQ(palette->m_pMoveAxes->GetBackgroundColour(), paletteBackground);
    settle(*palette);
    EXPECT_TRUE(near(insetPixel(palette->m_pMoveAxes), paletteBackground, 2))
        << describe(insetPixel(palette->m_pMoveAxes));

    // A tool that is already disabled keeps its colour.
    palette->m_pRemoveAxes->SetBackgroundColour(m_layout->m_selectionColor);
    palette->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_EQ(palette->m_pRemoveAxes->GetBackgroundColour(), m_layout->m_selectionColor);
}

TEST_F(PaletteTest, BasicModeHidesTheAdvancedRows)
{
    TorviGraph2DPrimitivesPanel* palette = makeThemedPalette(kLinesTab);
    wxSizer* main = palette->GetSizer();
    EXPECT_TRUE(palette->isAdvanced());
    EXPECT_EQ(clientName(palette->m_pAdvancedBasic), "tiw_g2dpp_advanced_12x12.png");

    // Copies of a wxBitmap share their data and IsSameAs() compares that shared data, so this copy
    // tells whether the switch was given a new picture, even one with equal pixels.
    const wxBitmap advancedBitmap = palette->m_pAdvancedBasic->GetBitmap();
    int layouts = m_parent->layouts;
    palette->setAdvanced(true);
    EXPECT_TRUE(palette->m_pAdvancedBasic->GetBitmap().IsSameAs(advancedBitmap));
    EXPECT_EQ(m_parent->layouts, layouts) << "nothing to lay out";

    const int advancedHeight = palette->GetSize().y;
    palette->setAdvanced(false);
    EXPECT_FALSE(palette->isAdvanced());
    EXPECT_FALSE(main->IsShown(palette->m_pAxesSizer));
    EXPECT_FALSE(main->IsShown(palette->m_pGroupSizer));
    EXPECT_FALSE(main->IsShown(palette->m_pBottomSeparatorSizer));
    EXPECT_TRUE(main->IsShown(palette->m_pKeyboardSizer));
    EXPECT_FALSE(palette->m_pMoveAxes->IsShown());
    EXPECT_EQ(clientName(palette->m_pAdvancedBasic), "tiw_g2dpp_basic_12x12.png");
    EXPECT_FALSE(palette->m_pAdvancedBasic->GetBitmap().IsSameAs(advancedBitmap));
    // Exactly one parent layout per change of mode. This is read before settle(), whose event
    // processing can add layouts of its own.
    EXPECT_EQ(m_parent->layouts, layouts + 1);
    settle(*m_frame->get());
    EXPECT_LT(palette->GetSize().y, advancedHeight) << "the parent gave the palette its smaller height";

    // Read again, since settling may have raised the counter. The click also processes events, so
    // below the count is only required to grow.
    layouts = m_parent->layouts;
    click(palette->m_pAdvancedBasic);
    EXPECT_TRUE(palette->isAdvanced());
    EXPECT_TRUE(main->IsShown(palette->m_pGroupSizer));
    EXPECT_TRUE(palette->m_pMoveAxes->IsShown());
    EXPECT_EQ(clientName(palette->m_pAdvancedBasic), "tiw_g2dpp_advanced_12x12.png");
    EXPECT_GT(m_parent->layouts, layouts);
}

// With group tools but no axes row the palette reports basic mode from the start, although the
// switch shows the advanced picture. Asking for basic therefore changes nothing, and asking for
// advanced reloads the picture without changing the reported mode.
TEST_F(PaletteTest, SwitchWithoutAxesRowOnlySwapsItsPicture)
{
    // Unthemed, so the switch shows its file's picture unchanged.
    TorviGraph2DPrimitivesPanel* palette = makePalette(0x2000);
    settle(*m_frame->get());
    // The path is relative and resolves because SetUp() made the resource folder the working
    // folder.
    const wxImage advancedIcon(rules::switchIcon(true), wxBITMAP_TYPE_ANY);
    const wxImage basicIcon(rules::switchIcon(false), wxBITMAP_TYPE_ANY);
    ASSERT_FALSE(sameAlpha(advancedIcon, basicIcon));
    EXPECT_FALSE(palette->isAdvanced()) << "advanced mode is the axes row's";
    EXPECT_TRUE(sameAlpha(palette->m_pAdvancedBasic->GetBitmap().ConvertToImage(), advancedIcon));

    const wxBitmap before = palette->m_pAdvancedBasic->GetBitmap();
    int layouts = m_parent->layouts;
    palette->setAdvanced(false);
    EXPECT_TRUE(palette->m_pAdvancedBasic->GetBitmap().IsSameAs(before));
    EXPECT_EQ(m_parent->layouts, layouts);
    // The group row stays visible, unlike in a palette with an axes row, where switching to basic
    // hides it.
    EXPECT_TRUE(palette->GetSizer()->IsShown(palette->m_pGroupSizer));

    palette->setAdvanced(true);
    // The picture has been loaded again from the same file: the shared data differs while the
    // alpha plane stays the same.
    EXPECT_FALSE(palette->m_pAdvancedBasic->GetBitmap().IsSameAs(before)) << "a new picture";
    EXPECT_TRUE(sameAlpha(palette->m_pAdvancedBasic->GetBitmap().ConvertToImage(), advancedIcon));
    EXPECT_EQ(clientName(palette->m_pAdvancedBasic), "tiw_g2dpp_advanced_12x12.png");
    // The request leads to one layout although no row changes, because the mode reads as basic
    // both before and after it.
    EXPECT_EQ(m_parent->layouts, layouts + 1);
    EXPECT_FALSE(palette->isAdvanced());
}

TEST_F(PaletteTest, KeyPressOnAToolReachesTheFrame)
{
    TorviGraph2DPrimitivesPanel* palette = makeThemedPalette(kLinesTab | 0x0c00);
    std::vector<int> keys;
    // Key events do not climb to parent windows by themselves as button events do, so a key seen
    // here was passed on by the palette. Skipping lets the normal handling continue.
    m_frame->get()->Bind(wxEVT_KEY_DOWN,
                         [&keys](wxKeyEvent& event)
                         {
                             keys.push_back(event.GetKeyCode());
                             event.Skip();
                         });

    widgets_test::typeInto(*palette->m_pCutLine, "q");
    widgets_test::typeInto(*palette->m_pMoveAxes, "w");
    // Key-down events carry the code of the key and not of the typed character, so a lower-case q
    // arrives as 'Q'.
    EXPECT_EQ(keys, (std::vector<int>{'Q', 'W'}));

    // The closed-path tools take no part in the key handling.
    widgets_test::typeInto(*palette->m_pCreateClosedPath, "e");
    // Still the two keys from before: the one typed into the closed-path tool did not reach the
    // frame.
    EXPECT_EQ(keys.size(), 2u);
}

} // namespace palette_gui_test
