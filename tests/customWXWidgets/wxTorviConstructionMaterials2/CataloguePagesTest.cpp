// The catalogue pages on a real browser over the test catalogue: selections,
// typed densities and moisture contents, the out-of-bounds and not-a-number
// messages, the humidity dialog and the connections of the handlers.

#include "BrowserTestSupport.h"
#include "CatalogueFixture.h"

#include "GuiTestEnvironment.h"
#include "KeyboardInput.h"
#include "ModalDialogAnswers.h"
#include "heat_conduction_2d/Material.h"
#include "wxTorviComboBox/TorviComboBox.h"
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

#include <filesystem>
#include <map>
#include <stdlib.h>

namespace materials_test
{
namespace
{

using namespace TorviKastelworksWidgets;

// Counts every handler of the catalogue pages as it runs.
class CountingBrowser : public TorviConstructionMaterialsWidget
{
public:
    using TorviConstructionMaterialsWidget::TorviConstructionMaterialsWidget;
    std::map<std::string, int> calls;

#define COUNTED(name, Event)                                                                                   \
    void name(Event& event) override                                                                           \
    {                                                                                                          \
        ++calls[#name];                                                                                        \
        TorviConstructionMaterialsWidget::name(event);                                                         \
    }
    COUNTED(On1745TypeListBox, wxCommandEvent)
    COUNTED(On1745P50, wxCommandEvent)
    COUNTED(On1745P50LeftDown, wxMouseEvent)
    COUNTED(On1745P90, wxCommandEvent)
    COUNTED(On1745P90LeftDown, wxMouseEvent)
    COUNTED(On1745ComputeHumidityButton, wxCommandEvent)
    COUNTED(On10351TypeListBox, wxCommandEvent)
    COUNTED(On10351SubTypeListBox, wxCommandEvent)
    COUNTED(OnVapourDiffusionDry, wxCommandEvent)
    COUNTED(On1745MassTextEnter, wxCommandEvent)
    COUNTED(On1745MassKillFocus, wxFocusEvent)
    COUNTED(On1745HumidityTextEnter, wxCommandEvent)
    COUNTED(On1745HumidityKillFocus, wxFocusEvent)
    COUNTED(On10351MassTextEnter, wxCommandEvent)
    COUNTED(On10351MassKillFocus, wxFocusEvent)
    COUNTED(On10351HumidityTextEnter, wxCommandEvent)
    COUNTED(On10351HumidityKillFocus, wxFocusEvent)
    COUNTED(On10351UsageChoice, wxCommandEvent)
#undef COUNTED
};

void chooseUsage(TorviComboBox* box, int index)
{
    box->SetSelection(index);
    wxCommandEvent event(wxEVT_COMBOBOX, box->GetId());
    event.SetEventObject(box);
    event.SetInt(index);
    box->ProcessWindowEvent(event);
    ci::test::processPendingEvents();
}

void loseFocus(wxWindow* field)
{
    wxFocusEvent event(wxEVT_KILL_FOCUS, field->GetId());
    event.SetEventObject(field);
    field->ProcessWindowEvent(event);
    ci::test::processPendingEvents();
}

// Replaces the field's text by typing, Return included when `enter`.
void typeValue(TorviTextCtrl* field, const wxString& text, bool enter = true)
{
    field->ChangeValue(wxString());
    field->SetInsertionPointEnd();
    ci::test::typeInto(*field, enter ? text + "\r" : text);
}

class CataloguePagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "catalogue pages", wxDefaultPosition, wxSize(900, 800));
        browser = new CountingBrowser(frame);
        browser->init(wxString(), wxPathOf(data), wxPathOf(user), {}, {},
                      [this](const ci::heat_conduction_2d::Material& m) { handed.push_back(m); }, {}, {});
        // The small catalogue in place of the built-in one that init built.
        browser->m_catalogue10351 = Catalogue10351();
        browser->m_catalogue1745 = Catalogue1745();
        fill10351(browser->m_catalogue10351);
        fill1745(browser->m_catalogue1745);
        browser->closeCatalogues();
        frame->Show();
        ci::test::processPendingEvents();
    }
    void TearDown() override
    {
        frame->Destroy();
        ci::test::processPendingEvents();
    }
    void showPage(wxWindow* page) { materials_test::showPage(*browser, page); }
    std::vector<wxString> results() const { return pageResults(*browser); }

