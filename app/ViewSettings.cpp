/*
 * Reads and writes the user's settings in the parameter map, with a fallback for each timing key,
 * and turns the stored time step into a fraction.
 */
#include "ViewSettings.h"

#include "parameter/Descriptors.h"
#include "parameter/Parameters.h"

namespace Veltrin
{

namespace
{
// Steps assumed for a view stored before the step count was.
constexpr float defaultStepCount = 200.0f;
} // namespace

ViewSettings::ViewSettings()
{
    ci::makeDefault(m_parameters, getDescriptors(), false, true);
}

bool ViewSettings::getName(std::wstring& name) const
{
    return ci::get_param("name", m_parameters, name);
}

void ViewSettings::setName(const std::wstring& name)
{
    m_parameters["name"] = name;
}

double ViewSettings::getDuration() const
{
    float duration = 0.0f;
    ci::get_param("duration", m_parameters, duration);
    return duration;
}

bool ViewSettings::getSkipOnPlay() const
{
    bool skip = false;
    ci::get_param("skip_on_play", m_parameters, skip);
    return skip;
}

float ViewSettings::getRationalDynamicStep() const
{
    // A count of 0 would divide by zero, so 200 takes its place: step 50 gives 0.25, and with 100
    // stored steps 0.5.
    const float steps = m_iNumDynamicSteps != 0 ? static_cast<float>(m_iNumDynamicSteps) : defaultStepCount;
    return static_cast<float>(m_iDynamicStep) / steps;
}

} // namespace Veltrin
