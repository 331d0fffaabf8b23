#pragma once

// The check of a "strict" number field: a typed text that is not one whole
// finite number is kept as typed rather than replaced by the default, and
// the dialog refuses to close on it. A "positive" field also refuses zero and
// negative numbers, a "nonzero" field zero (a size that may go either way),
// a field with limits a number outside them. The field's text control carries the check as its
// validator, so that the dialog finds it among its windows.

#include <wx/string.h>
#include <wx/validate.h>

class wxTextCtrl;

namespace TorviKastelworksWidgets
{

enum class TypedNumber
{
    accepted,
    notANumber,
    notPositive,
    zero,
    outOfRange
};

// The sign a strict field takes.
enum class NumberSign
{
    any,
    positive, // "positive": above zero
    nonZero   // "nonzero": above or below zero
};

// The limits of a strict field: its descriptor's "min" and "max" when it
// has both.
struct NumberRange
{
    bool bounded = false;
    double min = 0.0;
    double max = 0.0;
};

// Blanks around the number are allowed; "12abc", "", "nan" and "inf" are not numbers.
TypedNumber checkTypedNumber(const wxString& text, NumberSign sign);
TypedNumber checkTypedNumber(const wxString& text, NumberSign sign, const NumberRange& range);

class StrictNumberValidator : public wxValidator
{
public:
    // `name` is the field's translated name as the message shows it.
    StrictNumberValidator(const wxString& name, NumberSign sign, const NumberRange& range = NumberRange());

    wxObject* Clone() const override { return new StrictNumberValidator(*this); }
    // The panel moves the values; the validator only checks.
    bool TransferToWindow() override { return true; }
    bool TransferFromWindow() override { return true; }
    bool Validate(wxWindow* parent) override;

    // The message for the text the control shows; empty when it is accepted.
    wxString refusal() const;
    wxTextCtrl* textCtrl() const;
    const wxString& name() const { return m_name; }

private:
    wxString m_name;
    NumberSign m_sign;
    NumberRange m_range;
};

// The first shown strict field under `window` whose text is refused, or null.
// The pages of a notebook count as shown, the one in front or not.
StrictNumberValidator* findRefusedField(wxWindow* window);
// Brings every notebook page that holds `field` to the front.
void bringToFront(wxWindow& field);

} // namespace TorviKastelworksWidgets
