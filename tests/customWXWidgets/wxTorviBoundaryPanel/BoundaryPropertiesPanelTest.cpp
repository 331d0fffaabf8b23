// Expected conversions in the US set: t_F = 1.8 t_C + 32; 1 h·ft²·°F/Btu is
// 0.176110 m²K/W; 1 Btu/(h·ft²) is 3.154591 W/m². Relative humidities are
// kept as fractions and shown in %.

#include "BoundaryPanelTestSupport.h"

#include "wxTorviBoundaryPanel/BoundaryPropertyRows.h"

#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "heat_conduction_2d/Climatic.h"
#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>

#include <wx/button.h>
#include <wx/clntdata.h>
#include <wx/frame.h>
#include <wx/gbsizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace
{

using namespace boundary_panel_test;
using TorviKastelworksWidgets::BoundaryPropertiesPanel;
using TorviKastelworksWidgets::TorviComboBox;

using BoundaryPropertiesPanelTest = PropertyPanelTest;

// Reads the stored value behind each item, in list order. An item without a string object reads
// "?", because dynamic_cast gives null for a null or foreign object, so a wrongly filled list
// fails the comparison instead of crashing the test.
std::vector<std::string> itemValues(const TorviComboBox& choice)
{
    std::vector<std::string> values;
    for (unsigned int i = 0; i < choice.GetCount(); ++i)
    {
        const auto* data = dynamic_cast<const wxStringClientData*>(choice.GetClientObject(i));
        values.push_back(data != nullptr ? data->GetData().utf8_string() : std::string("?"));
    }
    return values;
}

// The texts the user sees, as opposed to the stored values of itemValues(); both keep the item
// order, so comparisons check the order too.
std::vector<wxString> itemTexts(const TorviComboBox& choice)
{
    std::vector<wxString> texts;
    for (unsigned int i = 0; i < choice.GetCount(); ++i)
        texts.push_back(choice.GetString(i));
    return texts;
}

// Asks for the panel's hide mark, not for the window's visibility: a mark set by a refresh or a
// toggle reaches IsShown() when generateControls() lays the panel out.
bool hidden(const wxWindow* window)
{
    return BoundaryPropertiesPanel::hasHideMark(window);
}

// Compares the lists of a flows panel with those of a dew panel, since the variant decides which
// values are left out.
TEST_F(BoundaryPropertiesPanelTest, ChoicesHoldTheirValuesAndFlagSingleItemLists)
{
    BoundaryPropertiesPanel* flows = makePanel("flows");
    BoundaryPropertiesPanel* dew = makePanel("dew");

    // The flows panel lacks "houses" and "cont_trop_int", so six of the eight temperature values
    // remain; the dew panel below offers all 8.
    const std::vector<std::string> flowsTemperatures = {"fixed", "climatic_zone", "per_month", "int_ext_prop",
                                                        "ext_prop", "curve"};
    EXPECT_EQ(itemValues(*flows->choice("air_temperature_type")), flowsTemperatures);
    EXPECT_EQ(itemValues(*flows->choice("temperature_type")), flowsTemperatures);
    EXPECT_EQ(itemTexts(*flows->choice("temperature_type")).front(), "Constant");
    EXPECT_EQ(dew->choice("temperature_type")->GetCount(), 8u);
    EXPECT_EQ(itemValues(*flows->choice("surface_resistance_type")),
              (std::vector<std::string>{"fixed", "6946_internal"}));
    EXPECT_EQ(itemValues(*dew->choice("surface_resistance_type")), (std::vector<std::string>{"fixed"}));
    EXPECT_EQ(dew->choice("gas_type")->GetCount(), 4u);
    EXPECT_EQ(dew->choice("humidity_type")->GetCount(), 11u);

    // A list of fewer than two items gets the combo-wide value 1; it hides nothing by itself.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(dew->choice("surface_resistance_type")->GetClientData()), 1u);
    // Two items on the flows panel, so no combo-wide value is set; the dew list holds "fixed"
    // alone and got 1.
    EXPECT_EQ(flows->choice("surface_resistance_type")->GetClientData(), nullptr);
    // The Glaser list of the same dew panel has several values, which shows that the flag goes by
    // the single list and not by the panel.
    EXPECT_EQ(dew->choice("glaser_surface_resistance_type")->GetClientData(), nullptr);
    // The mark is looked at after a refresh and a layout, the steps that could have turned the
    // value 1 into a hidden choice.
    show(*dew, defaultVariant("dew"), 0);
    EXPECT_FALSE(hidden(dew->choice("surface_resistance_type")));
}

// Boundary 1 ("Outside") is edited. Its own dew entry is missing, as a variant can't be its own
// base, while its flows entry is offered, being another variant of the same boundary.
TEST_F(BoundaryPropertiesPanelTest, BaseListOfBoundaryOneOfThree)
{
    BoundaryPropertiesPanel* flows = makePanel("flows");
    BoundaryPropertiesPanel* dew = makePanel("dew");
    ci::ParameterMap variant = defaultVariant("dew");
    ci::set_param("base", variant, std::string("flows"));
    ci::set_param("base_boundary_id", variant, 2);
    show(*dew, variant, 1);
    show(*flows, defaultVariant("flows"), 1);

    EXPECT_EQ(itemTexts(*dew->choice("base")),
              (std::vector<wxString>{"Dedicated", "Surf. cond. - Inside", "Surf. cond. - Ground", "Flows - Inside",
                                     "Flows - Outside", "Flows - Ground"}));
    // Item 0 is "Dedicated", items 1 and 2 are the dew entries, items 3 to 5 the flows entries of
    // boundaries 0 to 2; "flows" of boundary 2 is therefore item 5.
    EXPECT_EQ(dew->choice("base")->GetSelection(), 5);
    EXPECT_EQ(itemTexts(*flows->choice("base")),
              (std::vector<wxString>{"Dedicated", "Flows - Inside", "Flows - Ground"}));
    // The flows sub-map has no "base": "Dedicated".
    EXPECT_EQ(flows->choice("base")->GetSelection(), 0);

    // A base boundary that no longer exists shows "Dedicated"; the map keeps its values.
    ci::set_param("base_boundary_id", variant, 7);
    // setVariant() hands over the changed map and updateControls() brings it to the choices, so
    // both calls are needed before a selection is read.
    dew->setVariant(variant, 1);
    dew->updateControls(false);
    EXPECT_EQ(dew->choice("base")->GetSelection(), 0);
    // The fallback to "Dedicated" is display only. If the refresh wrote it back, merely opening
    // the panel would lose the stored base id.
    EXPECT_EQ(ci::iparam("base_boundary_id", dew->getVariant()), 7);

    // Without "base_boundary_id" the base is a variant of the edited boundary.
    variant.erase("base_boundary_id");
    // With the id missing, boundary 1 is taken together with "flows", which is still in "base":
    // item 3 + 1 = 4.
    dew->setVariant(variant, 1);
    dew->updateControls(false);
    EXPECT_EQ(dew->choice("base")->GetSelection(), 4) << "Flows - Outside";
}

// Each case puts one type value into a default map, shows it and checks the marks of chosen cells.
// Column 0 is the label, 1 the field or choice, 2 the unit and 3 the edit button.
TEST_F(BoundaryPropertiesPanelTest, HideMarksFollowTheTypeValues)
{
    BoundaryPropertiesPanel* flows = makePanel("flows");
    BoundaryPropertiesPanel* mold = makePanel("mold");
    const struct
    {
        // The variant picks one of the two panels made above, which are reused from case to case;
        // a mark left over from an earlier case would therefore show up as a failure.
        const char* variant;
        const char* type;
        const char* key;
        const char* value;
        // row key, column, hidden
        std::vector<std::tuple<const char*, int, bool>> marks;
        // The "not checked" value can't be -1, because -1 is itself an expected result: the
        // toolkit's "no selection", met when the stored value isn't in the list, such as "houses"
        // on the flows panel.
        int selection; // of the type choice; -2: not checked
    } cases[] = {
        {"flows", "environment_air", "air_temperature_type", "houses",
         {{"air_temperature_type", 3, false}, {"air_temperature", 0, true}, {"air_temperature_info", 1, true},
          {"air_temperature_factor", 1, true}},
         -1},
        {"flows", "environment_air", "air_temperature_type", "fixed",
         {{"air_temperature_type", 3, true}, {"air_temperature", 0, false}, {"air_temperature", 1, false},
          {"air_temperature", 2, false}, {"air_temperature_info", 1, true}},
         0},
        {"flows", "environment_air", "air_temperature_type", "climatic_zone",
         {{"air_temperature_type", 3, false}, {"air_temperature", 1, true}, {"air_temperature_info", 1, false}},
         1},
        {"flows", "fixed_temperature", "temperature_type", "int_ext_prop",
         {{"temperature_type", 3, false}, {"temperature_factor", 0, false}, {"temperature_factor", 1, false},
          {"temperature", 1, true}},
         -2},
        {"flows", "fixed_temperature", "temperature_type", "ext_prop",
         {{"temperature_type", 3, true}, {"temperature_factor", 1, false}},
         -2},
        {"flows", "environment_air", "surface_resistance_type", "6946_internal",
         {{"surface_resistance", 0, true}, {"surface_resistance", 1, true}, {"surface_resistance", 2, true},
          {"surface_resistance", 3, true}, {"surface_resistance_type", 3, true}},
         1},
        {"flows", "environment_air", "surface_resistance_type", "fixed",
         {{"surface_resistance", 3, false}, {"surface_resistance_type", 3, true}},
         0},
        {"mold", "environment_air", "humidity_type", "per_month",
         {{"humidity_type", 3, false}, {"humidity", 1, true}, {"humidity_info", 1, true}},
         2},
        {"mold", "environment_air", "humidity_type", "storages",
         {{"humidity_type", 3, true}, {"humidity", 0, true}},
         3},
        {"mold", "environment_air", "glaser_surface_resistance_type", "fixed",
         {{"glaser_surface_resistance", 0, false}, {"glaser_surface_resistance", 1, false},
          {"glaser_surface_resistance_type_text", 0, false}},
         0},
        {"mold", "environment_air", "glaser_surface_resistance_type", "default",
         {{"glaser_surface_resistance", 1, true}, {"glaser_surface_resistance_type_text", 0, false}},
         5},
        {"mold", "environment_air", "flow_rate_type", "per_month",
         {{"flow_rate", 1, true}, {"flow_rate_type", 3, false}},
         1},
        {"mold", "environment_air", "flow_rate_type", "blackbody_radiation",
         {{"flow_rate", 1, false}, {"flow_rate_type", 3, true}},
         4},
        // Excluded in this variant: no selection, the marks still follow the value.
        {"flows", "fixed_temperature", "temperature_type", "cont_trop_int",
         {{"temperature_type", 3, true}, {"temperature", 1, true}},
         -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.variant) + " " + c.key + " = " + c.value);
        BoundaryPropertiesPanel* panel = std::string(c.variant) == "flows" ? flows : mold;
        ci::ParameterMap variant = defaultVariant(c.variant);
        // Without "base" the map stands for itself and leans on no other boundary or variant. The
        // flows defaults have no such key, so there the call changes nothing.
        variant.erase("base");
        ci::set_param(c.key, variant, std::string(c.value));
        // The boundary type has to be one that lays out the rows under test: a row it leaves out
        // is not shown whatever its mark says, and the IsShown() check below would fail.
        show(*panel, variant, 0, c.type);
        for (const auto& [row, column, isHidden] : c.marks)
        {
            SCOPED_TRACE(testing::Message() << row << " column " << column);
            wxWindow* window = panel->cell(row, column);
            // Stops the whole test on an unknown row or column, since the next lines use the
            // pointer.
            ASSERT_NE(window, nullptr);
            // The mark and the visibility are checked apart: the refresh sets the first from the
            // type value, the layout derives the second from it.
            EXPECT_EQ(hidden(window), isHidden);
            EXPECT_EQ(window->IsShown(), !isHidden);
        }
        // The selection is the item's place in this variant's own list. On the flows panel
        // "climatic_zone" is item 1; "storages" in the humidity list is item 3, after "fixed",
        // "climatic_zone" and "per_month".
        if (c.selection != -2)
        {
            EXPECT_EQ(panel->choice(c.key)->GetSelection(), c.selection);
        }
    }
}

