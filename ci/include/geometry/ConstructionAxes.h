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

#include <algorithm>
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

    enum AxisType : int
    {
        Horizontal = 0, // y coordinates: h_axis_vec, h_axis_map
        Vertical = 1,   // x coordinates: v_axis_vec, v_axis_map
    };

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

    // Appends an axis at the coordinate and returns its index. A coordinate
    // that is not finite is refused (-1, nothing changes): it could not be
    // drawn, and a NaN key would break the ordering of the map.
    int addAxis(AxisType type, T value)
    {
        if (!std::isfinite(value))
            return -1;
        std::vector<T>& positions = positionsOf(type);
        const int index = static_cast<int>(positions.size());
        positions.push_back(value);
        mapOf(type)[value].push_back(index);
        dirty = true;
        return index;
    }

    // Removes every axis at one coordinate: the lowest coordinate in the
    // half-open window [value - tolerance, value + tolerance). The axes above
    // the removed ones are renumbered, keeping their order. False, with
    // nothing changed, when the window holds no axis or is not finite.
    bool removeAxis(AxisType type, T value, T tolerance)
    {
        if (!std::isfinite(value) || !std::isfinite(tolerance))
            return false;
        AxisMap& map = mapOf(type);
        const auto hit = map.lower_bound(value - tolerance);
        if (hit == map.end() || !(hit->first < value + tolerance))
            return false;

        std::vector<T>& positions = positionsOf(type);
        std::vector<bool> removed(positions.size(), false);
        for (const int index : hit->second)
        {
            if (validIndex(positions, index))
                removed[static_cast<std::size_t>(index)] = true;
        }
        map.erase(hit);

        // Old index -> new index of every kept axis.
        std::vector<int> renumbered(positions.size(), -1);
        std::size_t kept = 0;
        for (std::size_t i = 0; i < positions.size(); ++i)
        {
            if (removed[i])
                continue;
            renumbered[i] = static_cast<int>(kept);
            positions[kept++] = positions[i];
        }
        positions.resize(kept);
        for (auto& entry : map)
        {
            for (int& index : entry.second)
                index = validIndex(renumbered, index) ? renumbered[static_cast<std::size_t>(index)] : -1;
        }
        dirty = true;
        return true;
    }

    // Moves the axis with the index to the coordinate; it joins the end of
    // the list of that coordinate. An index outside the type's axes or a
    // coordinate that is not finite changes nothing (false).
    bool updateAxis(AxisType type, int index, T value)
    {
        std::vector<T>& positions = positionsOf(type);
        if (!validIndex(positions, index) || !std::isfinite(value))
            return false;
        AxisMap& map = mapOf(type);
        const auto old = map.find(positions[static_cast<std::size_t>(index)]);
        if (old != map.end())
        {
            std::vector<int>& indices = old->second;
            const auto listed = std::find(indices.begin(), indices.end(), index);
            if (listed != indices.end())
                indices.erase(listed);
            if (indices.empty())
                map.erase(old);
        }
        positions[static_cast<std::size_t>(index)] = value;
        map[value].push_back(index);
        dirty = true;
        return true;
    }

    const std::vector<T>& positionsOf(AxisType type) const
    {
        return type == Horizontal ? h_axis_vec : v_axis_vec;
    }
    const AxisMap& mapOf(AxisType type) const { return type == Horizontal ? h_axis_map : v_axis_map; }

    std::vector<T> h_axis_vec;
    std::vector<T> v_axis_vec;
    AxisMap h_axis_map;
    AxisMap v_axis_map;

private:
    static constexpr unsigned int currentVersion = 1;

    template <class V> static bool validIndex(const std::vector<V>& v, int index)
    {
        return index >= 0 && static_cast<std::size_t>(index) < v.size();
    }

    std::vector<T>& positionsOf(AxisType type) { return type == Horizontal ? h_axis_vec : v_axis_vec; }
    AxisMap& mapOf(AxisType type) { return type == Horizontal ? h_axis_map : v_axis_map; }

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
