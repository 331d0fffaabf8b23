// The browser as init leaves it, over empty data folders, with the built-in
// catalogues: its pages, lists and radio buttons, a copy made from it, and
// the worked examples of both catalogue pages typed as a user types them.
// The expected texts are the hand computations beside each row: λ read off
// the straight line between two tabulated densities, the correction of
// UNI 10351 m + (ψ − u) · 100 · Δm, the one of UNI EN 1745 exp(f · u) − 1, and
// μ = 187.52 / δ for the UNI 10351 permeabilities (the single-precision
// 187.52 the program holds).

#include "BrowserTestSupport.h"

#include "GuiTestEnvironment.h"
#include "KeyboardInput.h"
#include "ModalDialogAnswers.h"
#include "heat_conduction_2d/Material.h"
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviConstructionMaterials2/BuiltInCatalogueTables.h"
#include "wxTorviConstructionMaterials2/BuiltInCatalogues.h"
#include "wxTorviConstructionMaterials2/TorviConstructionMaterials.h"
#include "wxTorviConstructionMaterials2/TorviConstructionMaterialsHumidityUNI10456Dlg.h"
#include "wxTorviConstructionMaterials2/TorviConstructionMaterialsWidget.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <stdlib.h>

namespace builtin_pages_test
{
namespace
{

using namespace TorviKastelworksWidgets;
using materials_test::InResourceFolder;
using materials_test::pressOn;
using materials_test::ScratchFolder;
using materials_test::sendCommand;
using Material = ci::heat_conduction_2d::Material;

// The name is UTF-8 and has to match a row exactly, case included. A missing name fails the test,
// but the fatal assertion only returns from this helper: the caller carries on with the selection
// it had before.
void selectEntry(wxListBox* list, const char* name)
{
    const int index = list->FindString(wxString::FromUTF8(name), true);
    ASSERT_NE(index, wxNOT_FOUND) << name;
    materials_test::selectRow(list, index);
}

// Replaces a field's content the way a user would. ChangeValue empties the field without sending a
// text event, so the page reacts to the keystrokes and not to the clearing. The closing "\r" is
// the Enter key that commits the value.
void typeText(TorviTextCtrl* field, const wxString& text)
{
    field->ChangeValue(wxString());
    field->SetInsertionPointEnd();
    ci::test::typeInto(*field, text + "\r");
    ci::test::processPendingEvents();
}

// Gives each test its own frame and browser over two scratch folders. TearDown runs before the
// members are destroyed, so the window goes first and the folders, the list of handed materials
// and the working folder after it.
class BuiltInCataloguePagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "built-in catalogues", wxDefaultPosition, wxSize(900, 800));
        // The browser is a child of the frame, which owns it. Nothing here deletes it separately,
        // and the pointer is dead once the frame has gone.
        browser = makeBrowser(frame);
        frame->Show();
        ci::test::processPendingEvents();
    }
    void TearDown() override
    {
        // Destroy defers the deletion of a top-level window, so the events are processed here,
        // while the members that the browser's callbacks and paths refer to still exist.
        frame->Destroy();
        ci::test::processPendingEvents();
    }
    // Creates and initialises a browser whose first callback records each material it receives.
    // The other two are stubs: one answers false, the other leaves its vector alone.
    TorviConstructionMaterialsWidget* makeBrowser(wxWindow* parent)
    {
        auto* made = new TorviConstructionMaterialsWidget(parent);
        // The first lambda captures this and writes to the fixture's list, so a browser made here
        // must not call it after the fixture has ended.
        made->init(
            wxString(), materials_test::wxPathOf(data), materials_test::wxPathOf(user), {}, {},
            [this](const Material& m) { handed.push_back(m); },
            [](Material&) { return false; }, [](std::vector<Material>&) {});
        return made;
    }
    void showPage(wxWindow* page) { materials_test::showPage(*browser, page); }
    // Brings the "dry" box to the wanted state and tells the browser so. SetValue sends no event
    // by itself, hence the explicit wxEVT_CHECKBOX. When the state already fits, nothing is sent:
    // the box starts ticked, so a first call with true does nothing.
    void setDry(bool dry)
    {
        if (browser->m_pDryCheck->GetValue() == dry)
            return;
        browser->m_pDryCheck->SetValue(dry);
        sendCommand(browser->m_pDryCheck, wxEVT_CHECKBOX);
    }
    std::vector<wxString> results() const { return materials_test::pageResults(*browser); }

    // Declared first, so it is built before the other members and before SetUp creates the
    // browser, and it restores the old working folder last. Moving the browser's creation into a
    // constructor or an earlier member would break that order.
    const InResourceFolder here;
    ScratchFolder data, user;
    wxFrame* frame = nullptr;
    TorviConstructionMaterialsWidget* browser = nullptr;
    // Grows for the whole length of a test and is not cleared between worked examples, so the
    // latest result is its back().
    std::vector<Material> handed;
};

