#pragma once

#include "BridgeGeneratorTemplateBaseDlg.h"

#include <boost/filesystem/path.hpp>

#include <vector>

class wxMouseEvent;

namespace Veltrin
{

// Lets the user start a detail from a ready-made parameter file of the
// template folder "BGTemplates" in the resource folder: one picture tile per
// template type, and once a type is clicked, one tile per ".brg" file of its
// folder. A click on a template ends the dialog with OK and leaves its path
// in `m_templatePath`; the caller loads it.
class BridgeGeneratorTemplateDlg : public BridgeGeneratorTemplateBaseDlg
{
public:
    BridgeGeneratorTemplateDlg(wxWindow* parent, const boost::filesystem::path& resourceFolder);
    ~BridgeGeneratorTemplateDlg() override;
    BridgeGeneratorTemplateDlg(const BridgeGeneratorTemplateDlg&) = delete;
    BridgeGeneratorTemplateDlg& operator=(const BridgeGeneratorTemplateDlg&) = delete;

    void OnInitDialog(wxInitDialogEvent& event) override;
    void OnTemplateTypeLeftDown(wxMouseEvent& event, int index);
    void OnTemplateLeftDown(wxMouseEvent& event, const boost::filesystem::path& path);
    // Lists the templates of type `index` and marks the type's tile.
    void updateTemplates(int index);

    std::vector<boost::filesystem::path> m_typeFolders;
    std::vector<wxWindow*> m_typePanels;
    // Empty until a template is clicked.
    boost::filesystem::path m_templatePath;

private:
    wxColour tileBackground() const;

    boost::filesystem::path m_resourceFolder;
};

} // namespace Veltrin