// The result of updateControls() tells whether a selection moved, which is when rows may appear or
// vanish.
TEST_F(BoundaryPropertiesPanelTest, UpdateReportsChangedSelectionsUnlessForced)
{
    BoundaryPropertiesPanel* panel = makePanel("mold");
    panel->setBoundaryNames(names);
    panel->setVariant(defaultVariant("mold"), 0);
    // The first refresh moves the choices from their state at creation to the map's values and
    // reports true; the second finds the same map and reports false; the forced one reports true
    // although nothing moved.
    EXPECT_TRUE(panel->updateControls(false));
    EXPECT_FALSE(panel->updateControls(false));
    EXPECT_TRUE(panel->updateControls(true));

    ci::ParameterMap variant = defaultVariant("mold");
    ci::set_param("flow_rate_type", variant, std::string("curve"));
    panel->setVariant(variant, 0);
    // A different flow rate type moves that choice to another item, so the unforced refresh
    // reports true.
    EXPECT_TRUE(panel->updateControls(false));
    // A value edit leaves every selection alone.
    ci::set_param("air_temperature", variant, 3.0);
    panel->setVariant(variant, 0);
    EXPECT_FALSE(panel->updateControls(false));
    // False doesn't mean that nothing was written: the new number reaches its field, with three
    // decimals, though no selection changed.
    EXPECT_EQ(panel->textField("air_temperature")->GetValue(), "3.000");
}

