#pragma once

// A picture of one saved view of the project: a standard-view picture whose
// camera, display and labels are those of the view.

#include "StandardViewReportTag.h"

namespace Veltrin
{

class ViewReportTag : public StandardViewReportTag
{
public:
    using StandardViewReportTag::StandardViewReportTag;
    ~ViewReportTag() override = default;
};

} // namespace Veltrin
