#include "View.h"

#include "parameter/Parameters.h"

namespace Veltrin
{

namespace
{
constexpr double defaultViewDuration = 5.0;
}

View::View()
{
    ci::set_param("duration", parameters, defaultViewDuration);
    ci::set_param("skip_on_play", parameters, false);
}

double View::getDuration() const
{
    double duration = defaultViewDuration;
    ci::get_param("duration", parameters, duration);
    return duration;
}

bool View::getSkipOnPlay() const
{
    bool skip = false;
    ci::get_param("skip_on_play", parameters, skip);
    return skip;
}

} // namespace Veltrin
