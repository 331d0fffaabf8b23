#include "wxTorviParamsPanel/ParamDescriptorGUI/StrictNumberCheck.h"

#include "wxTorviFieldNotice/FieldNumberText.h"

#include "Translation.h"

#include <wx/bookctrl.h>
#include <wx/textctrl.h>
#include <wx/window.h>

#include <optional>

namespace TorviKastelworksWidgets
{

TypedNumber checkTypedNumber(const wxString& text, NumberSign sign)
{
    return checkTypedNumber(text, sign, NumberRange());
}

TypedNumber checkTypedNumber(const wxString& text, NumberSign sign, const NumberRange& range)
{
    const std::optional<double> value = parseWholeFieldNumber(text);
    if (!value)
        return TypedNumber::notANumber;
    if (sign == NumberSign::positive && !(*value > 0.0))
        return TypedNumber::notPositive;
    if (sign == NumberSign::nonZero && *value == 0.0)
        return TypedNumber::zero;
    if (range.bounded && (*value < range.min || *value > range.max))
        return TypedNumber::outOfRange;
    return TypedNumber::accepted;
}

StrictNumberValidator::StrictNumberValidator(const wxString& name, NumberSign sign, const NumberRange& range)
    : m_name(name), m_sign(sign), m_range(range)
{
}

wxTextCtrl* StrictNumberValidator::textCtrl() const
{
    return dynamic_cast<wxTextCtrl*>(GetWindow());
}

wxString StrictNumberValidator::refusal() const
{
    const wxTextCtrl* text = textCtrl();
    if (text == nullptr)
        return {};
    switch (checkTypedNumber(text->GetValue(), m_sign, m_range))
    {
    case TypedNumber::notANumber:
        return wxString::Format(wxString(ci::Translation::getTranslation("%s must be a number.")), m_name);
    case TypedNumber::notPositive:
        return wxString::Format(wxString(ci::Translation::getTranslation("%s must be greater than zero.")),
                                m_name);
    case TypedNumber::zero:
        return wxString::Format(
            wxString(ci::Translation::getTranslation("%s must not be zero: a positive or a negative number is allowed.")),
            m_name);
    case TypedNumber::outOfRange:
        return wxString::Format(wxString(ci::Translation::getTranslation("%s must be between %g and %g.")), m_name,
                                m_range.min, m_range.max);
    case TypedNumber::accepted:
        break;
    }
    return {};
}

bool StrictNumberValidator::Validate(wxWindow* /*parent*/)
{
    return refusal().empty();
}

namespace
{

// `pageShown`: the window is a page of a notebook, hidden only because
// another page is in front; what it holds still counts.
StrictNumberValidator* findRefused(wxWindow* window, bool pageShown)
{
    if (window == nullptr || (!pageShown && !window->IsShown()))
        return nullptr;
    if (auto* check = dynamic_cast<StrictNumberValidator*>(window->GetValidator()))
        if (!check->refusal().empty())
            return check;
    if (auto* book = dynamic_cast<wxBookCtrlBase*>(window))
    {
        for (size_t page = 0; page < book->GetPageCount(); ++page)
            if (StrictNumberValidator* found = findRefused(book->GetPage(page), true))
                return found;
        return nullptr;
    }
    for (wxWindow* child : window->GetChildren())
        if (StrictNumberValidator* found = findRefused(child, false))
            return found;
    return nullptr;
}

} // namespace

StrictNumberValidator* findRefusedField(wxWindow* window)
{
    return findRefused(window, false);
}

void bringToFront(wxWindow& field)
{
    for (wxWindow* child = &field; child != nullptr && !child->IsTopLevel(); child = child->GetParent())
        if (auto* book = dynamic_cast<wxBookCtrlBase*>(child->GetParent()))
        {
            const int page = book->FindPage(child);
            if (page != wxNOT_FOUND && book->GetSelection() != page)
                book->SetSelection(static_cast<size_t>(page));
        }
}

} // namespace TorviKastelworksWidgets
