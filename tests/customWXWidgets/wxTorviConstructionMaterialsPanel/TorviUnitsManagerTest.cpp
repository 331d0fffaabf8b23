// Expected conversions: 20 °C is 68 °F (t_F = 1.8 t_C + 32); 1 h·ft²·°F/Btu is
// 0.176110 m²K/W, so 0.13 m²K/W shows as 0.738 in the US sets; 1 Btu/(h·ft²)
// is 3.154591 W/m². Relative humidities are kept as fractions and shown in %.

#include "wxTorviConstructionMaterialsPanel/TorviUnitsManager.h"

#include "MarkingCatalogue.h"

#include "units_manager/UnitsManager.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <optional>

namespace
{

using TorviKastelworksWidgets::TorviUnitsManager;

// Gives each test three registered fields, for temperature, humidity and resistance, with their
// unit labels, and one plain field that registerAll leaves out. The binder starts without a units
// manager; a test hands over m_units itself, which is how the inert state can be tested. Both
// sides then share that manager, so a test changes the unit set on m_units and calls update on the
// binder to bring the labels into line.
class TorviUnitsManagerTest : public ::testing::Test
{
protected:
    // The labels start with the SI texts that registerAll passes as units, and the manager starts
    // in SI, so a test that needs another set has to choose it.
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "units");
        m_temperature = new wxTextCtrl(m_frame, wxID_ANY);
        m_temperatureUnit = new wxStaticText(m_frame, wxID_ANY, wxString::FromUTF8("°C"));
        m_humidity = new wxTextCtrl(m_frame, wxID_ANY);
        m_humidityUnit = new wxStaticText(m_frame, wxID_ANY, "%");
        m_resistance = new wxTextCtrl(m_frame, wxID_ANY);
        m_resistanceUnit = new wxStaticText(m_frame, wxID_ANY, wxString::FromUTF8("m²K/W"));
        m_plain = new wxTextCtrl(m_frame, wxID_ANY);
        m_units->setCurrentUnitsSet(L"SI");
    }

    // The frame is the parent of every field and label and destroys them with itself, so none of
    // them may be deleted separately.
    void TearDown() override { m_frame->Destroy(); }

    // The last argument names the unit of the field in the SI set. For humidity that is %,
    // although the stored value is a fraction: 0.65 is shown as 65.000.
    void registerAll()
    {
        m_binder.addUnit(m_temperature, m_temperatureUnit, "%.3f", wxString::FromUTF8("°C"));
        m_binder.addUnit(m_humidity, m_humidityUnit, "%.3f", "%");
        m_binder.addUnit(m_resistance, m_resistanceUnit, "%.3f", wxString::FromUTF8("m²K/W"));
    }

    wxFrame* m_frame = nullptr;
    wxTextCtrl* m_temperature = nullptr;
    wxStaticText* m_temperatureUnit = nullptr;
    wxTextCtrl* m_humidity = nullptr;
    wxStaticText* m_humidityUnit = nullptr;
    wxTextCtrl* m_resistance = nullptr;
    wxStaticText* m_resistanceUnit = nullptr;
    wxTextCtrl* m_plain = nullptr;
    boost::shared_ptr<ci::UnitsManager> m_units = boost::make_shared<ci::UnitsManager>();
    TorviUnitsManager m_binder;
};

// The label is already °C before update is called, so the last check shows that update leaves it
// alone, and the typed 12 shows that even a readable number gives nothing without a manager.
TEST_F(TorviUnitsManagerTest, WithoutAUnitsManagerTheBinderIsInert)
{
    registerAll();
    m_binder.updateValue(m_temperature, 20.0);
    EXPECT_EQ(m_temperature->GetValue(), "");
    m_temperature->ChangeValue("12");
    EXPECT_FALSE(m_binder.getValue(m_temperature).has_value());
    EXPECT_FALSE(m_binder.shownText(m_temperature, 20.0).has_value());
    m_binder.update();
    EXPECT_EQ(m_temperatureUnit->GetLabel(), wxString::FromUTF8("°C"));
}

