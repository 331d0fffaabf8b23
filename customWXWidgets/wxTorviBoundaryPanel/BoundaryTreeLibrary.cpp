#include "wxTorviBoundaryPanel/BoundaryTreeLibrary.h"

#include "wxTorviTreeLibrary/TorviTreeLibraryImpl.h"
#include "wxTorviTreeLibrary/TorviTreeLibraryPanelImpl.h"
#include "wxTorviTreeLibrary/TorviTreeLibraryWidgetImpl.h"

#include <boost/serialization/export.hpp>

namespace TorviKastelworksWidgets
{
template class TorviTreeLibrary<LibraryBoundary>;
template class TorviTreeLibraryPanel<LibraryBoundary>;
template class TorviTreeLibraryWidget<wxFrame, LibraryBoundary>;
template class TorviTreeLibraryWidget<wxDialog, LibraryBoundary>;
} // namespace TorviKastelworksWidgets

namespace
{
using BoundaryNode = TorviKastelworksWidgets::TreeLibraryNode<TorviKastelworksWidgets::LibraryBoundary>;
// Records of the shared-pointer layout of Boost 1.32 name their count record
// "__shared_ptr_" followed by the node's export key.
using BoundaryNodeSharedCount132 =
    boost_132::detail::sp_counted_base_impl<BoundaryNode*, boost::checked_deleter<BoundaryNode>>;
} // namespace

BOOST_CLASS_EXPORT_KEY2(BoundaryNode, "tiw_torvi_tree_library_library_boundary_node")
BOOST_CLASS_EXPORT_IMPLEMENT(BoundaryNode)
BOOST_CLASS_EXPORT_GUID(BoundaryNodeSharedCount132,
                        "__shared_ptr_tiw_torvi_tree_library_library_boundary_node")