    const InResourceFolder here;
    ScratchFolder data, user;
    wxFrame* frame = nullptr;
    CountingBrowser* browser = nullptr;
    std::vector<ci::heat_conduction_2d::Material> handed;
};

TEST_F(CataloguePagesTest, FiredClayTypedAsAUserTypesIt)
{
    ci::test::ModalDialogAnswers answers; // no message expected
    EXPECT_EQ(browser->m_p1745TypeList->GetCount(), 3u);
    EXPECT_EQ(browser->m_p10351TypeList->GetString(0), "Concrete");
    showPage(browser->m_p1745Page);
    selectRow(browser->m_p1745TypeList, FiredClay);
    EXPECT_EQ(browser->m_p1745Mass->GetValue(), "1000.00");
    EXPECT_TRUE(browser->m_p1745Mass->IsEditable());
    EXPECT_EQ(browser->m_p1745RangeLabel->GetLabel(), wxString::FromUTF8("(1000.00 - 2400.00 kg/m³)"));
    EXPECT_EQ(browser->m_p1745Humidity->GetValue(), "0.00");
    EXPECT_TRUE(browser->m_p1745ComputeHumidityButton->IsEnabled());
    // P = 90 % until the user picks the other fractile.
    EXPECT_EQ(results(), (std::vector<wxString>{"Fired clay", "0.270", "0.000", "0.900", "10.00"}));
    pressOn(browser->m_p1745P50Text);
    EXPECT_TRUE(browser->m_p1745P50->GetValue());
    typeValue(browser->m_p1745Humidity, "0.70");
    EXPECT_EQ(results(), (std::vector<wxString>{"Fired clay", "0.200", "7.251", "0.900", "10.00"}));
    ASSERT_FALSE(handed.empty());
    EXPECT_NEAR(handed.back().m_conductivity.x, 0.214502, 1e-12);
    EXPECT_EQ(handed.back().m_dVolumetricMass, 1000.0);
    EXPECT_EQ(handed.back().m_strName, L"Fired clay");
    EXPECT_TRUE(answers.titles().empty());
}

