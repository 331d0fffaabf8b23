// The result table on real windows: headers and cells read back from the
// grid, sorting by header clicks (whole rows, numbers before texts), the
// early return for an equal table, the minimum size of a long table and the
// stretching table's columns.

#include "ControlTestSupport.h"
#include "ParamsPanelTestSupport.h"

#include "GridInput.h"
#include "GuiTestEnvironment.h"

#include "wxTorviParamsPanel/ControlsCreator.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/GridDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ZEZFlexGrid.h"

#include "math/vec2.h"
#include "math/vec4.h"
#include "parameter/Descriptors.h"
#include "parameter/ParameterMap.h"
#include "units_manager/UnitsManager.h"

#include <boost/make_shared.hpp>

#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/translation.h>

#include <limits>
#include <string>
#include <vector>

namespace grid_descriptor_gui_test
{

using ci::ParameterMap;
using namespace params_panel_test;
using namespace TorviKastelworksWidgets;

// These tests build result tables on a real frame and panel and check them through the wxGrid they
// produce. Column, row and table descriptors come from small helpers; the fixture turns a
// descriptor into a live control, a test fills it with set(), and the expectations read labels,
// cell texts, colours and sizes back from the grid. Header clicks are simulated, so sorting runs
// through the grid's event handling. The fixture's row counter is shared by the controls of a test
// and places each one below the one before.
ParameterMap gridColumn(const char* bind, const char* type, const wchar_t* name, ParameterMap extra = {})
{
    // The map holds boost::any values, and any_cast matches the exact type. Strings are therefore
    // wrapped as std::string or std::wstring; a bare literal would be stored as a pointer. These
    // three keys are written after the caller's extras, so an entry of the same name in extra is
    // overwritten.
    extra["bind"] = std::string(bind);
    extra["type"] = std::string(type);
    extra["name"] = std::wstring(name);
    return extra;
}

// A materials table: name, conductivity, a colour and whether it is in use.
std::vector<ParameterMap> materialColumns()
{
    // The position in this list is the grid column index the tests use: 0 name, 1 conductivity, 2
    // colour, 3 in use. Inserting a column shifts the indices in the sorting and colour checks.
    return {gridColumn("name", "string", L"Name"),
            gridColumn("lambda", "double", L"Thermal conductivity",
                       {{"unit", std::wstring(L"W/mK")}, {"format", std::wstring(L"%.3f")}}),
            gridColumn("color", "color", L"Colour"), gridColumn("used", "bool", L"In use")};
}

ParameterMap material(const wchar_t* name, double lambda, ci::math::vec4<float> colour, bool used = true)
{
    // The keys must equal the bind strings of the columns, since a cell is looked up by its
    // column's bind. No unit or text conversion happens here; the values are the raw ones.
    return {{"name", std::wstring(name)}, {"lambda", lambda}, {"color", colour}, {"used", used}};
}

ParameterMap gridDescriptor(std::vector<ParameterMap> columns, ParameterMap extra = {})
{
    // Only grid_cols and the caller's extras differ between tables. Extras carry options such as
    // sorting_col, sorting_ascending and size.
    extra["bind"] = std::string("list");
    extra["type"] = std::string("grid");
    extra["name"] = std::wstring(L"Materials list");
    extra["grid_cols"] = std::move(columns);
    return extra;
}

// Fixture that creates table controls on the panel it inherits. A control gets its callback from
// reports and a pointer to creator, and both are fixture members, so they outlive the controls
// that the tests hold as locals.
class GridDescriptorGUITest : public PanelTest
{
protected:
    std::unique_ptr<GridDescriptorGUI> make(const ParameterMap& descriptor,
                                            const boost::shared_ptr<ci::UnitsManager>& units = nullptr)
    {
        // No button callback is passed, as the tests here press no buttons. Without a units
        // argument the control gets a null manager.
        auto control = std::make_unique<GridDescriptorGUI>(descriptor, reports.callback(),
                                                           ParamDescriptorGUI::ButtonCallback(), units, -1);
        // init() comes before createGUI(), and getGrid() is used by the tests only after both have
        // run.
        control->init(&creator);
        control->createGUI(panel, sizer, style, row, 0);
        // A table takes two sizer rows, the label and the grid below it. The first control uses
        // rows 0 and 1, the second starts at row 2; a smaller step would put two windows into one
        // sizer cell.
        row += 2;
        // Layout gives the windows their positions and sizes, and the pending events are handled
        // before the test looks at the grid. Without this, size checks could read values from
        // before the layout.
        panel->Layout();
        ci::test::processPendingEvents();
        return control;
    }

