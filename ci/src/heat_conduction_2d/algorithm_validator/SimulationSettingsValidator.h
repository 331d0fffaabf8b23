#pragma once

// The settings of the simulation of one section: the quality in basic mode or,
// in advanced mode, the element order, adaptive steps and the iteration and
// error limits (two variants of the sub-map "simulation_settings"); the options
// of the steady results ("flows"); and, through the layouts, the dynamic
// options ("transient") and the 3D meshing options. The node computes
// nothing: its map is the data, read by the simulation driver and the task
// scripts, and its descriptors tell the parameter panel how to edit it.
//
// The descriptors are built in code and never stored; layouts are applied
// after construction by editing them.

#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "parameter/Descriptors.h"

#include <boost/serialization/access.hpp>
#include <boost/serialization/export.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/version.hpp>

#include <string>

namespace ci::heat_conduction_2d
{

class SimulationSettingsValidator : public ParameterMapAlgorithmValidator
{
public:
    // Unnamed (used by loading); descriptors and map of the three base tabs.
    SimulationSettingsValidator();
    explicit SimulationSettingsValidator(const std::string& name);
    ~SimulationSettingsValidator() override;

    // Rebuilds the Basic, Advanced and Steady tabs (keeping the Dynamic tab
    // when the node had it; dropping the 3D changes) and fills the keys the
    // map lacks with their defaults.
    void initDescriptors();

    // Adds the Dynamic tab and its defaults; a node that has it is left alone.
    void dynamicLayout();
    bool hasDynamicLayout() const;

    // Once per object: the Steady tab loses the width options of U values and
    // the Advanced tab gains the 3D meshing options. The map is not touched.
    void layout3D();

    // Replaces the content of `choices` with the four quality levels.
    static void getPrecisionChoices(ChoiceList& choices);

    // Default of the Basic "quality" for descriptors built from now on ("high"
    // at start). Assigned from the application settings on the GUI thread,
    // outside any project load.
    static std::string m_strDefaultBasicQuality;

private:
    friend class boost::serialization::access;
    // Member "parameter_map_validator": the base node with its map. Loading
    // rebuilds the descriptors of the three base tabs.
    template <class Archive> void save(Archive& ar, unsigned int version) const;
    template <class Archive> void load(Archive& ar, unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()

    bool m_b3DLayout = false;
};

} // namespace ci::heat_conduction_2d

BOOST_CLASS_VERSION(ci::heat_conduction_2d::SimulationSettingsValidator, 1)
BOOST_CLASS_EXPORT_KEY2(ci::heat_conduction_2d::SimulationSettingsValidator, "ci_hc2d_simulation_settings_validator")
