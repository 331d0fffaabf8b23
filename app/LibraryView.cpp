/*
 * Names and archives one entry of the view library. While a view is held, its settings own the
 * name and m_strName only caches it; a folder keeps its name in m_strName. save writes the view,
 * the labels, the layer names and the entry's name in a fixed order, and load reads them back in
 * that order, with branches for older versions. load collects everything in locals and assigns the
 * members last.
 */
#include "LibraryView.h"

#include "LabelArchive.h"
#include "LabelValidator.h"
#include "OrderedLabelArchive.h"
#include "View.h"
#include "ViewArchive.h"

#include "StringUtils.h"
#include "serialization/CheckedBinaryIArchive.h"
#include "serialization/checked_load.h"
#include "serialization/shared_ptr.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/checked_delete.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>

#include <istream>
#include <stdexcept>

namespace Veltrin
{

namespace
{
// The newest version load accepts. It has to move together with BOOST_CLASS_VERSION in
// LibraryView.h, or load would reject the records this program writes.
constexpr unsigned int writtenVersion = 4;
} // namespace

LibraryView::~LibraryView() = default;

const std::wstring& LibraryView::getName() const
{
    if (m_view)
    {
        // Read into a local, so that the cached name is replaced only when the settings report
        // one.
        std::wstring name;
        if (m_view->m_viewSettings.getName(name))
            m_strName = name;
    }
    return m_strName;
}

void LibraryView::setName(const std::wstring& name)
{
    if (m_view)
        m_view->m_viewSettings.setName(name);
    else
        m_strName = name;
}

bool LibraryView::loadFromCsv(std::istream& in)
{
    // The line offered is taken, so that a reader moves on through the text.
    std::string line;
    std::getline(in, line);
    return false;
}

template <class Archive> void LibraryView::save(Archive& ar, unsigned int /*version*/) const
{
    using boost::serialization::make_nvp;
    // The archive is binary and stores no field names, so the order of these writes is the format.
    // Any change here needs a new version and a matching branch in load.
    ar << make_nvp("view", m_view);
    ar << make_nvp("labels", m_labels);
    std::vector<std::string> names;
    names.reserve(m_layerNames.size());
    for (const std::wstring& name : m_layerNames)
    {
        std::string text;
        ci::stdStringToUTF8(name, text);
        names.push_back(std::move(text));
    }
    ar << make_nvp("layer_names", names);
    // The name as shown now: a saved view's name, a folder's own.
    std::string name;
    ci::stdStringToUTF8(getName(), name);
    ar << make_nvp("name", name);
}

template <class Archive> void LibraryView::load(Archive& ar, unsigned int version)
{
    using boost::serialization::make_nvp;
    if (version > writtenVersion)
        throw std::runtime_error("Obsolete software");
    // Nothing is stored in the members until every read has worked; an exception on the way leaves
    // the entry as it was.
    boost::shared_ptr<View> view;
    ar >> make_nvp("view", view);
    Labels labels;
    ci::serialization::loadCheckedVector(ar, "labels", labels);
    std::vector<std::string> stored;
    ci::serialization::loadCheckedVector(ar, "layer_names", stored);
    // Version 2 has this field but no name, version 3 has both, version 4 has the name only. The
    // field must be read even though it is dropped, because the name follows it in the stream.
    if (version == 2 || version == 3)
    {
        // An arrangement kept beside the view by these versions; the view
        // carries its own.
        View::OrderedLabels dropped;
        ci::serialization::loadCheckedMultimap(ar, "ordered_labels", dropped);
    }
    // Stays empty for versions before 3; a view then supplies the name through getName, and a
    // folder has none.
    std::wstring name;
    if (version >= 3)
    {
        std::string text;
        ci::serialization::loadCheckedString(ar, "name", text);
        ci::UTF8ToStdString(text, name);
    }

    std::vector<std::wstring> names;
    names.reserve(stored.size());
    for (const std::string& text : stored)
    {
        std::wstring wide;
        ci::UTF8ToStdString(text, wide);
        names.push_back(std::move(wide));
    }
    // Only moves from here on, after the last step that can reject the record.
    m_view = std::move(view);
    m_labels = std::move(labels);
    m_layerNames = std::move(names);
    m_strName = std::move(name);
}

template <class Archive> void LibraryView::serialize(Archive& ar, unsigned int version)
{
    // Calls save or load, depending on the direction of the archive.
    boost::serialization::split_member(ar, *this, version);
}

template void LibraryView::serialize(boost::archive::binary_oarchive&, unsigned int);
template void LibraryView::serialize(boost::archive::binary_iarchive&, unsigned int);
template void LibraryView::serialize(ci::serialization::CheckedBinaryIArchive&, unsigned int);

} // namespace Veltrin

BOOST_CLASS_EXPORT_IMPLEMENT(Veltrin::LibraryView)

namespace
{
// Records of the shared-pointer layout of Boost 1.32 name their count record
// "__shared_ptr_" followed by the export key.
using LibraryViewSharedCount132 =
    boost_132::detail::sp_counted_base_impl<Veltrin::LibraryView*, boost::checked_deleter<Veltrin::LibraryView>>;
} // namespace

BOOST_CLASS_EXPORT_GUID(LibraryViewSharedCount132, "__shared_ptr_vel_trin_library_view")
