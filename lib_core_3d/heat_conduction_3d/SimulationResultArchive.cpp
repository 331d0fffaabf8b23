// Archive form of the 3D result (class version 2): the order, the node
// temperatures in single precision, the errors, the time and the radiative
// flag. Versions 0 and 1 also hold the coefficients' offset, which the
// coefficients no longer use. Everything derived is rebuilt after loading.

#include "serialization/shared_ptr.h"

#include "heat_conduction_3d/SimulationResultArchive.h"

#include "math/vec3_serialization.h"
#include "serialization/CheckedBinaryIArchive.h"
#include "serialization/checked_load.h"

#include <boost/checked_delete.hpp>
#include <boost/serialization/base_object.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/vector.hpp>

#include <stdexcept>
#include <vector>

namespace ci::heat_conduction_3d
{

template <class Archive> void SimulationResult::save(Archive& ar, unsigned int /*version*/) const
{
    using boost::serialization::make_nvp;
    // Narrowing happens in a local copy because save is const. A loaded result is therefore not
    // bit-identical: 20.1 comes back as about 20.1000004.
    const std::vector<float> stored(temperatures.begin(), temperatures.end());
    // Binary archives store no field names, so the sequence of these writes is the format. load
    // has to read the same fields in the same order.
    ar << make_nvp("degree", degree);
    ar << make_nvp("temperatures", stored);
    ar << make_nvp("errors", errors);
    ar << make_nvp("time", time);
    ar << make_nvp("radiative_cavities", radiative_cavities);
}

template <class Archive> void SimulationResult::load(Archive& ar, unsigned int version)
{
    using boost::serialization::make_nvp;
    // Refused before anything is read, since the layout of a higher version is unknown here.
    if (version > 2)
        throw std::runtime_error("Obsolete software");
    // Reads go into a separate object, so an exception from a short or malformed file leaves *this
    // as it was.
    SimulationResult loaded;
    std::vector<float> stored;
    ar >> make_nvp("degree", loaded.degree);
    ci::serialization::loadCheckedVector(ar, "temperatures", stored);
    ci::serialization::loadCheckedVector(ar, "errors", loaded.errors);
    ar >> make_nvp("time", loaded.time);
    ar >> make_nvp("radiative_cavities", loaded.radiative_cavities);
    // The value is dropped, but its bytes must be consumed, or whatever follows the result in the
    // archive would be read from the wrong place.
    if (version <= 1)
    {
        vec3_t offset;
        ar >> make_nvp("coefficients_offset", offset);
    }
    if (loaded.degree != 1 && loaded.degree != 2)
        ci::serialization::throwUnsupportedFileFormat();
    loaded.temperatures.assign(stored.begin(), stored.end());
    *this = std::move(loaded);
}

template <class Archive> void SimulationResult::serialize(Archive& ar, unsigned int version)
{
    boost::serialization::split_member(ar, *this, version);
}

// The template bodies are visible in this file alone, so other files link to these three
// instances. Another archive type needs a line here and an extern declaration in the header.
template void SimulationResult::serialize(boost::archive::binary_oarchive&, unsigned int);
template void SimulationResult::serialize(boost::archive::binary_iarchive&, unsigned int);
template void SimulationResult::serialize(ci::serialization::CheckedBinaryIArchive&, unsigned int);

} // namespace ci::heat_conduction_3d

namespace
{
using SimulationResultSharedCount132 =
    boost_132::detail::sp_counted_base_impl<ci::heat_conduction_3d::SimulationResult*,
                                            boost::checked_deleter<ci::heat_conduction_3d::SimulationResult>>;
} // namespace

// The alias is needed because the type's own comma would split the macro's arguments. The string
// is written to archives as the class key, so changing it makes stored files unreadable.
BOOST_CLASS_EXPORT_KEY2(SimulationResultSharedCount132, "__shared_ptr_ci_hc3d_simulation_result")
BOOST_CLASS_EXPORT_IMPLEMENT(SimulationResultSharedCount132)
BOOST_CLASS_EXPORT_IMPLEMENT(ci::heat_conduction_3d::SimulationResult)
