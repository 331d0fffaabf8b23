// Archive forms of the section-element result-input records.
//
// Saving writes the current class version with every member. Loading refuses
// newer versions with "Obsolete software" before reading anything, reads the
// members each older version holds and gives the others their constructor
// values. Lists and texts are read without trusting their stored counts.

#include "heat_conduction_2d/SectionElementResultsInput.h"

#include "serialization/CheckedBinaryIArchive.h"

#include "StringUtils.h"
#include "any_serialization/AnySerialization.h"
#include "heat_conduction_2d/MaterialSerialization.h"
#include "math/vec2_serialization.h"
#include "serialization/checked_load.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/serialization/base_object.hpp>
#include <boost/serialization/export.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/utility.hpp>
#include <boost/serialization/vector.hpp>

#include <stdexcept>

namespace ci::heat_conduction_2d
{

namespace
{

// These four numbers must equal the BOOST_CLASS_VERSION entries in the header. Raising only the
// header's number would make the load functions refuse archives that this same build has just
// written.
constexpr unsigned int seriBaseVersion = 7;
constexpr unsigned int seriGlaser13788Version = 5;
constexpr unsigned int seriGlaserSimulationVersion = 6;
constexpr unsigned int seriSampleVersion = 1;

// An equal or older version passes; the throw leaves the record untouched by the calling load
// function, because each of them calls this first.
void refuseNewerSeri(unsigned int stored, unsigned int current)
{
    if (stored > current)
        throw std::runtime_error("Obsolete software");
}

template <class Archive> void saveSeriUtf8(Archive& ar, const char* name, const std::wstring& text)
{
    // The name-value pair keeps a reference, so the encoded text has to live in a named local
    // until it is written.
    std::string encoded;
    ci::stdStringToUTF8(text, encoded);
    ar << boost::serialization::make_nvp(name, encoded);
}

// Older versions stored wide texts as such, later ones as UTF-8.
template <class Archive> void loadSeriText(Archive& ar, const char* name, bool utf8, std::wstring& text)
{
    // The caller derives `utf8` from the class version, since the archive itself carries no mark
    // telling the two encodings apart. Choosing the wrong branch would misread the text and
    // everything after it.
    if (utf8)
    {
        std::string encoded;
        ci::serialization::loadCheckedString(ar, name, encoded);
        ci::UTF8ToStdString(encoded, text);
    }
    else
    {
        ci::serialization::loadCheckedString(ar, name, text);
    }
}

template <class Archive, class T> void saveSeriEnum(Archive& ar, const char* name, T value)
{
    // The archive holds the plain number, for example 3 for GlaserLabelTemperature. Renumbering an
    // enumerator would therefore change the meaning of existing archives.
    const int stored = static_cast<int>(value);
    ar << boost::serialization::make_nvp(name, stored);
}

template <class Archive, class T> void loadSeriEnum(Archive& ar, const char* name, T& value)
{
    // Read as int to mirror saveSeriEnum; the number is cast back as it stands, without a
    // comparison with the known enumerators.
    int stored = 0;
    ar >> boost::serialization::make_nvp(name, stored);
    value = static_cast<T>(stored);
}

// The base part of a derived record; base_object also registers the
// derived-to-base conversion for pointers.
template <class Archive, class Record> void saveSeriBase(Archive& ar, const Record& record)
{
    // The base goes through the archive as an object of its own, with its own class version. Base
    // and kind can thus gain members independently, and a kind's `version` says nothing about the
    // base layout.
    ar << boost::serialization::make_nvp(
        "section_element_results_input",
        boost::serialization::base_object<SectionElementResultsInput>(record));
}

template <class Archive, class Record> void loadSeriBase(Archive& ar, Record& record)
{
    // Runs SectionElementResultsInput::load with the base's stored version, so the base makes its
    // own check for newer archives here, after the kind has made its own.
    ar >>
        boost::serialization::make_nvp("section_element_results_input",
                                       boost::serialization::base_object<SectionElementResultsInput>(record));
}

} // namespace

// --- SectionElementResultsInput ---

template <class Archive> void SectionElementResultsInput::serialize(Archive& ar, const unsigned int version)
{
    // Calls save for an output archive and load for an input archive; the two must handle the
    // members in the same order.
    boost::serialization::split_member(ar, *this, version);
}

template <class Archive>
void SectionElementResultsInput::save(Archive& ar, const unsigned int /*version*/) const
{
    using boost::serialization::make_nvp;
    // Binary archives ignore the names, so the sequence of these statements is the format. Moving,
    // adding or removing one needs a new class version and a matching branch in load.
    ar << make_nvp("start_boundary", start_boundary);
    ar << make_nvp("end_boundary", end_boundary);
    ar << make_nvp("start", start);
    ar << make_nvp("end", end);
    // The next three members came with version 7 but sit in the middle of the layout, so load has
    // to branch at this very place and not at its end.
    ar << make_nvp("start1", start1);
    ar << make_nvp("end1", end1);
    ar << make_nvp("projection_type", projection_type);
    ar << make_nvp("thicknesses", thicknesses);
    ar << make_nvp("extremities", extremities);
    ar << make_nvp("resistances", resistances);
    ar << make_nvp("vapour_diffusions", vapour_diffusions);
    ar << make_nvp("widths", widths);
    ar << make_nvp("materials", materials);
    ar << make_nvp("result_type", result_type);
    ar << make_nvp("print_size", print_size);
    ar << make_nvp("materials_params", materials_params);
    // Written as UTF-8, the form that load expects from version 4 on.
    saveSeriUtf8(ar, "result", result);
    ar << make_nvp("original_thicknesses", original_thicknesses);
    ar << make_nvp("precision", precision);
}

template <class Archive> void SectionElementResultsInput::load(Archive& ar, const unsigned int version)
{
    using boost::serialization::make_nvp;
    using ci::serialization::loadCheckedString;
    using ci::serialization::loadCheckedVector;
    refuseNewerSeri(version, seriBaseVersion);
    // A freshly constructed record supplies the fallback values, so the initialisers in the header
    // remain their single source, such as "medium" for `precision` and 500 by 250 for
    // `print_size`.
    const SectionElementResultsInput defaults;

    ar >> make_nvp("start_boundary", start_boundary);
    ar >> make_nvp("end_boundary", end_boundary);
    ar >> make_nvp("start", start);
    ar >> make_nvp("end", end);
    // In a version 6 archive `thicknesses` follows `end` directly; reading these members anyway
    // would consume the bytes of the lists.
    if (version >= 7)
    {
        ar >> make_nvp("start1", start1);
        ar >> make_nvp("end1", end1);
        loadCheckedString(ar, "projection_type", projection_type);
    }
    else
    {
        // Assigned explicitly because the record being loaded into may already hold values from
        // earlier use.
        start1 = defaults.start1;
        end1 = defaults.end1;
        projection_type = defaults.projection_type;
    }
    loadCheckedVector(ar, "thicknesses", thicknesses);
    loadCheckedVector(ar, "extremities", extremities);
    loadCheckedVector(ar, "resistances", resistances);
    loadCheckedVector(ar, "vapour_diffusions", vapour_diffusions);
    loadCheckedVector(ar, "widths", widths);
    loadCheckedVector(ar, "materials", materials);
    loadCheckedString(ar, "result_type", result_type);
    // Versions 0 and 1 end after `result_type`; what follows is read in the order in which the
    // versions added it.
    if (version >= 2)
    {
        ar >> make_nvp("print_size", print_size);
        loadCheckedVector(ar, "materials_params", materials_params);
    }
    else
    {
        print_size = defaults.print_size;
        // With older archives this list stays empty even when `materials` has entries, so "one
        // entry per layer" does not hold for it after such a load.
        materials_params.clear();
    }
    // Version 2 has no message, version 3 holds it as a wide string and version 4 onwards as
    // UTF-8.
    if (version >= 3)
        loadSeriText(ar, "result", version >= 4, result);
    else
        result.clear();
    // Empty after loading version 4 or older; the evaluated `thicknesses` are not copied in as a
    // substitute.
    if (version >= 5)
        loadCheckedVector(ar, "original_thicknesses", original_thicknesses);
    else
        original_thicknesses.clear();
    // A version 5 archive stops before this text and gets the constructor's "medium".
    if (version >= 6)
        loadCheckedString(ar, "precision", precision);
    else
        precision = defaults.precision;
}

// --- SectionElementResultsInputGlaser13788 ---

template <class Archive>
void SectionElementResultsInputGlaser13788::serialize(Archive& ar, const unsigned int version)
{
    boost::serialization::split_member(ar, *this, version);
}

template <class Archive>
void SectionElementResultsInputGlaser13788::save(Archive& ar, const unsigned int /*version*/) const
{
    using boost::serialization::make_nvp;
    // The base part comes first, and load reads it first; the kind's own members follow it.
    saveSeriBase(ar, *this);
    ar << make_nvp("temperatures", temperatures);
    ar << make_nvp("pressures", pressures);
    ar << make_nvp("intersected_pressures", intersected_pressures);
    ar << make_nvp("humidity_produced", humidity_produced);
    ar << make_nvp("humidity_content", humidity_content);
    // Stands between the shared Glaser tables and `relative_widths`, a place the simulation kind's
    // layout does not have. The two layouts are therefore not interchangeable, although most
    // member names agree.
    ar << make_nvp("per_month_humidity_content", per_month_humidity_content);
    ar << make_nvp("relative_widths", relative_widths);
    ar << make_nvp("condensation_balance", condensation_balance);
    ar << make_nvp("condensation_maximum", condensation_maximum);
    ar << make_nvp("total_condensation", total_condensation);
    ar << make_nvp("maximum_condensation", maximum_condensation);
    ar << make_nvp("start_month", start_month);
    ar << make_nvp("evaporation_month", evaporation_month);
    ar << make_nvp("worst_month", worst_month);
    ar << make_nvp("print_month", print_month);
    // From `print_month` on, the order follows the versions that added the members: display
    // options in 2, the months of the maxima in 3, the unit in 4.
    saveSeriEnum(ar, "width_type", width_type);
    saveSeriEnum(ar, "label_type", label_type);
    ar << make_nvp("condensation_maximum_month", condensation_maximum_month);
    saveSeriUtf8(ar, "condensation_unit", condensation_unit);
}

template <class Archive>
void SectionElementResultsInputGlaser13788::load(Archive& ar, const unsigned int version)
{
    using boost::serialization::make_nvp;
    using ci::serialization::loadCheckedVector;
    // Compares the version of this kind only; the base version is compared inside loadSeriBase.
    refuseNewerSeri(version, seriGlaser13788Version);

    loadSeriBase(ar, *this);
    // The nested tables go through the same checked reader as the flat lists. The number of rows
    // is not compared with twelve here.
    loadCheckedVector(ar, "temperatures", temperatures);
    loadCheckedVector(ar, "pressures", pressures);
    loadCheckedVector(ar, "intersected_pressures", intersected_pressures);
    loadCheckedVector(ar, "humidity_produced", humidity_produced);
    loadCheckedVector(ar, "humidity_content", humidity_content);
    loadCheckedVector(ar, "per_month_humidity_content", per_month_humidity_content);
    loadCheckedVector(ar, "relative_widths", relative_widths);
    loadCheckedVector(ar, "condensation_balance", condensation_balance);
    loadCheckedVector(ar, "condensation_maximum", condensation_maximum);
    ar >> make_nvp("total_condensation", total_condensation);
    ar >> make_nvp("maximum_condensation", maximum_condensation);
    ar >> make_nvp("start_month", start_month);
    ar >> make_nvp("evaporation_month", evaporation_month);
    ar >> make_nvp("worst_month", worst_month);
    // Archives of versions 0 and 1 end with `worst_month`, so nothing more may be read from them.
    if (version >= 2)
    {
        ar >> make_nvp("print_month", print_month);
        loadSeriEnum(ar, "width_type", width_type);
        loadSeriEnum(ar, "label_type", label_type);
    }
    else
    {
        // These fallbacks are written out rather than taken from a default record as in the base.
        // If an initialiser in the header changes, the matching line here has to change too.
        print_month = 0;
        width_type = GlaserWidthDefault;
        label_type = GlaserLabelAccumulatedCondensation;
    }
    // An older archive leaves this list empty while `condensation_maximum` may be filled, so the
    // two can differ in length after loading.
    if (version >= 3)
        loadCheckedVector(ar, "condensation_maximum_month", condensation_maximum_month);
    else
        condensation_maximum_month.clear();
    // For example, version 3 gives an empty unit, version 4 reads a wide string and version 5
    // reads UTF-8.
    if (version >= 4)
        loadSeriText(ar, "condensation_unit", version >= 5, condensation_unit);
    else
        condensation_unit.clear();
}

// --- SectionElementResultsInputGlaserSimulation ---

template <class Archive>
void SectionElementResultsInputGlaserSimulation::serialize(Archive& ar, const unsigned int version)
{
    boost::serialization::split_member(ar, *this, version);
}

template <class Archive>
void SectionElementResultsInputGlaserSimulation::save(Archive& ar, const unsigned int /*version*/) const
{
    using boost::serialization::make_nvp;
    // `step_condensation_balance` is left out below on purpose of the format: it is working data
    // of a step, and load has no field for it in the archive.
    saveSeriBase(ar, *this);
    ar << make_nvp("temperatures", temperatures);
    ar << make_nvp("pressures", pressures);
    ar << make_nvp("intersected_pressures", intersected_pressures);
    ar << make_nvp("humidity_produced", humidity_produced);
    ar << make_nvp("humidity_content", humidity_content);
    ar << make_nvp("relative_widths", relative_widths);
    ar << make_nvp("total_condensation", total_condensation);
    ar << make_nvp("maximum_condensation", maximum_condensation);
    saveSeriEnum(ar, "width_type", width_type);
    saveSeriEnum(ar, "label_type", label_type);
    // Here the unit precedes the times and per-step lists, because this kind stored a unit from
    // version 0 on and gained the others later.
    saveSeriUtf8(ar, "condensation_unit", condensation_unit);
    ar << make_nvp("start_time", start_time);
    ar << make_nvp("end_time", end_time);
    ar << make_nvp("per_step_humidity_content", per_step_humidity_content);
    ar << make_nvp("per_step_humidity_content_positive", per_step_humidity_content_positive);
    ar << make_nvp("per_step_humidity_content_negative", per_step_humidity_content_negative);
    ar << make_nvp("per_step_humidity_produced", per_step_humidity_produced);
}

template <class Archive>
void SectionElementResultsInputGlaserSimulation::load(Archive& ar, const unsigned int version)
{
    using boost::serialization::make_nvp;
    using ci::serialization::loadCheckedVector;
    refuseNewerSeri(version, seriGlaserSimulationVersion);

    loadSeriBase(ar, *this);
    // The change at version 3 is one of shape: the same names hold a list of rows from then on and
    // a single row before. Reading one shape as the other would take values for counts.
    if (version >= 3)
    {
        loadCheckedVector(ar, "temperatures", temperatures);
        loadCheckedVector(ar, "pressures", pressures);
        loadCheckedVector(ar, "intersected_pressures", intersected_pressures);
        loadCheckedVector(ar, "humidity_produced", humidity_produced);
        loadCheckedVector(ar, "humidity_content", humidity_content);
    }
    else
    {
        // One series each, which become one-row tables; the produced
        // condensate was not stored and is taken as the content.
        temperatures.assign(1, {});
        pressures.assign(1, {});
        intersected_pressures.assign(1, {});
        humidity_content.assign(1, {});
        // Each table was just reset to one empty row, so index 0 exists and rows from earlier use
        // are gone. The old series is read straight into that row, giving for instance {{20, 15,
        // 5}} for three interfaces.
        loadCheckedVector(ar, "temperatures", temperatures[0]);
        loadCheckedVector(ar, "pressures", pressures[0]);
        loadCheckedVector(ar, "intersected_pressures", intersected_pressures[0]);
        loadCheckedVector(ar, "humidity_content", humidity_content[0]);
        // Must come after the content has been read. A stored content of {0, 0.02, 0} gives the
        // same single row in both tables.
        humidity_produced.assign(1, humidity_content[0]);
        // The working list has no place in the archive either, so it is filled from the content
        // row as well.
        step_condensation_balance = humidity_content[0];
    }
    // From here on the layout is common to all versions again, up to the unit.
    loadCheckedVector(ar, "relative_widths", relative_widths);
    ar >> make_nvp("total_condensation", total_condensation);
    ar >> make_nvp("maximum_condensation", maximum_condensation);
    loadSeriEnum(ar, "width_type", width_type);
    loadSeriEnum(ar, "label_type", label_type);
    // Versions 0 and 1 hold the unit as a wide string. The switch to UTF-8 comes at a different
    // version in each class, so this threshold cannot be shared.
    loadSeriText(ar, "condensation_unit", version >= 2, condensation_unit);
    // Version 3 and older carry no times, and both become 0, which gives an interval of zero
    // length.
    if (version >= 4)
    {
        ar >> make_nvp("start_time", start_time);
        ar >> make_nvp("end_time", end_time);
    }
    else
    {
        start_time = 0.0;
        end_time = 0.0;
    }
    // Version 5 added only the content per step; the other three per-step lists followed in
    // version 6. A version 5 archive therefore yields a filled first list and three empty ones.
    if (version >= 5)
        loadCheckedVector(ar, "per_step_humidity_content", per_step_humidity_content);
    else
        per_step_humidity_content.clear();
    if (version >= 6)
    {
        loadCheckedVector(ar, "per_step_humidity_content_positive", per_step_humidity_content_positive);
        loadCheckedVector(ar, "per_step_humidity_content_negative", per_step_humidity_content_negative);
        loadCheckedVector(ar, "per_step_humidity_produced", per_step_humidity_produced);
    }
    else
    {
        // Cleared together, so lists from earlier use cannot be paired with the newly loaded
        // content.
        per_step_humidity_content_positive.clear();
        per_step_humidity_content_negative.clear();
        per_step_humidity_produced.clear();
    }
}

// --- SectionElementResultsInputSample ---

template <class Archive>
void SectionElementResultsInputSample::serialize(Archive& ar, const unsigned int version)
{
    boost::serialization::split_member(ar, *this, version);
}

template <class Archive>
void SectionElementResultsInputSample::save(Archive& ar, const unsigned int /*version*/) const
{
    // The base, with its own version, then the one table: this is the whole layout of the kind.
    saveSeriBase(ar, *this);
    ar << boost::serialization::make_nvp("samples", samples);
}

template <class Archive> void SectionElementResultsInputSample::load(Archive& ar, const unsigned int version)
{
    // Versions 0 and 1 are read alike, as there is no branch on the version below.
    refuseNewerSeri(version, seriSampleVersion);
    loadSeriBase(ar, *this);
    ci::serialization::loadCheckedVector(ar, "samples", samples);
}

// The template bodies exist only in this source file, so other files can link only against the
// instantiations listed here. Instantiating serialize also brings in the matching save or load. A
// further archive type needs one more line for each of the four classes.
template void SectionElementResultsInput::serialize(boost::archive::binary_oarchive&, unsigned int);
template void SectionElementResultsInput::serialize(boost::archive::binary_iarchive&, unsigned int);
template void SectionElementResultsInput::serialize(ci::serialization::CheckedBinaryIArchive&, unsigned int);
template void SectionElementResultsInputGlaser13788::serialize(boost::archive::binary_oarchive&,
                                                               unsigned int);
template void SectionElementResultsInputGlaser13788::serialize(boost::archive::binary_iarchive&,
                                                               unsigned int);
template void SectionElementResultsInputGlaser13788::serialize(ci::serialization::CheckedBinaryIArchive&,
                                                               unsigned int);
template void SectionElementResultsInputGlaserSimulation::serialize(boost::archive::binary_oarchive&,
                                                                    unsigned int);
template void SectionElementResultsInputGlaserSimulation::serialize(boost::archive::binary_iarchive&,
                                                                    unsigned int);
template void SectionElementResultsInputGlaserSimulation::serialize(ci::serialization::CheckedBinaryIArchive&,
                                                                    unsigned int);
template void SectionElementResultsInputSample::serialize(boost::archive::binary_oarchive&, unsigned int);
template void SectionElementResultsInputSample::serialize(boost::archive::binary_iarchive&, unsigned int);
template void SectionElementResultsInputSample::serialize(ci::serialization::CheckedBinaryIArchive&, unsigned int);

} // namespace ci::heat_conduction_2d

// Registers each class under the key given in the header, which lets a record be stored and
// restored through a base pointer. The keys end up in the archives, so changing one would cut off
// records already stored that way. The archive headers must be included above, since Boost
// registers the classes for the archives known at this point.
BOOST_CLASS_EXPORT_IMPLEMENT(ci::heat_conduction_2d::SectionElementResultsInput)
BOOST_CLASS_EXPORT_IMPLEMENT(ci::heat_conduction_2d::SectionElementResultsInputGlaser13788)
BOOST_CLASS_EXPORT_IMPLEMENT(ci::heat_conduction_2d::SectionElementResultsInputGlaserSimulation)
BOOST_CLASS_EXPORT_IMPLEMENT(ci::heat_conduction_2d::SectionElementResultsInputSample)