TEST_F(CataloguePagesTest, EdgesOfThePages)
{
    ci::test::ModalDialogAnswers answers;
    showPage(browser->m_p1745Page);
    selectRow(browser->m_p1745TypeList, FiredClay);
    const auto computations = [this] { return handed.size(); };

    // The ends of the range are accepted without a message.
    for (const char* density : {"2400", "1000"})
    {
        typeValue(browser->m_p1745Mass, density);
        EXPECT_EQ(handed.back().m_dVolumetricMass, wxAtof(density)) << density;
    }
    EXPECT_TRUE(answers.titles().empty());

    // Beyond it: the message after the handler, the lowest density in the field and the material.
    answers.answer(wxID_OK);
    typeValue(browser->m_p1745Mass, "2500");
    ci::test::processPendingEvents();
    ASSERT_EQ(answers.messages().size(), 1u);
    EXPECT_EQ(answers.messages()[0],
              "Volumetric mass out of bounds. Please insert a value between 1000.00 and 2400.00.");
    EXPECT_EQ(answers.titles()[0], "Error");
    EXPECT_EQ(browser->m_p1745Mass->GetValue(), "1000.00");
    EXPECT_EQ(handed.back().m_dVolumetricMass, 1000.0);

    // Enter twice computes once; "Dry" always computes.
    typeValue(browser->m_p1745Mass, "1400");
    const std::size_t once = computations();
    sendCommand(browser->m_p1745Mass, wxEVT_TEXT_ENTER);
    loseFocus(browser->m_p1745Mass);
    EXPECT_EQ(computations(), once);
    browser->m_pDryCheck->SetValue(false);
    sendCommand(browser->m_pDryCheck, wxEVT_CHECKBOX);
    EXPECT_EQ(browser->m_pVapourDiffusionCtrl->GetValue(), "5.00");
    browser->m_pDryCheck->SetValue(true);
    sendCommand(browser->m_pDryCheck, wxEVT_CHECKBOX);
    EXPECT_EQ(computations(), once + 2);

    // Not a number: Enter computes nothing and says so once; a focus loss says nothing.
    const std::vector<wxString> before = results();
    answers.answer(wxID_OK);
    typeValue(browser->m_p1745Mass, "abc");
    ci::test::processPendingEvents();
    EXPECT_EQ(computations(), once + 2);
    ASSERT_EQ(answers.messages().size(), 2u);
    EXPECT_EQ(answers.messages()[1], "Please insert a number.");
    typeValue(browser->m_p1745Humidity, "abc", false);
    loseFocus(browser->m_p1745Humidity);
    ci::test::processPendingEvents();
    EXPECT_EQ(answers.messages().size(), 2u);
    EXPECT_EQ(computations(), once + 2);
    EXPECT_EQ(results(), before);

    // One density: read-only, no range.
    selectRow(browser->m_p1745TypeList, OneDensity);
    EXPECT_EQ(browser->m_p1745Mass->GetValue(), "1500.00");
    EXPECT_FALSE(browser->m_p1745Mass->IsEditable());
    EXPECT_EQ(browser->m_p1745RangeLabel->GetLabel(), wxString());
    // fu 0 and no moisture contents: moisture read-only at "-", no correction, no ISO 10456 button.
    selectRow(browser->m_p1745TypeList, NoMoistureData);
    EXPECT_EQ(browser->m_p1745Humidity->GetValue(), "-");
    EXPECT_FALSE(browser->m_p1745Humidity->IsEditable());
    EXPECT_EQ(browser->m_pCorrectionCtrl->GetValue(), "0.000");
    EXPECT_EQ(browser->m_pVapourDiffusionCtrl->GetValue(), "Unavailable");
    EXPECT_EQ(handed.back().m_dVapourDiffusion, 0.0);
    EXPECT_FALSE(browser->m_p1745ComputeHumidityButton->IsEnabled());

    // UNI 10351: the uses of a sub-type, or "Standard".
    showPage(browser->m_p10351Page);
    selectRow(browser->m_p10351TypeList, UsesByDensity);
    EXPECT_EQ(browser->m_p10351UsageChoice->GetCount(), 2u);
    selectRow(browser->m_p10351SubTypeList, NoUses);
    ASSERT_EQ(browser->m_p10351UsageChoice->GetCount(), 1u);
    EXPECT_EQ(browser->m_p10351UsageChoice->GetString(0), "Standard");
    // The moisture prefilled with u_ref; the coefficient adds two points' worth.
    selectRow(browser->m_p10351TypeList, Moist);
    EXPECT_EQ(browser->m_p10351Humidity->GetValue(), "1.00");
    typeValue(browser->m_p10351Mass, "15");
    EXPECT_EQ(browser->m_pCorrectionCtrl->GetValue(), "10.000");
    typeValue(browser->m_p10351Humidity, "3.00");
    EXPECT_EQ(browser->m_pCorrectionCtrl->GetValue(), "20.000");
    // The single density 0: "-" read-only, computed at 0.
    selectRow(browser->m_p10351SubTypeList, DensityZero);
    EXPECT_EQ(browser->m_p10351Mass->GetValue(), "-");
    EXPECT_FALSE(browser->m_p10351Mass->IsEditable());
    EXPECT_FALSE(browser->m_p10351Humidity->IsEditable());
    EXPECT_EQ(results(), (std::vector<wxString>{"Density zero", "0.600", "0.000", "0.930", "Unavailable"}));
    EXPECT_EQ(handed.back().m_dVolumetricMass, 0.0);
    // An editable density left at "-" empties the results.
    const std::size_t beforeEmpty = computations();
    selectRow(browser->m_p10351SubTypeList, DensitiesFromZero);
    EXPECT_EQ(browser->m_p10351Mass->GetValue(), "-");
    EXPECT_TRUE(browser->m_p10351Mass->IsEditable());
    EXPECT_EQ(results(), std::vector<wxString>(5, wxString()));
    EXPECT_EQ(computations(), beforeEmpty);
    loseFocus(browser->m_p10351Mass); // leaving the "-" brings up no box
    ci::test::processPendingEvents();
    EXPECT_EQ(answers.messages().size(), 2u);
    EXPECT_EQ(answers.pending(), 0u);
}

