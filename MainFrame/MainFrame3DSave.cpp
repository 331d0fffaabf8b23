// The 3D window's save: a ".plq" path holds one section only, so saving to it
// writes the section shown on the Lines tab (after a warning) and leaves the
// project's path and title as they were; every other path writes the whole
// 3D project as the 2D window writes its document. File > "Save" of a project
// opened from a ".plq" writes it back there while that file holds all of it.

#include "MainFrame3D.h"

#include "LinesPanel3D.h"
#include "MessageDlg.h"
#include "ProjectData3D.h"
#include "Settings.h"

#include "Translation.h"
#include "wxTorviComboBox/TorviComboBox.h"

#include <string>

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

bool MainFrame3D::saveToProjectFile()
{
    const auto project = boost::dynamic_pointer_cast<ProjectData3D>(m_project);
    if (!m_strProjectFile.Lower().EndsWith(wxT(".plq")) || !project || !project->fitsOneSectionFile())
        return MainFrame::saveToProjectFile();
    const wxString path = m_strProjectFile;
    const std::string what = "Saving " + std::string(path.ToUTF8().data());
    if (!writeProjectFile(path, what, {}, [&] { return project->saveSection(path.ToStdWstring(), 0, 0); }))
        return false;
    // The file holds the whole project: it is saved.
    m_project->makeUndirty();
    updateProjectTitle(false);
    return true;
}

bool MainFrame3D::saveProject(const wxString& path, int mode)
{
    if (!path.Lower().EndsWith(wxT(".plq")))
        return MainFrame::saveProject(path, mode);
    const auto confirm = [this]
    {
        if (!m_bVerbose)
            return true;
        MessageDlg warning(this,
                           tr("Saving with this file format will save just current component. Do you want to "
                              "continue?"),
                           tr("Warning"), m_settings, "save_3d_section", wxYES_NO);
        return warning.dontShowAnymore() || warning.ShowModal() == wxID_YES;
    };
    const TorviKastelworksWidgets::TorviComboBox* sections =
        getLinesPanel3D() ? getLinesPanel3D()->getSectionsComboBox() : nullptr;
    const int section = sections && sections->GetSelection() != wxNOT_FOUND ? sections->GetSelection() : 0;
    const std::string what =
        "Saving section " + std::to_string(section) + " to " + std::string(path.ToUTF8().data());
    return writeProjectFile(path, what, confirm,
                            [&] { return m_project->saveSection(path.ToStdWstring(), section, mode); });
}

} // namespace Veltrin
