/*
 * Decides what a number field holds for a typed text, words the notice about it and sends that
 * notice up the window tree. holdTyped takes the number at the start of the text, holds it within
 * the limits and names what was wrong. From a filled FieldNotice, fieldNoticeText joins two
 * halves: subject says what was wrong, outcome what the field holds now. sendFieldNotice carries
 * the finished sentence to a window that handles it. Nothing is remembered between calls.
 */
#include "wxTorviFieldNotice/FieldNotice.h"

#include "wxTorviFieldNotice/FieldNumberText.h"

#include "CheckedFormat.h"
#include "Translation.h"

#include <wx/toplevel.h>
#include <wx/window.h>

namespace TorviKastelworksWidgets
{

wxDEFINE_EVENT(wxEVT_COMMAND_FIELD_NOTICE, wxCommandEvent);

namespace
{

// The result mostly serves as a format string, so a translation has to take the same arguments as
// the English text it replaces.
wxString tr(const char* english)
{
    return wxString(ci::Translation::getTranslation(english));
}

// The first half: what was typed and what is wrong with it, naming the field
// when it has a name.
wxString subject(const FieldNotice& notice)
{
    const bool named = !notice.name.empty();
    switch (notice.kind)
    {
    case FieldNoticeKind::noNumber:
        return named ? wxString::Format(tr("\"%s\" is no number for \"%s\""), notice.typed, notice.name)
                     : wxString::Format(tr("\"%s\" is no number"), notice.typed);
    case FieldNoticeKind::partlyRead:
        return named ? wxString::Format(tr("Only the number at the start of \"%s\" is read for \"%s\""),
                                        notice.typed, notice.name)
                     : wxString::Format(tr("Only the number at the start of \"%s\" is read"), notice.typed);
    case FieldNoticeKind::belowMinimum:
        return named ? wxString::Format(tr("%s is below the minimum %s of \"%s\""), notice.typed, notice.limit,
                                        notice.name)
                     : wxString::Format(tr("%s is below the minimum %s"), notice.typed, notice.limit);
    case FieldNoticeKind::aboveMaximum:
        return named ? wxString::Format(tr("%s is above the maximum %s of \"%s\""), notice.typed, notice.limit,
                                        notice.name)
                     : wxString::Format(tr("%s is above the maximum %s"), notice.typed, notice.limit);
    // holdTyped does not produce this kind, as it accepts a number equal to a limit; a caller that
    // needs a strict limit sets it itself.
    case FieldNoticeKind::notAboveLimit:
        return named ? wxString::Format(tr("%s is not above %s for \"%s\""), notice.typed, notice.limit,
                                        notice.name)
                     : wxString::Format(tr("%s is not above %s"), notice.typed, notice.limit);
    case FieldNoticeKind::emptyName:
        return named ? wxString::Format(tr("\"%s\" cannot be empty"), notice.name) : tr("A name cannot be empty");
    }
    return notice.typed;
}

// The second half: what the field holds now.
wxString outcome(const FieldNotice& notice)
{
    // Tested first, so a name notice reads the same whatever previousKept says.
    if (notice.kind == FieldNoticeKind::emptyName)
        return wxString::Format(tr("the previous name \"%s\" kept"), notice.value);
    if (notice.previousKept)
        return wxString::Format(tr("the previous value %s kept"), notice.value);
    // Reached only when previousKept is false, so the value shown is the default and not the
    // field's earlier one.
    if (notice.kind == FieldNoticeKind::noNumber)
        return wxString::Format(tr("the default %s used"), notice.value);
    return wxString::Format(tr("%s used"), notice.value);
}

bool isBlank(wxUniChar c)
{
    return c == ' ' || c == '\t' || c == 0xA0;
}

} // namespace

wxString fieldNoticeText(const FieldNotice& notice)
{
    return wxString::Format(tr("%s: %s."), subject(notice), outcome(notice));
}

wxString noticeQuantity(const wxString& number, const wxString& unit)
{
    return unit.empty() ? number : number + " " + unit;
}

wxString noticeNumber(double value)
{
    return wxString(ci::formatChecked(L"%g", value, L"%g"));
}

// The unit must match exactly, including case. For " °C " with the unit "°C", begin stops at 1 and
// end at 3, leaving "°C", which passes; ",5" leaves ",5" and fails. A text of blanks alone moves
// begin up to end and leaves an empty word, which passes.
bool isWholeNumberText(const wxString& rest, const wxString& unit)
{
    size_t begin = 0;
    while (begin < rest.length() && isBlank(rest[begin]))
        ++begin;
    size_t end = rest.length();
    while (end > begin && isBlank(rest[end - 1]))
        --end;
    const wxString word = rest.Mid(begin, end - begin);
    return word.empty() || (!unit.empty() && word == unit);
}

wxString fieldNameFromLabel(const wxString& label)
{
    wxString name = label;
    name.Trim(true).Trim(false);
    // Only one colon is taken off, and the second trim removes blanks that stood before it: "Width
    // :" becomes "Width".
    if (name.EndsWith(":"))
        name.RemoveLast().Trim(true);
    return name;
}

HeldNumber holdTyped(const wxString& typed, const NumberLimits& limits, const wxString& unit, double fallback)
{
    HeldNumber held;
    const std::optional<double> number = parseFieldNumber(typed);
    // The fallback is taken as it is: the limits below are tested only against a number that was
    // read.
    held.value = number.value_or(fallback);
    if (!number)
        held.kind = FieldNoticeKind::noNumber;
    else if (limits.min && *number < *limits.min)
    {
        held.kind = FieldNoticeKind::belowMinimum;
        held.value = *limits.min;
    }
    else if (limits.max && *number > *limits.max)
    {
        held.kind = FieldNoticeKind::aboveMaximum;
        held.value = *limits.max;
    }
    else if (!isWholeNumberText(afterFieldNumber(typed), unit))
        held.kind = FieldNoticeKind::partlyRead;
    else
        return held;
    held.asTyped = false;
    return held;
}

void sendFieldNotice(wxWindow& field, const wxString& notice, bool shown)
{
    for (wxWindow* from = &field; from != nullptr && !from->IsBeingDeleted();)
    {
        wxCommandEvent event(wxEVT_COMMAND_FIELD_NOTICE, field.GetId());
        // The source stays the original field even when the event is sent on from a dialog's
        // parent, so a handler can still tell which field it concerns.
        event.SetEventObject(&field);
        event.SetString(notice);
        event.SetInt(shown ? 1 : 0);
        // A handler that skips the event makes this return false, and the search goes on. It ends
        // at a top-level window without a parent, or at a window being deleted.
        if (from->GetEventHandler()->ProcessEvent(event))
            return;
        // A frame hands the event to its parent itself; a dialog does not.
        wxWindow* top = wxGetTopLevelParent(from);
        from = top != nullptr ? top->GetParent() : nullptr;
    }
}

} // namespace TorviKastelworksWidgets
