#pragma once

// A picture of the model as the canvas draws it in one of its view modes,
// taken off-screen and drawn inside a drawing label as a texture. The label
// editor tells every such picture to take itself again (invalidateGL) when
// what the views show may have changed. The taking of the picture, its
// options and its rich-text form come with the picture tags; until then no
// tag of the factory is one.

#include "ReportTag.h"

namespace Veltrin
{

class StandardViewReportTag : public ReportTag
{
public:
    using ReportTag::ReportTag;
    ~StandardViewReportTag() override = default;
};

} // namespace Veltrin
