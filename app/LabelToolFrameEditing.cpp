// Edits from the label tool's parameter panel: one label takes the panel's
// whole map (and may become another kind), several labels take the edited
// keys; the "layer" button names a layer.

#include "LabelToolFrame.h"

#include "AuiArt.h"
#include "FormResources.h"
#include "LabelGUIManager.h"
#include "LabelToolRules.h"
#include "LabelValidator.h"

#include "image/bmp_image.h"
#include "parameter/Parameters.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ResultWindowPlacement.h"
#include "wxTorviParamsPanel/ParamDescriptorGUIStyle.h"
#include "wxTorviParamsPanel/TorviParamsDlg.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include <wx/utils.h>

namespace Veltrin
{

namespace
{

const char* const labelKey = "label";
const char* const kindKey = "__descriptor_name__";

ci::ParameterMap labelEntry(const ci::ParameterMap& params)
{
    const ci::ParameterMap* label = nullptr;
    return ci::get_param(labelKey, params, label) && label ? *label : ci::ParameterMap();
}

std::string kindOf(const ci::ParameterMap& label)
{
    std::string kind;
    ci::get_param(kindKey, label, kind);
    return kind;
}

} // namespace

void LabelToolFrame::paramsChanged()
{
    if (!m_labelManager)
        return;
    const LabelSet selection = m_labelManager->getSelectedLabels();
    if (selection.empty())
    {
        updateLayersList();
        return;
    }
    if (selection.size() > 1)
    {
        // Every key edited in this panel that it still holds, with its value now.
        const ci::ParameterMap edited = m_labelParamsPanel->getParameters(true);
        for (const auto& [key, value] : edited)
            for (const LabelPtr& label : selection)
            {
                label->setLabelParam(key, value);
                markChanged(label);
                invalidateViewTags(label);
                labelsChanged(label);
            }
        updateLabelsList();
        updateLayersList();
    }
    else if (const LabelPtr label = applySingleLabelEdit(*selection.begin()))
    {
        if (m_unitsManager)
            label->setUnitsManager(m_unitsManager);
        label->validate();
        updateLabelsList();
        updateLayersList();
        invalidateViewTags(label);
        labelsChanged(label);
    }
    // The panel is rebuilt only once its own callback has returned, and not
    // at all while one label stays selected, so the field being edited stays.
    if (m_labelManager->getSelectedLabels().size() != 1)
        updateControlsLater();
}

LabelToolFrame::LabelPtr LabelToolFrame::applySingleLabelEdit(const LabelPtr& label)
{
    LabelGUIManager& editor = *m_labelManager;
    const ci::ParameterMap panelParams = m_labelParamsPanel->getParameters(false);
    const ci::ParameterMap oldValues = labelEntry(label->getParameterMap());
    ci::ParameterMap newValues = labelEntry(panelParams);
    const std::string oldKind = kindOf(oldValues);
    const std::string newKind = kindOf(newValues);
    LabelValidator::initDescriptors();
    const ci::DescriptorList& table =
        editor.is3DLayout() ? LabelValidator::m_3DDescriptors : LabelValidator::m_descriptors;

    const ci::DescriptorList newProperties = labelKindProperties(table, newKind);
    if (oldKind != newKind && !newProperties.empty())
    {
        // Another kind is another label: the old one goes, a new one of the
        // chosen kind takes the values both kinds describe alike.
        const ci::DescriptorList oldProperties = labelKindProperties(table, oldKind);
        editor.removeSelectedLabels();
        const LabelPtr replacement = editor.createLabel(newKind, true);
        if (!replacement)
        {
            // The old label must not be lost to a kind the editor cannot make.
            editor.undo();
            return {};
        }
        editor.setSelectionSet({replacement}, false);
        ci::ParameterMap params = replacement->getParameterMap();
        params[labelKey] = carryLabelValues(oldValues, newValues, oldProperties, newProperties);
        editor.setLabelParams(replacement, params, true);
        editor.makePointsVisible(replacement);
        return replacement;
    }

    std::wstring image;
    ci::get_param("background_image", newValues, image);
    const bool shortened = makeImagePathRelative(image, ci::image::bmp_image::m_loadPaths);
    if (shortened)
        newValues["background_image"] = image;
    ci::ParameterMap params = panelParams;
    params[labelKey] = newValues;
    if (shortened)
    {
        // The panel shows the stored form without reporting it as an edit.
        m_labelParamsPanel->m_bCallParamsChangedCallback = false;
        m_labelParamsPanel->setParameters(params);
        m_labelParamsPanel->m_bCallParamsChangedCallback = true;
    }
    editor.setLabelParams(label, params, true);
    return label;
}

void LabelToolFrame::paramsPanelButtonCallback(const std::string& bind,
                                               TorviKastelworksWidgets::ParamDescriptorGUI* control)
{
    if (bind != "layer" || !m_labelManager || m_labelManager->getSelectedLabels().empty())
        return;
    ci::ParameterMap nameDescriptor;
    nameDescriptor["name"] = std::wstring(translated("Name").ToStdWstring());
    nameDescriptor["bind"] = std::string("name");
    nameDescriptor["type"] = std::string("string");
    nameDescriptor["default"] = std::wstring();
    const ci::DescriptorList descriptors = {nameDescriptor};

    const int layer = (*m_labelManager->getSelectedLabels().begin())->getLayer();
    ci::ParameterMap values;
    std::wstring stored;
    if (m_labelManager->getLayerName(layer, stored))
        values["name"] = stored;

    TorviKastelworksWidgets::TorviParamsDlg dialog(
        this, descriptors, values, wxDEFAULT_DIALOG_STYLE | wxCLIP_CHILDREN,
        TorviKastelworksWidgets::ParamDescriptorGUIStyle{0, 0, 0, 5, 5, true, true, true, true},
        m_applicationFolder, m_unitsManager, AuiArt::getGraphicLayout(), {});
    dialog.SetTitle(translated("Layer name"));
    // Beside the label's properties, level with the layer's button.
    wxWindow* button = control != nullptr ? control->getMainWidget() : nullptr;
    dialog.place(TorviKastelworksWidgets::besideOwningPanel(button != nullptr ? *button : *m_labelParamsPanel,
                                                            dialog.GetSize()));
    if (dialog.ShowModal() != wxID_OK)
        return;
    std::wstring name;
    ci::get_param("name", dialog.getParameters(), name);
    m_labelManager->setLayerName(layer, name);
    updateLayersList();
}

} // namespace Veltrin
