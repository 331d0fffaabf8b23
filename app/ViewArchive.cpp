// The archive form of a saved view, class version 8: the camera, the
// settings, the id and the ordered labels of the report page. Older versions
// lacked some of the rows; a view loaded from one keeps its own values for
// them. Loading refuses newer versions with "Obsolete software" and damaged
// views with "Unsupported file format", leaving the view's settings, id and
// ordered labels as they were.

#include "ViewArchive.h"

#include "CameraViewSerialization.h"
#include "OrderedLabelArchive.h"

#include "StringUtils.h"
#include "any_serialization/AnySerialization.h"
#include "serialization/CheckedBinaryIArchive.h"
#include "serialization/checked_load.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/serialization/base_object.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/vector.hpp>

#include <limits>
#include <set>
#include <stdexcept>
#include <vector>

namespace Veltrin
{

namespace
{

[[noreturn]] void unsupported()
{
    throw std::runtime_error("Unsupported file format");
}

// The report page is arranged by following each entry's "prev_ordered_label"
// link up to the first entry; a chain that comes back to itself would never
// end. The links of a refused chain are cut so the entries can be freed.
void checkOrderedLabelChains(const View::OrderedLabels& ordered)
{
    std::set<const OrderedLabel*> ending;
    for (const auto& entry : ordered)
    {
        std::vector<OrderedLabel*> chain;
        std::set<const OrderedLabel*> seen;
        for (OrderedLabel* at = entry.second.get(); at != nullptr && ending.count(at) == 0;
             at = at->prevOrderedLabel.get())
        {
            if (!seen.insert(at).second)
            {
                for (const auto& cut : ordered)
                    if (cut.second)
                        cut.second->prevOrderedLabel.reset();
                for (OrderedLabel* cut : chain)
                    cut->prevOrderedLabel.reset();
                unsupported();
            }
            chain.push_back(at);
        }
        ending.insert(chain.begin(), chain.end());
    }
}

// The value serializer stores wide texts as UTF-8; the view's name is wide again after loading.
void widenName(ci::ParameterMap& parameters)
{
    const auto name = parameters.find("name");
    if (name == parameters.end())
        return;
    if (const auto* narrow = boost::any_cast<std::string>(&name->second))
    {
        std::wstring wide;
        ci::UTF8ToStdString(*narrow, wide);
        name->second = wide;
    }
}

// Ids at or above the counter lift it past them; it is never lowered.
void liftIDCount(std::int32_t loaded)
{
    const std::int32_t next = loaded + 1;
    std::int32_t current = View::m_iGlobalIDCount.load();
    while (current < next && !View::m_iGlobalIDCount.compare_exchange_weak(current, next))
    {
    }
}

} // namespace

template <class Archive> void View::save(Archive& ar, const unsigned int /*version*/) const
{
    using boost::serialization::make_nvp;
    const ViewSettings& s = m_viewSettings;
    ar << make_nvp("camera_manager_view", boost::serialization::base_object<CameraView>(*this));
    ar << make_nvp("parameters", s.m_parameters);
    ar << make_nvp("label_layers_visibility", s.m_labelLayersVisibility);
    ar << make_nvp("simulation", s.m_uiSimulation);
    ar << make_nvp("dynamic_step", s.m_iDynamicStep);
    ar << make_nvp("num_dynamic_steps", s.m_iNumDynamicSteps);
    const std::int32_t viewMode = s.m_viewMode;
    ar << make_nvp("view_mode", viewMode);
    ar << make_nvp("alpha_value", s.m_fAlphaValue);
    const std::int32_t alphaMode = s.m_alphaMode;
    ar << make_nvp("alpha_mode", alphaMode);
    ar << make_nvp("rendering_settings", s.m_renderingSettings);
    ar << make_nvp("viewport_expanded", s.m_bViewportExpanded);
    ar << make_nvp("id", m_iID);
    ar << make_nvp("section", s.m_iSection);
    ar << make_nvp("left_panel_scroll", s.m_fLeftPanelScroll);
    ar << make_nvp("ordered_labels", m_orderedLabels);
}

template <class Archive> void View::load(Archive& ar, const unsigned int version)
{
    using boost::serialization::make_nvp;
    if (version > view_archive::viewVersion)
        throw std::runtime_error("Obsolete software");

    CameraView camera = *this;
    ar >> make_nvp("camera_manager_view", camera);

    ViewSettings s = m_viewSettings;
    std::int32_t id = m_iID;
    OrderedLabels ordered = m_orderedLabels;
    std::int32_t viewMode = s.m_viewMode;
    std::int32_t alphaMode = s.m_alphaMode;

    ar >> make_nvp("parameters", s.m_parameters);
    ci::serialization::loadCheckedFlags(ar, "label_layers_visibility", s.m_labelLayersVisibility);
    ar >> make_nvp("simulation", s.m_uiSimulation);
    if (version >= 2)
        ar >> make_nvp("dynamic_step", s.m_iDynamicStep);
    if (version >= 4)
        ar >> make_nvp("num_dynamic_steps", s.m_iNumDynamicSteps);
    ar >> make_nvp("view_mode", viewMode);
    ar >> make_nvp("alpha_value", s.m_fAlphaValue);
    ar >> make_nvp("alpha_mode", alphaMode);
    ar >> make_nvp("rendering_settings", s.m_renderingSettings);
    if (version >= 3)
        ar >> make_nvp("viewport_expanded", s.m_bViewportExpanded);
    if (version >= 5)
    {
        ar >> make_nvp("id", id);
        // The counter hands out the id after the loaded one, which would overflow.
        if (id == std::numeric_limits<std::int32_t>::max())
            unsupported();
    }
    if (version >= 6)
        ar >> make_nvp("section", s.m_iSection);
    if (version >= 7)
        ar >> make_nvp("left_panel_scroll", s.m_fLeftPanelScroll);
    if (version >= 8)
    {
        ci::serialization::loadCheckedMultimap(ar, "ordered_labels", ordered);
        checkOrderedLabelChains(ordered);
    }

    s.m_viewMode = static_cast<ViewMode>(viewMode);
    s.m_alphaMode = static_cast<AlphaMode>(alphaMode);
    widenName(s.m_parameters);

    static_cast<CameraView&>(*this) = camera;
    m_viewSettings = std::move(s);
    m_iID = id;
    m_orderedLabels.swap(ordered);
    if (version >= 5)
        liftIDCount(id);
}

template <class Archive> void View::serialize(Archive& ar, const unsigned int version)
{
    boost::serialization::split_member(ar, *this, version);
}

template void View::serialize(boost::archive::binary_oarchive&, unsigned int);
template void View::serialize(boost::archive::binary_iarchive&, unsigned int);
template void View::serialize(ci::serialization::CheckedBinaryIArchive&, unsigned int);

} // namespace Veltrin

BOOST_CLASS_EXPORT_IMPLEMENT(Veltrin::View)
BOOST_CLASS_EXPORT_IMPLEMENT(Veltrin::view_archive::ViewCounter)
