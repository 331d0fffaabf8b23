#pragma once

#include "parameter/ParameterMap.h"

#include <boost/any.hpp>
#include <boost/shared_ptr.hpp>

class wxString;

namespace ci
{
class UnitsManager;
}

namespace TorviKastelworksWidgets
{

// Turns what a user typed into a numeric field into the normalised text the
// field shows, and a number into that text and a slider position, applying
// the descriptor's "min", "max", "format", "unit" and "default". Values are
// kept in the internal (SI) unit; the units manager (may be null) converts to
// and from the unit the user works in. Parsing and formatting follow the
// decimal separator of the current C locale, and a comma between digits is
// read as one too. Stateless.
class ValuesProcessor
{
public:
    ValuesProcessor() = delete;

    // Typed text. "float", "double" and "int" descriptors parse the number at
    // the start of the text (the "default" when there is none, or when it is
    // not finite), convert it back from the display unit and continue as the
    // value forms below. Other types copy the text and leave `position` alone.
    static void processValue(const ci::ParameterMap& descriptor, const wxString& text, wxString& shownText,
                             int& position, const boost::shared_ptr<ci::UnitsManager>& unitsManager);

    // A stored value: the mark of no value (parameter/NoValue.h: the type's
    // largest finite value or its negative, or NaN) shows "-" at position 0;
    // otherwise the value is clamped to the
    // limits, placed on the slider and formatted, floating values in the
    // display unit. Ints are never unit-converted.
    static void processValue(const ci::ParameterMap& descriptor, float value, wxString& shownText, int& position,
                             const boost::shared_ptr<ci::UnitsManager>& unitsManager);
    static void processValue(const ci::ParameterMap& descriptor, double value, wxString& shownText, int& position,
                             const boost::shared_ptr<ci::UnitsManager>& unitsManager);
    static void processValue(const ci::ParameterMap& descriptor, int value, wxString& shownText, int& position,
                             const boost::shared_ptr<ci::UnitsManager>& unitsManager);

    // Slider position 0 at `min` to getSliderScale() at `max`, truncated
    // toward zero; 0 when min equals max. Values outside the limits are not
    // clamped; positions beyond the int range saturate and NaN gives 0. The
    // float form computes in float, the others in double.
    static int toSlider(float value, float min, float max);
    static int toSlider(double value, double min, double max);
    static int toSlider(int value, int min, int max);

    // The value at a slider position; the position's fraction is computed in
    // float for every form.
    static float fromSlider(int position, float min, float max);
    static double fromSlider(int position, double min, double max);
    static int fromSlider(int position, int min, int max);

    static float getSliderScale();

    // What the typed-text form of processValue does to `text` beyond reading
    // it as it stands, for the notice of the field: whether the default
    // stands in for a text without a number, only the number at its start
    // is read (anything but blanks and `shownUnit` after it), or the number
    // is held at "min" or "max" (`limit`, in the unit the field shows).
    // Types other than "float", "double" and "int" are always taken as typed.
    struct TypedReading
    {
        enum class Kind
        {
            asTyped,
            noNumber,
            partlyRead,
            belowMinimum,
            aboveMaximum
        };
        Kind kind = Kind::asTyped;
        double limit = 0.0;
    };
    static TypedReading readTyped(const ci::ParameterMap& descriptor, const wxString& text,
                                  const wxString& shownUnit, const boost::shared_ptr<ci::UnitsManager>& unitsManager);

    // The number at the start of typed text, as the typed-text form above
    // reads it: a leading decimal integer (saturated at the range of long),
    // or a leading floating number as every number field reads it
    // (parseFieldNumber: the locale's decimal separator or a comma between
    // digits, finite and within the range of double). False, leaving `value`
    // alone, when there is none.
    static bool parseInteger(const wxString& text, long& value);
    static bool parseFloating(const wxString& text, double& value);

    // Any arithmetic value read as the value type of a float or double field,
    // with the parameter maps' numeric conversion; a finite double beyond the
    // float range becomes the largest float of its sign. False, leaving `out`
    // alone, for anything that is not a number.
    static bool readNumber(const boost::any& value, double& out);
    static bool readNumber(const boost::any& value, float& out);
    // The descriptor's "default" read so; 0 when missing or not a number.
    static double defaultDouble(const ci::ParameterMap& descriptor);
    static float defaultFloat(const ci::ParameterMap& descriptor);

    // What a float or double field stores for its (normalised) text: the
    // number at the start of the text converted back from the display unit,
    // or the "default" (0 without one) when the text holds no number. The
    // default is an internal value and is never unit-converted. The float
    // form narrows the typed number (saturating at the float range) and
    // converts it in single precision.
    static double storedDouble(const ci::ParameterMap& descriptor, const wxString& text,
                               const boost::shared_ptr<ci::UnitsManager>& unitsManager);
    static float storedFloat(const ci::ParameterMap& descriptor, const wxString& text,
                             const boost::shared_ptr<ci::UnitsManager>& unitsManager);
};

} // namespace TorviKastelworksWidgets
