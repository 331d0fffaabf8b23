/*
 * Compiles the label library's tree, panel and frame window once, from the template bodies in the
 * Impl headers; other units only link to them.
 */
#include "LabelTreeLibrary.h"

#include "wxTorviTreeLibrary/TorviTreeLibraryImpl.h"
#include "wxTorviTreeLibrary/TorviTreeLibraryPanelImpl.h"
#include "wxTorviTreeLibrary/TorviTreeLibraryWidgetImpl.h"

namespace TorviKastelworksWidgets
{

template class TorviTreeLibrary<Veltrin::LibraryLabel>;
template class TorviTreeLibraryPanel<Veltrin::LibraryLabel>;
template class TorviTreeLibraryWidget<wxFrame, Veltrin::LibraryLabel>;

} // namespace TorviKastelworksWidgets
