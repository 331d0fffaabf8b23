/*
 * Keeps a label's parameters and works out the values that hold in the current saved view. The
 * "label" map inside parameter_map has the base values, and m_animatedParameters has the values of
 * each view under its key. bakeLabelParams merges the two into m_bakedParams when m_bakeNeeded is
 * set, and readers reach the result through getLabelParams. Code that changes parameters must
 * therefore mark the bake, the layout cache and the background texture as outdated. Even const
 * readers can bake, and so delete a texture.
 */
#include "LabelValidator.h"

#include "LabelArchive.h"
#include "serialization/CheckedBinaryIArchive.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>

#include "parameter/Descriptors.h"
#include "parameter/ParameterMapVector.h"
#include "parameter/Parameters.h"

#include <GL/gl.h>

namespace Veltrin
{

namespace label_validator_detail
{

const char* const labelKey = "label";
const char* const kindKey = "__descriptor_name__";
// A text this long or longer is shown cut, followed by "...".
constexpr std::size_t longestShownText = 35;

// Keeps the low eight bits of every character. Names up to U+00FF survive and getName widens them
// again; a higher character is changed, for example U+0141 becomes 0x41, an "A".
std::string lowBytes(const std::wstring& name)
{
    std::string narrow;
    narrow.reserve(name.size());
    for (const wchar_t c : name)
        narrow.push_back(static_cast<char>(static_cast<unsigned char>(c & 0xff)));
    return narrow;
}

} // namespace label_validator_detail

LabelValidator::LabelValidator()
{
    // The descriptors must exist before makeDefault, which takes the default values from them.
    initDescriptors();
    ci::makeDefault(parameter_map, ci::ParameterMapVector(m_descriptors), true, true);
}

LabelValidator::LabelValidator(const std::wstring& name)
    : ci::ParameterMapAlgorithmValidator(label_validator_detail::lowBytes(name), ci::DescriptorList())
{
    initDescriptors();
    ci::makeDefault(parameter_map, ci::ParameterMapVector(m_descriptors), true, true);
}

LabelValidator::LabelValidator(const LabelValidator& other) : ci::ParameterMapAlgorithmValidator()
{
    initDescriptors();
    *this = other;
}

// The background texture is not taken over: both labels would otherwise delete the same one. The
// per-view values are not assigned here either, so a copy that needs them must be given them with
// setAnimatedParameters, as the undo snapshot does.
LabelValidator& LabelValidator::operator=(const LabelValidator& other)
{
    if (this == &other)
        return *this;
    ci::ParameterMapAlgorithmValidator::operator=(other);
    m_lastViewportWidth = other.m_lastViewportWidth;
    m_lastViewportHeight = other.m_lastViewportHeight;
    m_viewportRecorded = other.m_viewportRecorded;
    m_numPoints = other.m_numPoints;
    m_unitsManager = other.m_unitsManager;
    m_reportTagFactory = other.m_reportTagFactory;
    m_text = other.m_text;
    m_bakedParams = other.m_bakedParams;
    m_bakeNeeded = other.m_bakeNeeded;
    m_animationKey = other.m_animationKey;
    // The layout belongs to the parameters this label had: laid out anew.
    m_layoutCache.valid = false;
    releaseBackgroundTexture();
    return *this;
}

LabelValidator::~LabelValidator()
{
    releaseBackgroundTexture();
}

void LabelValidator::clear()
{
    using namespace label_validator_detail;
    // The kind is read before the base is cleared, which replaces the map it is stored in. It is
    // back in the new label map before the defaults are filled in.
    std::string kind;
    if (const ci::ParameterMap* label = ci::pparam(labelKey, parameter_map))
        kind = ci::descriptorText(*label, kindKey);
    // The base refills the node map from the node's own descriptors, which
    // are empty for a label; the label map goes back with its kind's defaults.
    ci::ParameterMapAlgorithmValidator::clear();
    ci::ParameterMap label;
    if (!kind.empty())
        label[kindKey] = kind;
    parameter_map[labelKey] = label;
    ci::makeDefault(parameter_map, ci::ParameterMapVector(m_descriptors), true, true);
    m_bakeNeeded = true;
    m_layoutCache.valid = false;
    releaseBackgroundTexture();
}

// Fails when the inputs do not validate, and does nothing more when the label is already valid.
// Otherwise it drops the layout before the base does its part.
bool LabelValidator::validate()
{
    if (!validateInputs(true))
        return false;
    if (valid)
        return true;
    // The next layout parses the text again, so that its report tags read the current results.
    m_layoutCache.valid = false;
    m_layoutCache.rawText = L"\t\t\t";
    return ci::AlgorithmValidator::validate();
}

int LabelValidator::getRequiredSteps() const
{
    return 1;
}

void LabelValidator::setParameterMap(const ci::ParameterMap& map, bool /*compare*/)
{
    using namespace label_validator_detail;
    // The bound keys are also stored for the current view. Without this, the next bake would put
    // the view's older value over the new one for every animated key.
    if (const ci::ParameterMap* label = ci::pparam(labelKey, map))
        for (const std::string& key : m_animatedParametersBind)
        {
            const auto value = label->find(key);
            if (value != label->end())
                m_animatedParameters[m_animationKey][key] = value->second;
        }
    m_bakeNeeded = true;
    m_layoutCache.valid = false;
    releaseBackgroundTexture();
    ci::ParameterMapAlgorithmValidator::setParameterMap(map, true);
}

// Returns a copy of the node map in which the label entry holds the values of the current view,
// while parameter_map keeps the base values. The copy is a buffer that the next call fills again.
const ci::ParameterMap& LabelValidator::getParameterMap() const
{
    m_parameterMapBuffer = parameter_map;
    bakeLabelParams();
    m_parameterMapBuffer[label_validator_detail::labelKey] = m_bakedParams;
    return m_parameterMapBuffer;
}

// The copy loses its links to other nodes in both directions, while this label keeps its own.
boost::shared_ptr<LabelValidator> LabelValidator::cloneDisconnected() const
{
    boost::shared_ptr<LabelValidator> copy = clone();
    copy->inValidators.clear();
    copy->outValidators.clear();
    copy->inBindMap.clear();
    copy->outBindMap.clear();
    return copy;
}

void LabelValidator::getName(std::wstring& out) const
{
    using namespace label_validator_detail;
    // The first of these that exists is shown: a name that is not empty, the text, the node's own
    // name. A text of 40 characters appears as its first 35 and three dots.
    if (const ci::ParameterMap* label = ci::pparam(labelKey, parameter_map))
    {
        std::wstring shown;
        if (ci::get_param("name", *label, shown) && !shown.empty())
        {
            out = shown;
            return;
        }
        if (label->count("text") != 0)
        {
            std::wstring text;
            ci::get_param("text", *label, text);
            out = text.size() > longestShownText ? text.substr(0, longestShownText) + L"..." : text;
            return;
        }
    }
    out.assign(name.begin(), name.end());
    // A plain char may be negative, so the cast through unsigned char keeps byte 0xE9 as U+00E9.
    for (wchar_t& c : out)
        c = static_cast<wchar_t>(static_cast<unsigned char>(c));
}

bool LabelValidator::canMoveText() const
{
    return true;
}

// A parameter is animated when its companion flag is set in the given map: for "layer" that is
// "layer_animation".
bool LabelValidator::isParameterAnimated(const std::string& key, const ci::ParameterMap& params) const
{
    return ci::bparam((key + "_animation").c_str(), params);
}

const ci::ParameterMap& LabelValidator::getLabelParams() const
{
    bakeLabelParams();
    return m_bakedParams;
}

// Writes the value both to the base map and to the current view. Other views keep what they have
// stored, and a view with nothing stored shows the new base value.
void LabelValidator::setLabelParam(const std::string& key, const boost::any& value)
{
    if (ci::ParameterMap* label = ci::pparam(label_validator_detail::labelKey, parameter_map))
        (*label)[key] = value;
    m_animatedParameters[m_animationKey][key] = value;
    // The label map and the current view now agree on the key, so its baked
    // value is the new one whether it is animated or not; only a companion
    // flag changes which keys are animated and needs a new bake. Labels that
    // write derived values every validation stay cheap that way.
    const std::string flag = "_animation";
    // The length is checked first because a shorter key would make the start position wrap around.
    // "z_order_animation" has 17 characters and the flag 10, so the comparison starts at 7.
    const bool companion =
        key.size() >= flag.size() && key.compare(key.size() - flag.size(), flag.size(), flag) == 0;
    if (!m_bakeNeeded && !companion)
        m_bakedParams[key] = value;
    else
        m_bakeNeeded = true;
    m_layoutCache.valid = false;
    releaseBackgroundTexture();
}

// Only marks the bake as outdated; the next reader bakes for the new view and drops the layout
// then.
void LabelValidator::setAnimationKey(int key)
{
    m_animationKey = key;
    m_bakeNeeded = true;
    releaseBackgroundTexture();
}

void LabelValidator::setAnimatedParameters(const std::map<int, ci::ParameterMap>& values)
{
    m_animatedParameters = values;
    m_bakeNeeded = true;
    m_layoutCache.valid = false;
    releaseBackgroundTexture();
}

void LabelValidator::bakeLabelParams() const
{
    if (!m_bakeNeeded)
        return;
    if (const ci::ParameterMap* label = ci::pparam(label_validator_detail::labelKey, parameter_map))
        m_bakedParams = *label;
    // With layer 1 in the base map, its flag set and 5 stored for view 3, view 3 gets 5 and a view
    // without a stored layer gets 1. A stored value whose flag is off is passed over.
    const auto view = m_animatedParameters.find(m_animationKey);
    if (view != m_animatedParameters.end())
        for (const auto& [key, value] : view->second)
            if (isParameterAnimated(key, m_bakedParams))
                m_bakedParams[key] = value;
    m_layoutCache.valid = false;
    m_bakeNeeded = false;
    releaseBackgroundTexture();
}

// Writes the base map only. getName reads that map directly, so the new name shows without a bake.
void LabelValidator::setName(const std::wstring& newName)
{
    if (ci::ParameterMap* label = ci::pparam(label_validator_detail::labelKey, parameter_map))
        (*label)["name"] = newName;
}

int LabelValidator::getLayer() const
{
    return ci::iparam("layer", getLabelParams());
}

void LabelValidator::setLayer(int layer)
{
    // Going through setLabelParam stores the layer for the current view too and keeps the baked
    // map up to date.
    setLabelParam("layer", layer);
}

int LabelValidator::zOrder() const
{
    return ci::iparam("z_order", getLabelParams());
}

bool LabelValidator::locked() const
{
    return ci::bparam("locked", getLabelParams());
}

bool LabelValidator::report() const
{
    // Asked several times per label and frame: the key is made once.
    static const std::string key = "anchor_to_report";
    const ci::ParameterMap& params = getLabelParams();
    const auto found = params.find(key);
    if (found == params.end())
        return false;
    // The pointer form of any_cast gives null for a value of another type instead of throwing, so
    // such an entry counts as false.
    const bool* flag = boost::any_cast<bool>(&found->second);
    return flag != nullptr && *flag;
}

void LabelValidator::cleanupGL() const
{
    releaseBackgroundTexture();
}

// The report matrix needs both an anchored label and a shown page. getViewProjInv must test the
// same condition, or points would not return to where they were projected from.
const ci::math::matrix4x4<double>& LabelValidator::getViewProj(const LabelScreenSettings& screen) const
{
    return report() && screen.m_report ? screen.m_reportViewProj : screen.m_viewProj;
}

const ci::math::matrix4x4<double>& LabelValidator::getViewProjInv(const LabelScreenSettings& screen) const
{
    return report() && screen.m_report ? screen.m_reportViewProjInv : screen.m_viewProjInv;
}

// Gives the viewport size recorded with the label, or the current one while none has been
// recorded.
void LabelValidator::recordedViewport(const LabelScreenSettings& screen, int& width, int& height) const
{
    width = m_viewportRecorded ? m_lastViewportWidth : screen.m_width;
    height = m_viewportRecorded ? m_lastViewportHeight : screen.m_height;
}

// Zero means no texture, so a label that never had one makes no GL call, even in its destructor.
// With a texture, the GL context that owns it must be current. Setting it back to zero keeps a
// second call from deleting a name that GL may have given out again.
void LabelValidator::releaseBackgroundTexture() const
{
    if (m_backgroundTexture == 0)
        return;
    glDeleteTextures(1, &m_backgroundTexture);
    m_backgroundTexture = 0;
}

} // namespace Veltrin

// Registered here, where the class lives, so that every program using it can archive it.
BOOST_CLASS_EXPORT_IMPLEMENT(Veltrin::LabelValidator)
BOOST_CLASS_EXPORT_IMPLEMENT(Veltrin::label_archive::LabelValidatorCounter)
