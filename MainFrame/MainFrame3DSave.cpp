// The 3D window's save: a ".plq" path holds one section only, so saving to it
// writes the section shown on the Lines tab (after a warning) and leaves the
// project's path and title as they were; every other path writes the whole
// 3D project as the 2D window writes its document.

#include "MainFrame3D.h"

#include "LinesPanel3D.h"
#include "MessageDlg.h"
#include "ProjectData.h"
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
