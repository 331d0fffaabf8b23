#pragma once

// How a section's model and results are drawn: labels, areas, the colour maps
// of temperature and heat flow, isotherms, surface condensation and mould,
// section elements and the subdivision overlay. One nested parameter map (a
// sub-map per group) described by a built-in descriptor table; the canvas,
// the results display, the labels and the saved views read the map.
//
// The node keeps a start-up copy of the settings (as constructed, last saved
// or last loaded) that resetToStartup restores. The descriptor table is always
// rebuilt in code: a loaded node gets the table of this program, and settings
// added since the file was written get their defaults.

#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "parameter/Descriptors.h"

#include <boost/serialization/access.hpp>
#include <boost/serialization/export.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/version.hpp>

#include <string>

namespace ci::heat_conduction_2d
{

class RenderingSettingsValidator : public ParameterMapAlgorithmValidator
{
public:
    RenderingSettingsValidator();
    explicit RenderingSettingsValidator(const std::string& name);
    ~RenderingSettingsValidator() override;

    // Replaces the descriptors with the 2D table and adds the defaults the map
    // lacks; stored values stay. Does not invalidate the node.
    void initDescriptors();

    // Back to the defaults: with `keep` only missing settings are added,
    // otherwise the map holds exactly the defaults of the current table (the
    // 3D one when the 3D layout was applied). The node becomes invalid.
    void makeDefault(bool keep);

    // Adapts the table to 3D models, once per object; the map is not touched.
    void layout3D();
    bool has3DLayout() const { return m_b3DLayout; }

    // The settings as at construction, last save or last load; the node
    // becomes invalid (only itself: nothing downstream, not dirty).
    void resetToStartup();
    const ParameterMap& getStartupParameterMap() const { return m_startupParameterMap; }

    static ParameterMap getLabelsFontDescriptor();
    // The bitmap-font id of a "labels_font" key; 0 for any other text.
    static int getFontID(const std::string& key);

private:
    friend class boost::serialization::access;
    // Members "parameter_map_validator" (the base node with the settings) and
    // "descriptors" (read and then replaced by the built-in table).
    template <class Archive> void save(Archive& ar, unsigned int version) const;
    template <class Archive> void load(Archive& ar, unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()

    // The 3D edits of the table, without the once-only guard.
    void apply3DLayout();

    bool m_b3DLayout = false;
    // Saving refreshes the copy, hence mutable.
    mutable ParameterMap m_startupParameterMap;
};

} // namespace ci::heat_conduction_2d

BOOST_CLASS_VERSION(ci::heat_conduction_2d::RenderingSettingsValidator, 1)
BOOST_CLASS_EXPORT_KEY2(ci::heat_conduction_2d::RenderingSettingsValidator, "ci_hc2d_rendering_settings_validator")
