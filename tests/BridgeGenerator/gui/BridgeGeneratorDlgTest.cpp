// The thermal-bridge generator dialog as a real window: the preview cycle
// after the panel's edits, the node types kept for the dialog's life, the
// length correction, the refused input, the layer lists' callbacks, the
// climatic zone, the ".brg" files and the ways the dialog ends.

#include "BridgeGeneratorDlgDriving.h"

#include "BridgeGenerator.h"
#include "BridgeGeneratorControl.h"

#include "AnySerializationTypes.h"
#include "DiscardedWindows.h"
#include "ModalDialogAnswers.h"
#include "MouseInput.h"
#include "WindowCapture.h"
#include "heat_conduction_2d/ClimaticTestData.h"
#include "heat_conduction_2d/Material.h"
#include "math/vec4.h"
#include "parameter/ParameterComparison.h"
#include "units_manager/UnitsManager.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/NumericDescriptorGUI.h"

#include <boost/filesystem.hpp>
#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace Veltrin::test
{
namespace
{
using namespace bridge_dialog;
namespace fs = boost::filesystem;
using ci::heat_conduction_2d::Material;

// Gives the tests a complete starting input: `makeDefault` fills the parameter map and the
// material map together, so the layer names in both belong to the same node type. It is returned
// by value, so a test can spoil its copy, as the refused-input test does with a negative width,
// without touching another one.
BridgeGeneratorInput defaultInput(const std::string& nodeType)
{
    BridgeGeneratorInput input;
    BridgeGenerator::makeDefault(nodeType, input.parameters, input.materialsMap);
    return input;
}

// The one conductivity goes into all three components of the material. That matters where a test
// reads back a single number from the layer: 0.035 here becomes {0.035, 0.035, 0.035} and is
// expected as 0.035 in the layer's map.
Material namedMaterial(const wchar_t* name, double conductivity, ci::math::vec4<float> colour)
{
    Material m;
    m.m_strName = name;
    m.m_conductivity = {conductivity, conductivity, conductivity};
    m.m_color = colour;
    return m;
}

// Binary mode keeps the bytes as they are on disk, which the byte offsets and the before-and-after
// comparisons rely on. A file that cannot be opened gives an empty string, not an error.
std::string bytesOf(const fs::path& path)
{
    std::ifstream in(path.string(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Pixels of one colour in the preview as it draws itself.
int pixelsOf(BridgeGeneratorControl& preview, const wxColour& colour)
{
    // `Refresh` marks the control as outdated and `Update` paints it at once, so the picture
    // counted below shows the present output and not the one before the last edit.
    preview.Refresh();
    preview.Update();
    const wxImage image = ci::test::drawnImage(preview);
    int count = 0;
    // A pixel counts when all three channels match exactly; the comparison adds 1 or 0. Blended
    // pixels at the edges of lines and letters are left out, so callers compare with zero or with
    // a generous lower bound, not with an exact area.
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            count += image.GetRed(x, y) == colour.Red() && image.GetGreen(x, y) == colour.Green() &&
                     image.GetBlue(x, y) == colour.Blue();
    return count;
}

// The fixture prepares a host window and a scratch folder but no dialog. A test calls `open()`
// itself, which leaves it room to change `units` or prepare an input first. Modal dialogs are
// answered through `dialogs`: an answer must be queued before the action that opens the dialog,
// because that action returns only when the dialog has closed.
class BridgeGeneratorDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The program's value types, as the application registers them at start-up.
        static const bool registered = (addAnySerializationTypes(), true);
        (void)registered;
        host = new wxFrame(nullptr, wxID_ANY, "host", wxDefaultPosition, wxSize(400, 300));
        host->Show();
        // The process id in the name keeps test processes that run at the same time out of each
        // other's files. A folder left behind by an earlier process with the same id is emptied
        // before use.
        folder = fs::temp_directory_path() / ("veltrin_bridge_dlg_" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    // The order matters: the dialog goes before its parent, and the folder gets its write
    // permission back before it is deleted, since a test that stopped early may have left it
    // read-only and its files could then not be removed.
    void TearDown() override
    {
        // Null when a test opened no dialog or has already destroyed it and reset the pointer.
        if (dialog)
            dialog->Destroy();
        host->Destroy();
        // wxWidgets deletes top-level windows later, not inside `Destroy`, so the pending events
        // are run here to let the windows really go before the next test.
        ci::test::processPendingEvents();
        ::chmod(folder.string().c_str(), 0700);
        fs::remove_all(folder);
        // An answer still waiting means that a dialog the test expected never appeared, so this
        // check fails the test even if its own expectations held.
        EXPECT_EQ(dialogs.pending(), 0u);
    }

    // Creates the dialog on the shared unit manager and country list and leaves it shown without a
    // modal loop, so a test can act on it directly. The pointer is simply overwritten: before a
    // second call in one test, the first dialog must be destroyed and `dialog` set to null.
    BridgeGeneratorDlg& open(const BridgeGeneratorInput& input = BridgeGeneratorInput())
    {
        dialog = new BridgeGeneratorDlg(host, units, input, nullptr, nullptr, countries);
        dialog->Show();
        ci::test::processPendingEvents();
        return *dialog;
    }
    // A file holding one generator input written by the program itself.
    fs::path writeInput(const char* name, const BridgeGeneratorInput& input) const
    {
        const fs::path path = folder / name;
        // An expectation and not an assertion, because a gtest assertion cannot be used in a
        // function that returns a value. The path comes back even if the writing failed.
        EXPECT_TRUE(input.saveToFile(path.string()));
        return path;
    }

    // The dialog holds this same object, so a unit set chosen here before `open()` is the one its
    // fields are built with.
    boost::shared_ptr<ci::UnitsManager> units = boost::make_shared<ci::UnitsManager>();
    boost::shared_ptr<const std::vector<ci::heat_conduction_2d::ClimaticCountry>> countries =
        ci::test::climatic::countriesWithTestland();
    ci::test::ModalDialogAnswers dialogs;
    wxFrame* host = nullptr;
    // Not owned by the fixture in the C++ sense: wxWidgets frees the window after `Destroy`, so it
    // must not be deleted here.
    BridgeGeneratorDlg* dialog = nullptr;
    fs::path folder;
};

// An input without any parameters must not leave the dialog blank. The panel, the stored input and
// the preview are compared with one another, so a default that reached just one of them would be
// noticed.
TEST_F(BridgeGeneratorDlgTest, AnEmptyInputOpensOnTheDefaultWallWithItsLayersDrawn)
{
    BridgeGeneratorDlg& dlg = open();
    EXPECT_EQ(nodeType(dlg.m_input.parameters), "__wall1__");
    EXPECT_TRUE(ci::sameParameterMaps(dlg.getParamsPanel()->getParameters(false), dlg.m_input.parameters));
    ASSERT_FALSE(dlg.m_output.lines.empty());
    EXPECT_EQ(dlg.getPreview()->m_output.lines, dlg.m_output.lines);
    EXPECT_FALSE(dlg.getInputErrorLine()->IsShown());
    EXPECT_FALSE(dlg.getTemplateButton()->IsShown());
    // The default layers' colour (0.8, 0.6, 0) fills a good part of the preview.
    EXPECT_GT(pixelsOf(*dlg.getPreview(), wxColour(204, 153, 0)), 500);
}

// Takes the wall to the T and back. The wall gets a changed length and a changed material first,
// because parameters and materials are held in separate maps and both have to return.
TEST_F(BridgeGeneratorDlgTest, EachNodeTypeIsFoundAsItWasLeftAndStartsFromItsDefaultsTheFirstTime)
{
    BridgeGeneratorDlg& dlg = open(defaultInput("__wall1__"));
    // Typed in millimetres and stored in metres: "1500" becomes 1.5 in the map and reads "1500.00"
    // when the wall is shown again.
    ASSERT_TRUE(typeLength(dlg, "left_width", "1500"));
    // `materialChangedCallback` takes no layer; it writes to the one named by `m_selectedBind`, so
    // the bind has to be set before the call.
    dlg.m_selectedBind = "left_layers 1";
    dlg.materialChangedCallback(namedMaterial(L"Clay brick", 0.72, {0.7f, 0.2f, 0.1f, 1.0f}));
    // A copy, not a reference: the next choice of type replaces the content of `m_input`.
    const BridgeGeneratorInput wall = dlg.m_input;

    ASSERT_TRUE(chooseNodeType(dlg, "__t1__"));
    const BridgeGeneratorInput t = defaultInput("__t1__");
    EXPECT_EQ(nodeType(dlg.getParamsPanel()->getParameters(false)), "__t1__");
    EXPECT_DOUBLE_EQ(nodeNumber(dlg, "top_width"), 1.0);
    // The material map changes along with the type. Entries of the wall's layers left in the T's
    // map would be materials for layers that the T does not have.
    EXPECT_EQ(dlg.m_input.materialsMap.count("top_layers 1"), 1u);
    EXPECT_EQ(dlg.m_input.materialsMap.count("left_layers 1"), 0u);
    EXPECT_EQ(dlg.m_output.labels.empty(), false);

    ASSERT_TRUE(chooseNodeType(dlg, "__wall1__"));
    EXPECT_TRUE(ci::sameParameterMaps(dlg.m_input.parameters, wall.parameters));
    EXPECT_DOUBLE_EQ(nodeNumber(dlg, "left_width"), 1.5);
    ASSERT_EQ(dlg.m_input.materialsMap.count("left_layers 1"), 1u);
    EXPECT_EQ(dlg.m_input.materialsMap.at("left_layers 1").m_strName, L"Clay brick");
    EXPECT_EQ(lengthField(dlg, "left_width")->GetValue(), "1500.00");
    // The wall was parked when the T was chosen and the T when the wall was chosen again. Fetching
    // the wall back does not take its entry out, hence two and not one.
    EXPECT_EQ(dlg.m_nodeTypeInputs.size(), 2u);

    // The same type again: the panel keeps its own map.
    ci::ParameterMap untouched;
    EXPECT_FALSE(dlg.paramsPanelTypeChoiceChangedCallback("bridge_parameters", untouched));
    EXPECT_TRUE(untouched.empty());
}

// In US units the boundaries' temperatures read in °F beside their unit, and a
// typed temperature is stored in °C: 20 °C = 68 °F, 50 °F = 10 °C.
TEST_F(BridgeGeneratorDlgTest, TheBoundaryTemperaturesShowTheirUnitAndAreConvertedInUSUnits)
{
    // Set before `open()`, so that labels and values are in US units from the moment the fields
    // are built.
    units->setCurrentUnitsSet(L"US");
    BridgeGeneratorDlg& dlg = open(defaultInput("__wall1__"));
    // Looks the field up by name at every call instead of keeping a pointer, and gives null when
    // the boundary or the field is missing, so the loop below can report which boundary failed.
    const auto temperature =
        [&dlg](const std::string& boundary) -> TorviKastelworksWidgets::NumericDescriptorGUI*
    {
        TorviParamsPanel* entry = entryPanel(dlg, boundary);
        if (!entry)
            return nullptr;
        const auto it = entry->getControls().find("air_temperature");
        return it == entry->getControls().end()
                   ? nullptr
                   : dynamic_cast<TorviKastelworksWidgets::NumericDescriptorGUI*>(it->second.get());
    };
    // The Celsius values are the wall's defaults. Through the formula below, 20 gives 20 * 1.8 +
    // 32 = 68 and 0 gives 32, so the second row also catches a conversion that scales but forgets
    // the offset.
    const struct
    {
        const char* boundary;
        double celsius;
    } boundaries[] = {{"internal_boundary", 20.0}, {"external_boundary", 0.0}};
    for (const auto& b : boundaries)
    {
        // The page has to be in front first: a label on a hidden notebook page is not shown on
        // screen, whatever its own state.
        ASSERT_TRUE(selectEntryPage(dlg, b.boundary)) << b.boundary;
        TorviKastelworksWidgets::NumericDescriptorGUI* field = temperature(b.boundary);
        ASSERT_NE(field, nullptr) << b.boundary;
        ASSERT_NE(field->getUnitLabel(), nullptr) << b.boundary;
        EXPECT_EQ(field->getUnitLabel()->GetLabel(), wxString::FromUTF8("°F")) << b.boundary;
        EXPECT_TRUE(field->getUnitLabel()->IsShownOnScreen()) << b.boundary;
        double shown = 0.0;
        // `ToCDouble` expects a decimal point in any locale and fails unless the whole text is a
        // number, so this also proves that the unit stands in its label and not in the field.
        ASSERT_TRUE(dynamic_cast<wxTextCtrl*>(field->getMainWidget())->GetValue().ToCDouble(&shown));
        EXPECT_NEAR(shown, b.celsius * 1.8 + 32.0, 1e-9) << b.boundary;
    }

    auto* internal = dynamic_cast<wxTextCtrl*>(temperature("internal_boundary")->getMainWidget());
    ASSERT_TRUE(selectEntryPage(dlg, "internal_boundary"));
    internal->SelectAll();
    // `ChangeValue` empties the field without sending a text event, so the panel never sees an
    // empty temperature between the old value and the typed one.
    internal->ChangeValue(wxEmptyString);
    ci::test::typeInto(*internal, "50");
    wxCommandEvent enter(wxEVT_TEXT_ENTER, internal->GetId());
    enter.SetEventObject(internal);
    internal->ProcessWindowEvent(enter);
    // The value is confirmed twice, by Return and by the loss of focus, and must be converted
    // once: 50 °F is 10 °C, while a second conversion of that 10 would store about -12.2.
    wxFocusEvent lost(wxEVT_KILL_FOCUS, internal->GetId());
    lost.SetEventObject(internal);
    internal->ProcessWindowEvent(lost);
    ci::test::processPendingEvents();
    double stored = 0.0;
    ci::get_param("air_temperature",
                  *ci::pparam("internal_boundary", *ci::pparam("bridge_parameters", dlg.m_input.parameters)),
                  stored);
    EXPECT_NEAR(stored, 10.0, 1e-9);
}

// The preview follows a node-type change as soon as the new node's controls are built, once:
// nothing the change builds is thrown away by it.
TEST_F(BridgeGeneratorDlgTest, ANodeTypeChangeBuildsTheNewNodesControlsOnce)
{
    BridgeGeneratorDlg& dlg = open(defaultInput("__wall1__"));
    // The list mixes first visits with returns: `__wall1__` was open at the start and `__t1__`
    // comes twice, so controls built from defaults and controls built from a parked input are both
    // covered.
    for (const char* type : {"__t1__", "__wall1__", "__l1__", "__ceiling1__", "__ceiling2__", "__t1__"})
    {
        SCOPED_TRACE(type);
        // Created inside the loop and before the choice, so the count belongs to this one change
        // of type.
        ci::test::DiscardedWindows discarded;
        ASSERT_TRUE(chooseNodeType(dlg, type));
        EXPECT_EQ(discarded.count(), 0) << discarded.names();
        // Checked in the panel and in the dialog's input, as either could lag behind the other
        // after the change.
        EXPECT_EQ(nodeType(dlg.getParamsPanel()->getParameters(false)), type);
        EXPECT_EQ(nodeType(dlg.m_input.parameters), type);
    }
    TorviKastelworksWidgets::MultiMapDescriptorGUI* top = layerList(dlg, "top_layers");
    ASSERT_TRUE(top);
    EXPECT_EQ(top->getListCtrl()->GetItemCount(), 2) << "the T's default top layers";
    EXPECT_EQ(top->getSubPanel()->getControls().size(), 2u);
}

// Both parts of the wall too short: FIX raises the one the warning names
// (the left one first) to its 1 m minimum, the warning then names the right
// one, and a second FIX leaves none. The fields show the raised widths.
TEST_F(BridgeGeneratorDlgTest, FixRaisesThePartTheWarningNamesUntilNoneIsShort)
{
    BridgeGeneratorDlg& dlg = open(defaultInput("__wall1__"));
    ASSERT_TRUE(typeLength(dlg, "left_width", "200"));
    ASSERT_TRUE(typeLength(dlg, "right_width", "300"));
    BridgeGeneratorControl& preview = *dlg.getPreview();
    // Used for both clicks. An assertion in a lambda leaves just the lambda, so a missing FIX
    // button shows up here as a failure and the checks after the call still run.
    const auto clickFix = [&]
    {
        preview.Refresh();
        preview.Update();
        ci::test::processPendingEvents();
        // Read after the repaint above, so that it fits the warning now shown, and copied, because
        // the click changes the warning and with it the button.
        const wxRect fix = preview.m_fixRect;
        ASSERT_FALSE(fix.IsEmpty());
        ci::test::sendMouse(preview, wxEVT_LEFT_DOWN, wxPoint(fix.x + fix.width / 2, fix.y + fix.height / 2));
        ci::test::processPendingEvents();
    };

    EXPECT_EQ(dlg.m_output.warnings, L"ISO 10211 WARNING: left width must be at least 1000.00 mm");
    // Starting from 0.2 m and 0.3 m, the first click must give 1.0 and 0.3: raising both at once
    // would pass the final checks but not the one on the right width just below.
    clickFix();
    EXPECT_NEAR(nodeNumber(dlg, "left_width"), 1.0, 1e-9);
    EXPECT_NEAR(nodeNumber(dlg, "right_width"), 0.3, 1e-9);
    EXPECT_EQ(preview.m_output.warnings, L"ISO 10211 WARNING: right width must be at least 1000.00 mm");
    clickFix();
    EXPECT_NEAR(nodeNumber(dlg, "right_width"), 1.0, 1e-9);
    EXPECT_TRUE(dlg.m_output.warnings.empty());
    EXPECT_TRUE(preview.m_output.warnings.empty());
    EXPECT_EQ(lengthField(dlg, "left_width")->GetValue(), "1000.00");
    EXPECT_EQ(lengthField(dlg, "right_width")->GetValue(), "1000.00");
    EXPECT_TRUE(ci::sameParameterMaps(dlg.getParamsPanel()->getParameters(false), dlg.m_input.parameters));
}

// A length below the field's limit is held at 1 mm by the field itself; an
// input the panel did not make (a file, an import) can hold a negative one,
// which the generator refuses.
TEST_F(BridgeGeneratorDlgTest, ARefusedInputShowsItsReasonUnderThePreviewAndOKKeepsTheDialogOpen)
{
    BridgeGeneratorDlg& dlg = open(defaultInput("__wall1__"));
    ASSERT_TRUE(typeLength(dlg, "right_width", "-100"));
    EXPECT_DOUBLE_EQ(nodeNumber(dlg, "right_width"), 0.001);
    EXPECT_TRUE(dlg.m_output.inputError.empty());
    EXPECT_FALSE(dlg.getInputErrorLine()->IsShown());

    BridgeGeneratorInput negative = defaultInput("__wall1__");
    (*ci::pparam("bridge_parameters", negative.parameters))["right_width"] = -0.5;
    // `load` reports whether the file could be read, not whether its values make sense. A negative
    // width is read without trouble, so the result is true and the objection appears in
    // `m_output.inputError`.
    ASSERT_TRUE(dlg.load(writeInput("negative.brg", negative)));
    const std::wstring refusal = dlg.m_output.inputError;
    ASSERT_FALSE(refusal.empty());
    EXPECT_TRUE(dlg.getInputErrorLine()->IsShown());
    EXPECT_EQ(dlg.getInputErrorLine()->GetLabel(), wxString(refusal));
    EXPECT_EQ(dlg.getInputErrorLine()->GetForegroundColour(), wxColour(255, 0, 0));
    // The layers' default colour (0.8, 0.6, 0) times 255 is (204, 153, 0). None of it may be left,
    // or the preview would still show the last accepted wall beside the refusal.
    EXPECT_EQ(pixelsOf(*dlg.getPreview(), wxColour(204, 153, 0)), 0);

    // `open()` has shown the dialog already; it is hidden so that `ShowModal` can show it anew as
    // a modal one.
    dlg.Hide();
    wxWindow* parentOfMessage = nullptr;
    bool stillOpen = false;
    // Queued before `ShowModal`, which blocks until the dialog ends. The steps run while it is
    // shown: OK is refused with a message, the dialog is still modal, the width is corrected, and
    // the second OK ends it.
    dialogs.whileShown(
        [&](wxDialog&)
        {
            dialogs.answer(
                [&](wxDialog& box)
                {
                    parentOfMessage = box.GetParent();
                    return wxID_OK;
                });
            press(*dlg.getOkButton());
            stillOpen = dlg.IsModal();
            ASSERT_TRUE(typeLength(dlg, "right_width", "1000"));
            EXPECT_FALSE(dlg.getInputErrorLine()->IsShown());
            press(*dlg.getOkButton());
        });
    const int ended = dlg.ShowModal();
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(ended, wxID_OK);
    // One message for two presses of OK: the corrected input is accepted without a word.
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0], wxString(refusal));
    EXPECT_EQ(parentOfMessage, &dlg);
}

TEST_F(BridgeGeneratorDlgTest, RemovingALayerDropsItsMaterialAndSwappingExchangesThem)
{
    BridgeGeneratorDlg& dlg = open(defaultInput("__wall1__"));
    // A reference to the dialog's live map, so the results of the callbacks can be read through it
    // without fetching it again.
    auto& materials = dlg.m_input.materialsMap;
    materials["left_layers 1"] = namedMaterial(L"One", 1.0, {1, 0, 0, 1});
    materials["left_layers 2"] = namedMaterial(L"Two", 2.0, {0, 1, 0, 1});
    // Makes a layer without a material entry on purpose, for the one-sided swap further down.
    materials.erase("right_layers 2");

    // "One" and "Two" change places here, so `left_layers 2` holds "One" afterwards, and that is
    // what the next swap carries over to `right_layers 2`.
    dlg.layerSwapCallback("left_layers 1", "left_layers 2");
    EXPECT_EQ(materials.at("left_layers 1").m_strName, L"Two");
    EXPECT_EQ(materials.at("left_layers 2").m_strName, L"One");

    // A layer without material swapped with one that has one: each gets the
    // other's, the empty side a default material.
    dlg.layerSwapCallback("left_layers 2", "right_layers 2");
    EXPECT_EQ(materials.at("right_layers 2").m_strName, L"One");
    ASSERT_EQ(materials.count("left_layers 2"), 1u);
    EXPECT_EQ(materials.at("left_layers 2").m_strName, Material().m_strName);

    dlg.layerRemoveCallback("left_layers 1");
    EXPECT_EQ(materials.count("left_layers 1"), 0u);
    dlg.layerRemoveCallback("no such layer");
    // Removing an unknown name must neither fail nor change the count. Among the three entries
    // left are `left_layers 2` with the default material and `right_layers 2` with "One".
    EXPECT_EQ(materials.size(), 3u);
}

TEST_F(BridgeGeneratorDlgTest, ALayersCaptionGivesItsNumberMaterialAndConductivity)
{
    BridgeGeneratorDlg& dlg = open(defaultInput("__wall1__"));
    auto* list = layerList(dlg, "left_layers");
    ASSERT_NE(list, nullptr);
    press(*list->getAddButton());
    // The default wall has two layers on the left, so the added one is the third. Its name ends in
    // 3, counted from one, while its row in the list is 2, counted from zero.
    ASSERT_EQ(list->getListCtrl()->GetItemCount(), 3);

    dlg.m_selectedBind = "left_layers 3";
    dlg.materialChangedCallback(namedMaterial(L"Lime render", 0.8765, {0.9f, 0.9f, 0.8f, 1.0f}));
    const wxString unit(units->getCurrentUnit(L"W/mK"));
    // The conductivity is rounded to two decimals, 0.8765 to 0.88, and the unit follows with
    // nothing put in between, just as the unit manager gives it.
    const wxString expected = "3 - Lime render (0.88" + unit + ")";
    EXPECT_EQ(list->getListCtrl()->GetItemText(2), expected);

    std::wstring caption;
    EXPECT_TRUE(dlg.layerListNameCallback("left_layers 3", 2, boost::any(), caption));
    EXPECT_EQ(wxString(caption), expected);
    // There is no ninth layer, so the callback declines with false instead of making up a caption.
    EXPECT_FALSE(dlg.layerListNameCallback("left_layers 9", 8, boost::any(), caption));
}

TEST_F(BridgeGeneratorDlgTest, AMaterialWithoutColourIsStoredWhiteAndAnUnknownBindChangesNothing)
{
    BridgeGeneratorDlg& dlg = open(defaultInput("__wall1__"));
    // Copied before the call, since the comparison below needs the state that the unknown bind
    // must leave alone.
    const ci::ParameterMap before = dlg.m_input.parameters;
    dlg.m_selectedBind = "no such layer";
    dlg.materialChangedCallback(namedMaterial(L"Nowhere", 1.0, {0, 0, 0, 1}));
    EXPECT_TRUE(ci::sameParameterMaps(dlg.m_input.parameters, before));

    dlg.m_selectedBind = "right_layers 1";
    // The negative red component marks a material without a colour. Copied as it is, it would
    // reach the layer as a colour that cannot be drawn; the layer is expected to hold opaque white
    // instead.
    Material glass = namedMaterial(L"Glass wool", 0.035, {-1.0f, 0.0f, 0.0f, 1.0f});
    glass.m_iTextureID = 4;
    dlg.materialChangedCallback(glass);
    // A layer lies three maps deep: the node, then the list `right_layers`, then its entry
    // `right_layers 1`. The material map, in contrast, is flat and uses the entry's name directly.
    const ci::ParameterMap& layer =
        *ci::pparam("right_layers 1", *ci::pparam("right_layers", *ci::pparam("bridge_parameters", dlg.m_input.parameters)));
    ci::math::vec4<float> colour;
    ASSERT_TRUE(ci::get_param("color", layer, colour));
    EXPECT_EQ(colour, ci::math::vec4<float>(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(ci::iparam("texture_id", layer), 4);
    EXPECT_DOUBLE_EQ(ci::dparam("conductivity", layer), 0.035);
    EXPECT_EQ(dlg.m_input.materialsMap.at("right_layers 1").m_strName, L"Glass wool");
}

// The zone picker as the climatic dialog answers: a confirmed Alpha of
// Testland, or a cancel that leaves the entry alone.
TEST_F(BridgeGeneratorDlgTest, TheClimaticZoneIsWrittenOnlyWhenThePickerIsConfirmed)
{
    BridgeGeneratorDlg& dlg = open(defaultInput("__wall1__"));
    // Stands in for the climatic dialog but still opens a real modal one, so the queued answers
    // decide its outcome. It writes to the entry after OK and returns true just then; the dialog
    // relies on that result to know whether to rewrite the zone.
    dlg.m_climaticZonePicker = [](wxWindow* parent, const wxPoint&, const BridgeGeneratorDlg::ClimaticCountries&,
                                  const boost::shared_ptr<TorviKastelworksWidgets::TorviGraphicLayout>&,
                                  const std::string& variant, const std::string& parameter, ci::ParameterMap& entry)
    {
        EXPECT_EQ(variant, "dew");
        EXPECT_EQ(parameter, "air_temperature");
        wxDialog zone(parent, wxID_ANY, "Climatic zone");
        if (zone.ShowModal() != wxID_OK)
            return false;
        entry["air_temperature_climatic_country"] = 2;
        entry["air_temperature_climatic_city_id"] = std::wstring(L"AA");
        return true;
    };
    (*ci::pparam("external_boundary", *ci::pparam("bridge_parameters", dlg.m_input.parameters)))["climatic_zone"] =
        std::wstring(L"Old zone");
    // The map was changed directly, past the controls. `setParameters` brings the new values into
    // the panel, and the callback, called by hand, runs what the dialog does after an edit in the
    // panel.
    dlg.getParamsPanel()->setParameters(dlg.m_input.parameters);
    dlg.paramsPanelChangedCallback();
    ASSERT_TRUE(selectEntryPage(dlg, "external_boundary"));
    wxButton* button = pickButton(entryPanel(dlg, "external_boundary"), "climatic_zone");
    ASSERT_NE(button, nullptr);
    // Walks down from `m_input` at every call, so it reads what the dialog holds at that moment.
    // Without the key the text stays empty.
    const auto zone = [&dlg]
    {
        std::wstring text;
        ci::get_param("climatic_zone",
                      *ci::pparam("external_boundary", *ci::pparam("bridge_parameters", dlg.m_input.parameters)), text);
        return text;
    };

    dialogs.answer(wxID_CANCEL);
    press(*button);
    // The entry is noted when the button is pressed, before the outcome is known, so it is set
    // even after a cancel.
    EXPECT_EQ(dlg.m_selectedBind, "external_boundary");
    EXPECT_EQ(zone(), L"Old zone");

    dialogs.answer(wxID_OK);
    press(*button);
    const std::wstring written = zone();
    // City and country are looked for separately, which leaves the wording and order of the zone's
    // text free to change.
    EXPECT_NE(written.find(L"Alpha"), std::wstring::npos) << wxString(written);
    EXPECT_NE(written.find(L"Testland"), std::wstring::npos) << wxString(written);
    EXPECT_TRUE(dlg.m_input.hasMoldFeature());
    EXPECT_EQ(dialogs.titles().size(), 2u);
}

// Without a stand-in the button opens the boundary editor's "Climatic Zone"
// dialog: Cancel keeps the zone, OK writes the chosen city into it.
TEST_F(BridgeGeneratorDlgTest, TheClimaticZoneButtonOpensTheClimaticZoneDialog)
{
    BridgeGeneratorDlg& dlg = open(defaultInput("__wall1__"));
    // The stored zone names Alpha of Testland, so the dialog opens on that city.
    ci::ParameterMap& external =
        *ci::pparam("external_boundary", *ci::pparam("bridge_parameters", dlg.m_input.parameters));
    external["climatic_zone"] = std::wstring(L"Old zone");
    external["air_temperature_climatic_country"] = 2;
    external["air_temperature_climatic_city_id"] = std::wstring(L"AA");
    dlg.getParamsPanel()->setParameters(dlg.m_input.parameters);
    dlg.paramsPanelChangedCallback();
    ASSERT_TRUE(selectEntryPage(dlg, "external_boundary"));
    wxButton* button = pickButton(entryPanel(dlg, "external_boundary"), "climatic_zone");
    ASSERT_NE(button, nullptr);
    const auto zone = [&dlg]
    {
        std::wstring text;
        ci::get_param("climatic_zone",
                      *ci::pparam("external_boundary", *ci::pparam("bridge_parameters", dlg.m_input.parameters)), text);
        return text;
    };

    dialogs.answer(wxID_CANCEL);
    press(*button);
    ASSERT_EQ(dialogs.classes().size(), 1u);
    // The class name proves that the real climatic dialog came up and not some other box that
    // would take the same cancel.
    EXPECT_EQ(dialogs.classes().back(), "TorviKastelworksWidgets::ClimaticZoneDlg");
    EXPECT_EQ(zone(), L"Old zone");

    // Instead of a ready answer, the dialog gets a press of its own OK button, so its own handling
    // of the choice runs before it closes.
    dialogs.whileShown([](wxDialog& zoneDialog)
                       {
                           wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                           ok.SetEventObject(zoneDialog.FindWindow(wxID_OK));
                           zoneDialog.GetEventHandler()->ProcessEvent(ok);
                       });
    press(*button);
    ASSERT_EQ(dialogs.classes().size(), 2u);
    const std::wstring written = zone();
    EXPECT_NE(written.find(L"Alpha"), std::wstring::npos) << wxString(written);
    EXPECT_NE(written.find(L"Testland"), std::wstring::npos) << wxString(written);
}

TEST_F(BridgeGeneratorDlgTest, AParameterFileSavedAndLoadedBackShowsTheSameDetail)
{
    BridgeGeneratorDlg& dlg = open(defaultInput("__wall1__"));
    ASSERT_TRUE(typeLength(dlg, "left_width", "1750"));
    // Kept from before the change to `__l1__`, to compare the loaded names and materials with what
    // was saved.
    const BridgeGeneratorInput saved = dlg.m_input;
    const fs::path path = folder / "wall.brg";
    dialogs.chooseFile(wxString(path.string()));
    press(*dlg.getSaveButton());
    ASSERT_TRUE(fs::exists(path));

    ASSERT_TRUE(chooseNodeType(dlg, "__l1__"));
    ASSERT_EQ(nodeType(dlg.m_input.parameters), "__l1__");
    // Taken after the change to `__l1__`, which parked the wall. The load must not alter this
    // number: the `__l1__` input it replaces is not parked.
    const auto parked = dlg.m_nodeTypeInputs.size();
    dialogs.chooseFile(wxString(path.string()));
    press(*dlg.getLoadButton());

    // The file's node type replaces the one shown; the parked inputs stay.
    EXPECT_EQ(nodeType(dlg.getParamsPanel()->getParameters(false)), "__wall1__");
    // Texts come back as the file stores them (UTF-8); the values are the same.
    BridgeGeneratorInput fromFile;
    ASSERT_TRUE(fromFile.loadFromFile(path.string()));
    EXPECT_TRUE(ci::sameParameterMaps(dlg.m_input.parameters, fromFile.parameters));
    EXPECT_DOUBLE_EQ(nodeNumber(dlg, "left_width"), 1.75);
    std::wstring name;
    ASSERT_TRUE(ci::get_param("boundary_name",
                              *ci::pparam("internal_boundary", *ci::pparam("bridge_parameters", dlg.m_input.parameters)),
                              name));
    std::wstring savedName;
    ci::get_param("boundary_name", *ci::pparam("internal_boundary", *ci::pparam("bridge_parameters", saved.parameters)),
                  savedName);
    EXPECT_EQ(name, savedName);
    EXPECT_EQ(dlg.m_input.materialsMap.size(), saved.materialsMap.size());
    EXPECT_EQ(lengthField(dlg, "left_width")->GetValue(), "1750.00");
    EXPECT_EQ(dlg.m_nodeTypeInputs.size(), parked);
    EXPECT_EQ(dlg.m_nodeTypeInputs.count("__wall1__"), 1u);
    EXPECT_EQ(dlg.m_output.lines, dlg.getPreview()->m_output.lines);
    EXPECT_TRUE(dialogs.messages().size() == 2u); // the two file prompts, no error
}

TEST_F(BridgeGeneratorDlgTest, AFileThatCannotBeReadSaysWhyAndChangesNothing)
{
    BridgeGeneratorDlg& dlg = open(defaultInput("__t1__"));
    // A valid file of another node type than the one open. If part of a broken file got through,
    // the dialog would turn from the T to a wall and the comparisons below would fail.
    const std::string whole = bytesOf(writeInput("t.brg", defaultInput("__wall1__")));

    // A newer program's file: class version 3 in the class record after the
    // archive's 41-byte header.
    std::string newer = whole;
    // Guards the patch: if the archive's header ever has another length, the test stops here
    // instead of changing some unrelated byte and failing for a reason hard to find.
    ASSERT_EQ(newer.at(41), '\x02');
    newer[41] = '\x03';

    const struct
    {
        const char* name;
        std::string bytes;
        const char* reason;
    } files[] = {
        {"truncated.brg", whole.substr(0, whole.size() / 2), "The file is damaged or is not a parameter file."},
        {"newer.brg", newer, "The file was saved by a newer version of the program."},
        {"text.brg", "not a parameter file", "The file is damaged or is not a parameter file."},
    };
    const ci::ParameterMap before = dlg.m_input.parameters;
    const auto outputBefore = dlg.m_output.lines;
    for (const auto& file : files)
    {
        SCOPED_TRACE(file.name);
        const fs::path path = folder / file.name;
        // The temporary stream is closed at the end of this statement, so the bytes are on disk
        // before `load` opens the file.
        std::ofstream(path.string(), std::ios::binary) << file.bytes;
        wxWindow* parentOfMessage = nullptr;
        dialogs.answer(
            [&](wxDialog& box)
            {
                parentOfMessage = box.GetParent();
                return wxID_OK;
            });
        EXPECT_FALSE(dlg.load(path));
        ASSERT_FALSE(dialogs.messages().empty());
        EXPECT_EQ(dialogs.messages().back(), "The file could not be read: " + wxString(path.string()) + "\n" + file.reason);
        EXPECT_EQ(parentOfMessage, &dlg);
        // The input, the panel and the output are checked one by one, because a load that fails
        // halfway could have changed any of them.
        EXPECT_TRUE(ci::sameParameterMaps(dlg.m_input.parameters, before));
        EXPECT_TRUE(ci::sameParameterMaps(dlg.getParamsPanel()->getParameters(false), before));
        EXPECT_EQ(dlg.m_output.lines, outputBefore);
        EXPECT_TRUE(dlg.m_nodeTypeInputs.empty());
    }
}

TEST_F(BridgeGeneratorDlgTest, ASaveThatCannotBeWrittenSaysSoAndKeepsTheOldFile)
{
    if (::geteuid() == 0)
    {
        // The super-user writes into a read-only folder; a folder that is a
        // file stops everyone.
        BridgeGeneratorDlg& dlg = open(defaultInput("__wall1__"));
        // A path below a regular file cannot be created, whatever the user's rights, so the save
        // fails here as well.
        const fs::path blocker = folder / "file";
        std::ofstream(blocker.string()) << "x";
        const fs::path path = blocker / "wall.brg";
        dialogs.answer(wxID_OK);
        EXPECT_FALSE(dlg.save(path));
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0], "The file could not be written: " + wxString(path.string()));
        EXPECT_EQ(bytesOf(blocker), "x");
        return;
    }
    BridgeGeneratorDlg& dlg = open(defaultInput("__wall1__"));
    // The old file describes another node type than the open dialog, so a save that did get
    // through would change its bytes.
    const fs::path path = writeInput("wall.brg", defaultInput("__l1__"));
    const std::string old = bytesOf(path);
    ASSERT_TRUE(typeLength(dlg, "left_width", "1300"));
    // The folder loses its write permission while the file keeps its own. The save is expected to
    // fail all the same, so it has to depend on creating or replacing a name in the folder;
    // overwriting the file in place would succeed and lose the old content.
    ASSERT_EQ(::chmod(folder.string().c_str(), 0500), 0);
    dialogs.answer(wxID_OK);
    EXPECT_FALSE(dlg.save(path));
    ::chmod(folder.string().c_str(), 0700);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0], "The file could not be written: " + wxString(path.string()));
    EXPECT_EQ(bytesOf(path), old);
}

// Cancel, Escape and the close box ask first; No keeps the edits, Yes ends
// with Cancel. OK never asks.
TEST_F(BridgeGeneratorDlgTest, EveryEndButOKAsksUnderTheDialogAndNoKeepsTheEdits)
{
    enum class Way
    {
        cancelButton,
        escape,
        closeBox
    };
    const auto end = [](BridgeGeneratorDlg& dlg, Way way)
    {
        switch (way)
        {
        case Way::cancelButton:
            press(*dlg.getCancelButton());
            break;
        case Way::escape:
        {
            // A dialog sees Escape as a character hook event, ahead of the focused control, so the
            // key is sent in that form.
            wxKeyEvent key(wxEVT_CHAR_HOOK);
            key.m_keyCode = WXK_ESCAPE;
            key.SetEventObject(&dlg);
            dlg.ProcessWindowEvent(key);
            ci::test::processPendingEvents();
            break;
        }
        case Way::closeBox:
            // `Close` sends a close event that the dialog may veto, which is how a No keeps it
            // open.
            dlg.Close();
            ci::test::processPendingEvents();
            break;
        }
    };
    for (const Way way : {Way::cancelButton, Way::escape, Way::closeBox})
    {
        SCOPED_TRACE(static_cast<int>(way));
        BridgeGeneratorDlg& dlg = open(defaultInput("__wall1__"));
        dlg.Hide();
        std::vector<wxWindow*> parents;
        // Builds an answer that also notes the parent of the box. The result of a call outlives
        // that call, so `answer` is captured by value, while `parents` is a reference to the
        // vector of this pass.
        const auto record = [&parents](int answer)
        {
            return [&parents, answer](wxDialog& box)
            {
                parents.push_back(box.GetParent());
                return answer;
            };
        };
        bool keptOpen = false;
        double kept = 0.0;
        dialogs.whileShown(
            [&](wxDialog&)
            {
                ASSERT_TRUE(typeLength(dlg, "left_width", "1400"));
                // The answers are queued one at a time, each just before its attempt. In between,
                // the dialog must still be modal and hold the 1.4 m typed as "1400".
                dialogs.answer(record(wxID_NO));
                end(dlg, way);
                keptOpen = dlg.IsModal();
                kept = nodeNumber(dlg, "left_width");
                dialogs.answer(record(wxID_YES));
                end(dlg, way);
            });
        const int ended = dlg.ShowModal();
        EXPECT_TRUE(keptOpen);
        EXPECT_DOUBLE_EQ(kept, 1.4);
        EXPECT_EQ(ended, wxID_CANCEL);
        ASSERT_EQ(parents.size(), 2u);
        EXPECT_EQ(parents[0], &dlg);
        EXPECT_EQ(dialogs.messages().back(),
                  "Do you really want to exit Bridge Generator Tool? All unsaved data will be lost.");
        EXPECT_EQ(dialogs.titles().back(), "Warning");
        // Destroyed here so that the next pass can open a new dialog, and set to null so that
        // `TearDown` does not destroy the last one again.
        dialog->Destroy();
        dialog = nullptr;
        ci::test::processPendingEvents();
    }

    BridgeGeneratorDlg& dlg = open(defaultInput("__wall1__"));
    dlg.Hide();
    // The titles of the passes above are still in the list, so the check below counts from here.
    const size_t asked = dialogs.titles().size();
    dialogs.whileShown([&](wxDialog&) { press(*dlg.getOkButton()); });
    EXPECT_EQ(dlg.ShowModal(), wxID_OK);
    // Only the generator itself was shown.
    ASSERT_EQ(dialogs.titles().size(), asked + 1);
    EXPECT_EQ(dialogs.titles().back(), "Bridge Generator");
}

TEST_F(BridgeGeneratorDlgTest, DrawLabelsSwitchesTheDimensionsAndTheFixButtonOff)
{
    BridgeGeneratorDlg& dlg = open(defaultInput("__wall1__"));
    // Both widths are under the 1 m minimum, so there is a warning and a FIX button to switch off;
    // without them the check for red would have nothing to find.
    ASSERT_TRUE(typeLength(dlg, "left_width", "200"));
    ASSERT_TRUE(typeLength(dlg, "right_width", "300"));
    BridgeGeneratorControl& preview = *dlg.getPreview();
    const int redWithLabels = pixelsOf(preview, wxColour(255, 0, 0));
    EXPECT_GT(redWithLabels, 0);

    wxCheckBox& box = *dlg.getDrawLabelsCheckBox();
    // `SetValue` changes the box without sending an event, so the click's event is sent by hand,
    // with 0 as its value for "not checked".
    box.SetValue(false);
    wxCommandEvent toggled(wxEVT_CHECKBOX, box.GetId());
    toggled.SetEventObject(&box);
    toggled.SetInt(0);
    box.ProcessWindowEvent(toggled);
    ci::test::processPendingEvents();
    EXPECT_FALSE(preview.m_bDrawLabels);
    // Counting the pixels also repaints the control, so the check of `m_fixRect` after it sees the
    // state without labels. An area left over there would still take clicks on a button that is no
    // longer drawn.
    EXPECT_EQ(pixelsOf(preview, wxColour(255, 0, 0)), 0);
    EXPECT_TRUE(preview.m_fixRect.IsEmpty());
}

} // namespace
} // namespace Veltrin::test