TEST_F(BuiltInCataloguePagesTest, InitLeavesFivePagesBothListsInCatalogueOrderAndDryTicked)
{
    wxAuiNotebook* notebook = browser->m_pNotebook;
    ASSERT_EQ(notebook->GetPageCount(), 5u);
    const char* titles[] = {"Personal", "EN 10077-2", "PHI", "EN 1745", "EN 10351"};
    for (std::size_t i = 0; i < 5; ++i)
    {
        EXPECT_EQ(notebook->GetPageText(i), titles[i]);
    }
    EXPECT_EQ(notebook->GetSelection(), 0);
    // Hidden and ticked are separate states: the box is not visible on the first page, yet its
    // value already decides which vapour curves the first computation will use.
    EXPECT_FALSE(browser->m_pDryCheck->IsShown());
    EXPECT_TRUE(browser->m_pDryCheck->GetValue());

    const auto uni = catalogue_tables::uni10351Types();
    // The counts have to agree before the loop, because it reads the list by the table's indices.
    // The row-by-row comparison also pins the order, so that a row number in the list is the
    // type's index in the table.
    ASSERT_EQ(browser->m_p10351TypeList->GetCount(), uni.size());
    for (std::size_t t = 0; t < uni.size(); ++t)
    {
        EXPECT_EQ(browser->m_p10351TypeList->GetString(unsigned(t)), wxString::FromUTF8(uni[t].name)) << t;
    }
    const auto en = catalogue_tables::en1745Types();
    ASSERT_EQ(browser->m_p1745TypeList->GetCount(), en.size());
    for (std::size_t t = 0; t < en.size(); ++t)
    {
        EXPECT_EQ(browser->m_p1745TypeList->GetString(unsigned(t)), wxString::FromUTF8(en[t].name)) << t;
    }
    // These fixed counts do not come from the tables. Without them, a type dropped from a table
    // would vanish from both sides of the comparisons above and go unnoticed.
    EXPECT_EQ(browser->m_p10351TypeList->GetCount(), 40u);
    EXPECT_EQ(browser->m_p1745TypeList->GetCount(), 11u);

    // The radio buttons carry no text; their captions stand to their right, on their row.
    const std::pair<wxRadioButton*, wxStaticText*> radios[] = {
        {browser->m_p1745P50, browser->m_p1745P50Text}, {browser->m_p1745P90, browser->m_p1745P90Text}};
    const char* captions[] = {"P = 50%", "P = 90%"};
    showPage(browser->m_p1745Page);
    for (std::size_t i = 0; i < 2; ++i)
    {
        EXPECT_EQ(radios[i].first->GetLabel(), " ");
        EXPECT_EQ(radios[i].second->GetLabel(), captions[i]);
        // GetRect is relative to the parent window, so the two rectangles can be compared as long
        // as the button and its caption share a parent.
        const wxRect radio = radios[i].first->GetRect();
        const wxRect caption = radios[i].second->GetRect();
        // The caption may start no further left than the middle of the button. With a button at
        // left 10 and width 20, the caption's left edge must be at 20 or more.
        EXPECT_GE(caption.GetLeft(), radio.GetLeft() + radio.GetWidth() / 2) << captions[i];
        // Being on the same row means that the vertical centres differ by less than the button's
        // height. For a button at top 100 and height 20 the centre is 110, so a caption centred
        // from 91 to 129 passes.
        EXPECT_LT(
            std::abs((caption.GetTop() + caption.GetHeight() / 2) - (radio.GetTop() + radio.GetHeight() / 2)),
            radio.GetHeight())
            << captions[i];
    }

    // The results area on the two catalogue pages only.
    const bool shown[] = {false, false, false, true, true};
    for (std::size_t page = 0; page < 5; ++page)
    {
        // The flags follow the order of the titles checked above. The events are processed before
        // looking, so that the reaction to the page change has had its chance to show or hide the
        // box.
        notebook->SetSelection(page);
        ci::test::processPendingEvents();
        EXPECT_EQ(browser->m_pDryCheck->IsShown(), shown[page]) << page;
    }

    // The first computation on either page reads the dry vapour curves.
    showPage(browser->m_p1745Page);
    selectEntry(browser->m_p1745TypeList, "Fired clay");
    EXPECT_EQ(browser->m_pVapourDiffusionCtrl->GetValue(), "10.00");
    showPage(browser->m_p10351Page);
    // Only the type is selected, with no sub-type, and a μ is still expected: choosing a type must
    // be enough to start a computation.
    selectEntry(browser->m_p10351TypeList, "Concrete");
    EXPECT_EQ(browser->m_pVapourDiffusionCtrl->GetValue(), "144.25"); // 187.52 / 1.3
}

