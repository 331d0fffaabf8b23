/*
 * Translates between the values a program stores and the numbers its text fields show in the
 * chosen display units. Fields are registered with addUnit; after that updateValue writes a stored
 * value out, and getValue reads a typed one back. The commit methods build on these two and put a
 * notice on the field when the input was refused, read in part or held at a limit. Without a units
 * manager the conversions and commits do nothing and return no value, so setUnitsManager has to
 * come first.
 */
#include "wxTorviConstructionMaterialsPanel/TorviUnitsManager.h"

#include "wxTorviFieldNotice/FieldNumberText.h"
#include "wxTorviFieldNotice/FieldNotice.h"

#include "units_manager/UnitsManager.h"

#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/translation.h>

namespace TorviKastelworksWidgets
{

namespace
{

// For fields that were not registered: they have neither a format nor a unit of their own, so
// their values are shown unconverted.
const wxString unboundFormat = "%.3f";

} // namespace

// Changes the unit labels but not the numbers in the fields, since the stored values are not kept
// here. The owner must call updateValue for its fields afterwards, or old numbers stand beside new
// units. A null manager leaves the labels as they are.
void TorviUnitsManager::setUnitsManager(const boost::shared_ptr<ci::UnitsManager>& manager)
{
    m_manager = manager;
    update();
}

void TorviUnitsManager::addUnit(wxTextCtrl* text, wxStaticText* unitLabel, const wxString& format,
                                const wxString& unit)
{
    // The index is taken before the push, so it is the position the new holder is about to get: 0
    // for the first field. Registering a field again makes the later entry the one that counts for
    // it.
    m_unitIndex[text] = static_cast<int>(m_units.size());
    m_units.push_back(UnitHolder{text, unitLabel, format, unit});
    if (m_manager)
        relabel(m_units.back());
}

// The result points into m_units, so use it at once and do not keep it across a call of addUnit.
const TorviUnitsManager::UnitHolder* TorviUnitsManager::binding(const wxTextCtrl* text) const
{
    const auto it = m_unitIndex.find(text);
    return it == m_unitIndex.end() ? nullptr : &m_units[static_cast<size_t>(it->second)];
}

bool TorviUnitsManager::isRegistered(const wxTextCtrl* text) const
{
    return binding(text) != nullptr;
}

// No result means that there is no units manager, not that the field is unknown.
std::optional<wxString> TorviUnitsManager::shownText(const wxTextCtrl* text, double value) const
{
    if (!m_manager)
        return std::nullopt;
    const UnitHolder* holder = binding(text);
    if (holder == nullptr)
        return formatFieldNumber(unboundFormat, value);
    return formatFieldNumber(holder->format, m_manager->get(value, holder->unit.ToStdWstring()));
}

void TorviUnitsManager::updateValue(wxTextCtrl* text, double value)
{
    if (text == nullptr)
        return;
    if (const std::optional<wxString> shown = shownText(text, value))
    {
        // A mark goes away only when the shown text really changes, so a refresh with the same
        // value keeps the notice the user has yet to read. Methods that set a mark therefore call
        // this one first and show the mark afterwards.
        if (text->GetValue() != *shown)
            m_marks.clear(*text);
        // ChangeValue sends no text event, so writing a value is not taken for typing.
        text->ChangeValue(*shown);
    }
}

std::optional<double> TorviUnitsManager::getValue(const wxTextCtrl* text) const
{
    if (!m_manager || text == nullptr)
        return std::nullopt;
    const std::optional<double> typed = parseFieldNumber(text->GetValue());
    if (!typed)
        return std::nullopt;
    const UnitHolder* holder = binding(text);
    if (holder == nullptr)
        return typed;
    // The inverse of the conversion in shownText: the result is in the stored unit, whatever unit
    // the field displays.
    return m_manager->getInverse(*typed, holder->unit.ToStdWstring());
}

// Needs a units manager, which both callers check beforehand. A field without a label is skipped.
void TorviUnitsManager::relabel(const UnitHolder& holder) const
{
    if (holder.unitLabel == nullptr)
        return;
    // The display unit as the catalogue shows it: the same text the panel
    // gave the label before any unit set was chosen.
    const wxString shown = wxGetTranslation(wxString(m_manager->getCurrentUnit(holder.unit.ToStdWstring())));
    if (holder.unitLabel->GetLabel() != shown)
        holder.unitLabel->SetLabel(shown);
}

void TorviUnitsManager::update()
{
    if (!m_manager)
        return;
    for (const UnitHolder& holder : m_units)
        relabel(holder);
}

// Read from the label, so notices name the unit just as the panel shows it; empty for a field that
// is unregistered or has no label.
wxString TorviUnitsManager::shownUnit(const wxTextCtrl* text) const
{
    const UnitHolder* holder = binding(text);
    return holder != nullptr && holder->unitLabel != nullptr ? holder->unitLabel->GetLabel() : wxString();
}

namespace
{

// Trim works in place, hence the copy: first the right end, then the left.
wxString trimmed(const wxString& text)
{
    return wxString(text).Trim(true).Trim(false);
}

} // namespace

// Returns the typed value in stored units, or nothing when it was refused. With 0.5 stored and
// "abc" typed, the field shows 0.5 again, a notice quotes "abc", and the caller gets no value to
// store.
std::optional<double> TorviUnitsManager::commitTyped(wxTextCtrl* text, double stored, const wxString& name,
                                                     const wxColour& warning)
{
    if (!m_manager || text == nullptr)
        return std::nullopt;
    // Kept before anything below rewrites the field, because the notice quotes what the user
    // typed.
    const wxString typed = text->GetValue();
    const wxString unit = shownUnit(text);
    FieldNotice notice;
    notice.typed = trimmed(typed);
    notice.name = name;
    const std::optional<double> value = getValue(text);
    if (!value)
    {
        // A typo must not replace the value: the stored one comes back.
        updateValue(text, stored);
        notice.kind = FieldNoticeKind::noNumber;
        notice.previousKept = true;
        notice.value = noticeQuantity(text->GetValue(), unit);
        m_marks.show(*text, fieldNoticeText(notice), warning);
        return std::nullopt;
    }
    // The text after the number decides whether the input was read in full. If so, an earlier mark
    // is out of date and goes; otherwise the number still counts, but a notice says that part was
    // ignored.
    if (isWholeNumberText(afterFieldNumber(typed), unit))
    {
        m_marks.clear(*text);
        return value;
    }
    // The field shows what it took, so that the owner's refresh keeps the mark.
    updateValue(text, *value);
    notice.kind = FieldNoticeKind::partlyRead;
    notice.value = noticeQuantity(text->GetValue(), unit);
    m_marks.show(*text, fieldNoticeText(notice), warning);
    return value;
}

// The limits are in stored units and inclusive, and a missing one does not restrict. With a
// maximum of 1 and 1.5 typed into a field without a unit, commitTyped yields 1.5, the field is set
// to 1, and 1 is returned. Refused input returns before the limits are looked at.
std::optional<double> TorviUnitsManager::commitTypedWithin(wxTextCtrl* text, double stored,
                                                           const NumberLimits& range, const wxString& name,
                                                           const wxColour& warning)
{
    // commitTyped may rewrite the field, so the user's text is saved for the notice first.
    const wxString typed = text != nullptr ? text->GetValue() : wxString();
    const std::optional<double> value = commitTyped(text, stored, name, warning);
    if (!value)
        return value;
    if (range.min && *value < *range.min)
    {
        markHeld(text, typed, *range.min, true, name, warning);
        return range.min;
    }
    if (range.max && *value > *range.max)
    {
        markHeld(text, typed, *range.max, false, name, warning);
        return range.max;
    }
    return value;
}

// For a value the caller has already rejected as not above `limit`. Both `stored` and `limit` come
// in stored units; the limit is converted here because it goes straight into the notice, not
// through the field.
void TorviUnitsManager::markRefused(wxTextCtrl* text, double stored, double limit, const wxString& name,
                                    const wxColour& warning)
{
    if (!m_manager || text == nullptr)
        return;
    const wxString unit = shownUnit(text);
    FieldNotice notice;
    notice.kind = FieldNoticeKind::notAboveLimit;
    // Must be read before updateValue below puts the stored value back.
    notice.typed = trimmed(text->GetValue());
    notice.name = name;
    const UnitHolder* holder = binding(text);
    const double shownLimit = holder != nullptr ? m_manager->get(limit, holder->unit.ToStdWstring()) : limit;
    notice.limit = noticeQuantity(noticeNumber(shownLimit), unit);
    updateValue(text, stored);
    notice.value = noticeQuantity(text->GetValue(), unit);
    notice.previousKept = true;
    m_marks.show(*text, fieldNoticeText(notice), warning);
}

void TorviUnitsManager::markHeld(wxTextCtrl* text, const wxString& typed, double limit, bool below,
                                 const wxString& name, const wxColour& warning)
{
    if (!m_manager || text == nullptr)
        return;
    const wxString unit = shownUnit(text);
    FieldNotice notice;
    notice.kind = below ? FieldNoticeKind::belowMinimum : FieldNoticeKind::aboveMaximum;
    notice.typed = trimmed(typed);
    notice.name = name;
    updateValue(text, limit);
    // Taken back from the field, so the notice quotes the limit with the field's own rounding and
    // unit. It serves as both the value now held and the limit.
    notice.value = noticeQuantity(text->GetValue(), unit);
    notice.limit = notice.value;
    m_marks.show(*text, fieldNoticeText(notice), warning);
}

// Works without a units manager, since a name needs no conversion: the kept name goes back into
// the field as it is.
void TorviUnitsManager::markEmptyName(wxTextCtrl* text, const wxString& kept, const wxString& name,
                                      const wxColour& warning)
{
    if (text == nullptr)
        return;
    FieldNotice notice;
    notice.kind = FieldNoticeKind::emptyName;
    notice.name = name;
    notice.value = kept;
    notice.previousKept = true;
    text->ChangeValue(kept);
    m_marks.show(*text, fieldNoticeText(notice), warning);
}

void TorviUnitsManager::clearMark(wxTextCtrl* text)
{
    if (text != nullptr)
        m_marks.clear(*text);
}

const FieldMark* TorviUnitsManager::fieldMark(const wxTextCtrl* text) const
{
    return text != nullptr ? m_marks.find(*text) : nullptr;
}

void TorviUnitsManager::clearMarks()
{
    m_marks.clearAll();
}

} // namespace TorviKastelworksWidgets
