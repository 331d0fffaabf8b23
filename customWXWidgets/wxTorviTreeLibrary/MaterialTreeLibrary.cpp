#include "wxTorviTreeLibrary/MaterialTreeLibrary.h"

#include "heat_conduction_2d/MaterialSerialization.h"
#include "wxTorviTreeLibrary/TorviTreeLibraryImpl.h"

#include <boost/serialization/export.hpp>

#include <wx/intl.h>

namespace TorviKastelworksWidgets
{

std::wstring TreeLibraryItem<ci::heat_conduction_2d::Material>::translate(const char* text)
{
    return wxGetTranslation(text).ToStdWstring();
}

template class TorviTreeLibrary<ci::heat_conduction_2d::Material>;

} // namespace TorviKastelworksWidgets

namespace
{
using MaterialNode = TorviKastelworksWidgets::TreeLibraryNode<ci::heat_conduction_2d::Material>;
// Records of the shared-pointer layout of Boost 1.32 name their count record
// "__shared_ptr_" followed by the node's export key.
using MaterialNodeSharedCount132 =
    boost_132::detail::sp_counted_base_impl<MaterialNode*, boost::checked_deleter<MaterialNode>>;
} // namespace

BOOST_CLASS_EXPORT_KEY2(MaterialNode, "tiw_torvi_tree_library_material_node")
BOOST_CLASS_EXPORT_IMPLEMENT(MaterialNode)
BOOST_CLASS_EXPORT_GUID(MaterialNodeSharedCount132, "__shared_ptr_tiw_torvi_tree_library_material_node")