// Compares the catalogues member by member instead of through the pages, so a container forgotten
// in the copy is named by the failing line.
TEST_F(BuiltInCataloguePagesTest, ABrowserCopiedFromAnotherHasTheSameCatalogues)
{
    // The dialog is built from the fixture's browser and holds one of its own. It is a local
    // object and is never shown, so it is destroyed at the end of the test, before TearDown
    // destroys its parent frame.
    TorviConstructionMaterialsDlg dialog(frame, browser);
    const TorviConstructionMaterialsWidget& copy = *dialog.m_pBrowser;
    // If the dialog merely pointed at the same browser, each comparison below would hold
    // trivially.
    ASSERT_NE(&copy, browser);
    const Catalogue10351& a = browser->m_catalogue10351;
    const Catalogue10351& b = copy.m_catalogue10351;
    EXPECT_EQ(a.types10351, b.types10351);
    EXPECT_EQ(a.subTypes10351, b.subTypes10351);
    EXPECT_EQ(a.usages10351, b.usages10351);
    EXPECT_EQ(a.referenceMoisture10351, b.referenceMoisture10351);
    EXPECT_EQ(a.moistureIncrements10351, b.moistureIncrements10351);
    EXPECT_EQ(a.conducibilityBuilders10351, b.conducibilityBuilders10351);
    EXPECT_EQ(a.correctionBuilders10351, b.correctionBuilders10351);
    EXPECT_EQ(a.vapourDryBuilders10351, b.vapourDryBuilders10351);
    EXPECT_EQ(a.vapourHumidBuilders10351, b.vapourHumidBuilders10351);
    const Catalogue1745& c = browser->m_catalogue1745;
    const Catalogue1745& d = copy.m_catalogue1745;
    EXPECT_EQ(c.types1745, d.types1745);
    EXPECT_EQ(c.moistureConversion1745, d.moistureConversion1745);
    EXPECT_EQ(c.moisture23_50_1745, d.moisture23_50_1745);
    EXPECT_EQ(c.moisture23_80_1745, d.moisture23_80_1745);
    EXPECT_EQ(c.conducibilityP50Builders1745, d.conducibilityP50Builders1745);
    EXPECT_EQ(c.conducibilityP90Builders1745, d.conducibilityP90Builders1745);
    EXPECT_EQ(c.vapourDryBuilders1745, d.vapourDryBuilders1745);
    EXPECT_EQ(c.vapourHumidBuilders1745, d.vapourHumidBuilders1745);
    // Equal data does not prove filled windows, so the copy's own list boxes are counted too.
    EXPECT_EQ(copy.m_p10351TypeList->GetCount(), 40u);
    EXPECT_EQ(copy.m_p1745TypeList->GetCount(), 11u);
}

