#pragma once

// One report-page label in a saved view's arrangement: the label, the entry
// above it that it follows when the page is arranged, and its vertical place
// and height in report units. Held by boost::shared_ptr; a saved view keys
// its entries by their position.

#include <boost/shared_ptr.hpp>

namespace boost::serialization
{
class access;
}

namespace Veltrin
{

class LabelValidator;

class OrderedLabel
{
public:
    // Null pointers and zeros.
    OrderedLabel() = default;

    boost::shared_ptr<LabelValidator> label;
    boost::shared_ptr<OrderedLabel> prevOrderedLabel;
    // Vertical position when the arrangement was prepared, and after it.
    float position = 0.0f;
    float newPosition = 0.0f;
    // Height on the report page.
    float size = 0.0f;

private:
    friend class boost::serialization::access;
    // Members "label", "prev_ordered_label", "position", "new_position", "size".
    template <class Archive> void serialize(Archive& ar, unsigned int version);
};

} // namespace Veltrin