    Reports reports;
    // Sizer row for the next control; make() reads it and moves it on.
    int row = 0;
    // The creator uses the style of the base class, which is constructed before this member.
    ControlsCreator creator{nullptr, nullptr, style, {}, {}, nullptr, wxString()};
};

// Checks the header texts and the height they need, then a second table for the defaults and the
// places in the sizer. The header row is as high as its tallest label, but at least 30 pixels.
TEST_F(GridDescriptorGUITest, HeadersTakeTheirLinesAndTheHeaderRowGrowsToThem)
{
    auto units = boost::make_shared<ci::UnitsManager>();
    // The unit set is chosen before the control exists, so the header is built with the SI text
    // for the unit.
    units->setCurrentUnitsSet(L"SI");
    const auto control =
        make(gridDescriptor(
                 {gridColumn("a", "double", L"Thermal conductivity", {{"unit", std::wstring(L"W/mK")}}),
                  gridColumn("b", "string", L"Water vapour resistance"), gridColumn("c", "int", L"ID")}),
             units);
    wxGrid* grid = control->getGrid();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->GetNumberCols(), 3);
    // The unit's text is asked from the manager, so the check doesn't depend on how the SI set
    // spells it. Name and unit give three lines: the break at the first blank, then the unit in
    // brackets.
    EXPECT_EQ(grid->GetColLabelValue(0),
              "Thermal\nconductivity\n[" + wxString(units->getCurrentUnit(L"W/mK")) + "]");
    // Only the first blank becomes a line break; the later one stays, so a name takes at most two
    // lines.
    EXPECT_EQ(grid->GetColLabelValue(1), "Water\nvapour resistance");
    EXPECT_EQ(grid->GetColLabelValue(2), "ID");
    int lineHeight = 0;
    const wxFont font = grid->GetLabelFont();
    // The height is measured with the label font, because it may differ from the font of the
    // cells. With a line of 15 pixels the three lines need 45, above the floor of 30.
    grid->GetTextExtent("X", nullptr, &lineHeight, nullptr, nullptr, &font);
    EXPECT_EQ(grid->GetColLabelSize(), std::max(30, 3 * lineHeight));

    // Short headers keep the 30-pixel header row.
    const auto small = make(gridDescriptor({gridColumn("c", "int", L"ID")}));
    EXPECT_EQ(small->getGrid()->GetColLabelSize(), 30);
    EXPECT_EQ(small->getGrid()->GetRowLabelSize(), 0);
    EXPECT_FALSE(small->getGrid()->IsEditable());
    ASSERT_NE(small->getLabel(), nullptr);
    EXPECT_EQ(small->getLabel()->GetLabel(), "Materials list");
    // This is the second control of the test, so its label is in row 2 and its grid in row 3,
    // spanning four columns. getRows() and getCols() must report the same area, 2 by 4.
    EXPECT_EQ(cellOf(sizer, small->getLabel()), wxGBPosition(2, 0));
    EXPECT_EQ(cellOf(sizer, small->getGrid()), wxGBPosition(3, 0));
    EXPECT_EQ(sizer->FindItem(small->getGrid())->GetSpan(), wxGBSpan(1, 4));
    EXPECT_EQ(small->getRows(), 2);
    EXPECT_EQ(small->getCols(), 4);
}

