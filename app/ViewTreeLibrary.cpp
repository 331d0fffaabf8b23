/*
 * Instantiates the view library's templates in this one place, where the Impl headers with their
 * bodies are included, to match the header's extern declarations.
 */
#include "ViewTreeLibrary.h"

#include "wxTorviTreeLibrary/TorviTreeLibraryImpl.h"
#include "wxTorviTreeLibrary/TorviTreeLibraryPanelImpl.h"
#include "wxTorviTreeLibrary/TorviTreeLibraryWidgetImpl.h"

namespace TorviKastelworksWidgets
{

template class TorviTreeLibrary<Veltrin::LibraryView>;
template class TorviTreeLibraryPanel<Veltrin::LibraryView>;
template class TorviTreeLibraryWidget<wxFrame, Veltrin::LibraryView>;

} // namespace TorviKastelworksWidgets
