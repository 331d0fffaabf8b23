#pragma once

// The field notices a window hears, kept as the main window's status bar
// shows them: the last notice shown, gone when its field withdraws it. In a
// header: the widget tests of the other folders take it by its path.

#include "wxTorviFieldNotice/FieldNotice.h"

#include <wx/string.h>
#include <wx/window.h>

namespace widgets_test
{

class StatusNotice
{
public:
    explicit StatusNotice(wxWindow& window)
    {
        window.Bind(TorviKastelworksWidgets::wxEVT_COMMAND_FIELD_NOTICE,
                    [this](wxCommandEvent& event)
                    {
                        if (event.GetInt() != 0)
                            m_text = event.GetString();
                        else if (m_text == event.GetString())
                            m_text.clear();
                    });
    }
    const wxString& text() const { return m_text; }

private:
    wxString m_text;
};

} // namespace widgets_test