// One column of each type against three rows: a complete one, one with values that have no text,
// and one with most keys left out. Missing keys must give a placeholder or default, not an
// exception.
TEST_F(GridDescriptorGUITest, CellsShowTheTableInTheCurrentUnits)
{
    auto units = boost::make_shared<ci::UnitsManager>();
    units->setCurrentUnitsSet(L"US");
    // Each choice pairs the text shown with the value stored. A row holds the stored value "in"
    // and the cell shows "Inside"; "up" matches no entry and gives "-".
    const ci::ChoiceList sides{{L"Inside", "in"}, {L"Outside", "out"}};
    const auto control =
        make(gridDescriptor({gridColumn("id", "int", L"ID"), gridColumn("used", "bool", L"Used"),
                             gridColumn("side", "choice", L"Side", {{"choices", sides}}),
                             gridColumn("lambda", "double", L"Lambda",
                                        {{"unit", std::wstring(L"W/mK")}, {"format", std::wstring(L"%.4f")}}),
                             gridColumn("t", "float", L"Thickness"), gridColumn("color", "color", L"Colour"),
                             gridColumn("picture", "image", L"Picture")}),
             units);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN and the largest double both count as no value and show "-". The third row has no "used"
    // entry, which reads as false, and no "side", which shows "-".
    control->set(std::vector<ParameterMap>{{{"id", 1},
                                            {"used", true},
                                            {"side", std::string("in")},
                                            {"lambda", 1.0},
                                            {"t", 0.2f},
                                            {"color", ci::math::vec4<float>(1, 0.5f, 0, 1)}},
                                           {{"id", 2},
                                            {"used", false},
                                            {"side", std::string("up")},
                                            {"lambda", nan},
                                            {"t", 0.3f},
                                            {"color", ci::math::vec4<float>(0, 0, 1, 1)}},
                                           {{"id", 3}, {"lambda", std::numeric_limits<double>::max()}}});
    wxGrid* grid = control->getGrid();
    ASSERT_EQ(grid->GetNumberRows(), 3);
    EXPECT_EQ(ci::test::columnTexts(*grid, 0), (std::vector<wxString>{"1", "2", "3"}));
    EXPECT_EQ(ci::test::columnTexts(*grid, 1), (std::vector<wxString>{_("yes"), _("no"), _("no")}));
    EXPECT_EQ(ci::test::columnTexts(*grid, 2), (std::vector<wxString>{"Inside", "-", "-"}));
    // 1 W/(m K) = 0.5778 Btu ft/(h ft2 F).
    EXPECT_EQ(ci::test::columnTexts(*grid, 3), (std::vector<wxString>{"0.5778", "-", "-"}));
    EXPECT_EQ(ci::test::columnTexts(*grid, 4), (std::vector<wxString>{"", "", ""})) << "no format, no text";
    // A component is multiplied by 255 and cut, not rounded: 0.5 gives 127.5 and so 127. The
    // cell's text stays empty, as the colour is its only content.
    EXPECT_EQ(grid->GetCellBackgroundColour(0, 5), wxColour(255, 127, 0));
    EXPECT_EQ(grid->GetCellBackgroundColour(1, 5), wxColour(0, 0, 255));
    EXPECT_EQ(grid->GetCellValue(0, 5), "");
    EXPECT_EQ(ci::test::columnTexts(*grid, 6), (std::vector<wxString>{"", "", ""}));
    EXPECT_TRUE(reports.binds.empty()) << "a table is never reported";
    // A value of another type shows the "default" table: none here.
    control->set(3.0);
    EXPECT_EQ(grid->GetNumberRows(), 0);
    // After the value of the wrong type the control still hands out a table, here an empty one, so
    // callers can cast the result of get() to the vector type.
    EXPECT_EQ(control->get().type(), typeid(std::vector<ParameterMap>));
}

