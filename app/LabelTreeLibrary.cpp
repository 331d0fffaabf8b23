#include "LabelTreeLibrary.h"

#include "Translation.h"

#include "wxTorviTreeLibrary/TorviTreeLibraryImpl.h"
#include "wxTorviTreeLibrary/TorviTreeLibraryPanelImpl.h"
#include "wxTorviTreeLibrary/TorviTreeLibraryWidgetImpl.h"

namespace TorviKastelworksWidgets
{

std::wstring TreeLibraryItem<Veltrin::LibraryLabel>::translate(const char* text)
{
    return ci::Translation::getTranslation(text);
}

template class TorviTreeLibrary<Veltrin::LibraryLabel>;
template class TorviTreeLibraryPanel<Veltrin::LibraryLabel>;
template class TorviTreeLibraryWidget<wxFrame, Veltrin::LibraryLabel>;

} // namespace TorviKastelworksWidgets
