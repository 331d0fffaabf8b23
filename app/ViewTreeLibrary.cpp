#include "ViewTreeLibrary.h"

#include "Translation.h"

#include "wxTorviTreeLibrary/TorviTreeLibraryImpl.h"
#include "wxTorviTreeLibrary/TorviTreeLibraryPanelImpl.h"
#include "wxTorviTreeLibrary/TorviTreeLibraryWidgetImpl.h"

namespace TorviKastelworksWidgets
{

std::wstring TreeLibraryItem<Veltrin::LibraryView>::translate(const char* text)
{
    return ci::Translation::getTranslation(text);
}

template class TorviTreeLibrary<Veltrin::LibraryView>;
template class TorviTreeLibraryPanel<Veltrin::LibraryView>;
template class TorviTreeLibraryWidget<wxFrame, Veltrin::LibraryView>;

} // namespace TorviKastelworksWidgets
