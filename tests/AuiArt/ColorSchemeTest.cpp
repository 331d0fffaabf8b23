// The colour schemes against the table of scheme entries written out here by
// hand: each value below is read from that table, not from the code.
#include "AuiArt.h"

#include "LayoutColours.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"

#include "AuiTabArt.h"
#include "AuiToolBarArt.h"

#include <gtest/gtest.h>

#include <wx/filefn.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

namespace
{

using Veltrin::AuiArt;

// An expected colour without alpha; equals() adds the demand that the actual colour is opaque.
struct Rgb
{
    int r, g, b;
};

// One expected entry under both schemes. Only the dark value can be missing, and a missing one
// means that the scheme must hold an invalid wxColour there, not black.
struct EntryRow
{
    // Must equal the row's position in schemeTable: some tests look rows up by position and never
    // read this field.
    int entry;
    std::optional<Rgb> dark; // empty: unset
    Rgb light;
};

Rgb grey(int level)
{
    return {level, level, level};
}

// Keep the rows in entry order and without gaps. The getter and layout tests use schemeTable[n] to
// mean entry n, so a row moved or left out would make them compare against a neighbour's colours.
const EntryRow schemeTable[] = {
    {0, grey(20), grey(235)},
    {1, grey(100), grey(155)},
    {2, grey(0), grey(255)},
    {3, grey(100), grey(155)},
    {4, grey(230), grey(25)},
    {5, grey(180), grey(40)},
    {6, Rgb{0, 128, 204}, Rgb{255, 127, 51}},
    {7, grey(120), grey(135)},
    {8, grey(70), grey(185)},
    {9, grey(240), grey(15)},
    {10, grey(180), grey(75)},
    {11, grey(200), grey(55)},
    {12, grey(50), grey(205)},
    {13, grey(210), grey(45)},
    {14, Rgb{0, 128, 204}, Rgb{255, 127, 51}},
    {15, grey(230), grey(25)},
    {16, grey(255), grey(0)},
    {17, grey(110), grey(85)},
    {18, grey(120), grey(150)},
    {19, grey(105), grey(95)},
    {20, grey(30), grey(200)},
    {21, grey(0), grey(255)},
    {22, grey(100), grey(155)},
    {23, grey(6), grey(4)},
    {24, grey(127), grey(220)},
    {25, grey(70), grey(185)},
    {26, grey(50), grey(50)},
    {27, std::nullopt, grey(25)}, // the white glyphs made dark: white on the light buttons is unreadable
    {28, std::nullopt, grey(255)},
};

// Failure text for a colour. The alpha is printed because equals() can fail on it alone, and
// "unset" keeps an invalid colour apart from a real black.
std::string describeEntry(const wxColour& colour)
{
    if (!colour.IsOk())
        return "unset";
    return "(" + std::to_string(colour.Red()) + ", " + std::to_string(colour.Green()) + ", " +
           std::to_string(colour.Blue()) + ", alpha " + std::to_string(colour.Alpha()) + ")";
}

// Validity is tested first, so the channels of an unset colour are never read. The alpha must be
// 255: a translucent colour with the right red, green and blue does not match.
bool equals(const wxColour& colour, const Rgb& rgb)
{
    return colour.IsOk() && colour.Red() == rgb.r && colour.Green() == rgb.g && colour.Blue() == rgb.b &&
           colour.Alpha() == 255;
}

TEST(ColorSchemeTest, BothTablesHoldTheEntriesOfTheSchemeTable)
{
    Veltrin::ColorScheme dark;
    Veltrin::ColorScheme light;
    Veltrin::initDarkColorScheme(dark);
    Veltrin::initLightColorScheme(light);
    // The sizes are asserted, not just expected, because the loop below indexes both tables up to
    // entry 28 and must not run on a shorter one.
    ASSERT_EQ(dark.size(), 29u);
    ASSERT_EQ(light.size(), 29u);
    for (const EntryRow& row : schemeTable)
    {
        SCOPED_TRACE("entry " + std::to_string(row.entry));
        if (row.dark)
        {
            EXPECT_TRUE(equals(dark[row.entry], *row.dark)) << describeEntry(dark[row.entry]);
        }
        else
        {
            // Reached for entries 27 and 28, which the dark scheme must leave invalid instead of
            // filling with some default.
            EXPECT_FALSE(dark[row.entry].IsOk()) << describeEntry(dark[row.entry]);
        }
        EXPECT_TRUE(equals(light[row.entry], row.light)) << describeEntry(light[row.entry]);
    }
}

// The cases share one process and run in order. Index 2 comes straight after the light scheme, so
// it also shows that init goes back to dark for an index without a table and does not merely keep
// the scheme it had.
TEST(ColorSchemeTest, InitSelectsLightOnlyForOneAndDarkForEveryOtherIndex)
{
    const struct
    {
        int requested;
        int selected;
        Rgb selection;
    } cases[] = {
        {0, AuiArt::Dark, Rgb{0, 128, 204}}, {1, AuiArt::Light, Rgb{255, 127, 51}},
        {2, AuiArt::Dark, Rgb{0, 128, 204}}, // the grey scheme has no table
        {7, AuiArt::Dark, Rgb{0, 128, 204}}, {-1, AuiArt::Dark, Rgb{0, 128, 204}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE("init(" + std::to_string(c.requested) + ")");
        AuiArt::init(c.requested);
        EXPECT_EQ(AuiArt::getColorScheme(), c.selected);
        EXPECT_TRUE(equals(AuiArt::getSelectionColor(), c.selection))
            << describeEntry(AuiArt::getSelectionColor());
        // Entries 6 and 14 hold the same colour within each scheme, so one expected value serves
        // both getters.
        EXPECT_TRUE(equals(AuiArt::getThumbSelectedColor(), c.selection));
    }
}

// Ties each named getter to an entry number and compares it with the hand-written table, under
// dark first and then light. A getter that reads the wrong entry shows up wherever the two entries
// differ in colour.
TEST(ColorSchemeTest, GettersReadTheirEntriesOfTheCurrentScheme)
{
    const struct
    {
        const char* name;
        wxColour (*getter)();
        int entry;
    } getters[] = {
        {"background", &AuiArt::getBackgroundColor, 0},
        {"selection", &AuiArt::getSelectionColor, 6},
        {"hover", &AuiArt::getHoverColor, 7},
        {"disabled text", &AuiArt::getDisabledTextColor, 3},
        {"foreground", &AuiArt::getForegroundColor, 4},
        {"label foreground", &AuiArt::getLabelForegroundColor, 5},
        {"tool bar background", &AuiArt::getToolBarBgColor, 8},
        {"tool bar tool", &AuiArt::getToolBarToolColor, 9},
        {"tool bar tool stroke", &AuiArt::getToolBarToolStrokeColor, 11},
        {"sash", &AuiArt::getSashColor, 12},
        {"thumb unselected", &AuiArt::getThumbUnselectedColor, 13},
        {"thumb selected", &AuiArt::getThumbSelectedColor, 14},
        {"thumb type", &AuiArt::getThumbTypeColor, 15},
        {"thumb type selected", &AuiArt::getThumbTypeSelectedColor, 16},
        {"tab", &AuiArt::getTabBgColor, 25},
    };
    for (int scheme : {0, 1})
    {
        AuiArt::init(scheme);
        for (const auto& g : getters)
        {
            SCOPED_TRACE(std::string(g.name) + (scheme == 0 ? " dark" : " light"));
            const EntryRow& row = schemeTable[g.entry];
            // Dereferencing row.dark is valid because no getter listed above uses entry 27 or 28,
            // the two rows without a dark value. A getter added for one of those needs an IsOk
            // check instead.
            EXPECT_TRUE(equals(g.getter(), scheme == 0 ? *row.dark : row.light)) << describeEntry(g.getter());
        }
    }
}

TEST(ColorSchemeTest, LightnessGettersAndSashSize)
{
    AuiArt::init(0);
    EXPECT_EQ(AuiArt::getButtonBgColorLightness(), 110);
    EXPECT_EQ(AuiArt::getButtonCheckedColorLightness(), 120);
    EXPECT_EQ(AuiArt::getButtonDisabledColorLightness(), 105);
    EXPECT_EQ(AuiArt::getSashSize(), 4);
    AuiArt::init(1);
    EXPECT_EQ(AuiArt::getButtonBgColorLightness(), 85);
    EXPECT_EQ(AuiArt::getButtonCheckedColorLightness(), 150);
    EXPECT_EQ(AuiArt::getButtonDisabledColorLightness(), 95);
    EXPECT_EQ(AuiArt::getSashSize(), 4);
    // The valid entries are 0 to 28, so 29 is the first index past the end and -1 the last before
    // the start; both must give an unset colour.
    EXPECT_FALSE(AuiArt::getEntry(29).IsOk());
    EXPECT_FALSE(AuiArt::getEntry(-1).IsOk());
}

// Run in a fresh process (the death-test child re-runs the executable), where
// nothing has called init yet.
TEST(ColorSchemeTest, GettersBeforeInitBuildTheTablesAndKeepTheLightIndex)
{
    // The threadsafe style starts the child from scratch. A child that is merely forked would
    // inherit the tables and the scheme that earlier tests left behind, and the state before init
    // could not be observed.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The checks are folded into the exit code because a failed expectation inside the child would
    // not be counted by the parent. The selection colour is fetched before anything else, so that
    // this getter is the one that has to build the tables. The empty pattern places no demand on
    // what the child prints.
    EXPECT_EXIT(
        {
            const wxColour selection = AuiArt::getSelectionColor();
            const bool ok = AuiArt::getColorScheme() == AuiArt::Light &&
                            equals(selection, Rgb{255, 127, 51}) &&
                            AuiArt::getButtonCheckedColorLightness() == 150;
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// Each channel is a + (b - a) * t, and t itself is not limited to 0..1. At t = 2 the green is 100
// - 200 = -100, which becomes 0, and the blue is 200 + 110 = 310, which becomes 255.
TEST(ColorSchemeTest, InterpolateTruncatesThenClampsEachChannel)
{
    // The inputs have alphas of 40 and 90, yet equals() requires 255: the result is opaque
    // whatever the alphas mixed.
    const wxColour a(10, 100, 200, 40);
    const wxColour b(21, 0, 255, 90);
    const struct
    {
        double t;
        Rgb expected;
    } cases[] = {
        {0.0, Rgb{10, 100, 200}}, {1.0, Rgb{21, 0, 255}}, {0.5, Rgb{15, 50, 227}}, // 15.5 and 227.5 truncated
        {2.0, Rgb{32, 0, 255}},                                                    // -100 and 310 clamped
        {-1.0, Rgb{0, 200, 145}},                                                  // -1 clamped
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE("t = " + std::to_string(c.t));
        const wxColour mixed = AuiArt::interpolate(a, b, c.t);
        EXPECT_TRUE(equals(mixed, c.expected)) << describeEntry(mixed);
    }
    // An unset colour mixes as black.
    EXPECT_TRUE(equals(AuiArt::interpolate(wxColour(), wxColour(200, 100, 50), 0.5), Rgb{100, 50, 25}));
}

// Runs each test from the resource folder, where the Icons folder is looked up, and with no layout
// left over. AuiArt keeps its state in statics, so cleanup is called on both sides of a test.
class GraphicLayoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Saved before the assertion: TearDown runs even when SetUp fails, and needs a folder to
        // return to.
        m_savedFolder = wxGetCwd();
        ASSERT_TRUE(wxSetWorkingDirectory(VELTRIN_RESOURCE_DIR));
        AuiArt::cleanup();
    }
    void TearDown() override
    {
        AuiArt::cleanup();
        wxSetWorkingDirectory(m_savedFolder);
    }

private:
    wxString m_savedFolder;
};

TEST_F(GraphicLayoutTest, FillsTheSlotsFromTheCurrentScheme)
{
    using TorviKastelworksWidgets::TorviGraphicLayout;
    // slot -> entry; slots 7 and 9 are the background at a lightness.
    const int slotEntries[21] = {0, 4, 5, 6, 12, 27, 28, -1, 7, -1, 6, 26, 20, 21, 22, 12, 9, 10, 11, 1, 2};
    // Under the dark scheme slots 5 and 6 must stay unset, since their entries 27 and 28 have no
    // dark value.
    for (int scheme : {0, 1})
    {
        SCOPED_TRACE(scheme == 0 ? "dark" : "light");
        // The layout is made once and then kept. Without this cleanup the light round would be
        // handed the layout that the dark round built.
        AuiArt::cleanup();
        AuiArt::init(scheme);
        const auto layout = AuiArt::getGraphicLayout();
        ASSERT_TRUE(layout);
        const auto slots = ci::test::layoutColours(*layout);
        for (int slot = 0; slot < 21; ++slot)
        {
            SCOPED_TRACE("slot " + std::to_string(slot));
            // Slots 7 and 9 are derived colours without an entry of their own; they are compared
            // after the loop.
            if (slotEntries[slot] < 0)
                continue;
            const EntryRow& row = schemeTable[slotEntries[slot]];
            if (scheme == 0 && !row.dark)
            {
                EXPECT_FALSE(slots[slot]->IsOk());
            }
            else
            {
                EXPECT_TRUE(equals(*slots[slot], scheme == 0 ? *row.dark : row.light))
                    << describeEntry(*slots[slot]);
            }
        }
        // Entry 0 written out again. ChangeLightness lightens above 100 and darkens below it, so
        // button faces come out lighter than the dark background (110) and darker than the light
        // one (85).
        const wxColour background = scheme == 0 ? wxColour(20, 20, 20) : wxColour(235, 235, 235);
        EXPECT_EQ(layout->m_buttonBackgroundColor, background.ChangeLightness(scheme == 0 ? 110 : 85));
        EXPECT_EQ(layout->m_buttonDisabledColor, background.ChangeLightness(scheme == 0 ? 105 : 95));
        EXPECT_NE(layout->m_buttonBackgroundColor, layout->m_buttonDisabledColor);
        // The toolkit halves a disabled picture: its glyph is white on the dark face, black on the light one.
        EXPECT_EQ(layout->m_buttonDisabledIconColor, scheme == 0 ? *wxWHITE : *wxBLACK);

        // The contrast and its pivot equal the grey levels of entries 23 and 24 in schemeTable: 6
        // and 127 for dark, 4 and 220 for light.
        EXPECT_FLOAT_EQ(layout->m_fButtonContrast, scheme == 0 ? 6.0f : 4.0f);
        EXPECT_EQ(layout->m_iButtonContrastPivot, scheme == 0 ? 127 : 220);
        EXPECT_EQ(layout->m_iButtonCornerStyle, 1);
        EXPECT_EQ(layout->m_iButtonStrokeWidth, 0);
        EXPECT_EQ(layout->m_iScrollBarSize, 9);
        EXPECT_EQ(layout->m_iSliderThumbSize, 10);
        EXPECT_EQ(layout->m_iSliderSpinSize, 10);
        EXPECT_FALSE(layout->m_bFutureVersionLayout);
        EXPECT_EQ(layout->m_iScaleNumerator, 1);
        EXPECT_EQ(layout->m_iScaleDenominator, 1);
        // The cast gives null for any other class, so this checks which art the layout carries and
        // not just that it has one.
        EXPECT_NE(dynamic_cast<Veltrin::AuiTabArt*>(layout->m_pTabArt.get()), nullptr);
        EXPECT_NE(dynamic_cast<Veltrin::AuiToolBarArt*>(layout->m_pToolBarArt.get()), nullptr);
    }
}

TEST_F(GraphicLayoutTest, IsMadeOnceAndSearchesTheResourceIcons)
{
    using TorviKastelworksWidgets::TorviGraphicLayout;
    AuiArt::init(0);
    const auto first = AuiArt::getGraphicLayout();
    AuiArt::init(1); // a later scheme does not refresh the layout
    const auto second = AuiArt::getGraphicLayout();
    EXPECT_EQ(first.get(), second.get());
    // Still the dark selection colour, although the light scheme is current by now.
    EXPECT_TRUE(first->m_selectionColor == wxColour(0, 128, 204));

    const wxString icons = wxGetCwd() + "/Icons";
    // A reference to the static list, not a copy, so the count at the end also sees folders added
    // after the cleanup.
    const auto& folders = TorviGraphicLayout::m_bitmapFolders;
    EXPECT_EQ(std::count(folders.begin(), folders.end(), icons), 1);
    EXPECT_FALSE(TorviGraphicLayout::findBitmap("VeltrinSaveProject.png").empty());

    AuiArt::cleanup();
    const auto third = AuiArt::getGraphicLayout();
    // The variable first still holds the old layout, so its address cannot be reused and the
    // pointers differ only if a new layout was made.
    EXPECT_NE(third.get(), first.get());
    EXPECT_EQ(std::count(folders.begin(), folders.end(), icons), 1); // not registered twice
}

// The working folder is moved one level up, so the expected Icons path comes from the application
// folder and not from the current one. The folder is passed with a trailing slash, and the
// registered path must still contain a single one.
TEST_F(GraphicLayoutTest, TheApplicationFolderTakesPrecedenceOverTheWorkingFolder)
{
    using TorviKastelworksWidgets::TorviGraphicLayout;
    const wxString resources = wxGetCwd();
    ASSERT_TRUE(wxSetWorkingDirectory(".."));
    AuiArt::setApplicationFolder(resources + "/");
    AuiArt::init(0);
    AuiArt::getGraphicLayout();
    // The application folder is static state too; it is emptied here so that later tests search
    // from their working folder again.
    AuiArt::setApplicationFolder(wxString());
    const auto& folders = TorviGraphicLayout::m_bitmapFolders;
    EXPECT_EQ(std::count(folders.begin(), folders.end(), resources + "/Icons"), 1);
}

} // namespace