TEST_F(CataloguePagesTest, TheConcreteOfTheWorkedExampleThroughItsUseChoice)
{
    showPage(browser->m_p10351Page);
    selectRow(browser->m_p10351TypeList, Concrete);
    EXPECT_EQ(browser->m_p10351SubTypeList->GetSelection(), 0);
    EXPECT_EQ(browser->m_p10351Mass->GetValue(), "2000.00");
    EXPECT_FALSE(browser->m_p10351Humidity->IsEditable());
    chooseUsage(browser->m_p10351UsageChoice, 1);
    typeValue(browser->m_p10351Mass, "2100");
    EXPECT_EQ(results(), (std::vector<wxString>{"Closed structure, packed with natural aggregates", "1.150",
                                                "25.000", "0.930", "144.25"}));
    EXPECT_NEAR(handed.back().m_conductivity.x, 1.4375, 1e-12);
    browser->m_pDryCheck->SetValue(false);
    sendCommand(browser->m_pDryCheck, wxEVT_CHECKBOX);
    EXPECT_EQ(browser->m_pVapourDiffusionCtrl->GetValue(), "104.18");
    EXPECT_EQ(handed.back().m_dVapourDiffusion, 104.18);
}

TEST_F(CataloguePagesTest, TheHumidityDialogFillsTheMoistureOfTheChosenCondition)
{
    showPage(browser->m_p1745Page);
    selectRow(browser->m_p1745TypeList, FiredClay);
    pressOn(browser->m_p1745P50Text);
    ci::test::ModalDialogAnswers answers;
    const auto okButton = [](wxDialog& dialog)
    {
        auto& humidity = dynamic_cast<TorviConstructionMaterialsHumidityUNI10456Dlg&>(dialog);
        sendCommand(humidity.m_pOKButton, wxEVT_BUTTON);
    };
    // As it opens; Cancel changes nothing.
    answers.whileShown(
        [](wxDialog& dialog)
        {
            auto& humidity = dynamic_cast<TorviConstructionMaterialsHumidityUNI10456Dlg&>(dialog);
            EXPECT_EQ(humidity.GetTitle(), "Humidity computation");
            EXPECT_EQ(humidity.m_pCondition23_50->GetLabel(), " ");
            EXPECT_EQ(humidity.m_pCondition23_80->GetLabel(), " ");
            EXPECT_FALSE(humidity.m_pCondition23_50->GetValue());
            EXPECT_FALSE(humidity.m_pCondition23_80->GetValue());
            humidity.EndModal(wxID_CANCEL);
        });
    const std::size_t before = handed.size();
    sendCommand(browser->m_p1745ComputeHumidityButton, wxEVT_BUTTON);
    EXPECT_EQ(browser->m_p1745Humidity->GetValue(), "0.00");
    EXPECT_EQ(handed.size(), before);
    // OK without a choice: 23 °C / 80 %.
    answers.whileShown(okButton);
    sendCommand(browser->m_p1745ComputeHumidityButton, wxEVT_BUTTON);
    EXPECT_EQ(browser->m_p1745Humidity->GetValue(), "1.20");
    EXPECT_EQ(browser->m_pCorrectionCtrl->GetValue(), "12.750"); // exp(0.12) - 1
    // A click on the 50 % text chooses it.
    answers.whileShown(
        [&okButton](wxDialog& dialog)
        {
            pressOn(dynamic_cast<TorviConstructionMaterialsHumidityUNI10456Dlg&>(dialog).m_pCondition23_50Text);
            okButton(dialog);
        });
    sendCommand(browser->m_p1745ComputeHumidityButton, wxEVT_BUTTON);
    EXPECT_EQ(browser->m_p1745Humidity->GetValue(), "0.70");
    EXPECT_EQ(browser->m_pCorrectionCtrl->GetValue(), "7.251");
    EXPECT_EQ(answers.pending(), 0u);
}

