#pragma once

// The horizontal and vertical construction axes of one section: guide lines
// the user draws against. The section's construction-line editor edits the
// object in place and the validator graph stores it with the project, so the
// saved axes are always the ones on screen.
//
// Each axis is an index into its vector (the coordinate: y for horizontal
// axes, x for vertical ones); the map of its kind lists, under each exact
// coordinate, the indices of the axes that lie there. The dirty flag tells the
// validator graph that the axes changed since the last save or load.
//
// An archive comes from outside: lists are read through the checked loaders
// and the loaded axes must list every index once under its own coordinate, or
// the load fails with "Unsupported file format" and leaves the object as it was.

#include "serialization/CheckedBinaryIArchive.h"
#include "serialization/checked_load.h"

#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/vector.hpp>
#include <boost/serialization/version.hpp>

#include <cmath>
#include <cstddef>
#include <map>
#include <stdexcept>
#include <vector>

namespace ci::geometry
{

template <class T> class ConstructionAxes
{
public:
    using AxisMap = std::map<T, std::vector<int>>;

    ConstructionAxes() = default;
    ConstructionAxes(const ConstructionAxes&) = default;
    ConstructionAxes& operator=(const ConstructionAxes&) = default;
    virtual ~ConstructionAxes() = default;

    bool isDirty() const { return dirty; }
    void setDirty(bool value) { dirty = value; }

    // True when every index of each vector is listed exactly once in its map,
    // under the key equal to the coordinate stored at that index.
    bool isConsistent() const
    {
        return consistent(h_axis_vec, h_axis_map) && consistent(v_axis_vec, v_axis_map);
    }

    std::vector<T> h_axis_vec;
    std::vector<T> v_axis_vec;
    AxisMap h_axis_map;
    AxisMap v_axis_map;

private:
    static constexpr unsigned int currentVersion = 1;

    static bool sameCoordinate(T a, T b) { return a == b || (std::isnan(a) && std::isnan(b)); }

    static bool consistent(const std::vector<T>& positions, const AxisMap& map)
    {
        std::vector<bool> listed(positions.size(), false);
        for (const auto& entry : map)
        {
            if (entry.second.empty())
                return false;
            for (const int index : entry.second)
            {
                if (index < 0 || static_cast<std::size_t>(index) >= positions.size() || listed[index] ||
                    !sameCoordinate(positions[index], entry.first))
                    return false;
                listed[index] = true;
            }
        }
        for (const bool seen : listed)
        {
            if (!seen)
                return false;
        }
        return true;
    }

    friend class boost::serialization::access;

    template <class Archive> void save(Archive& ar, unsigned int version) const
    {
        using boost::serialization::make_nvp;
        if (version > currentVersion)
            throw std::runtime_error("Obsolete software");
        ar << make_nvp("h_axis_vec", h_axis_vec);
        ar << make_nvp("v_axis_vec", v_axis_vec);
        ar << make_nvp("h_axis_map", h_axis_map);
        ar << make_nvp("v_axis_map", v_axis_map);
        // The editor shares this object: what was just written is what it shows.
        const_cast<ConstructionAxes*>(this)->dirty = false;
    }

    template <class Archive> void load(Archive& ar, unsigned int version)
    {
        using boost::serialization::make_nvp;
        if (version > currentVersion)
            throw std::runtime_error("Obsolete software");
        ConstructionAxes loaded;
        ci::serialization::loadCheckedVector(ar, "h_axis_vec", loaded.h_axis_vec);
        ci::serialization::loadCheckedVector(ar, "v_axis_vec", loaded.v_axis_vec);
        ar >> make_nvp("h_axis_map", loaded.h_axis_map);
        ar >> make_nvp("v_axis_map", loaded.v_axis_map);
        if (!loaded.isConsistent())
            ci::serialization::throwUnsupportedFileFormat();
        h_axis_vec.swap(loaded.h_axis_vec);
        v_axis_vec.swap(loaded.v_axis_vec);
        h_axis_map.swap(loaded.h_axis_map);
        v_axis_map.swap(loaded.v_axis_map);
        dirty = false;
    }

    BOOST_SERIALIZATION_SPLIT_MEMBER()

    bool dirty = false;
};

} // namespace ci::geometry

namespace boost::serialization
{
template <class T> struct version<ci::geometry::ConstructionAxes<T>>
{
    typedef mpl::int_<1> type;
    typedef mpl::integral_c_tag tag;
    BOOST_STATIC_CONSTANT(int, value = version::type::value);
};
} // namespace boost::serialization
