#pragma once

#include <wx/panel.h>

#include <string>

class wxStyledTextCtrl;
class wxStyledTextEvent;

namespace ScriptEditor
{

// The Python keywords coloured by a source page, white-space separated.
extern const std::wstring keywords;

// One tab of the script editor: a styled text control set up for Python (line
// numbers, folding, colouring) and the key of the project script it shows.
class SourcePage : public wxPanel
{
public:
    explicit SourcePage(wxWindow* parent);

    // Replaces the whole text; the control's undo history keeps the old text.
    void setSource(const std::wstring& text);
    void getSource(std::wstring& text) const;

    // The project's script key shown by the page; compared byte for byte.
    std::string m_sourceName;
    // Owned by the page as its parent.
    wxStyledTextCtrl* m_textCtrl = nullptr;

protected:
    void OnCloseTab(wxCloseEvent& event);
    void OnMarginClick(wxStyledTextEvent& event);
};

} // namespace ScriptEditor