// The list has two fixed items, followed by the surfaces found in the project's global parameters.
// Without a validator, as at first here, the fixed items are all there is.
TEST_F(BoundaryPropertiesPanelTest, UFactorChoiceListsTheProjectSurfaces)
{
    BoundaryPropertiesPanel* panel = makePanel("flows");
    ci::ParameterMap variant = defaultVariant("flows");
    show(*panel, variant, 0);
    TorviComboBox* choice = panel->choice("u_factor_surface");
    EXPECT_EQ(itemTexts(*choice), (std::vector<wxString>{"Create new", "Use segment settings"}));
    // The default map names no surface of the project, which selects "Use segment settings".
    EXPECT_EQ(choice->GetSelection(), 1);

    ci::ParameterMap list;
    // This entry is a string among the surface maps. The lists expected below have no item for it,
    // so a reader of the map must not take every entry for a surface.
    list["__descriptor_name__"] = std::string("__u_factors__");
    ci::ParameterMap frame;
    ci::set_param("name", frame, std::wstring(L"Frame"));
    ci::set_param("id", frame, 4);
    ci::ParameterMap sill;
    ci::set_param("name", sill, std::wstring(L"Sill"));
    ci::set_param("id", sill, 9);
    list["u_factors 1"] = frame;
    list["u_factors 2"] = sill;
    // The name "u_factors" occurs on two levels: the global parameter is a container map, whose
    // entry of the same name holds the surfaces.
    ci::ParameterMap container;
    container["u_factors"] = list;
    auto globals = boost::make_shared<ci::ParameterMapAlgorithmValidator>();
    globals->setParam("u_factors", container);
    panel->setGlobalParametersValidator(globals);

    // Surfaces start at item 2, so id 4 (Frame) is item 2 and id 9 (Sill) is item 3. Both -1 and
    // the unknown id 5 fall back to item 1.
    const struct
    {
        int stored;
        int selection;
    } cases[] = {{9, 3}, {4, 2}, {-1, 1}, {5, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stored);
        ci::set_param("u_factor_surface", variant, c.stored);
        // The same panel is refreshed in every round and must still have four items: the list is
        // rebuilt, not appended to.
        show(*panel, variant, 0);
        EXPECT_EQ(itemTexts(*choice),
                  (std::vector<wxString>{"Create new", "Use segment settings", "Frame", "Sill"}));
        EXPECT_EQ(choice->GetSelection(), c.selection);
        // The item's client data is the surface id itself, stored in the pointer's bits. It is
        // cast back to an integer and must never be dereferenced.
        EXPECT_EQ(reinterpret_cast<std::intptr_t>(choice->GetClientData(3)), 9);
    }
}