TEST_F(CataloguePagesTest, EachHandlerRunsOncePerEventAndNoneAfterTheBrowserIsGone)
{
    ci::test::ModalDialogAnswers answers;
    showPage(browser->m_p1745Page);
    selectRow(browser->m_p1745TypeList, FiredClay);
    showPage(browser->m_p10351Page);
    selectRow(browser->m_p10351TypeList, Concrete);
    CountingBrowser* b = browser;
    struct Case
    {
        const char* handler;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"On1745TypeListBox", [b] { selectRow(b->m_p1745TypeList, FiredClay); }},
        {"On1745P50", [b] { sendCommand(b->m_p1745P50, wxEVT_RADIOBUTTON); }},
        {"On1745P50LeftDown", [b] { pressOn(b->m_p1745P50Text); }},
        {"On1745P90", [b] { sendCommand(b->m_p1745P90, wxEVT_RADIOBUTTON); }},
        {"On1745P90LeftDown", [b] { pressOn(b->m_p1745P90Text); }},
        {"On1745ComputeHumidityButton",
         [b, &answers]
         {
             answers.answer(wxID_CANCEL);
             sendCommand(b->m_p1745ComputeHumidityButton, wxEVT_BUTTON);
         }},
        {"On10351TypeListBox", [b] { selectRow(b->m_p10351TypeList, Concrete); }},
        {"On10351SubTypeListBox", [b] { selectRow(b->m_p10351SubTypeList, 0); }},
        {"OnVapourDiffusionDry", [b] { sendCommand(b->m_pDryCheck, wxEVT_CHECKBOX); }},
        {"On1745MassTextEnter", [b] { sendCommand(b->m_p1745Mass, wxEVT_TEXT_ENTER); }},
        {"On1745MassKillFocus", [b] { loseFocus(b->m_p1745Mass); }},
        {"On1745HumidityTextEnter", [b] { sendCommand(b->m_p1745Humidity, wxEVT_TEXT_ENTER); }},
        {"On1745HumidityKillFocus", [b] { loseFocus(b->m_p1745Humidity); }},
        {"On10351MassTextEnter", [b] { sendCommand(b->m_p10351Mass, wxEVT_TEXT_ENTER); }},
        {"On10351MassKillFocus", [b] { loseFocus(b->m_p10351Mass); }},
        {"On10351HumidityTextEnter", [b] { sendCommand(b->m_p10351Humidity, wxEVT_TEXT_ENTER); }},
        {"On10351HumidityKillFocus", [b] { loseFocus(b->m_p10351Humidity); }},
        {"On10351UsageChoice", [b] { chooseUsage(b->m_p10351UsageChoice, 1); }},
    };
    for (const Case& c : cases)
    {
        const int before = b->calls[c.handler];
        c.act();
        EXPECT_EQ(b->calls[c.handler], before + 1) << c.handler;
    }
    // The browser goes with the focus in a field: nothing reaches its handlers.
    TorviTextCtrl* field = b->m_p10351Mass;
    field->SetFocus();
    ci::test::processPendingEvents();
    EXPECT_TRUE(field->Unbind(wxEVT_KILL_FOCUS, &TorviConstructionMaterialsWidget::On10351MassKillFocus,
                              static_cast<TorviConstructionMaterialsWidget*>(b)));
    field->Bind(wxEVT_KILL_FOCUS, &TorviConstructionMaterialsWidget::On10351MassKillFocus,
                static_cast<TorviConstructionMaterialsWidget*>(b));
    b->Destroy();
    browser = nullptr;
    ci::test::processPendingEvents();
    EXPECT_EQ(answers.pending(), 0u);
}

} // namespace
} // namespace materials_test