// Follows one table through a series of clicks, where each step starts from the sort state the
// step before left behind. The order of the clicks therefore matters when this test is changed.
TEST_F(GridDescriptorGUITest, HeaderClicksSortWholeRowsAndReverseOnTheSortingColumn)
{
    // The sorting column is named by its bind, not by its header text or index.
    const auto control = make(gridDescriptor(materialColumns(), {{"sorting_col", std::string("lambda")}}));
    const std::vector<ParameterMap> table = {
        material(L"Brick", 0.9, {1, 0, 0, 1}), material(L"Insulation", 0.04, {0, 1, 0, 1}),
        material(L"Concrete", 2.0, {0, 0, 1, 1}),
        material(L"Unknown", std::numeric_limits<double>::quiet_NaN(), {1, 1, 0, 1}, false)};
    // The rows are given out of order on purpose: by conductivity the table rows 0 to 3 must
    // appear as 1, 0, 2, 3.
    control->set(table);
    wxGrid* grid = control->getGrid();
    const wxColour red(255, 0, 0), green(0, 255, 0), blue(0, 0, 255), yellow(255, 255, 0);
    // Reads the backgrounds afresh on each call. Texts and colours are separate cell attributes in
    // wxGrid, so a sort that moved only the texts would leave the colours at their old rows.
    const auto colours = [grid]
    {
        std::vector<wxColour> out;
        for (int k = 0; k < grid->GetNumberRows(); ++k)
            out.push_back(grid->GetCellBackgroundColour(k, 2));
        return out;
    };
    // Ascending at start; the missing value "-" is a text and follows the numbers.
    EXPECT_EQ(ci::test::columnTexts(*grid, 0),
              (std::vector<wxString>{"Insulation", "Brick", "Concrete", "Unknown"}));
    EXPECT_EQ(ci::test::columnTexts(*grid, 1), (std::vector<wxString>{"0.040", "0.900", "2.000", "-"}));
    EXPECT_EQ(colours(), (std::vector<wxColour>{green, red, blue, yellow})) << "colours move with their rows";
    EXPECT_EQ(ci::test::columnTexts(*grid, 3),
              (std::vector<wxString>{_("yes"), _("yes"), _("yes"), _("no")}));

    // The table is already sorted by column 1, so the very first click on it reverses the
    // direction. The texts then lead, and "-" comes out on top.
    ci::test::clickColumnHeader(*grid, 1);
    EXPECT_FALSE(grid->IsSortOrderAscending());
    EXPECT_EQ(ci::test::columnTexts(*grid, 0),
              (std::vector<wxString>{"Unknown", "Concrete", "Brick", "Insulation"}));
    EXPECT_EQ(colours(), (std::vector<wxColour>{yellow, blue, red, green}));
    ci::test::clickColumnHeader(*grid, 1);
    EXPECT_TRUE(grid->IsSortOrderAscending());
    EXPECT_EQ(ci::test::columnTexts(*grid, 0),
              (std::vector<wxString>{"Insulation", "Brick", "Concrete", "Unknown"}));

    // Another column keeps the direction; a second click on it reverses it.
    ci::test::clickColumnHeader(*grid, 1);
    ci::test::clickColumnHeader(*grid, 0);
    EXPECT_EQ(grid->GetSortingColumn(), 0);
    EXPECT_FALSE(grid->IsSortOrderAscending());
    EXPECT_EQ(ci::test::columnTexts(*grid, 0),
              (std::vector<wxString>{"Unknown", "Insulation", "Concrete", "Brick"}));
    EXPECT_EQ(colours(), (std::vector<wxColour>{yellow, green, blue, red}));
    ci::test::clickColumnHeader(*grid, 0);
    EXPECT_TRUE(grid->IsSortOrderAscending());
    EXPECT_EQ(ci::test::columnTexts(*grid, 0),
              (std::vector<wxString>{"Brick", "Concrete", "Insulation", "Unknown"}));

    // The stored table keeps its order.
    const auto& stored = boost::any_cast<const std::vector<ParameterMap>&>(control->get());
    // Sorting changes only the view. The grid now shows Brick, Concrete, Insulation, Unknown,
    // while the stored rows still begin with Brick and Insulation as they were set.
    EXPECT_EQ(boost::any_cast<std::wstring>(stored[0].at("name")), L"Brick");
    EXPECT_EQ(boost::any_cast<std::wstring>(stored[1].at("name")), L"Insulation");
    EXPECT_TRUE(reports.binds.empty());
}

// The column is of type string, yet cells that read as numbers compare by value. A plain text
// order would put "10" and "100" before "2" and "9".
TEST_F(GridDescriptorGUITest, NumbersSortAsNumbersAndBeforeTexts)
{
    // sorting_ascending set to false makes the first fill descending, so the first click on the
    // column turns it ascending.
    const auto control =
        make(gridDescriptor({gridColumn("v", "string", L"Value")},
                            {{"sorting_col", std::string("v")}, {"sorting_ascending", false}}));
    std::vector<ParameterMap> table;
    for (const wchar_t* v : {L"9", L"10", L"1a", L"2", L"x", L"100"})
        table.push_back({{"v", std::wstring(v)}});
    control->set(table);
    wxGrid* grid = control->getGrid();
    EXPECT_EQ(ci::test::columnTexts(*grid, 0), (std::vector<wxString>{"x", "1a", "100", "10", "9", "2"}));
    ci::test::clickColumnHeader(*grid, 0);
    EXPECT_EQ(ci::test::columnTexts(*grid, 0), (std::vector<wxString>{"2", "9", "10", "100", "1a", "x"}));
    // The shown order lists table row indices from top to bottom. "2" is row 3, "9" row 0, "10"
    // row 1, "100" row 5, "1a" row 2 and "x" row 4.
    EXPECT_EQ(control->getShownOrder(), (std::vector<int>{3, 0, 1, 5, 2, 4}));
}

