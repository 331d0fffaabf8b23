// The label tool's report-tag tool and label library: until they are built
// their events go on unhandled and there is no window to save or rebuild.

#include "LabelToolFrame.h"

namespace Veltrin
{

void LabelToolFrame::OnInsertTagIntoLabel(wxCommandEvent& event)
{
    event.Skip();
}

void LabelToolFrame::OnInsertTagIntoLabelUpdateUI(wxUpdateUIEvent& event)
{
    event.Skip();
}

void LabelToolFrame::OnLibrary(wxCommandEvent& event)
{
    event.Skip();
}

void LabelToolFrame::saveLibraries() {}

void LabelToolFrame::tagFactoryUpdated()
{
    if (m_tagBrowser)
    {
        m_tagBrowser->Destroy();
        m_tagBrowser = nullptr;
    }
}

} // namespace Veltrin