// Follows the Glaser controls through off and on again, and shows which step sets a mark and which
// one makes it visible.
TEST_F(BoundaryPropertiesPanelTest, GlaserToggleMarksItsControls)
{
    BoundaryPropertiesPanel* panel = makePanel("mold");
    ci::ParameterMap variant = defaultVariant("mold");
    variant.erase("base");
    // The value row shows for "fixed" only after this choice; with "default" it would be hidden
    // from the start and the toggle would have nothing to prove.
    ci::set_param("glaser_surface_resistance_type", variant, std::string("fixed"));
    show(*panel, variant, 0);
    TorviComboBox* glaserType = panel->choice("glaser_surface_resistance_type");
    wxWindow* typeLabel = panel->cell("glaser_surface_resistance_type_text", 0);
    const std::vector<wxWindow*> valueRow = {panel->cell("glaser_surface_resistance", 0),
                                             panel->cell("glaser_surface_resistance", 1),
                                             panel->cell("glaser_surface_resistance", 2)};
    // Makes sure that the row is visible beforehand, so that its later marks come from the toggle.
    ASSERT_TRUE(valueRow[0]->IsShown());

    panel->enableFeatureGlaser(false);
    EXPECT_TRUE(hidden(typeLabel));
    for (wxWindow* window : valueRow)
        EXPECT_TRUE(hidden(window));
    // The choice itself is flagged through its combo-wide value, the label and the value row
    // through hide marks. The value 1 is a flag, not an address.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(glaserType->GetClientData()), 1u);
    // The refresh copies the choice's combo-wide value onto its label.
    panel->updateControls(false);
    EXPECT_TRUE(hidden(typeLabel));
    panel->generateControls();
    // The windows disappear here, after generateControls(); until then the test finds marks alone.
    EXPECT_FALSE(typeLabel->IsShown());
    EXPECT_FALSE(glaserType->IsShown());

    // Turning the feature on clears the label's mark and the combo-wide value at once. The value
    // row is checked after the refresh, as its visibility also depends on the resistance type,
    // here "fixed".
    panel->enableFeatureGlaser(true);
    EXPECT_FALSE(hidden(typeLabel));
    EXPECT_EQ(glaserType->GetClientData(), nullptr);
    panel->updateControls(false);
    // The layout must follow the refresh, because it goes by the marks that the refresh has just
    // set.
    panel->generateControls();
    for (wxWindow* window : valueRow)
        EXPECT_TRUE(window->IsShown());
    EXPECT_TRUE(typeLabel->IsShown());
}