TEST_F(GridDescriptorGUITest, WithoutASortingColumnHeaderClicksDoNothing)
{
    for (const char* sortingCol : {"", "no such column"})
    {
        SCOPED_TRACE(sortingCol);
        // Two cases must behave alike: the key missing from the descriptor, which the empty string
        // selects, and a key that names no column.
        ParameterMap extra;
        if (*sortingCol != '\0')
            extra["sorting_col"] = std::string(sortingCol);
        const auto control = make(gridDescriptor(materialColumns(), extra));
        control->set(std::vector<ParameterMap>{material(L"Concrete", 2.0, {0, 0, 1, 1}),
                                               material(L"Brick", 0.9, {1, 0, 0, 1})});
        wxGrid* grid = control->getGrid();
        ci::test::clickColumnHeader(*grid, 0);
        ci::test::clickColumnHeader(*grid, 1);
        // No column may be marked as sorting, and the rows stay in table order although both
        // clicked columns would have put Brick first.
        EXPECT_EQ(grid->GetSortingColumn(), wxNOT_FOUND);
        EXPECT_EQ(ci::test::columnTexts(*grid, 0), (std::vector<wxString>{"Concrete", "Brick"}));
    }
}

// set() compares the new table with the stored one by content. An equal table leaves the view
// alone, a different one is refilled and sorted by the column and direction the user chose last,
// not by those of the descriptor.
TEST_F(GridDescriptorGUITest, AnEqualTableKeepsTheUsersSortAndAChangedOneIsSortedAgain)
{
    const auto control = make(gridDescriptor(materialColumns(), {{"sorting_col", std::string("name")}}));
    std::vector<ParameterMap> table = {material(L"Brick", 0.9, {1, 0, 0, 1}),
                                       material(L"Air", 0.025, {0, 1, 0, 1}),
                                       material(L"Concrete", 2.0, {0, 0, 1, 1})};
    control->set(table);
    wxGrid* grid = control->getGrid();
    EXPECT_EQ(ci::test::columnTexts(*grid, 0), (std::vector<wxString>{"Air", "Brick", "Concrete"}));
    // Sorting by conductivity upwards happens to give the same order as sorting by name. The
    // second click reverses it, which tells the two columns apart.
    ci::test::clickColumnHeader(*grid, 1);
    EXPECT_EQ(ci::test::columnTexts(*grid, 0), (std::vector<wxString>{"Air", "Brick", "Concrete"}));
    ci::test::clickColumnHeader(*grid, 1); // now by conductivity, descending
    EXPECT_EQ(ci::test::columnTexts(*grid, 0), (std::vector<wxString>{"Concrete", "Brick", "Air"}));

    // A separate copy with equal rows. If it reset the sort to the descriptor's name column, Air
    // would come first.
    control->set(std::vector<ParameterMap>(table));
    EXPECT_EQ(ci::test::columnTexts(*grid, 0), (std::vector<wxString>{"Concrete", "Brick", "Air"}))
        << "the user's sort stays";

    // Row 1 is Air, whose conductivity rises from 0.025 to 5.0. In the descending sort it moves
    // from the last place to the first, which proves both the refill and the kept sort.
    table[1]["lambda"] = 5.0;
    control->set(table);
    EXPECT_EQ(ci::test::columnTexts(*grid, 0), (std::vector<wxString>{"Air", "Concrete", "Brick"}))
        << "a changed table is sorted by the current column";
    EXPECT_EQ(ci::test::columnTexts(*grid, 1), (std::vector<wxString>{"5.000", "2.000", "0.900"}));
    // A row fewer is a changed table too.
    table.pop_back();
    control->set(table);
    EXPECT_EQ(ci::test::columnTexts(*grid, 0), (std::vector<wxString>{"Air", "Brick"}));
}

