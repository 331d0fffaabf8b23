#pragma once

// A node of the report-tag tree: one named thing that a report template or the
// text of a drawing label asks for with <name?options>. The base holds the
// tag's place in the tree (full name, further names, children), its
// descriptor, the shared units manager and the label colours; subclasses
// print, draw and measure. Tags are used on the GUI thread only.

#include "parameter/ParameterMap.h"

#include "math/vec4.h"

#include <boost/shared_ptr.hpp>

#include <map>
#include <string>
#include <utility>
#include <vector>

class wxRichTextCtrl;

namespace ci
{
class UnitsManager;
}

namespace ci::rendering
{
template <class CharT> class OGLText;
}

namespace Veltrin
{

// The options of one tag occurrence, in the order of the text: (key, value)
// pairs; a bare word arrives with an empty key.
using ReportTagOptions = std::vector<std::pair<std::wstring, std::wstring>>;

using ReportTagFont = boost::shared_ptr<ci::rendering::OGLText<wchar_t>>;

class ReportTag
{
public:
    // Own tag name -> further names under which a tag of that name is found.
    using AliasMap = std::map<std::wstring, std::vector<std::wstring>>;

    ReportTag();
    // `parentTag` is the full name of the node the tag hangs under (empty at
    // the root). The subclass names the tag with initTag afterwards.
    ReportTag(const std::wstring& parentTag, const std::vector<std::wstring>& parentVariants,
              const boost::shared_ptr<ci::UnitsManager>& unitsManager, const ci::ParameterMap& descriptor);
    ReportTag(const ReportTag& other);
    ReportTag& operator=(const ReportTag& other);
    virtual ~ReportTag();

    virtual boost::shared_ptr<ReportTag> clone() const = 0;
    // Writes the tag into the control at its selection or caret.
    virtual void toRichText(wxRichTextCtrl* control, const ReportTagOptions& options) const = 0;
    virtual void getName(std::wstring& name) const = 0;
    virtual bool renderable() const;
    // Draws the tag inside a label with (x, y) as the lower-left corner of its
    // block; the label's GL context is current.
    virtual void renderGL(const ReportTagOptions& options, double currentTime, float x, float y, float z,
                          const ReportTagFont& font, double scale) const;
    // Releases the GL objects of the tag and its children; the context they
    // were made in must be current.
    virtual void clearGL();
    virtual void invalidateGL();
    virtual void getRenderSize(const ReportTagOptions& options, const ReportTagFont& font, double scale,
                               float a, float b, float& width, float& height) const;
    // The descriptors of the options the tag browser offers; `forReport` tells
    // a report occurrence from one in a drawing label.
    virtual void getOptionsParamDescriptors(ci::DescriptorList& descriptors, bool forReport) const;

    const std::wstring& getTag() const { return m_tag; }
    const std::vector<std::wstring>& getVariants() const { return m_variants; }
    const ci::ParameterMap& getDescriptor() const { return m_descriptor; }
    const std::vector<boost::shared_ptr<ReportTag>>& getChildren() const { return m_children; }
    // The factory fills the children while it builds the tree.
    std::vector<boost::shared_ptr<ReportTag>>& getChildren() { return m_children; }
    const boost::shared_ptr<ci::UnitsManager>& getUnitsManager() const { return m_unitsManager; }

    void setIndent(const std::wstring& indent) { m_indent = indent; }
    const std::wstring& getIndent() const { return m_indent; }

    // The colours of this tag only; children keep theirs.
    void setGLColors(const ci::math::vec4<float>& foreground, const ci::math::vec4<float>& background,
                     const ci::math::vec4<float>& border);
    const ci::math::vec4<float>& getForegroundColor() const { return m_foregroundColor; }
    const ci::math::vec4<float>& getBackgroundColor() const { return m_backgroundColor; }
    const ci::math::vec4<float>& getBorderColor() const { return m_borderColor; }

    // Appends `name` to the full name and derives the further names from the
    // parent's variants and the aliases of `name`. A second call extends the
    // name once more.
    void initTag(const std::wstring& name, const std::vector<std::wstring>& parentVariants);

    // Appends the option string of `values` to `out` (no leading ":"; segments
    // joined by ":"). Ints and strings as "key=value", a true bool as its bare
    // key, a float or double with "%g" in the C locale.
    void optionsParamsToString(const ci::ParameterMap& values, bool forReport, std::string& out) const;
    // Reads an option string into `values`: bool options start false, options
    // the string does not name keep their values, a number that cannot be
    // read leaves its option as it was.
    void optionsStringToParams(const std::string& options, bool forReport, ci::ParameterMap& values) const;

    static const AliasMap& aliases();

protected:
    std::wstring m_tag;
    std::vector<std::wstring> m_variants;
    ci::ParameterMap m_descriptor;
    std::vector<boost::shared_ptr<ReportTag>> m_children;
    boost::shared_ptr<ci::UnitsManager> m_unitsManager;
    bool m_bGLValid = false;
    std::wstring m_indent;
    // Opaque black text on transparent white until a label sets its own.
    ci::math::vec4<float> m_foregroundColor{0.0f, 0.0f, 0.0f, 1.0f};
    ci::math::vec4<float> m_backgroundColor{1.0f, 1.0f, 1.0f, 0.0f};
    ci::math::vec4<float> m_borderColor{0.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace Veltrin