TEST_F(TorviUnitsManagerTest, ShowsAndReadsSIAndUSValues)
{
    registerAll();
    m_binder.setUnitsManager(m_units);
    m_binder.updateValue(m_temperature, 20.0);
    m_binder.updateValue(m_humidity, 0.65);
    m_binder.updateValue(m_resistance, 0.13);
    EXPECT_EQ(m_temperature->GetValue(), "20.000");
    EXPECT_EQ(m_humidity->GetValue(), "65.000");
    EXPECT_EQ(m_resistance->GetValue(), "0.130");
    m_humidity->ChangeValue("70");
    EXPECT_DOUBLE_EQ(*m_binder.getValue(m_humidity), 0.7);

    // Changing the set on the manager is not enough by itself: update renews the labels, and the
    // numbers are then written again from the SI values, not converted from the text in the
    // fields.
    m_units->setCurrentUnitsSet(L"US");
    m_binder.update();
    EXPECT_EQ(m_temperatureUnit->GetLabel(), L"°F");
    EXPECT_EQ(m_humidityUnit->GetLabel(), "%");
    EXPECT_EQ(m_resistanceUnit->GetLabel(), wxString::FromUTF8("(h*ft²*°F)/Btu"));
    m_binder.updateValue(m_temperature, 20.0);
    m_binder.updateValue(m_humidity, 0.65);
    m_binder.updateValue(m_resistance, 0.13);
    EXPECT_EQ(m_temperature->GetValue(), "68.000");
    EXPECT_EQ(m_humidity->GetValue(), "65.000");
    EXPECT_EQ(m_resistance->GetValue(), "0.738");
    // Typed text is read in the unit shown: 50 °F gives (50 − 32) / 1.8 = 10 °C.
    m_temperature->ChangeValue("50");
    EXPECT_NEAR(*m_binder.getValue(m_temperature), 10.0, 1e-12);
    m_resistance->ChangeValue("1");
    EXPECT_NEAR(*m_binder.getValue(m_resistance), 0.176110, 1e-6);

    m_units->setCurrentUnitsSet(L"SI");
    m_binder.update();
    EXPECT_EQ(m_temperatureUnit->GetLabel(), wxString::FromUTF8("°C"));
    EXPECT_EQ(m_resistanceUnit->GetLabel(), wxString::FromUTF8("m²K/W"));
}

TEST_F(TorviUnitsManagerTest, TextWithoutALeadingNumberReadsNothing)
{
    registerAll();
    m_binder.setUnitsManager(m_units);
    // The fixture is in SI, so the temperature needs no conversion and the expected number is the
    // typed one. Leading blanks are skipped and whatever follows the number is ignored; no number
    // at the start gives an empty optional, not zero.
    const struct
    {
        const char* text;
        std::optional<double> si;
    } cases[] = {{"12abc", 12.0}, {" 3.5", 3.5}, {"abc", std::nullopt}, {"", std::nullopt}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        m_temperature->ChangeValue(c.text);
        EXPECT_EQ(m_binder.getValue(m_temperature), c.si);
    }
}

// The two registrations differ in unit and format so that the text tells which was used: 0.255 is
// 25.5 under the second and would be 0.255 under the first. The earlier entry is not replaced,
// hence the count of 2. The manager is set before the fields are registered here, the reverse of
// most tests.
TEST_F(TorviUnitsManagerTest, ALaterRegistrationOfAFieldIsTheOneUsed)
{
    m_binder.setUnitsManager(m_units);
    m_binder.addUnit(m_temperature, m_temperatureUnit, "%.3f", wxString::FromUTF8("°C"));
    m_binder.addUnit(m_temperature, m_humidityUnit, "%.1f", "%");
    m_binder.updateValue(m_temperature, 0.255);
    EXPECT_EQ(m_temperature->GetValue(), "25.5");
    m_temperature->ChangeValue("40");
    EXPECT_DOUBLE_EQ(*m_binder.getValue(m_temperature), 0.4);
    EXPECT_EQ(m_binder.getUnits().size(), 2u);
}

// The US set is active, yet 0.5 is shown and 0.75 read without conversion; the field still gets
// three decimals though no format was given for it.
TEST_F(TorviUnitsManagerTest, AnUnregisteredFieldShowsAndReadsPlainSI)
{
    registerAll();
    m_units->setCurrentUnitsSet(L"US");
    m_binder.setUnitsManager(m_units);
    m_binder.updateValue(m_plain, 0.5);
    EXPECT_EQ(m_plain->GetValue(), "0.500");
    m_plain->ChangeValue("0.75");
    EXPECT_DOUBLE_EQ(*m_binder.getValue(m_plain), 0.75);
    EXPECT_FALSE(m_binder.isRegistered(m_plain));
}

TEST_F(TorviUnitsManagerTest, ATranslatedUnitLabelConvertsLikeItsKey)
{
    // Has to exist before the label is translated below, and stays alive to the end of the test so
    // that later lookups find the same marked texts.
    const ci::test::MarkingCatalogue catalogue({"%", wxString::FromUTF8("°C")});
    const wxString percent = ci::test::MarkingCatalogue::marked("%");
    m_humidityUnit->SetLabel(wxGetTranslation("%"));
    // Without this check the test could pass on an untranslated label and prove nothing about
    // translated ones.
    ASSERT_EQ(m_humidityUnit->GetLabel(), percent);
    registerAll();
    m_binder.setUnitsManager(m_units);
    EXPECT_EQ(m_humidityUnit->GetLabel(), percent);
    m_binder.updateValue(m_humidity, 0.65);
    EXPECT_EQ(m_humidity->GetValue(), "65.000");
    m_humidity->ChangeValue("70");
    EXPECT_DOUBLE_EQ(*m_binder.getValue(m_humidity), 0.7);

    m_units->setCurrentUnitsSet(L"US");
    m_binder.update();
    m_binder.updateValue(m_temperature, 20.0);
    EXPECT_EQ(m_temperature->GetValue(), "68.000");
}

} // namespace