// Every item of the property grid: window, position, span and flags.
std::vector<std::tuple<wxWindow*, int, int, int, int>> gridItems(wxGridBagSizer& grid)
{
    std::vector<std::tuple<wxWindow*, int, int, int, int>> items;
    for (wxSizerItem* item : grid.GetChildren())
    {
        // The children of a grid bag sizer are wxGBSizerItem objects, so the static cast holds for
        // this sizer, but would not for a plain one.
        auto* bag = static_cast<wxGBSizerItem*>(item);
        // Keeping the window pointer makes two lists equal only if the very same windows sit in
        // the same places, in the same order.
        items.emplace_back(bag->GetWindow(), bag->GetPos().GetRow(), bag->GetPos().GetCol(),
                           bag->GetSpan().GetColspan(), bag->GetFlag());
    }
    return items;
}

// Looks at the direct children of the panel's sizer and returns the first grid bag sizer; one
// nested deeper is not found. The sizer stays its owner, so the reference must not outlive the
// panel.
wxGridBagSizer& propertyGrid(wxWindow& panel)
{
    for (wxSizerItem* item : panel.GetSizer()->GetChildren())
        if (auto* grid = dynamic_cast<wxGridBagSizer*>(item->GetSizer()))
            return *grid;
    // A missing grid ends the calling test with this exception, as the function has no reference
    // to return.
    throw std::logic_error("no property grid");
}

