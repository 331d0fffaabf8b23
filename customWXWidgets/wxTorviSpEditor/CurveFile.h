#pragma once

// Curve files (".vtc"): one key curve in a Boost binary archive, the object
// "curve_builder". Written in Boost's own framing; read in that framing (up to
// library version 18) and in the first-generation framing of the product
// family's earlier programs (32-bit counts, library versions up to 17). The
// loader compares no class version: a stored version above 0 is read with
// the layout of version 0, as every program of the family has written it.

#include "numeric/InterpolationCurveBuilder.h"

#include <string>

namespace TorviKastelworksWidgets::curve_file
{

using Builder = ci::numeric::InterpolationCurveBuilder<double>;

// The bytes of a curve file holding `builder`.
std::string write(const Builder& builder);

// The curve held by the bytes: every number finite, times ascending (of keys
// stored at the same time only the first is kept). Anything else (a wrong or
// newer header, a short or damaged body, a key not finite or out of order)
// throws std::runtime_error ("Unsupported file format" or "Obsolete software").
Builder read(const std::string& bytes);

// The file replaced only once the new one is complete; false (and the old
// file untouched, no temporary file left) when any step fails.
bool save(const std::string& path, const Builder& builder);

// The curve of the file; throws std::runtime_error when it cannot be opened
// or read.
Builder load(const std::string& path);

} // namespace TorviKastelworksWidgets::curve_file
