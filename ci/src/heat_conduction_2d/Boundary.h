#pragma once

// A boundary condition is one parameter map: the invariant keys ("id", "name",
// "type", "color", "group"), a top-level copy of every parameter and one
// sub-map per simulation variant ("flows", "dew", "mold"). `Boundary` owns the
// descriptor tables that describe these maps and the maps of a section's
// timing, coupling and grouping, together with the operations that create,
// compare and upgrade boundary conditions and manage U-factor surfaces.
//
// Every table is built once, thread-safely, on its first use; the start-up
// call `applyStartUpLayouts` builds them all after the language is set, so no
// task thread is ever their first user. Labels keep the language of the moment
// a table was built.

#include "parameter/Descriptors.h"
#include "parameter/ParameterMap.h"

#include <boost/any.hpp>
#include <boost/shared_ptr.hpp>

#include <string>
#include <utility>
#include <vector>

namespace ci
{
class ParameterMapAlgorithmValidator;
}

namespace ci::heat_conduction_2d
{

class Boundary
{
public:
    Boundary() = delete;

    // Descriptor tables. The full list is the invariant list followed by the
    // variant list, extended in place by the start-up layouts; everything else
    // only reads it.
    static DescriptorList& getParamDescriptors();
    static const DescriptorList& getInvariantParamDescriptors();
    static const DescriptorList& getVariantParamDescriptors();
    static const DescriptorList& getParamDescriptorsCompact();
    static DescriptorList& getTimingParamDescriptors();
    static const DescriptorList& getCouplingParamDescriptors();
    static const DescriptorList& getGroupingParamDescriptors();

    // The ten humidity types, labels translated at each call.
    static ChoiceList getHumidityTypePairs();
    // The types of "air_temperature_type" and "temperature_type".
    static ChoiceList getTemperatureTypePairs();

    // "flows", "dew", "mold" and their labels, index for index.
    static const std::vector<std::string>& getVariants();
    static const std::vector<std::wstring>& getVariantNames();

    // "air_temperature", "temperature", "humidity".
    static const std::vector<std::string>& getClimaticZonePrefixes();

    // Resets `map` to a complete default boundary condition.
    static void makeDefault(ParameterMap& map);
    // The same condition apart from "id" and the top-level copies.
    static bool equal(const ParameterMap& a, const ParameterMap& b);

    // Start-up layouts. Each appends only what is missing, so calling them
    // again leaves the tables as they are.
    static void pallidorDynamicLayout();
    static void iso15099Layout();
    static void addFlowRateParamDescriptors(bool perMonth, bool curve);
    static void addFlowRateParamDescriptorsType(const std::wstring& label, const std::string& key);
    // The one start-up call: the dynamic layout, then the ISO 15099 layout,
    // then every other table.
    static void applyStartUpLayouts();

    // Preset conditions; each returns a new node named "boundary".
    static boost::shared_ptr<ParameterMapAlgorithmValidator>
    createDefaultISO13788Internal(int id, const std::wstring& name, double airTemperature);
    static boost::shared_ptr<ParameterMapAlgorithmValidator>
    createDefaultISO13788Unheated(int id, const std::wstring& name, double airTemperature);
    static boost::shared_ptr<ParameterMapAlgorithmValidator>
    createDefaultISO13788External(int id, const std::wstring& name, double airTemperature,
                                  int climaticCountry, const std::wstring& climaticCity, int climaticTown,
                                  float altitude, bool affectedByAltitude, bool useWinterProjectT);
    static boost::shared_ptr<ParameterMapAlgorithmValidator>
    createDefaultAdiabatic(int id, const std::wstring& name, double airTemperature);

    // Rewrites a flat map stored before 2.0.6 into the variant layout.
    static void adaptPre_2_0_6(ParameterMap& map);

    // U-factor surfaces of a project (the container holds the list under "u_factors").
    static DescriptorList getUFactorSurfaceEditDescriptors(const ParameterMap& container,
                                                           const std::string& selectedKey);
    static std::vector<std::pair<std::wstring, int>>
    getUFactorChoices(const boost::shared_ptr<ParameterMapAlgorithmValidator>& node);
    // The surfaces of a U-factor list (the map under the inner "u_factors" key) in the order of their
    // numbers, "u_factors 2" before "u_factors 10", each with its id: the stored "id", or for a
    // surface without one (as the THERM import stored them) its key's number less one, which is the
    // index the import gave its segments, or else its place in this order. Entries that hold no map
    // are left out.
    struct UFactorSurfaceEntry
    {
        std::string key;
        int id = -1;
        const ParameterMap* surface = nullptr;
    };
    static std::vector<UFactorSurfaceEntry> getUFactorSurfaces(const ParameterMap& list);
    static void updateUFactorIDs(ParameterMap& container);
    static void setNextUFactorID(int id);
    static int getNextUFactorID();

private:
    // Written only while the tables are built and by the start-up layouts
    // (both under their own locks, before any task thread runs); read-only
    // afterwards.
    static DescriptorList m_paramDescriptors;
    static DescriptorList m_invariantParamDescriptors;
    static DescriptorList m_variantParamDescriptors;
    static DescriptorList m_paramDescriptorsCompact;
    static DescriptorList m_timingParamDescriptors;
    static DescriptorList m_couplingParamDescriptors;
    static DescriptorList m_groupingParamDescriptors;
    static std::vector<std::string> m_variants;
    static std::vector<std::wstring> m_variantNames;
    static std::vector<std::string> m_climaticZonePrefixes;
    // The next U-factor surface id; used on the GUI thread only.
    static int m_iNextUFactorID;
};

// The reference-length modes of a U-factor surface, labels translated at each call.
ChoiceList getFactorsModeChoices();

// Display name of one U-factor list entry: name, group and mode label.
bool uFactorSurfaceListNameCallback(const std::string& bind, int index, const boost::any& value,
                                    std::wstring& name);

} // namespace ci::heat_conduction_2d
