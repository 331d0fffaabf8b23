// Archive form of ordered labels and the registration of their keys.

#include "OrderedLabelArchive.h"

#include "LabelArchive.h"

#include "serialization/CheckedBinaryIArchive.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/serialization/nvp.hpp>

#include <stdexcept>

namespace Veltrin
{

template <class Archive> void OrderedLabel::serialize(Archive& ar, const unsigned int version)
{
    using boost::serialization::make_nvp;
    // The class version is 1, so archives of version 0 and 1 both read the fields below, and a
    // newer one is refused before any field is read.
    if (version > 1)
        throw std::runtime_error("Obsolete software");
    // Binary archives store no names, so this order is the format: swapping two lines would
    // misread stored labels.
    ar& make_nvp("label", label);
    ar& make_nvp("prev_ordered_label", prevOrderedLabel);
    ar& make_nvp("position", position);
    ar& make_nvp("new_position", newPosition);
    ar& make_nvp("size", size);
}

// The template body is visible in this file only, so each archive type needs its instantiation
// here.
template void OrderedLabel::serialize(boost::archive::binary_oarchive&, unsigned int);
template void OrderedLabel::serialize(boost::archive::binary_iarchive&, unsigned int);
template void OrderedLabel::serialize(ci::serialization::CheckedBinaryIArchive&, unsigned int);

} // namespace Veltrin

BOOST_CLASS_EXPORT_IMPLEMENT(Veltrin::OrderedLabel)
BOOST_CLASS_EXPORT_IMPLEMENT(Veltrin::label_archive::OrderedLabelCounter)
