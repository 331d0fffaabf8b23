#pragma once

#include "wxTorviFieldNotice/FieldMark.h"
#include "wxTorviFieldNotice/FieldNotice.h"

#include <boost/shared_ptr.hpp>

#include <wx/colour.h>
#include <wx/string.h>

#include <map>
#include <optional>
#include <vector>

class wxStaticText;
class wxTextCtrl;

namespace ci
{
class UnitsManager;
}

namespace TorviKastelworksWidgets
{

// Binds the numeric text fields of a panel, each with the static text that
// shows its unit, to the application's units manager: the panel's model keeps
// SI values, the fields show them in the current unit set ("SI", "US", "US2")
// and typed text is read back into SI. One binder per panel, shared by its
// sub-panels; it never owns the windows it is given.
//
// Fields that were never registered are shown in SI with "%.3f" and read as
// plain numbers. Without a units manager the binder is inert: fields are not
// written and read nothing.
//
// The binder also keeps the marks of its panels' fields: a commit that does
// not take the typed text as it stands marks the field with its notice
// (commitTyped, commitTypedWithin, markRefused, markHeld), a name field that
// refuses an empty text is marked the same way (markEmptyName), and a later
// commit taken as typed, or another value shown in the field, clears the
// mark.
class TorviUnitsManager
{
public:
    struct UnitHolder
    {
        wxTextCtrl* text = nullptr;
        wxStaticText* unitLabel = nullptr;
        wxString format;
        // The untranslated SI unit text that the units manager knows ("°C",
        // "m²K/W", "%"): the conversion key, whatever the label shows.
        wxString unit;
    };

    // Replaces the units manager and relabels every unit label; the owner
    // refills its fields with updateValue right afterwards.
    void setUnitsManager(const boost::shared_ptr<ci::UnitsManager>& manager);
    const boost::shared_ptr<ci::UnitsManager>& getUnitsManager() const { return m_manager; }

    // Registers `text` with its unit label, its number format and the SI unit
    // key. Registering a field again makes the later binding the one used.
    // With a units manager set the label shows the unit of the current set.
    void addUnit(wxTextCtrl* text, wxStaticText* unitLabel, const wxString& format, const wxString& unit);

    // Shows the SI value in the field, converted and formatted, without a
    // text event; nothing without a units manager. Another text than the
    // field shows clears its mark.
    void updateValue(wxTextCtrl* text, double value);
    // The text updateValue would show for `value`; nothing without a units manager.
    std::optional<wxString> shownText(const wxTextCtrl* text, double value) const;
    // The field's text read as an SI value; nothing without a units manager
    // or when the text does not begin with a number.
    std::optional<double> getValue(const wxTextCtrl* text) const;

    // Relabels every unit label for the current unit set, in registration
    // order; the numbers in the fields are left to the owner's refill.
    void update();

    // The field's typed text for a commit: its SI value, or nothing when the
    // text does not begin with a number, in which case the field shows
    // `stored` (SI) again. The field is marked when it did not take the text
    // as typed (no number; a number followed by more than blanks and the
    // unit shown), its mark cleared otherwise. `name` names the field in the
    // notice. Nothing, and no mark, without a units manager.
    std::optional<double> commitTyped(wxTextCtrl* text, double stored, const wxString& name,
                                      const wxColour& warning);
    // commitTyped, then a number beyond `limits` (SI) held at the limit it
    // crossed: the field shows the limit, marked with its notice.
    std::optional<double> commitTypedWithin(wxTextCtrl* text, double stored, const NumberLimits& limits,
                                            const wxString& name, const wxColour& warning);
    // The field back to `stored` (SI) and marked: its typed number is not
    // above `limit` (SI), below which the panel refuses the quantity.
    void markRefused(wxTextCtrl* text, double stored, double limit, const wxString& name, const wxColour& warning);
    // The field shows `limit` (SI), at which its typed number was held, and
    // is marked; `below`: the number was under it.
    void markHeld(wxTextCtrl* text, const wxString& typed, double limit, bool below, const wxString& name,
                  const wxColour& warning);
    // The text field back to `kept` and marked: an empty text is no name.
    void markEmptyName(wxTextCtrl* text, const wxString& kept, const wxString& name, const wxColour& warning);
    // Takes a field's mark away (the owner took what was typed).
    void clearMark(wxTextCtrl* text);
    // The field's mark while one is shown, else null.
    const FieldMark* fieldMark(const wxTextCtrl* text) const;
    void clearMarks();
    // The unit the field's label shows; empty without one.
    wxString shownUnit(const wxTextCtrl* text) const;

    bool isRegistered(const wxTextCtrl* text) const;
    const std::vector<UnitHolder>& getUnits() const { return m_units; }

private:
    const UnitHolder* binding(const wxTextCtrl* text) const;
    void relabel(const UnitHolder& holder) const;

    boost::shared_ptr<ci::UnitsManager> m_manager;
    std::vector<UnitHolder> m_units;
    std::map<const wxTextCtrl*, int> m_unitIndex;
    FieldMarks m_marks;
};

} // namespace TorviKastelworksWidgets
