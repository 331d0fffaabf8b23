#pragma once

// Layout helpers shared by the descriptor controls: the label and the text
// field of a control in the panel's grid-bag sizer, and the sizes, spans and
// sub-descriptors read from a descriptor. The theme may be null (panels
// without one get plain widgets at their natural sizes).

#include "parameter/ParameterMap.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

class wxGBSpan;
class wxGridBagSizer;
class wxSize;
class wxStaticText;
class wxTextCtrl;
class wxWindow;

namespace TorviKastelworksWidgets
{

class TorviGraphicLayout;
struct ParamDescriptorGUIStyle;

// The label "name" (with "tooltip" and size "label_size") at (row, col),
// spanning `colSpan` columns (one when 0 or less), added to `sizer` when
// `addToSizer`; stored through `label` when it is not null. False, and no
// label, when "name" is missing or empty.
bool addLabel(const ci::ParameterMap& descriptor, const boost::shared_ptr<TorviGraphicLayout>& layout,
              wxWindow* parent, wxGridBagSizer* sizer, const ParamDescriptorGUIStyle& style, int row, int col,
              bool alignRight, bool centreHorizontally, int colSpan, wxStaticText** label, bool addToSizer);

// The size stored under `key` as a wxSize, a ci::math::vec2<int> or a list of
// exactly two ints; (-1, -1) otherwise. With a theme, each component other
// than -1 is scaled by its content scale and truncated.
void getSize(const ci::ParameterMap& descriptor, const std::string& key, wxSize& size,
             const boost::shared_ptr<TorviGraphicLayout>& layout);

// The text field of a control at (row, col): size "size" (only its height
// unless `keepWidth`), multi-line above a height of 50, else single-line,
// right-aligned and reporting Enter; masked and single-line when "password"
// is true; not editable when "read_only". With
// custom controls on and a theme, the field is a TorviTextCtrl in a holder
// panel, and the holder is what goes into the sizer. Returns the field
// itself: its parent differs from `parent` exactly when it has a holder.
wxTextCtrl* addTextControl(const ci::ParameterMap& descriptor, const boost::shared_ptr<TorviGraphicLayout>& layout,
                           wxWindow* parent, wxGridBagSizer* sizer, const ParamDescriptorGUIStyle& style, int row,
                           int col, bool keepWidth, bool setTooltip, bool addToSizer);

// The sub-descriptors of a nested descriptor ("parameter_map_ref",
// "parameter_map", "grid_cols"): the stored list itself when it is a list of
// maps, else a copy of it in `storage`, which is returned.
const std::vector<ci::ParameterMap>& getSubDescriptors(const ci::ParameterMap& descriptor,
                                                       std::vector<ci::ParameterMap>& storage);

// Reads "span" into `span`, which holds the caller's default: a wxGBSpan is
// taken whole; a ci::math::vec2<int> (rows, columns) or a list of two ints
// replaces each component that is greater than 0.
void getSpan(const ci::ParameterMap& descriptor, wxGBSpan& span);

} // namespace TorviKastelworksWidgets