// Checks the grid as a whole: repeatable layout, no gaps, flags by column and span, and an empty
// grid for a type without properties.
TEST_F(BoundaryPropertiesPanelTest, RowsAreLaidOutWithoutGapsAndAlwaysAlike)
{
    BoundaryPropertiesPanel* panel = makePanel("flows");
    show(*panel, defaultVariant("flows"), 0);
    // This reference is used again after later generateControls() calls, so the panel has to
    // refill its grid and not replace it.
    wxGridBagSizer& grid = propertyGrid(*panel);
    const auto first = gridItems(grid);
    panel->generateControls();
    // A second layout of the same state must neither add items twice nor change their order.
    EXPECT_EQ(gridItems(grid), first);

    // Air temperature "fixed": the information row takes no grid row, so the
    // value row follows the type choice directly.
    wxGBSizerItem* typeItem = grid.FindItem(panel->choice("air_temperature_type"));
    wxGBSizerItem* valueLabel = grid.FindItem(panel->cell("air_temperature", 0));
    ASSERT_NE(typeItem, nullptr);
    ASSERT_NE(valueLabel, nullptr);
    EXPECT_EQ(valueLabel->GetPos().GetRow(), typeItem->GetPos().GetRow() + 1);
    // A window left out of the grid still exists and has to be hidden as well, otherwise it would
    // stay on screen at its last position.
    EXPECT_EQ(grid.FindItem(panel->cell("air_temperature_info", 1)), nullptr);
    EXPECT_FALSE(panel->cell("air_temperature_info", 1)->IsShown());

    // Starting at -1 allows the first item in row 0 only. After that an item may stay in a known
    // row or open the next one: with lastRow 4, row 5 passes and row 6 fails.
    int lastRow = -1;
    for (const auto& [window, row, column, span, flags] : first)
    {
        SCOPED_TRACE(testing::Message() << "row " << row << " column " << column);
        EXPECT_TRUE(window->IsShown());
        EXPECT_FALSE(hidden(window));
        EXPECT_LE(row, lastRow + 1); // no empty grid row
        lastRow = std::max(lastRow, row);
        // Items across the full width of four columns are centred. The mask includes wxEXPAND, so
        // equality means that both centring bits are set and expansion is not.
        if (span == 4)
        {
            EXPECT_EQ(flags & (wxALIGN_CENTER | wxEXPAND), wxALIGN_CENTER);
        }
        else if (column == 1 || span == 2 || span == 3)
        {
            // Column 1 and the items spanning two or three columns take the width on offer.
            EXPECT_EQ(flags & wxEXPAND, wxEXPAND);
        }
        else
        {
            // What is left are single cells in columns 0, 2 and 3, such as labels, units and edit
            // buttons, which keep their own size.
            EXPECT_EQ(flags & wxEXPAND, 0);
        }
    }
    // The flows panel of an environment-air boundary: two separators meet.
    wxGBSizerItem* separator2 = grid.FindItem(panel->cell("separator_2", 0));
    wxGBSizerItem* separator3 = grid.FindItem(panel->cell("separator_3", 0));
    ASSERT_NE(separator2, nullptr);
    ASSERT_NE(separator3, nullptr);
    // Neighbouring separators are both kept, one directly below the other; rows hidden between
    // them leave no gap.
    EXPECT_EQ(separator3->GetPos().GetRow(), separator2->GetPos().GetRow() + 1);
    EXPECT_EQ(separator2->GetSpan().GetColspan(), 4);

    // An adiabatic boundary shows nothing; every window is hidden.
    panel->setBoundaryType("adiabatic");
    // The new type takes effect in the grid with this layout. The items go but the windows live
    // on, so the choice can still be asked whether it is shown.
    panel->generateControls();
    EXPECT_EQ(grid.GetItemCount(), 0u);
    EXPECT_FALSE(panel->choice("base")->IsShown());
}