// One worked example: what the user chooses and types, and what the page
// shows; unset expectations are not looked at.
struct Example
{
    // The texts are kept as bare pointers and not copied. The rows pass string literals, which
    // last for the whole program; a pointer into a temporary string would dangle by the time the
    // loop reads it.
    Example(const char* what, const char* type) : what(what), type(type) {}
    const char* what;
    const char* type;
    // Also chooses the page: a row with a sub-type runs on the UNI 10351 page, one without on the
    // EN 1745 page.
    const char* subType = nullptr; // UNI 10351 only
    int usage = 0;
    bool p50 = false; // EN 1745; else P = 90 %
    bool dry = true;
    bool humidity80 = false;       // "Compute with ISO 10456" at 23 °C / 80 %
    const char* density = nullptr; // typed, then Enter
    const char* moisture = nullptr;
    const char* densityField = nullptr;
    // Optional because false is itself an expectation, as for water, whose single density cannot
    // be edited.
    std::optional<bool> densityEditable;
    const char* range = nullptr;
    const char* moistureField = nullptr;           // before anything is typed
    // There are four cases. Unset checks nothing; an empty list expects five blank fields; a short
    // list checks just the leading fields, as for limestone's name and λ; a null entry skips that
    // one field.
    std::optional<std::vector<const char*>> shown; // name, λ, correction, emissivity, μ; null: skipped
    // NaN marks "not expected" and has to be tested with std::isnan, since NaN compares unequal
    // even to itself.
    double handedConductivity = std::nan("");
    // Null is an expectation too: such a row must end without a message.
    const char* message = nullptr;

    // This and the setters below return the object, so a row can be written as one chain. The
    // chain starts on a temporary and yields a reference to it; the array copies the row before
    // that temporary ends.
    Example& sub(const char* name)
    {
        subType = name;
        return *this;
    }
    Example& use(int index)
    {
        usage = index;
        return *this;
    }
    Example& atP50(bool value = true)
    {
        p50 = value;
        return *this;
    }
    Example& humid()
    {
        dry = false;
        return *this;
    }
    Example& iso80()
    {
        humidity80 = true;
        return *this;
    }
    Example& typedDensity(const char* text)
    {
        density = text;
        return *this;
    }
    Example& typedMoisture(const char* text)
    {
        moisture = text;
        return *this;
    }
    Example& field(const char* text)
    {
        densityField = text;
        return *this;
    }
    Example& editable(bool value)
    {
        densityEditable = value;
        return *this;
    }
    Example& rangeText(const char* text)
    {
        range = text;
        return *this;
    }
    Example& prefilled(const char* text)
    {
        moistureField = text;
        return *this;
    }
    // Calling this with an empty list differs from not calling it: the first demands blank
    // results, the second leaves them unchecked.
    Example& shows(std::vector<const char*> texts)
    {
        shown = std::move(texts);
        return *this;
    }
    Example& handsOn(double conductivity)
    {
        handedConductivity = conductivity;
        return *this;
    }
    Example& refused(const char* text)
    {
        message = text;
        return *this;
    }
};

