#pragma once

#include "wxTorviParamsPanel/ParamDescriptorGUI/StringDescriptorGUI.h"

#include "wxTorviFieldNotice/FieldMark.h"

class wxSlider;

namespace TorviKastelworksWidgets
{
struct NumberRange;
}

namespace TorviKastelworksWidgets
{

// The text field of a number: the text control's layout plus an optional
// slider ("control_type" "slider", positions 0 to 255 over "min" to "max") and
// a label showing the display unit of "unit". What the user types is
// normalised through ValuesProcessor (limits, format, unit conversion) when
// the field loses the focus, on Enter and, with "update_on_text", on every
// keystroke; only a normalised text that differs from the last one is
// reported (with "strict", a text that is no number, or a number outside
// "min" and "max", is neither normalised nor reported: the dialog's OK
// refuses it). A typed text the field does not take as it stands (no number:
// the default; a number beyond "min" or "max": the limit; a number followed
// by more than its unit: that number) is replaced all the same, and the
// field says so: it is marked, with the notice as its tooltip and in the
// status bar, until the next edit it takes as typed or a value of its owner
// that shows otherwise. Enter in a window with an OK button hands the focus
// to that button, whose taking of the focus normalises the field.
//
// The value classes derive from it: each gives checkValue, set (through
// setHelper for its value type) and changed (the field's text parsed into its
// value type).
class NumericDescriptorGUI : public StringDescriptorGUI
{
public:
    NumericDescriptorGUI(const ci::ParameterMap& descriptor, const ChangedCallback& changedCallback,
                         const ButtonCallback& buttonCallback,
                         const boost::shared_ptr<ci::UnitsManager>& unitsManager, int descriptorChoice,
                         bool alignRight);

    void createGUI(wxWindow* parent, wxGridBagSizer* sizer, const ParamDescriptorGUIStyle& style, int row,
                   int col) override;

    wxSlider* getSlider() const { return m_pSlider; }
    // The mark of the last typed text the field replaced.
    const FieldMark& getFieldMark() const { return m_mark; }
    wxStaticText* getUnitLabel() const { return m_pUnitLabel; }

    // An empty field without its mark; the slider stays where it was.
    void showNoValue() override;

    // Where the unit label and the slider go, as offsets from the control's
    // first column, and the columns the control takes in all (before a
    // callback button), given the columns of the text layout. -1 marks a
    // widget that is absent or sits in the layout's box. In the grid the
    // slider follows the unit label three columns from the start, later when
    // a descriptor choice or a choice of texts needs the room.
    struct Columns
    {
        int unit = -1;
        int slider = -1;
        int count = 0;
    };
    static Columns layoutColumns(int textColumns, bool inBox, bool hasSlider, bool hasUnit);

protected:
    // Shows a value of type T (int, float or double): checkValue, the unit
    // label of the current unit set, the normalised text and the slider
    // position; keeps the checked value. Never reports.
    template <class T> void setHelper(const boost::any& value);

    // The field's text normalised; reports when it differs from the last
    // normalised text. A field whose text is still the last one shown was not
    // touched and reports nothing.
    void normalise();
    // "strict": a typed text that is no number is kept as typed, never
    // replaced by the default, and refused when the dialog is confirmed.
    bool isStrict() const;
    // The limits a strict field refuses numbers outside of.
    NumberRange strictRange() const;
    // The name messages give the field: "message_name" (a vector's
    // component: "<vector> X"), else "name".
    std::wstring messageName() const;
    // Marks the field for a typed text that it replaced by `shown`, or clears
    // the mark when it took the text as typed.
    void noteTyped(const wxString& typed, const wxString& shown);

    void OnTextEnter(wxCommandEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnSliderUpdated(wxCommandEvent& event);

    wxSlider* m_pSlider = nullptr;
    wxStaticText* m_pUnitLabel = nullptr;
    FieldMark m_mark;
};

} // namespace TorviKastelworksWidgets