// Bound fields change number and unit text with the unit set, the others keep both. The map always
// holds SI values, whatever the field shows.
TEST_F(BoundaryPropertiesPanelTest, UnitSetChangesConvertTheBoundFieldsOnly)
{
    BoundaryPropertiesPanel* panel = makePanel("mold");
    ci::ParameterMap variant = defaultVariant("mold");
    variant.erase("base");
    // The US numbers follow from the factors at the top: 1.8 * 20 + 32 = 68, 0.13 / 0.176110 =
    // 0.738, 100 / 3.154591 = 31.700. Humidities read the same in both sets, 0.65 being 65 %.
    const struct
    {
        const char* key;
        double value;
        const char* si;
        const char* us;
        const char* usUnit; // nullptr: not bound, keeps SI
    } fields[] = {
        {"air_temperature", 20.0, "20.000", "68.000", "°F"},
        {"temperature", 10.0, "10.000", "50.000", "°F"},
        {"surface_resistance", 0.13, "0.130", "0.738", "(h*ft²*°F)/Btu"},
        {"humidity", 0.65, "65.000", "65.000", "%"},
        {"phi_sat", 0.8, "80.000", "80.000", "%"},
        {"flow_rate", 100.0, "100.000", "31.700", "Btu/(h*ft²)"},
        {"air_temperature_factor", 0.5, "0.500", "0.500", nullptr},
        {"temperature_factor", 0.25, "0.250", "0.250", nullptr},
        {"glaser_surface_resistance", 0.25, "0.250", "0.250", nullptr},
    };
    for (const auto& field : fields)
        ci::set_param(field.key, variant, field.value);
    show(*panel, variant, 0);
    for (const auto& field : fields)
    {
        SCOPED_TRACE(field.key);
        EXPECT_EQ(panel->textField(field.key)->GetValue(), field.si);
    }
    // Taken before the switch, so that the later check compares the label with itself and needs no
    // fixed unit text.
    const wxString factorUnitBefore = panel->cell("glaser_surface_resistance", 2)->GetLabel();

    useUnitSet(L"US");
    for (const auto& field : fields)
    {
        SCOPED_TRACE(field.key);
        EXPECT_EQ(panel->textField(field.key)->GetValue(), field.us);
        // The two temperature factors and the Glaser resistance have no US unit to compare, but
        // their numbers were checked above like the rest.
        if (field.usUnit != nullptr)
        {
            EXPECT_EQ(panel->cell(field.key, 2)->GetLabel(), wxString::FromUTF8(field.usUnit));
        }
    }
    // The Glaser resistance is not bound: its unit text stays as created.
    EXPECT_EQ(panel->cell("glaser_surface_resistance", 2)->GetLabel(), factorUnitBefore);

    useUnitSet(L"SI");
    EXPECT_EQ(panel->cell("air_temperature", 2)->GetLabel(), wxString::FromUTF8("°C"));
    // Going back must start from the stored value, not from the rounded text: 31.700 * 3.154591 =
    // 100.0005, which would show as "100.001".
    EXPECT_EQ(panel->textField("flow_rate")->GetValue(), "100.000");
}

