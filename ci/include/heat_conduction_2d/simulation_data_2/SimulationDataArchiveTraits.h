#pragma once

// Class versions of the simulation mesh and its records. Every translation unit that archives them
// sees these through SimulationData.h, so that all agree on the versions written.

#include <boost/serialization/level.hpp>
#include <boost/serialization/version.hpp>

namespace ci::heat_conduction_2d
{
template <class G> class SimulationData;
template <class T> struct SimulationDataTriangle;
struct SimulationDataNode;
struct SimulationDataSegment;
struct SimulationDataCycle;
struct SimulationDataRadiantEnclosure;

namespace simulation_data_archive
{
inline constexpr unsigned int meshVersion = 2;
inline constexpr unsigned int cycleVersion = 3;
inline constexpr unsigned int triangleVersion = 3;
inline constexpr unsigned int segmentVersion = 7;
inline constexpr unsigned int nodeVersion = 1;
inline constexpr unsigned int enclosureVersion = 2;
} // namespace simulation_data_archive
} // namespace ci::heat_conduction_2d

namespace boost::serialization
{
template <class G> struct version<ci::heat_conduction_2d::SimulationData<G>>
{
    typedef mpl::int_<2> type;
    typedef mpl::integral_c_tag tag;
    BOOST_STATIC_CONSTANT(int, value = version::type::value);
};
template <class T> struct version<ci::heat_conduction_2d::SimulationDataTriangle<T>>
{
    typedef mpl::int_<3> type;
    typedef mpl::integral_c_tag tag;
    BOOST_STATIC_CONSTANT(int, value = version::type::value);
};
} // namespace boost::serialization

BOOST_CLASS_VERSION(ci::heat_conduction_2d::SimulationDataNode, 1)
BOOST_CLASS_VERSION(ci::heat_conduction_2d::SimulationDataSegment, 7)
BOOST_CLASS_VERSION(ci::heat_conduction_2d::SimulationDataCycle, 3)
BOOST_CLASS_VERSION(ci::heat_conduction_2d::SimulationDataRadiantEnclosure, 2)