// Runs each row through the same browser: page, dry state, selection, moisture, density, then the
// comparisons. State carries over from row to row, so what a row depends on has to be set again in
// the loop.
TEST_F(BuiltInCataloguePagesTest, WorkedExamplesOfBothPages)
{
    // These names serve twice, to find the row in the sub-type list and as the expected name
    // field, so the two cannot drift apart.
    const char* quiet = "Quiet liquid (293 K)";
    const char* closed = "Closed structure, packed with natural aggregates";
    const char* sprayed = "Sprayed/injected foam, closed cells < 90%, < 30kg/m³";
    // The correction field is in percent while the sums beside the rows use fractions: m = 0.25
    // shows as "25.000". The λ field stays uncorrected, "1.150", and only the material handed on
    // carries the product, 1.4375.
    const Example examples[] = {
        // Single density, δ -1.
        Example("water, dry", "Water")
            .sub(quiet)
            .field("1000.00")
            .editable(false)
            .rangeText("")
            .shows({quiet, "0.600", "0.000", "0.930", "Unavailable"}),
        Example("water, humid", "Water")
            .sub(quiet)
            .humid()
            .shows({quiet, "0.600", "0.000", "0.930", "Unavailable"}),
        // (1.01 + 1.29) / 2 = 1.15; m 0.25 of the second use; 1.150 · 1.25 = 1.4375; 187.52 / 1.3 and / 1.8.
        Example("concrete, dry", "Concrete")
            .sub(closed)
            .use(1)
            .typedDensity("2100")
            .rangeText("(2000.00 - 2400.00 kg/m³)")
            .shows({closed, "1.150", "25.000", "0.930", "144.25"})
            .handsOn(1.4375),
        Example("concrete, humid", "Concrete")
            .sub(closed)
            .use(1)
            .humid()
            .typedDensity("2100")
            .shows({closed, "1.150", "25.000", "0.930", "104.18"})
            .handsOn(1.4375),
        // (0.044 + 0.042) / 2; m = 0.1 + (0.03 − 0.01) · 100 · 0.05 = 0.2.
        Example("glass fibres", "Mineral fibers*")
            .sub("Glass fibers (felt in resin)")
            .typedDensity("15")
            .typedMoisture("3.00")
            .prefilled("1.00")
            .shows({"Glass fibers (felt in resin)", "0.043", "20.000", "0.930", "1.25"}),
        // One increase per density: (0.1 + 0.2) / 2 at 40 kg/m³, at the prefilled u.
        Example("extruded polystyrene", "Cellular plastic materials*")
            .sub("Polystyrene (extruded expanded without skin)")
            .typedDensity("40")
            .prefilled("1.00")
            .shows({"Polystyrene (extruded expanded without skin)", nullptr, "15.000", "0.930", "312.53"}),
        // The ninth stored increase, 1.8, is the second use's at 600 kg/m³.
        Example("bricks, second use", "Bricks*")
            .sub("Blocks, hollow bricks, light, high mechanic resistance")
            .use(1)
            .field("600.00")
            .shows({"Blocks, hollow bricks, light, high mechanic resistance", "0.130", "180.000", "0.930",
                    "10.42"}),
        // δ (1.2 + 1.6) / 2 = 1.4 dry, (1.2 + 1.7) / 2 = 1.45 humid.
        Example("cement slabs, dry", "Asbestos and derivates")
            .sub("Slabs with cement")
            .typedDensity("1850")
            .shows({"Slabs with cement", "0.500", "50.000", "0.930", "133.94"}),
        Example("cement slabs, humid", "Asbestos and derivates")
            .sub("Slabs with cement")
            .humid()
            .typedDensity("1850")
            .shows({"Slabs with cement", "0.500", "50.000", "0.930", "129.32"}),
        Example("air", "Air")
            .sub("Quiet (293 K)")
            .field("1.30")
            .editable(false)
            .shows({"Quiet (293 K)", "0.026", "0.000", "0.930", "0.97"}),
        // δ 0.0000001 is a value: 187.52000427246094 / 1e-7.
        Example("window glass", "Glass")
            .sub("For windows")
            .shows({"For windows", "1.000", "0.000", "0.930", "1875200042.72"}),
        // 1.6 + (2.9 − 1.6) · 300 / 600.
        Example("limestone", "Natural rocks")
            .sub("Limestone")
            .typedDensity("2400")
            .editable(true)
            .rangeText("(1900.00 - 2800.00 kg/m³)")
            .shows({"Limestone", "2.250"}),
        Example("limestone, too light", "Natural rocks")
            .sub("Limestone")
            .typedDensity("1850")
            .field("1900.00")
            .refused("Volumetric mass out of bounds. Please insert a value between 1900.00 and 2800.00."),
        // Densities 0 and 30: no number in the editable field, no results of the sub-type before.
        Example("sprayed foam", "Rigid expanded polyurethane")
            .sub(sprayed)
            .field("-")
            .editable(true)
            .shows({}),
        // EN 1745 at P = 50 %.
        Example("fired clay, dry", "Fired clay")
            .atP50()
            .typedDensity("1400")
            .rangeText("(1000.00 - 2400.00 kg/m³)")
            .prefilled("0.00")
            .shows({"Fired clay", "0.340", "0.000", "0.900", "10.00"}),
        Example("fired clay, humid", "Fired clay")
            .atP50()
            .humid()
            .typedDensity("1400")
            .shows({"Fired clay", "0.340", "0.000", "0.900", "5.00"}),
        // 0.34 + 0.03 · 20 / 100; exp(10 · 0.007) − 1; 0.346 · 1.07251.
        Example("fired clay, moist", "Fired clay")
            .atP50()
            .typedDensity("1420")
            .typedMoisture("0.70")
            .shows({"Fired clay", "0.346", "7.251", "0.900", "10.00"})
            .handsOn(0.37108846),
        // exp(4 · 0.045) − 1.
        Example("aerated concrete at 80 %", "Autoclaved aerated concrete")
            .iso80()
            .prefilled("4.50")
            .shows({"Autoclaved aerated concrete", "0.085", "19.722", "0.900", "15.00"}),
        Example("aerated concrete, too light", "Autoclaved aerated concrete")
            .typedDensity("250")
            .refused("Volumetric mass out of bounds. Please insert a value between 300.00 and 1000.00."),
        // μ dry 10 up to 1400, 25 from 1500, the line between; humid 5 throughout.
        Example("calcium silicate", "Calcium silicate")
            .field("900.00")
            .editable(true)
            .rangeText("(900.00 - 2400.00 kg/m³)")
            .prefilled("0.00")
            .shows({"Calcium silicate", "0.290", "0.000", "0.900", "10.00"}),
        Example("calcium silicate 1400", "Calcium silicate")
            .typedDensity("1400")
            .shows({"Calcium silicate", "0.460", "0.000", "0.900", "10.00"}),
        Example("calcium silicate 1450", "Calcium silicate")
            .typedDensity("1450")
            .shows({"Calcium silicate", "0.495", "0.000", "0.900", "17.50"}),
        Example("calcium silicate 1500", "Calcium silicate")
            .typedDensity("1500")
            .shows({"Calcium silicate", "0.530", "0.000", "0.900", "25.00"}),
        Example("calcium silicate humid", "Calcium silicate")
            .humid()
            .typedDensity("1450")
            .shows({"Calcium silicate", "0.495", "0.000", "0.900", "5.00"}),
        Example("pumice at P = 50 %", "Concrete with no other aggregate than pumice")
            .atP50()
            .typedDensity("1300")
            .shows({"Concrete with no other aggregate than pumice", "0.360"}),
        Example("pumice at P = 90 %", "Concrete with no other aggregate than pumice")
            .atP50(false)
            .typedDensity("1300")
            .shows({"Concrete with no other aggregate than pumice", "0.410"}),
    };
    for (const Example& e : examples)
    {
        SCOPED_TRACE(e.what);
        // Made anew for each row, so messages and leftover answers are counted for that row alone.
        ci::test::ModalDialogAnswers answers;
        const bool uni = e.subType != nullptr;
        showPage(uni ? browser->m_p10351Page : browser->m_p1745Page);
        // "Dry" first: its computation needs no selection.
        setDry(e.dry);
        // Density, moisture and range exist once per page, unlike the five result fields, which
        // both pages share and results() reads.
        TorviTextCtrl* const mass = uni ? browser->m_p10351Mass : browser->m_p1745Mass;
        TorviTextCtrl* const moisture = uni ? browser->m_p10351Humidity : browser->m_p1745Humidity;
        wxStaticText* const range = uni ? browser->m_p10351RangeLabel : browser->m_p1745RangeLabel;
        if (uni)
        {
            // Another sub-type first, so that what the examples show is theirs alone.
            selectEntry(browser->m_p10351TypeList, "Water");
            selectEntry(browser->m_p10351TypeList, e.type);
            selectEntry(browser->m_p10351SubTypeList, e.subType);
            // A row without a use keeps the one that selecting the sub-type leaves. For the others
            // the event is sent by hand, because SetSelection does not raise it.
            if (e.usage != 0)
            {
                browser->m_p10351UsageChoice->SetSelection(e.usage);
                sendCommand(browser->m_p10351UsageChoice, wxEVT_COMBOBOX);
            }
        }
        else
        {
            // Plays the part that "Water" has on the other page. A row that itself wants "Fired
            // clay" picks the same entry twice, and selectRow sends the event both times.
            selectEntry(browser->m_p1745TypeList, "Fired clay");
            selectEntry(browser->m_p1745TypeList, e.type);
            // The press goes to the caption and not to the button, so this also tests that the
            // text acts as part of the radio button. It is done for both fractiles, which keeps a
            // P = 50 % row from leaking into the next one.
            pressOn(e.p50 ? browser->m_p1745P50Text : browser->m_p1745P90Text);
        }
        // The moisture as the selection fills it (for the dialog's row: as the dialog fills it).
        if (e.moistureField && !e.humidity80)
        {
            EXPECT_EQ(moisture->GetValue(), e.moistureField);
        }
        if (e.humidity80)
        {
            EXPECT_TRUE(browser->m_p1745ComputeHumidityButton->IsEnabled());
            // The handler must be registered before the button is pressed: the dialog is modal, so
            // the command below does not return until the handler has closed it with OK. The cast
            // to a reference throws if a different dialog turns up.
            answers.whileShown(
                [](wxDialog& dialog)
                {
                    auto& humidity = dynamic_cast<TorviConstructionMaterialsHumidityUNI10456Dlg&>(dialog);
                    pressOn(humidity.m_pCondition23_80Text);
                    sendCommand(humidity.m_pOKButton, wxEVT_BUTTON);
                });
            sendCommand(browser->m_p1745ComputeHumidityButton, wxEVT_BUTTON);
            // Not guarded against null as the check above is, so a row using iso80() must also
            // give prefilled(). The expected 4.50 then feeds exp(4 · 0.045) − 1 = 0.19722, shown
            // as 19.722.
            EXPECT_EQ(moisture->GetValue(), e.moistureField);
        }
        // Queued before typing, because the Enter at the end of the text is what brings up the
        // message box.
        if (e.message)
            answers.answer(wxID_OK);
        // Moisture is committed before density, so the Enter in the density field triggers the
        // last computation with both values in place. For moist fired clay that is u = 0.70 and
        // then 1420 kg/m³.
        if (e.moisture)
            typeText(moisture, e.moisture);
        if (e.density)
            typeText(mass, e.density);
        ci::test::processPendingEvents();

        if (e.densityField)
        {
            // Read after typing, so for a refused density it shows what the field falls back to:
            // 1850 typed for limestone leaves 1900.00.
            EXPECT_EQ(mass->GetValue(), e.densityField);
        }
        if (e.densityEditable)
        {
            EXPECT_EQ(mass->IsEditable(), *e.densityEditable);
        }
        if (e.range)
        {
            EXPECT_EQ(range->GetLabel(), wxString::FromUTF8(e.range));
        }
        if (e.shown)
        {
            const std::vector<wxString> now = results();
            if (e.shown->empty())
            {
                EXPECT_EQ(now, std::vector<wxString>(5, wxString()));
            }
            // The index runs over the row's list and not over the results, so a row may give at
            // most five texts.
            for (std::size_t i = 0; i < e.shown->size(); ++i)
                if ((*e.shown)[i])
                {
                    EXPECT_EQ(now[i], wxString::FromUTF8((*e.shown)[i])) << i;
                }
        }
        if (!std::isnan(e.handedConductivity))
        {
            ASSERT_FALSE(handed.empty());
            // The tolerance is fine enough to see rounding. For moist fired clay 0.346 · 1.07251 =
            // 0.37108846, whereas the unrounded exp(0.07) would give about 0.37108783. The
            // material handed on thus uses the correction as the field shows it, to three decimals
            // of a percent.
            EXPECT_NEAR(handed.back().m_conductivity.x, e.handedConductivity, 1e-12);
        }
        if (e.message)
        {
            ASSERT_EQ(answers.messages().size(), 1u);
            EXPECT_EQ(answers.messages()[0], e.message);
            EXPECT_EQ(answers.titles()[0], "Error");
        }
        else
        {
            // Also holds for the row that opens the humidity dialog, so that dialog must not count
            // as a message.
            EXPECT_TRUE(answers.messages().empty());
        }
        EXPECT_EQ(answers.pending(), 0u);
    }
}