namespace
{

// The limits of the stored (SI) values hold what is typed in every unit set:
// absolute zero is -273.15 °C, -459.67 °F (1.8 × -273.15 + 32); a relative
// humidity of 1 (the fraction) is 100 %.
TEST_F(TorviUnitsManagerTest, ATypedNumberBeyondItsLimitsIsHeldThereInEveryUnitSet)
{
    registerAll();
    m_binder.setUnitsManager(m_units);
    const TorviKastelworksWidgets::NumberLimits temperature{-273.15, 1000.0};
    const TorviKastelworksWidgets::NumberLimits humidity{0.0, 1.0};
    // The typed text is in the unit set of its row, while limits and stored are SI. A number
    // within the limits keeps its text as typed, so -273.15 gains no third decimal and a decimal
    // comma stays; one beyond them is replaced by the formatted limit. The limit itself counts as
    // within. In US, -459 °F is about -272.78 °C and passes, while -500 °F is about -295.56 °C and
    // is held at -459.670.
    const struct
    {
        const wchar_t* set;
        wxTextCtrl* field;
        TorviKastelworksWidgets::NumberLimits limits;
        const char* typed;
        double stored;
        const char* shown;
        bool marked;
    } cases[] = {
        {L"SI", m_temperature, temperature, "-300", -273.15, "-273.150", true},
        {L"SI", m_temperature, temperature, "1e6", 1000.0, "1000.000", true},
        {L"SI", m_temperature, temperature, "-273.15", -273.15, "-273.15", false},
        {L"SI", m_temperature, temperature, "-20,5", -20.5, "-20,5", false},
        {L"US", m_temperature, temperature, "-500", -273.15, "-459.670", true},
        {L"US", m_temperature, temperature, "-459", (-459.0 - 32.0) / 1.8, "-459", false},
        {L"SI", m_humidity, humidity, "150", 1.0, "100.000", true},
        {L"SI", m_humidity, humidity, "-3", 0.0, "0.000", true},
        {L"US", m_humidity, humidity, "80", 0.8, "80", false},
    };
    // The rows share their fields and run in order, so an unmarked row after a marked one, such as
    // -273.15 after 1e6, also shows that an accepted number removes the earlier mark.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        m_units->setCurrentUnitsSet(c.set);
        m_binder.update();
        c.field->ChangeValue(wxString::FromUTF8(c.typed));
        const std::optional<double> taken =
            m_binder.commitTypedWithin(c.field, 0.5, c.limits, "Field", wxColour(240, 165, 40));
        ASSERT_TRUE(taken.has_value());
        EXPECT_NEAR(*taken, c.stored, 1e-9);
        EXPECT_EQ(c.field->GetValue(), wxString::FromUTF8(c.shown));
        EXPECT_EQ(m_binder.fieldMark(c.field) != nullptr, c.marked);
    }
    // The notice quotes the number as typed and gives the limit in the unit and format of the
    // field, not the stored -273.15.
    m_units->setCurrentUnitsSet(L"US");
    m_binder.update();
    m_temperature->ChangeValue("-500");
    m_binder.commitTypedWithin(m_temperature, 0.0, temperature, "Air temperature", wxColour());
    ASSERT_NE(m_binder.fieldMark(m_temperature), nullptr);
    EXPECT_EQ(m_binder.fieldMark(m_temperature)->notice(),
              wxString::FromUTF8("-500 is below the minimum -459.670 °F of \"Air temperature\": -459.670 °F used."));
}

// The name to keep comes from the caller, since the field holds only blanks by then. The field is
// not registered with a unit, so marks must work without a registration.
TEST_F(TorviUnitsManagerTest, AnEmptiedNameShowsTheNameKeptAndIsMarked)
{
    registerAll();
    m_binder.setUnitsManager(m_units);
    m_plain->ChangeValue("   ");
    m_binder.markEmptyName(m_plain, "Wall", "Name", wxColour());
    EXPECT_EQ(m_plain->GetValue(), "Wall");
    ASSERT_NE(m_binder.fieldMark(m_plain), nullptr);
    EXPECT_EQ(m_binder.fieldMark(m_plain)->notice(), "\"Name\" cannot be empty: the previous name \"Wall\" kept.");
    m_binder.clearMark(m_plain);
    EXPECT_EQ(m_binder.fieldMark(m_plain), nullptr);
}

} // namespace
