// The 3D window's save: a ".plq" path holds one section only, so saving to it
// writes the section shown on the Lines tab (after a warning) and leaves the
// project's path and title as they were; every other path writes the whole
// 3D project as the 2D window writes its document.

#include "MainFrame3D.h"

#include "LinesPanel3D.h"
#include "MainFrameLoadRules.h"
#include "MessageDlg.h"
#include "ProcessLog.h"
#include "ProjectData.h"
#include "ScopedFlag.h"
#include "Settings.h"
#include "TaskManager.h"

#include "Translation.h"
#include "parameter/Parameters.h"
#include "wxTorviComboBox/TorviComboBox.h"

#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <exception>

namespace Veltrin
{

namespace
{

wxString tr(const char* english)
{
    return wxString(ci::Translation::getTranslation(english));
}

} // namespace

wxString MainFrame3D::getSaveFileExtension() const
{
    return wxT(".plz");
}

wxString MainFrame3D::getSaveLongFileExtension() const
{
    return wxT("Pallidor Suite 3D project files (*.plz)|*.plz|Pallidor Suite project files (*.plq)|*.plq");
}

bool MainFrame3D::saveProject(const wxString& path, int mode)
{
    if (!path.Lower().EndsWith(wxT(".plq")))
        return MainFrame::saveProject(path, mode);
    updateISO1099GlazingSystemParams();
    if (m_bSaving)
        return false;
    const ScopedFlag saving(m_bSaving);
    if (m_taskManager)
    {
        m_taskManager->flushTasks();
        m_taskManager->waitForTasksEnd();
    }
    if (m_bVerbose)
    {
        MessageDlg warning(this,
                           tr("Saving with this file format will save just current component. Do you want to "
                              "continue?"),
                           tr("Warning"), m_settings, "save_3d_section", wxYES_NO);
        if (!warning.dontShowAnymore() && warning.ShowModal() != wxID_YES)
            return false;
    }
    const wxBusyCursor busy;
    const ci::ParameterMap previousReport = m_project->getReportParams();
    ci::ParameterMap report = previousReport;
    ci::set_param("software_version", report, programVersion().ToStdWstring());
    m_project->setReportParams(report);

    const TorviKastelworksWidgets::TorviComboBox* sections =
        getLinesPanel3D() ? getLinesPanel3D()->getSectionsComboBox() : nullptr;
    const int section = sections && sections->GetSelection() != wxNOT_FOUND ? sections->GetSelection() : 0;
    bool written = false;
    try
    {
        written = m_project->saveSection(path.ToStdWstring(), section, mode);
    }
    catch (const std::exception& error)
    {
        errorLog() << "Saving section " << section << " to " << path.ToUTF8().data() << " failed: " << error.what()
                   << '\n';
    }
    if (!written)
    {
        m_project->setReportParams(previousReport);
        if (m_bVerbose)
            wxMessageBox(tr("Can't save file. Operation aborted."), tr("Error"), wxOK | wxICON_ERROR, this);
    }
    return written;
}

} // namespace Veltrin
