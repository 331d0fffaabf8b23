#pragma once

#include <boost/shared_ptr.hpp>

#include <wx/dialog.h>

class wxCheckBox;

namespace TorviKastelworksWidgets
{

class TorviGraphicLayout;

// Asked when an item is added under a name a sibling already has: wxID_YES
// overwrites the existing item, wxID_NO adds the new one beside it, anything
// else stops. After Yes or No, applyToEveryItem tells whether the answer
// holds for every further clash of the same operation.
class AddNodeQuestionDlg : public wxDialog
{
public:
    AddNodeQuestionDlg(wxWindow* parent, const wxString& name, boost::shared_ptr<TorviGraphicLayout> layout);

    bool applyToEveryItem() const;

    void onYes(wxCommandEvent& event);
    void onNo(wxCommandEvent& event);

private:
    wxCheckBox* m_pApplyToEveryItem = nullptr;
};

} // namespace TorviKastelworksWidgets
