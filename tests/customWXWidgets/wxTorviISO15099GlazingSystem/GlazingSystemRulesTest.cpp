// The glazing window's rules without a window: the NFRC presets both ways,
// the resizing of a system's lists, the share-out of spare column width and
// the search of the database lists.

#include "wxTorviISO15099GlazingSystem/GlazingSystemRules.h"

#include "heat_conduction_2d/ISO15099GlazingSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace glazing_system_rules_test
{

namespace hc = ci::heat_conduction_2d;
using namespace TorviKastelworksWidgets::glazing_rules;

// The comparison is exact and has no tolerance. An outside film coefficient of 15.2000001, or
// summer temperatures combined with winter's 26.0, already counts as winter, which is the answer
// for everything that is not summer.
TEST(GlazingSystemRulesTest, PresetsMatchOnlyTheExactSummerValues)
{
    struct Case
    {
        double tIn, tEx, hExC;
        const char* key;
    };
    const std::vector<Case> cases = {
        {24.0, 32.0, 15.2, kSummerKey}, {21.0, -18.0, 26.0, kWinterKey}, {24.0, 32.0, 15.2000001, kWinterKey},
        {24.0, 32.0, 26.0, kWinterKey}, {20.0, 0.0, 26.0, kWinterKey},
    };
    for (const Case& c : cases)
    {
        hc::ISO15099GlazingSystem system;
        system.t_in = c.tIn;
        system.t_ex = c.tEx;
        system.h_ex_c = c.hExC;
        // A starting text that is no key shows that the function writes its result in the winter
        // case too, instead of leaving the string alone.
        std::string key = "unchanged";
        glazingToEnvironment(system, key);
        EXPECT_EQ(key, c.key) << c.tIn << " " << c.tEx << " " << c.hExC;
    }

    struct KeyCase
    {
        std::string key;
        double tIn, tEx, hExC;
    };
    // Only the exact summer key selects summer. Capitals or a trailing blank make it an unknown
    // key, and unknown keys get the winter values.
    const std::vector<KeyCase> keys = {
        {kSummerKey, 24.0, 32.0, 15.2},
        {kWinterKey, 21.0, -18.0, 26.0},
        {"", 21.0, -18.0, 26.0},
        {"NFRC_100_2010_SUMMER", 21.0, -18.0, 26.0},
        {"nfrc_100_2010_summer ", 21.0, -18.0, 26.0},
    };
    for (const KeyCase& c : keys)
    {
        hc::ISO15099GlazingSystem system;
        // 1, 2 and 3 occur in neither preset, so a field the function failed to write would be
        // noticed.
        system.t_in = 1.0;
        system.t_ex = 2.0;
        system.h_ex_c = 3.0;
        environmentToGlazing(c.key, system);
        EXPECT_EQ(system.t_in, c.tIn) << c.key;
        EXPECT_EQ(system.t_ex, c.tEx) << c.key;
        EXPECT_EQ(system.h_ex_c, c.hExC) << c.key;
        // And back: a preset written is recognised.
        std::string back;
        glazingToEnvironment(system, back);
        // An unknown key does not survive the round trip: it was written as winter and is read
        // back as the winter key.
        EXPECT_EQ(back, c.key == kSummerKey ? kSummerKey : kWinterKey);
    }
}

TEST(GlazingSystemRulesTest, TiltShowsTheStoredVerticalAsNinetyDegrees)
{
    const hc::ISO15099GlazingSystem system;
    // Ninety degrees has to be exact in both directions, so that showing and writing back an
    // untouched vertical system does not change its stored angle. Other angles, such as 37.5
    // below, may round in the last bits.
    EXPECT_EQ(tiltToDegrees(system.gamma), 90.0);
    EXPECT_EQ(degreesToTilt(90.0), system.gamma);
    EXPECT_DOUBLE_EQ(tiltToDegrees(degreesToTilt(37.5)), 37.5);
}

TEST(GlazingSystemRulesTest, ResizingKeepsTheFirstLayersAndAddsNewLayerDefaults)
{
    // 2 -> 4 panes: 4, 12, 4, then alternately 12 and 4 mm.
    hc::ISO15099GlazingSystem system;
    // The entries differ from each other and from the defaults, so the results show which were
    // kept and in what order. The emissivities come in pairs: 0.1 and 0.2 belong to the first
    // pane, 0.3 and 0.4 to the second.
    system.ta = {0.1, 0.2};
    system.e = {0.1, 0.2, 0.3, 0.4};
    system.glass_name = {"A", "B"};
    system.glass_flip = {true, false};
    system.gas_type = {hc::GasArgon};
    resizeGlazingLayers(system, 4, "Glass");
    // Four panes need 2 × 4 - 1 = 7 thicknesses, 8 emissivities, 4 entries in each other pane list
    // and 3 in each gap list.
    EXPECT_EQ(system.thickness, (std::vector<double>{0.004, 0.012, 0.004, 0.012, 0.004, 0.012, 0.004}));
    EXPECT_EQ(system.e, (std::vector<double>{0.1, 0.2, 0.3, 0.4, 0.84, 0.84, 0.84, 0.84}));
    EXPECT_EQ(system.ta, (std::vector<double>{0.1, 0.2, 0.0, 0.0}));
    EXPECT_EQ(system.glass_conductivity, (std::vector<double>{1.0, 1.0, 1.0, 1.0}));
    EXPECT_EQ(system.glass_name, (std::vector<std::string>{"A", "B", "Glass", "Glass"}));
    EXPECT_EQ(system.glass_flip, (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(system.gas_type, (std::vector<hc::GasType>{hc::GasArgon, hc::GasAir, hc::GasAir}));
    // The mixture list has an entry for each gap whatever its gas type, so a new gap of plain air
    // still gets a mixture, made of air alone.
    ASSERT_EQ(system.gas_mixture.size(), 3u);
    EXPECT_EQ(system.gas_mixture[2], (hc::GasMixtureComponents{{hc::GasAir, 1.0}}));
    EXPECT_TRUE(isWellFormed(system));

    // 4 -> 2 keeps the first panes and gap with their values.
    resizeGlazingLayers(system, 2, "Glass");
    EXPECT_EQ(system.thickness, (std::vector<double>{0.004, 0.012, 0.004}));
    EXPECT_EQ(system.e, (std::vector<double>{0.1, 0.2, 0.3, 0.4}));
    EXPECT_EQ(system.glass_name, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(system.glass_flip, (std::vector<bool>{true, false}));
    EXPECT_EQ(system.gas_type, (std::vector<hc::GasType>{hc::GasArgon}));
    EXPECT_TRUE(isWellFormed(system));
}

// Systems read from a project may hold lists of any length; their pane count
// comes from the layer count, and resizing to it makes every list fit.
TEST(GlazingSystemRulesTest, MalformedStoredSystemsAreNormalisedToTheirLayerCount)
{
    struct Case
    {
        const char* name;
        // A plain function pointer suffices because the lambdas below capture nothing.
        void (*damage)(hc::ISO15099GlazingSystem&);
        int panes;
        std::vector<double> thickness;
    };
    // The pane count is half the layer count, rounded up: 3 and 4 entries give 2 panes, 5 give 3.
    // A surplus fourth entry is thus dropped and not completed to a third pane. With no layers the
    // count is still 2, the smallest system expected here.
    const std::vector<Case> cases = {
        {"well formed", [](hc::ISO15099GlazingSystem&) {}, 2, {0.004, 0.012, 0.004}},
        {"four layers",
         [](hc::ISO15099GlazingSystem& s) { s.thickness.push_back(0.012); },
         2,
         {0.004, 0.012, 0.004}},
        {"one emissivity missing",
         [](hc::ISO15099GlazingSystem& s) { s.e.pop_back(); },
         2,
         {0.004, 0.012, 0.004}},
        {"gap lists longer than the gaps",
         [](hc::ISO15099GlazingSystem& s)
         {
             // Krypton fills just the places added behind the existing gap, all of which resizing
             // has to remove again.
             s.gas_type.resize(4, hc::GasKrypton);
             s.gas_mixture.resize(4);
         },
         2,
         {0.004, 0.012, 0.004}},
        {"no layers at all",
         [](hc::ISO15099GlazingSystem& s)
         {
             s.thickness.clear();
             s.e.clear();
             s.ta.clear();
         },
         2,
         {0.012, 0.004, 0.012}},
        {"five layers, pane lists short",
         [](hc::ISO15099GlazingSystem& s)
         {
             // Gaps of 16 mm, not the default 12, show that the stored thicknesses are kept while
             // the short pane lists are filled up.
             s.thickness = {0.004, 0.016, 0.004, 0.016, 0.004};
             s.glass_name.clear();
         },
         3,
         {0.004, 0.016, 0.004, 0.016, 0.004}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        hc::ISO15099GlazingSystem system;
        c.damage(system);
        const int panes = paneCountOf(system);
        EXPECT_EQ(panes, c.panes);
        resizeGlazingLayers(system, panes, "Glass");
        EXPECT_TRUE(isWellFormed(system));
        EXPECT_EQ(system.thickness, c.thickness);
    }
    // The default system is left exactly as it was.
    hc::ISO15099GlazingSystem system;
    const hc::ISO15099GlazingSystem before = system;
    // The name passed differs from the default on purpose: no pane is added, so it must not turn
    // up in any existing one.
    resizeGlazingLayers(system, paneCountOf(system), "other");
    EXPECT_EQ(system.e, before.e);
    EXPECT_EQ(system.glass_name, before.glass_name);
    EXPECT_EQ(system.gas_mixture, before.gas_mixture);
}

TEST(GlazingSystemRulesTest, SpareWidthIsSharedInProportionWithoutOverrunning)
{
    struct Case
    {
        std::vector<int> widths;
        int spare;
        std::vector<int> expected;
    };
    // Each column gets spare × width / total, cut to a whole number. For 100, 50, 50 and a spare
    // of 100 that is 50, 25 and 25; for three columns of 10 and a spare of 10 it is 3 each, with 1
    // left over. Zero total width offers no proportion to share by, and a negative spare shrinks
    // nothing, so both return the widths unchanged.
    const std::vector<Case> cases = {
        {{100, 50, 50}, 100, {150, 75, 75}},
        // Truncated shares leave the remainder unshared.
        {{10, 10, 10}, 10, {13, 13, 13}},
        {{100, 50}, 0, {100, 50}},
        {{100, 50}, -40, {100, 50}},
        {{}, 50, {}},
        {{0, 0}, 50, {0, 0}},
        {{1, 2, 3, 4}, 1000, {101, 202, 303, 404}},
    };
    for (const Case& c : cases)
    {
        const std::vector<int> shared = shareSpareWidth(c.widths, c.spare);
        EXPECT_EQ(shared, c.expected) << "spare " << c.spare;
        int added = 0;
        for (std::size_t i = 0; i < shared.size(); ++i)
            added += shared[i] - c.widths[i];
        // The shared amount may fall short of the spare width but must not exceed it, or the
        // columns would become wider than the space they are to fill. A negative spare counts as
        // zero.
        EXPECT_LE(added, std::max(c.spare, 0));
    }
}

TEST(GlazingSystemRulesTest, SearchFindsTheFirstLabelStartingWithTheTextInAnyCase)
{
    // The order matters: gla fits the labels at 2, 3 and 4 and must give 2, while GLASS parts from
    // GLAZED at the fourth letter and goes on to 3. A text longer than the label it resembles
    // finds nothing, which is reported as -1.
    const std::vector<std::wstring> labels = {L"Gl", L"Float", L"GLAZED", L"Glass 4 mm", L"glass"};
    struct Case
    {
        std::wstring search;
        int row;
    };
    const std::vector<Case> cases = {
        {L"", 0},      {L"gla", 2}, // "Gl" is shorter than the text and never matches
        {L"GLASS", 3}, {L"float", 1}, {L"x", -1}, {L"Glass 4 mm and more", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(firstLabelStartingWith(labels, c.search), c.row) << wxString(c.search);
    // Case folds beyond ASCII, whatever the process locale.
    EXPECT_EQ(firstLabelStartingWith({L"Float", L"ÉCRAN ÖL"}, L"écran öl"), 1);
    // Without labels there is no row to select, so the result is -1 and not row 0.
    EXPECT_EQ(firstLabelStartingWith({}, L""), -1);
}

} // namespace glazing_system_rules_test