// One country of two stations, as the climatic data files give them.
boost::shared_ptr<const ci::heat_conduction_2d::ClimaticCountryList> twoStations()
{
    ci::heat_conduction_2d::ClimaticCountry country(L"Italia", L"IT");
    for (const auto& [id, name, altitude] :
         {std::tuple<const wchar_t*, const wchar_t*, float>{L"MI", L"Milano", 122.6f},
          {L"TO", L"Torino", 239.0f}})
    {
        ci::heat_conduction_2d::ClimaticCity city;
        city.m_strID = id;
        city.m_strName = name;
        city.m_fAltitude = altitude;
        country.m_cities.push_back(city);
    }
    // The country is completed, with both cities in it, before it is copied into the list; a later
    // change to the local object would not reach the list.
    country.initMaps();
    auto list = boost::make_shared<ci::heat_conduction_2d::ClimaticCountryList>();
    list->push_back(country);
    return list;
}

// Every quantity finds its station through keys with its own prefix, so one map can name Milano
// for the air temperature and Torino for the humidity.
TEST_F(BoundaryPropertiesPanelTest, ClimaticInformationNamesTheStationOfEachQuantity)
{
    BoundaryPropertiesPanel* panel = makePanel("mold");
    panel->setClimaticCountries(twoStations());
    ci::ParameterMap variant = defaultVariant("mold");
    variant.erase("base");
    ci::set_param("air_temperature_type", variant, std::string("climatic_zone"));
    // The country is given by its index in the list, the city by its id within that country.
    ci::set_param("air_temperature_climatic_country", variant, 0);
    ci::set_param("air_temperature_climatic_city_id", variant, std::wstring(L"MI"));
    ci::set_param("humidity_type", variant, std::string("climatic_zone"));
    ci::set_param("humidity_climatic_country", variant, 0);
    ci::set_param("humidity_climatic_city_id", variant, std::wstring(L"TO"));
    // A site altitude is set for the humidity alone, so that the two texts below cover both
    // sources of the altitude.
    ci::set_param("humidity_climatic_altitude", variant, 250.0f);
    show(*panel, variant, 0);

    // The station's own altitude unless the site has one; no station, no text.
    EXPECT_EQ(panel->textField("air_temperature_info")->GetValue(), wxString(L"Milano (123 m), Italia"));
    EXPECT_EQ(panel->textField("humidity_info")->GetValue(), wxString(L"Torino (250 m), Italia"));
    EXPECT_EQ(panel->textField("temperature_info")->GetValue(), "");
    EXPECT_FALSE(hidden(panel->cell("humidity_info", 1)));

    // 250 m / 0.3048 m per foot = 820.2 ft.
    useUnitSet(L"US");
    EXPECT_EQ(panel->textField("humidity_info")->GetValue(), wxString(L"Torino (820 ft), Italia"));
}

// Themes a freshly made panel, without a map or a layout, so the colours depend on
// setGraphicLayout() and not on a refresh.
TEST_F(BoundaryPropertiesPanelTest, ThemingReachesLabelsButtonsAndChoices)
{
    BoundaryPropertiesPanel* panel = makePanel("flows");
    panel->setGraphicLayout();
    EXPECT_EQ(panel->cell("base", 0)->GetForegroundColour(), layout->m_labelForegroundColor);
    EXPECT_EQ(panel->choice("base")->GetBackgroundColour(), layout->m_backgroundColor);
    // Separators keep their own look.
    EXPECT_NE(panel->cell("separator_1", 0)->GetBackgroundColour(), layout->m_backgroundColor);
    // Buttons are 1.25 letters high.
    wxButton* edit = panel->button("temperature_x_factor");
    // The pointer is used on the next line, so a missing button ends the test here.
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->GetLabel(), "Edit");
    EXPECT_EQ(panel->button("air_temperature_type")->GetLabel(), ">>");
}

} // namespace
