// The Edilclima result elements, read back with tinyxml2 and compared with
// golden text, and the typed pointer read of value vectors they rely on.

#include "EdilclimaExport.h"

#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>
#include <tinyxml2.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace edilclima_export_test
{

using Values = std::vector<boost::any>;

// The elements written under a root, printed compactly after a round trip
// through the parser.
std::string exported(const ci::ParameterMap& results, const std::string& suffix = "_a")
{
    // The export takes the document as a shared pointer. tinyxml2 elements belong to the document
    // that made them, so `root` is valid only while `document` lives.
    const auto document = boost::make_shared<tinyxml2::XMLDocument>();
    tinyxml2::XMLElement* root = document->NewElement("r");
    document->InsertEndChild(root);
    Veltrin::exportCondensationSimulationResults(results, suffix, document, root);
    // The second argument selects compact printing, without line breaks or indentation, which is
    // why the golden texts are single unbroken strings.
    tinyxml2::XMLPrinter written(nullptr, true);
    document->Print(&written);

    // Parsing what was just printed proves the output is well-formed. The text returned is that of
    // the second document, copied into the string before the printer holding it goes away.
    tinyxml2::XMLDocument reread;
    EXPECT_EQ(reread.Parse(written.CStr()), tinyxml2::XML_SUCCESS);
    tinyxml2::XMLPrinter printer(nullptr, true);
    reread.Print(&printer);
    return printer.CStr();
}

// One month's record as the coupling tables hold it. The minimum can be left out so that the
// golden text also covers a record without "ti_min". Values are kept by exact type, so the name
// has to be a wide string and the numbers doubles.
ci::ParameterMap month(const std::wstring& name, bool withMinimum)
{
    ci::ParameterMap m{{"month", name},          {"internal_t", 20.0},    {"external_t", -1.5},
                       {"internal_pv", 1402.25}, {"external_pv", 510.0},  {"internal_h", 0.6},
                       {"external_h", 0.8},      {"frsi_min", 0.71234567}};
    // January gets 12.5 and prints as 12.500000; February has no such key and prints as 0.000000.
    if (withMinimum)
        m["ti_min"] = 12.5;
    return m;
}

// Boundary results with two boundaries, the internal one of humidity type
// `humidity`, and `couplings` couplings of January and February.
ci::ParameterMap boundaryResults(const std::string& humidity, int couplings)
{
    // The order matters: the ids below give 1 as the internal boundary and 0 as the external one.
    // Only entry 1 carries the `humidity` argument, so a text derived from "storages" shows that
    // the internal entry was read.
    Values boundaries = {
        ci::ParameterMap{{"value", ci::ParameterMap{{"humidity_type", std::string("fixed")}}}},
        ci::ParameterMap{{"value", ci::ParameterMap{{"humidity_type", humidity}}}}};
    Values tables, ids;
    for (int i = 0; i < couplings; ++i)
    {
        // Every coupling gets the same two months, so one golden text serves whichever coupling is
        // written.
        tables.push_back(ci::ParameterMap{
            {"value", std::vector<ci::ParameterMap>{month(L"January", true), month(L"February", false)}}});
        ids.push_back(ci::ParameterMap{{"internal", 1}, {"external", 0}});
    }
    // The time is built explicitly as a wide string, because a wide literal alone would be stored
    // as a pointer type.
    return ci::ParameterMap{{"boundaries_vec", boundaries},
                            {"monthly_couplings", tables},
                            {"monthly_couplings_ids", ids},
                            {"simulation_time_readable", std::wstring(L"1.5 s")}};
}

// Puts the boundary results where the export looks for them, under "advanced_results" and then
// "boundary". The "frsi_min" beside them makes each expected text start with an element that does
// not depend on the boundary.
ci::ParameterMap withBoundary(const ci::ParameterMap& boundary)
{
    return ci::ParameterMap{{"frsi_min", 0.71234567},
                            {"advanced_results", ci::ParameterMap{{"boundary", boundary}}}};
}

// The months follow one another as flat siblings inside a single coupling element, each begun by
// its own "m". Numbers have six decimals, so 0.71234567 appears as 0.712346.
const std::string januaryAndFebruary =
    "<main_coupling_a><m>January</m><i_t>20.000000</i_t><e_t>-1.500000</e_t><i_pv>1402.250000</i_pv>"
    "<e_pv>510.000000</e_pv><i_h>0.600000</i_h><e_h>0.800000</e_h><i_t_min>12.500000</i_t_min>"
    "<frsi_min>0.712346</frsi_min>"
    "<m>February</m><i_t>20.000000</i_t><e_t>-1.500000</e_t><i_pv>1402.250000</i_pv>"
    "<e_pv>510.000000</e_pv><i_h>0.600000</i_h><e_h>0.800000</e_h><i_t_min>0.000000</i_t_min>"
    "<frsi_min>0.712346</frsi_min></main_coupling_a>";

TEST(EdilclimaExportTest, ResultElementsAgainstGoldenText)
{
    // One set of results and the whole text expected for it; an element too many or in another
    // order fails the comparison as much as a missing one.
    struct Case
    {
        const char* name;
        ci::ParameterMap results;
        std::string expected;
    };
    // Two couplings with index 1 chosen, the last valid one.
    ci::ParameterMap chosen = boundaryResults("storages", 2);
    chosen["int_ext_couple"] = 1;
    // Index 3 with a single coupling: the choice is not replaced by coupling 0, so both the
    // humidity type and the coupling are left out.
    ci::ParameterMap outOfRange = boundaryResults("storages", 1);
    outOfRange["int_ext_couple"] = 3;
    // Without the boundaries the coupling table is not written either, although its own data is
    // complete.
    ci::ParameterMap noBoundaries = boundaryResults("storages", 1);
    noBoundaries.erase("boundaries_vec");
    // An empty time gives no element at all, not an empty one.
    ci::ParameterMap noTime = boundaryResults("fixed", 1);
    noTime["simulation_time_readable"] = std::wstring();
    // The list still has one entry, so coupling 0 is taken and its months are written. The entry
    // cannot say which boundary is internal, so only the humidity type is lost.
    ci::ParameterMap wrongTypes = boundaryResults("storages", 1);
    wrongTypes["monthly_couplings_ids"] = Values{std::string("not a map")};

    // The order of the minima is the export's own: "tsi_min" is written before "te_min", under the
    // name "simulated_tsi_min". In "NotADouble" the value is an int, and a read for a double does
    // not convert it, so nothing is written.
    const std::vector<Case> cases = {
        {"OnlyFRsi", {{"frsi_min", 0.71234567}}, "<r><frsi_min_a>0.712346</frsi_min_a></r>"},
        {"MinimaInOrder",
         {{"te_min", -5.0}, {"tsi_min", 13.25}, {"min_sim_frsi", 0.5}, {"frsi_min", 0.75}, {"other", 1.0}},
         "<r><frsi_min_a>0.750000</frsi_min_a><min_sim_frsi_a>0.500000</min_sim_frsi_a>"
         "<simulated_tsi_min_a>13.250000</simulated_tsi_min_a><te_min_a>-5.000000</te_min_a></r>"},
        {"NotADouble", {{"frsi_min", 1}}, "<r/>"},
        // One coupling id and no "int_ext_couple": coupling 0.
        {"OneCoupling", withBoundary(boundaryResults("storages", 1)),
         "<r><frsi_min_a>0.712346</frsi_min_a>"
         "<int_h_type_a>Maritime unoccupied, dry goods storages</int_h_type_a>" +
             januaryAndFebruary + "<simulation_time_a>1.5 s</simulation_time_a></r>"},
        // Two ids and no choice: neither the humidity type nor the coupling.
        {"TwoCouplingsUnchosen", withBoundary(boundaryResults("storages", 2)),
         "<r><frsi_min_a>0.712346</frsi_min_a><simulation_time_a>1.5 s</simulation_time_a></r>"},
        {"TwoCouplingsChosen", withBoundary(chosen),
         "<r><frsi_min_a>0.712346</frsi_min_a>"
         "<int_h_type_a>Maritime unoccupied, dry goods storages</int_h_type_a>" +
             januaryAndFebruary + "<simulation_time_a>1.5 s</simulation_time_a></r>"},
        {"CouplingOutOfRange", withBoundary(outOfRange),
         "<r><frsi_min_a>0.712346</frsi_min_a><simulation_time_a>1.5 s</simulation_time_a></r>"},
        {"UnknownHumidityType", withBoundary(boundaryResults("damp_cellar", 1)),
         "<r><frsi_min_a>0.712346</frsi_min_a>" + januaryAndFebruary +
             "<simulation_time_a>1.5 s</simulation_time_a></r>"},
        {"NoBoundariesVector", withBoundary(noBoundaries),
         "<r><frsi_min_a>0.712346</frsi_min_a><simulation_time_a>1.5 s</simulation_time_a></r>"},
        {"EmptyTime", withBoundary(noTime),
         "<r><frsi_min_a>0.712346</frsi_min_a><int_h_type_a>Constant</int_h_type_a>" + januaryAndFebruary +
             "</r>"},
        {"IdsThatAreNotMaps", withBoundary(wrongTypes),
         "<r><frsi_min_a>0.712346</frsi_min_a>" + januaryAndFebruary +
             "<simulation_time_a>1.5 s</simulation_time_a></r>"},
        {"NoBoundaryMap", {{"advanced_results", ci::ParameterMap{}}}, "<r/>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(exported(c.results), c.expected);
    }
}

// An empty table differs from a missing one: the coupling exists, so its element is written with
// nothing in it. The empty suffix also shows that element names are then used bare.
TEST(EdilclimaExportTest, ACouplingWithoutMonthsStillWritesItsElement)
{
    ci::ParameterMap boundary = boundaryResults("fixed", 1);
    boundary["monthly_couplings"] = Values{ci::ParameterMap{{"value", std::vector<ci::ParameterMap>{}}}};
    boundary.erase("simulation_time_readable");
    EXPECT_EQ(exported(withBoundary(boundary), ""),
              "<r><frsi_min>0.712346</frsi_min><int_h_type>Constant</int_h_type><main_coupling/></r>");
}

TEST(EdilclimaExportTest, WideTextIsWrittenAsItsLowBytes)
{
    // With the boundaries erased, the time is the element of interest that remains beside
    // "frsi_min".
    ci::ParameterMap boundary = boundaryResults("fixed", 1);
    boundary.erase("boundaries_vec");
    // U+00E9 stays the Latin-1 byte E9; U+0141 (Ł) keeps only its low byte 0x41 ("A").
    boundary["simulation_time_readable"] = std::wstring(L"t\u00E9 \u0141");
    // This test builds its own document instead of calling `exported`, so that it can read the
    // text from the element itself, with no printing and parsing in between.
    const auto document = boost::make_shared<tinyxml2::XMLDocument>();
    tinyxml2::XMLElement* root = document->NewElement("r");
    document->InsertEndChild(root);
    Veltrin::exportCondensationSimulationResults(withBoundary(boundary), "", document, root);
    const tinyxml2::XMLElement* time = root->FirstChildElement("simulation_time");
    // The assertion has to stop the test here, since the next line dereferences the pointer.
    ASSERT_NE(time, nullptr);
    // The blank after E9 also ends the hexadecimal escape, which would otherwise swallow any hex
    // digit following it.
    EXPECT_EQ(std::string(time->GetText()), std::string("t\xE9 A"));
}

TEST(EdilclimaExportTest, PointerReadOfValueVectors)
{
    // Two vectors that differ only in element type: one of `boost::any`, which the pointer read
    // accepts, and one of maps, which it does not.
    const ci::ParameterMap map{{"values", Values{1, 2.5}}, {"maps", std::vector<ci::ParameterMap>{}}};
    const Values* values = nullptr;
    ASSERT_TRUE(ci::get_param("values", map, values));
    // The pointer form of `any_cast` gives the address of the stored value, so equal pointers mean
    // nothing was copied. Such a pointer is valid only while the map keeps that entry.
    EXPECT_EQ(values, boost::any_cast<Values>(&map.at("values"))); // the stored vector, not a copy
    EXPECT_EQ(values->size(), 2u);
    const Values* untouched = values;
    // A missing key and a value of another type both return false and leave the caller's pointer
    // alone, so a caller must test the result and not the pointer.
    EXPECT_FALSE(ci::get_param("missing", map, values));
    EXPECT_FALSE(ci::get_param("maps", map, values));
    EXPECT_EQ(values, untouched);
}

TEST(EdilclimaExportTest, TheExportEntriesWriteNothing)
{
    // Empty arguments and a null pointer: both entries have to return false without throwing.
    EXPECT_FALSE(Veltrin::exportEdilclima({}, {}, nullptr, {}));
    EXPECT_FALSE(Veltrin::exportEdilclimaZip({}, {}, nullptr, {}, "/nonexistent/export.zip"));
}

} // namespace edilclima_export_test