// Works on the catalogue and compute1745 alone, with no window, hence TEST and not the fixture.
TEST(BuiltInCataloguePagesComputation, OtherLightweightAggregatesHaveOneConductivityForBothFractiles)
{
    Catalogue1745 en;
    addBuiltInCatalogue1745(en);
    en.close();
    // A zero-based index into the types. The name is asserted next, so a reordered table stops the
    // test here and does not let it compare some other material.
    const int type = 8;
    ASSERT_EQ(en.types1745[type], "Concrete with other lightweight aggregates");
    // Takes 31 densities, from 500 to 2000. Whole multiples of 50 are exact in a double, so the
    // upper bound is reached.
    for (double density = 500; density <= 2000; density += 50)
    {
        const std::optional<CatalogueResult> p50 = compute1745(en, type, false, density, 0.0, true);
        const std::optional<CatalogueResult> p90 = compute1745(en, type, true, density, 0.0, true);
        // Both results are dereferenced below, so an empty one has to end the test first.
        ASSERT_TRUE(p50 && p90);
        // Exact equality is intended: both fractiles must give the identical double between the
        // tabulated densities as well, not merely the same rounded text.
        EXPECT_EQ(p50->conductivity, p90->conductivity) << density;
    }
}

} // namespace
} // namespace builtin_pages_test
