#pragma once

// What a number field tells the user when it cannot take a typed text as it
// stands: the text is no number, only its start is a number, or the number
// lies beyond a limit, and the field shows another value in its place (the
// default, the limit, the number read) or goes back to the one it held. One
// sentence for every kind of field, also shown as the marked field's tooltip
// and in the main window's status bar.

#include <wx/event.h>
#include <wx/string.h>

#include <optional>

class wxWindow;

namespace TorviKastelworksWidgets
{

enum class FieldNoticeKind
{
    noNumber,      // no number at the start of the text
    partlyRead,    // a number followed by more than blanks and the field's unit
    belowMinimum,  // a number below the field's lowest value
    aboveMaximum,  // a number above the field's highest value
    notAboveLimit, // a number at or below a limit the value must exceed
    emptyName,     // a name field emptied; `value` is the name kept
};

struct FieldNotice
{
    FieldNoticeKind kind = FieldNoticeKind::noNumber;
    // The text as typed, without surrounding blanks.
    wxString typed;
    // The field's name as its label shows it; may be empty.
    wxString name;
    // The limit crossed, as noticeQuantity writes it (limit kinds only).
    wxString limit;
    // What the field shows now, as noticeQuantity writes it.
    wxString value;
    // The field went back to the value it held before; otherwise it took
    // `value` (for a text without a number: the field's default).
    bool previousKept = false;
};

// The lowest and the highest number a field holds what is typed within, in
// the unit the values are kept in where the field converts; either may be
// missing.
struct NumberLimits
{
    std::optional<double> min;
    std::optional<double> max;
};

// "−5 is below the minimum 0 s of "Duration": 0.00 s used.", ""Name" cannot
// be empty: the previous name "Wall" kept." and their kin, through the
// translation lookup.
wxString fieldNoticeText(const FieldNotice& notice);

// The name a field's notices give it, from the text of its label: without
// the blanks around it and the closing colon ("Air temperature" for
// "Air temperature:").
wxString fieldNameFromLabel(const wxString& label);

// A number with its unit as a notice writes it ("0.00 s", "12 %"); the
// number alone without a unit.
wxString noticeQuantity(const wxString& number, const wxString& unit);
// A limit written for a notice: at most six significant digits, "." as the
// decimal separator whatever the locale ("0", "0.01", "1e+06").
wxString noticeNumber(double value);

// Whether the text after a number read from the start of a typed text is
// only blanks and, optionally, the field's unit: "20", "20 ", "20 °C" in a
// field of "°C". Anything else ("1,5", "12abc", "20 K" there) means the
// field read only part of what was typed.
bool isWholeNumberText(const wxString& rest, const wxString& unit);

// What a field that holds numbers within `limits` takes for a typed text, in
// the unit it shows: the number read at the text's start, or `fallback`
// (the field's previous value or its default) when there is none, held at a
// limit it crosses. `asTyped` when the text was one number within the limits,
// with nothing after it but blanks and `unit`; otherwise `kind` says what the
// field's notice says (noNumber, partlyRead, belowMinimum or aboveMaximum).
struct HeldNumber
{
    double value = 0.0;
    bool asTyped = true;
    FieldNoticeKind kind = FieldNoticeKind::noNumber;
};
HeldNumber holdTyped(const wxString& typed, const NumberLimits& limits, const wxString& unit, double fallback);

// Carries a notice of a field up to whoever shows the program's messages
// (the main window, in its status bar): the string is the notice, the int 1
// when it is shown and 0 when the field withdraws it (its mark cleared). Sent
// by sendFieldNotice; a handler that shows it does not skip it.
wxDECLARE_EVENT(wxEVT_COMMAND_FIELD_NOTICE, wxCommandEvent);

// Sends the notice from `field` up its parents; past a dialog, which holds
// the events of its controls back, it goes on from the dialog's parent, until
// a window handles it. Nothing happens when none does.
void sendFieldNotice(wxWindow& field, const wxString& notice, bool shown);

} // namespace TorviKastelworksWidgets