TEST_F(GridDescriptorGUITest, ALongTableStopsGrowingAt500PixelsAndMakesRoomForTheScrollBar)
{
    const auto control =
        make(gridDescriptor({gridColumn("id", "int", L"ID"), gridColumn("name", "string", L"Name")}));
    std::vector<ParameterMap> table;
    for (int i = 0; i < 3; ++i)
        table.push_back({{"id", i}, {"name", std::wstring(L"Brick")}});
    control->set(table);
    wxGrid* grid = control->getGrid();
    // Adds up the real column widths and row heights. It is called again after each fill, since
    // the columns may be resized to their contents.
    const auto sums = [grid]
    {
        int w = 0, h = 0;
        for (int j = 0; j < grid->GetNumberCols(); ++j)
            w += grid->GetColSize(j);
        for (int k = 0; k < grid->GetNumberRows(); ++k)
            h += grid->GetRowSize(k);
        return wxSize(w, h);
    };
    const wxSize shortSums = sums();
    // A short table asks for exactly its cells plus the header row. Nothing is added for row
    // labels, as their width is 0.
    EXPECT_EQ(grid->GetMinSize(), wxSize(shortSums.x, shortSums.y + grid->GetColLabelSize()));

    // The first three rows are kept and 197 are added, 200 in all, with ids that go on from 3.
    for (int i = 3; i < 200; ++i)
        table.push_back({{"id", i}, {"name", std::wstring(L"Brick")}});
    control->set(table);
    const wxSize longSums = sums();
    // Stops the test if the rows don't exceed the limit, since the next check only means something
    // for a table that has to scroll.
    ASSERT_GT(longSums.y + grid->GetColLabelSize(), 500);
    // The width grows by 28 pixels once the height is cut, so that the vertical scroll bar doesn't
    // cover part of the last column.
    EXPECT_EQ(grid->GetMinSize(), wxSize(longSums.x + 28, 500));
}

// The size entry selects the grid class, and a size event then makes the table share out its
// width. The event is sent by hand, so the result doesn't depend on when the platform delivers its
// own.
TEST_F(GridDescriptorGUITest, TheStretchingTableSharesItsWidthAmongItsColumns)
{
    const auto control =
        make(gridDescriptor({gridColumn("id", "int", L"ID"), gridColumn("name", "string", L"Name"),
                             gridColumn("note", "string", L"Note")},
                            {{"size", ci::math::vec2<int>(600, -1)}}));
    ASSERT_NE(dynamic_cast<ZEZFlexGrid*>(control->getGrid()), nullptr)
        << "a width asks for the stretching table";
    control->set(std::vector<ParameterMap>{{{"id", 1},
                                            {"name", std::wstring(L"Brick")},
                                            {"note", std::wstring(L"A much longer remark on the brick")}}});
    wxGrid* grid = control->getGrid();
    frame->SetSize(wxSize(900, 500));
    panel->Layout();
    // ProcessWindowEvent runs the handlers at once, so the column widths can be read straight
    // after it. The event claims 700 pixels whatever the real size of the grid is.
    wxSizeEvent resized(wxSize(700, 300), grid->GetId());
    resized.SetEventObject(grid);
    grid->ProcessWindowEvent(resized);
    int total = 0;
    for (int j = 0; j < 3; ++j)
        total += grid->GetColSize(j);
    // The width to share is the smaller of the event's width and that of the containing sizer, but
    // not less than the grid's minimum. With a sizer of 650 and a minimum of 600 it is 650.
    const int available =
        std::max(std::min(700, grid->GetContainingSizer()->GetSize().x), grid->GetMinSize().x);
    // The sum must match to the pixel. Shares are whole numbers, so what the division drops has to
    // end up in the last column.
    EXPECT_EQ(total, available) << "the last column takes the rest";
    EXPECT_GT(grid->GetColSize(2), grid->GetColSize(1)) << "the longer texts get the wider column";
    EXPECT_GE(grid->GetColSize(0), grid->GetColMinimalAcceptableWidth());

    // A table without a width and centred is the plain grid.
    const auto plain = make(gridDescriptor({gridColumn("id", "int", L"ID")}));
    EXPECT_EQ(dynamic_cast<ZEZFlexGrid*>(plain->getGrid()), nullptr);
}

TEST_F(GridDescriptorGUITest, DisablingTheTableAndItsCorner)
{
    const auto control = make(gridDescriptor(materialColumns()));
    control->enableInputs(false);
    EXPECT_FALSE(control->getGrid()->IsEnabled());
    control->enableInputs(true);
    EXPECT_TRUE(control->getGrid()->IsEnabled());
    // The start value lies outside the panel, so the check fails if the call leaves the point
    // untouched. The corner of the control is that of its label, which sits above the grid.
    wxPoint corner(-5, -5);
    control->getTopLeftCorner(corner);
    EXPECT_EQ(corner, control->getLabel()->GetPosition());
}

} // namespace grid_descriptor_gui_test
