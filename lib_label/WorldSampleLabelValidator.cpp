/*
 * Turns a point of the shown simulation into label text. Attaching a manager decides whether the
 * label is stale; validate then passes the stored type, precision and point to sample, which asks
 * the manager for the value and fills m_sampleText. The name and text getters read that string and
 * never sample themselves, so what they give is as old as the last successful sampling. For
 * temperature and flow, sampling can also raise the label onto the coloured relief, which writes
 * back into the label's own parameters. Attach a live manager before validating, since a stale
 * label cannot be sampled without one.
 */
#include "WorldSampleLabelValidator.h"

#include "LabelArchive.h"
#include "serialization/CheckedBinaryIArchive.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>

#include "CheckedFormat.h"
#include "SimulationResultGUIManagerBase.h"
#include "heat_conduction_2d/Material.h"
#include "parameter/Parameters.h"
#include "units_manager/UnitsManager.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace Veltrin
{

namespace sample_label_detail
{

// Digit counts come from stored labels; a double has no more than this.
constexpr int largestDecimals = 15;
// Serves both as the key for asking the units manager and as the unit printed when there is none.
const std::wstring conductivityUnit = L"W/mK";

// The height of a value on the coloured relief of `data`.
template <class Data> double reliefHeight(double value, const Data& data)
{
    // Scales linearly from the data's minimum: with valueMin 10, valueInvRange 0.05 and
    // graphsHeight 2, a value of 15 lies at 5 * 0.05 * 2 = 0.5.
    return (value - data.valueMin) * data.valueInvRange * data.graphsHeight;
}

} // namespace sample_label_detail

WorldSampleLabelValidator::WorldSampleLabelValidator() = default;

WorldSampleLabelValidator::WorldSampleLabelValidator(const std::wstring& name)
    : WorldDirectedLabelValidator(name)
{
}

WorldSampleLabelValidator::WorldSampleLabelValidator(const WorldSampleLabelValidator& other)
    : WorldDirectedLabelValidator(other), m_sampleText(other.m_sampleText), m_simulation(other.m_simulation),
      m_dynamicStep(other.m_dynamicStep)
{
}

WorldSampleLabelValidator& WorldSampleLabelValidator::operator=(const WorldSampleLabelValidator& other)
{
    // Without this test a self-assignment would drop the label's own manager below.
    if (this == &other)
        return *this;
    WorldDirectedLabelValidator::operator=(other);
    // With no manager held, the next setSimulationManager takes its invalidating branch, so the
    // assigned label is sampled afresh.
    m_simulationManager.reset();
    m_sampleText = other.m_sampleText;
    m_simulation = other.m_simulation;
    m_dynamicStep = other.m_dynamicStep;
    return *this;
}

WorldSampleLabelValidator::~WorldSampleLabelValidator() = default;

boost::shared_ptr<LabelValidator> WorldSampleLabelValidator::clone() const
{
    return boost::make_shared<WorldSampleLabelValidator>(*this);
}

void WorldSampleLabelValidator::setSimulationManager(const boost::shared_ptr<SimulationManager>& manager)
{
    const boost::shared_ptr<SimulationManager> attached = m_simulationManager.lock();
    if (attached && manager)
    {
        // Compared before the two numbers are overwritten below; the other way round, a change of
        // simulation or step would go unnoticed.
        if (attached != manager || m_simulation != manager->getCurrentSimulation() ||
            m_dynamicStep != manager->getCurrentDynamicStep())
            invalidate();
        m_simulation = manager->getCurrentSimulation();
        m_dynamicStep = manager->getCurrentDynamicStep();
    }
    else
    {
        invalidate();
        m_simulation = -1;
        m_dynamicStep = -1;
    }
    m_simulationManager = manager;
}

bool WorldSampleLabelValidator::validate()
{
    if (!validateInputs(true))
        return false;
    // Tested before the manager is locked, so a label that is already valid stays so after its
    // manager is gone.
    if (valid)
        return true;
    const boost::shared_ptr<SimulationManager> manager = m_simulationManager.lock();
    if (!manager)
        return false;
    const ci::ParameterMap& params = getLabelParams();
    std::string type;
    ci::get_param("sample_type", params, type);
    int decimals = 2;
    ci::get_param("decimal_figures", params, decimals);
    // A stored 20 becomes 15 and a stored -1 becomes 0, so the format built from it in sample is
    // well formed.
    decimals = std::clamp(decimals, 0, sample_label_detail::largestDecimals);
    ci::math::vec3<float> stored(0.0f, 0.0f, 0.0f);
    ci::get_param(pointKey(0).c_str(), params, stored);
    const bool autoHeight = ci::bparam("auto_height", params);
    ci::math::vec3<double> point(stored.x, stored.y, stored.z);
    sample(*manager, type, decimals, autoHeight, point);
    // Written back because sample may have changed z; the base validates afterwards, when text and
    // point both hold their new values.
    setLabelParam(pointKey(0), ci::math::vec3<float>(static_cast<float>(point.x), static_cast<float>(point.y),
                                                     static_cast<float>(point.z)));
    return LabelValidator::validate();
}

void WorldSampleLabelValidator::sample(SimulationManager& manager, const std::string& type, int decimals,
                                       bool autoHeight, ci::math::vec3<double>& point)
{
    using namespace sample_label_detail;
    const double tolerance = samplingTolerance;
    // Puts the anchor and the sampled point at the same height. The position is read first so that
    // its x and y survive; only z is replaced.
    const auto lift = [&](double z)
    {
        ci::math::vec3<float> position(0.0f, 0.0f, 0.0f);
        ci::get_param("position", getLabelParams(), position);
        position.z = static_cast<float>(z);
        setLabelParam("position", position);
        point.z = z;
    };
    if (type == "temperature")
    {
        // The manager writes the text itself; the returned number is needed only for the relief
        // height.
        const double t = manager.sampleTemperature(point, tolerance, decimals, m_sampleText);
        if (autoHeight)
            lift(reliefHeight(t, manager.getCurrentTemperatureData()));
    }
    else if (type == "flow")
    {
        const double q = manager.sampleFlow(point, tolerance, decimals, m_sampleText);
        if (autoHeight)
            lift(reliefHeight(q, manager.getCurrentFlowData()));
    }
    else if (type == "material")
    {
        ci::heat_conduction_2d::Material material;
        if (!manager.sampleMaterial(point, tolerance, material))
            m_sampleText = L"-";
        else
        {
            m_sampleText = material.m_strName;
            if (ci::bparam("display_lambda", getLabelParams()))
            {
                // Three decimals give "%.3f"; formatChecked also receives "%.2f" as its fallback.
                const std::wstring format = L"%." + std::to_wstring(decimals) + L"f";
                // Without a units manager the SI value with its SI unit.
                const std::wstring unit =
                    m_unitsManager ? m_unitsManager->getCurrentUnit(conductivityUnit) : conductivityUnit;
                const auto shown = [&](double lambda)
                {
                    const double value =
                        m_unitsManager ? m_unitsManager->get(lambda, conductivityUnit) : lambda;
                    return ci::formatChecked(format, value, std::wstring(L"%.2f")) + L" " + unit;
                };
                const auto& k = material.m_conductivity;
                // An isotropic material shows one number, another shows x and then y. With two
                // decimals and no units manager, 0.04 is appended as " (0.04 W/mK)".
                m_sampleText += material.m_bIsotropic ? L" (" + shown(k.x) + L")"
                                                      : L" (" + shown(k.x) + L", " + shown(k.y) + L")";
            }
        }
        // A material has no value to scale into a height, so the point goes to the model plane
        // while the label's "position" stays as it is.
        if (autoHeight)
            point.z = 0.0;
    }
    else if (type == "frsi")
    {
        // A result of exactly zero counts as no value here and replaces whatever text the manager
        // wrote; auto height plays no part for this type or the next.
        if (manager.sampleFRsi(point, tolerance, decimals, m_sampleText) == 0.0)
            m_sampleText = L"-";
    }
    else if (type == "surface_resistance")
    {
        if (manager.sampleSurfaceRes(point, tolerance, decimals, m_sampleText) == 0.0)
            m_sampleText = L"-";
    }
    else
        m_sampleText.clear();
}

void WorldSampleLabelValidator::getName(std::wstring& name) const
{
    LabelValidator::getName(name);
    // A name from the base wins, and without a sample text there is nothing to offer in its place.
    if (!name.empty() || m_sampleText.empty())
        return;
    std::string type;
    ci::get_param("sample_type", getLabelParams(), type);
    if (type == "material")
        name = m_sampleText;
}

const std::wstring& WorldSampleLabelValidator::getText(const ci::ParameterMap& params, TagList* tags,
                                                       TagOptionsList* options,
                                                       std::vector<std::wstring>* prefixes) const
{
    // The text is drawn as one run: no tag draws itself in it.
    if (tags != nullptr && options != nullptr && prefixes != nullptr)
    {
        tags->clear();
        options->clear();
        prefixes->clear();
    }
    const std::wstring& user = LabelValidator::getText(params);
    if (user.empty())
        return m_sampleText;
    // The joined text is kept in a member because a reference is returned; the next call that
    // joins overwrites it.
    m_text = user + m_sampleText;
    return m_text;
}

const std::wstring& WorldSampleLabelValidator::getUnprocessedText(const ci::ParameterMap& params) const
{
    // Called for its effect on m_unprocessedText: the append below relies on that string being
    // refilled, or each call would add the sample text once more.
    LabelValidator::getUnprocessedText(params);
    m_unprocessedText += m_sampleText;
    return m_unprocessedText;
}

} // namespace Veltrin

// Registered here, where the class lives, so that every program using it can archive it.
BOOST_CLASS_EXPORT_IMPLEMENT(Veltrin::WorldSampleLabelValidator)
BOOST_CLASS_EXPORT_IMPLEMENT(Veltrin::label_archive::WorldSampleLabelValidatorCounter)
