#pragma once

#include "wxTorviParamsPanel/ParamDescriptorGUI/ParamDescriptorGUI.h"

#include <string>
#include <utility>
#include <vector>

class wxCommandEvent;
class wxStaticText;

namespace TorviKastelworksWidgets
{

// A parameter whose value is one key of a fixed list, shown as a drop-down
// list of the keys' texts. The map stores the key; a key that is not in the
// list is kept and selects nothing.
class ChoiceDescriptorGUI : public ParamDescriptorGUI
{
public:
    ChoiceDescriptorGUI(const ci::ParameterMap& descriptor, const ChangedCallback& changedCallback,
                        const ButtonCallback& buttonCallback, const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                        int descriptorChoice);

    void checkValue(boost::any& value) const override;
    void set(const boost::any& value) override;
    void getTopLeftCorner(wxPoint& corner) const override;
    void enableInputs(bool enable) override;
    void closeChildWindows() override;
    void createGUI(wxWindow* parent, wxGridBagSizer* sizer, const ParamDescriptorGUIStyle& style, int row,
                   int col) override;

    // Index of the entry with value key `key`; -1 when there is none.
    int getSelection(const std::string& key) const;
    // The list: a TorviComboBox with custom controls, else a wxChoice.
    wxWindow* getListControl() const { return m_pListControl; }
    const std::vector<std::pair<std::wstring, std::string>>& getChoices() const { return m_choices; }

private:
    void OnChoice(wxCommandEvent& event);
    int currentSelection() const;
    void select(int index);

    wxWindow* m_pListControl = nullptr;
    wxStaticText* m_pLabel = nullptr;
    std::vector<std::pair<std::wstring, std::string>> m_choices;
};

} // namespace TorviKastelworksWidgets
