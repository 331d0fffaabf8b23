#pragma once

#include "wxTorviParamsPanel/ParamDescriptorGUI/ParamDescriptorGUI.h"

#include <wx/string.h>

#include <string>
#include <vector>

class wxBoxSizer;
class wxButton;
class wxCommandEvent;
class wxFocusEvent;
class wxStaticText;
class wxTextCtrl;

namespace TorviKastelworksWidgets
{

// A text parameter: a label and a text field, optionally a choice of
// predefined texts ("choices") and a button that hands the parameter to the
// application ("callback_button"). A narrow (UTF-8) or a wide string is shown;
// an edit always reports the field's text as a std::wstring.
//
// Without a "span" and without "center_horizontal" the label and the field
// take one grid column each; otherwise the field (and a centred label) sit in
// a horizontal box that takes the span. The numeric controls and the file
// control reuse this layout.
class StringDescriptorGUI : public ParamDescriptorGUI
{
public:
    // `alignRight` right-aligns the label (the factory passes false).
    StringDescriptorGUI(const ci::ParameterMap& descriptor, const ChangedCallback& changedCallback,
                        const ButtonCallback& buttonCallback, const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                        int descriptorChoice, bool alignRight);

    // Keeps a narrow or a wide string; anything else becomes the "default" as
    // a wide string (empty without one).
    void checkValue(boost::any& value) const override;
    // Shows the text without reporting it.
    void set(const boost::any& value) override;
    void getTopLeftCorner(wxPoint& corner) const override;
    wxWindow* getMainWidget() const override;
    // The text field only; a themed field turns read-only instead of grey.
    void enableInputs(bool enable) override;
    // An empty field, taken as the text last shown: leaving it untouched reports nothing.
    void showNoValue() override;
    void selectInputContent(bool select) override;
    // Ends an open list of the themed choice of texts.
    void closeChildWindows() override;
    void createGUI(wxWindow* parent, wxGridBagSizer* sizer, const ParamDescriptorGUIStyle& style, int row,
                   int col) override;
    // Stores the field's text as a std::wstring, then reports.
    void changed() override;

    wxTextCtrl* getTextCtrl() const { return m_pTextCtrl; }
    wxStaticText* getLabel() const { return m_pLabel; }
    wxBoxSizer* getBoxSizer() const { return m_pBoxSizer; }
    // A wxChoice, or a TorviComboBox with custom controls; null without choices.
    wxWindow* getChoice() const { return m_pChoice; }
    wxButton* getCallbackButton() const { return m_pCallbackButton; }
    // The last text shown by set or committed by an edit.
    const wxString& getCommittedText() const { return m_text; }

protected:
    // Label, text field (in its box when the layout needs one) and choice,
    // with m_iRows and m_iCols; binds nothing on the field.
    void createTextLayout(wxWindow* parent, wxGridBagSizer* sizer, const ParamDescriptorGUIStyle& style, int row,
                          int col);
    // The "callback_button" after the cells taken so far (in the box when
    // there is one); nothing without a label text.
    void createCallbackButton(wxWindow* parent, wxGridBagSizer* sizer, const ParamDescriptorGUIStyle& style, int row,
                              int col);
    // The window that holds the field in the layout: the themed field's
    // holder panel, or the field itself.
    wxWindow* fieldCell() const;
    // Replaces the field's text without a text event, keeping the caret where
    // it was as far as the new text reaches.
    void showText(const wxString& text);

    void OnText(wxCommandEvent& event);
    void OnTextEnter(wxCommandEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnChoice(wxCommandEvent& event);
    void OnButtonCallback(wxCommandEvent& event);

    wxTextCtrl* m_pTextCtrl = nullptr;
    wxStaticText* m_pLabel = nullptr;
    wxBoxSizer* m_pBoxSizer = nullptr;
    wxString m_text;
    bool m_bAlignRight;
    wxButton* m_pCallbackButton = nullptr;
    wxWindow* m_pChoice = nullptr;
    std::vector<std::wstring> m_choices;

private:
    void createChoices(wxWindow* parent, wxGridBagSizer* sizer, const ParamDescriptorGUIStyle& style, int row,
                       int col);
    void commitText();

    wxWindow* m_pFieldCell = nullptr;
};

} // namespace TorviKastelworksWidgets
