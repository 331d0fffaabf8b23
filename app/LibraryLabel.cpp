/*
 * Names and archives one entry of the label library. While a label is held, the name lives in the
 * label and m_strName is only a cache; without one, m_strName is the name itself. Saving goes
 * through getName, so the archive gets the current name in both cases.
 */
#include "LibraryLabel.h"

#include "LabelArchive.h"
#include "LabelValidator.h"

#include "StringUtils.h"
#include "serialization/CheckedBinaryIArchive.h"
#include "serialization/shared_ptr.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/checked_delete.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/string.hpp>

#include <stdexcept>

namespace Veltrin
{

LibraryLabel::LibraryLabel(boost::shared_ptr<LabelValidator> label) : m_label(std::move(label)) {}

const std::wstring& LibraryLabel::getName() const
{
    if (m_label)
        m_label->getName(m_strName);
    return m_strName;
}

void LibraryLabel::setName(const std::wstring& name)
{
    if (m_label)
        m_label->setName(name);
    else
        m_strName = name;
}

template <class Archive> void LibraryLabel::serialize(Archive& ar, unsigned int version)
{
    using boost::serialization::make_nvp;
    if constexpr (Archive::is_loading::value)
    {
        // Tested before the first read, so a record that is too new leaves the entry unchanged.
        if (version > 2)
            throw std::runtime_error("Obsolete software");
        ar >> make_nvp("label_validator", m_label);
        // Drops the name held before loading. Versions 0 and 1 store none, so a folder read from
        // them ends with an empty name, while a saved label gets its name from the label at the
        // next getName.
        m_strName.clear();
        if (version == 2)
        {
            std::string name;
            ar >> make_nvp("name", name);
            ci::UTF8ToStdString(name, m_strName);
        }
    }
    else
    {
        ar << make_nvp("label_validator", m_label);
        // The name as shown now: a saved label's display name, a folder's own.
        std::string name;
        ci::stdStringToUTF8(getName(), name);
        ar << make_nvp("name", name);
    }
}

// serialize is defined only in this file, so each archive type used elsewhere needs its line here.
template void LibraryLabel::serialize(boost::archive::binary_oarchive&, unsigned int);
template void LibraryLabel::serialize(boost::archive::binary_iarchive&, unsigned int);
template void LibraryLabel::serialize(ci::serialization::CheckedBinaryIArchive&, unsigned int);

} // namespace Veltrin

BOOST_CLASS_EXPORT_IMPLEMENT(Veltrin::LibraryLabel)

namespace
{
// Records of the shared-pointer layout of Boost 1.32 name their count record
// "__shared_ptr_" followed by the export key.
using LibraryLabelSharedCount132 =
    boost_132::detail::sp_counted_base_impl<Veltrin::LibraryLabel*, boost::checked_deleter<Veltrin::LibraryLabel>>;
} // namespace

BOOST_CLASS_EXPORT_GUID(LibraryLabelSharedCount132, "__shared_ptr_vel_trin_library_label")
