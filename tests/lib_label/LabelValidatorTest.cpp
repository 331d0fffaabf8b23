// The label node: per-view values, baking, names, copies, accessors, the
// node's place in a dictionary and the lifetime of its texture. Labels of a
// small test kind stand for the label kinds.

#include "LabelValidator.h"
#include "LabelTestKind.h"

#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <boost/make_shared.hpp>

#include <functional>
#include <string>
#include <vector>

namespace label_validator_test
{

// Every texture release the labels make; without a GL context in these tests
// there must be none unless a texture exists.
std::vector<GLuint> deletedTextures;

} // namespace label_validator_test

// Stands in for OpenGL's own: the labels' releases land here.
extern "C" void GLAPIENTRY glDeleteTextures(GLsizei n, const GLuint* textures)
{
    for (GLsizei i = 0; i < n; ++i)
        label_validator_test::deletedTextures.push_back(textures[i]);
}

namespace label_validator_test
{

using label_test::TestLabel;
using label_test::Vec3f;
using LabelPtr = boost::shared_ptr<TestLabel>;

// Reads through getLabelParams(), so it gives the value baked for the current view, not the raw
// one in labelMap(). If nothing is written to p, it keeps -99 in each component, which matches
// none of the positions used below, so a missing position fails the comparison.
Vec3f positionOf(const TestLabel& label)
{
    Vec3f p(-99, -99, -99);
    ci::get_param("position", label.getLabelParams(), p);
    return p;
}

std::wstring textOf(const TestLabel& label)
{
    std::wstring text;
    ci::get_param("text", label.getLabelParams(), text);
    return text;
}

// Exact comparison with no tolerance: the positions are small whole numbers that are stored and
// read back without arithmetic, so any difference is a real one.
bool same(const Vec3f& a, const Vec3f& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// One behaviour to check: name goes into the failure trace, run holds the checks. An ASSERT inside
// run returns from that lambda alone, so the later cases still execute.
struct Case
{
    const char* name;
    std::function<void()> run;
};

TEST(LabelValidatorTest, LabelNodeBehaviours)
{
    // a and b differ in every component, so a value taken from the wrong view can't pass for the
    // right one. The lambdas capture both by reference, which holds because cases are run before
    // this function ends.
    const Vec3f a(1, 2, 3);
    const Vec3f b(4, 5, 6);
    const std::vector<Case> cases{
        {"a new label has no view; values set before one are kept under -1",
         [&]
         {
             TestLabel label;
             EXPECT_EQ(label.animationKey(), -1);
             label.setLabelParam("position", a);
             ASSERT_EQ(label.perView().count(-1), 1u);
             // With no view chosen the key is still -1, and setLabelParam files the value under it
             // like under any other key. The size check shows that no second view's map was
             // created on the way.
             EXPECT_EQ(label.perView().at(-1).count("position"), 1u);
             EXPECT_EQ(label.perView().size(), 1u);
         }},
        {"the text's companion off: a per-view text is ignored",
         [&]
         {
             TestLabel label;
             label.setAnimationKey(1);
             label.setLabelParam("text", std::wstring(L"one"));
             label.setAnimationKey(2);
             label.setLabelParam("text", std::wstring(L"two"));
             label.setAnimationKey(1);
             // setLabelParam writes the label's own map as well as the current view's. View 1
             // holds "one", but with the companion flag off the read takes the label's own text,
             // last written while view 2 was current.
             EXPECT_EQ(textOf(label), L"two") << "the value set last";
             EXPECT_EQ(label.perView().at(1).count("text"), 1u) << "stored all the same";
         }},
        {"the position's companion on: each view its own, a view without one the value set last",
         [&]
         {
             TestLabel label;
             // Set while the key is still -1, yet it governs views 1, 2 and 3 below: the flag
             // belongs to the label, not to the view in which it was set.
             label.setLabelParam("position_animation", true);
             label.setAnimationKey(1);
             label.setLabelParam("position", a);
             label.setAnimationKey(2);
             label.setLabelParam("position", b);
             label.setAnimationKey(1);
             EXPECT_TRUE(same(positionOf(label), a));
             label.setAnimationKey(2);
             EXPECT_TRUE(same(positionOf(label), b));
             // View 3 has no stored position, so it falls back to the label's own value, which is
             // b from view 2. Going back to view 1 afterwards checks that this fallback did not
             // overwrite the a stored there.
             label.setAnimationKey(3);
             EXPECT_TRUE(same(positionOf(label), b));
             label.setAnimationKey(1);
             EXPECT_TRUE(same(positionOf(label), a));
             // What the parameter map shows is the baked one; the node's own keeps the value set last.
             Vec3f shown;
             ci::get_param("position", *ci::pparam("label", label.getParameterMap()), shown);
             EXPECT_TRUE(same(shown, a));
             Vec3f stored;
             ci::get_param("position", label.labelMap(), stored);
             EXPECT_TRUE(same(stored, b));
         }},
        {"a value set after a read is what every reader sees, a companion flag set after a read re-bakes",
         [&]
         {
             const Vec3f c(7.0f, 8.0f, 9.0f);
             TestLabel label;
             label.setLabelParam("position_animation", true);
             label.setAnimationKey(1);
             label.setLabelParam("position", a);
             label.setAnimationKey(2);
             label.setLabelParam("position", b);
             // This read comes first on purpose: it bakes b for view 2. The next setLabelParam
             // must then discard that result, or c would not be seen. The layer check below
             // follows the same read, set, read pattern.
             EXPECT_TRUE(same(positionOf(label), b));
             label.setLabelParam("position", c);
             EXPECT_TRUE(same(positionOf(label), c)) << "read back at once";
             label.setAnimationKey(1);
             EXPECT_TRUE(same(positionOf(label), a));
             label.setAnimationKey(2);
             EXPECT_TRUE(same(positionOf(label), c));
             EXPECT_EQ(label.getLayer(), 0);
             label.setLayer(5);
             EXPECT_EQ(label.getLayer(), 5);

             TestLabel plain;
             plain.setAnimationKey(1);
             plain.setLabelParam("position", a);
             plain.setAnimationKey(2);
             plain.setLabelParam("position", b);
             plain.setAnimationKey(1);
             EXPECT_TRUE(same(positionOf(plain), b)) << "not animated: the value set last";
             // Per-view values are recorded even while the flag is off, so view 1 already holds a.
             // Turning the flag on needs no new position, only a fresh bake: the result goes from
             // b to a.
             plain.setLabelParam("position_animation", true);
             EXPECT_TRUE(same(positionOf(plain), a)) << "the flag makes the view's own value apply";
         }},
        {"setParameterMap records the six animated keys, setLabelParam any key",
         [&]
         {
             TestLabel label;
             label.setAnimationKey(4);
             ci::ParameterMap map = label.nodeMap();
             // inner refers to the label map nested in the local map, so the writes below go into
             // map and reach the label through setParameterMap. The pointer is used unchecked
             // because TestLabel's constructor always adds a "label" entry.
             ci::ParameterMap& inner = *ci::pparam("label", map);
             inner["position"] = a;
             inner["text"] = std::wstring(L"t");
             inner["point_position_1"] = b;
             inner["layer"] = 3;
             EXPECT_TRUE(label.isValid());
             label.setParameterMap(map, false);
             EXPECT_FALSE(label.isValid()) << "the node recomputes";
             const ci::ParameterMap& view = label.perView().at(4);
             // Four values were changed but three are recorded: layer takes effect for the label,
             // as getLayer() shows, without becoming a per-view value. A size of 3 together with
             // three hits in the next line rules out any other key.
             EXPECT_EQ(view.size(), 3u);
             EXPECT_EQ(view.count("position") + view.count("text") + view.count("point_position_1"), 3u);
             EXPECT_EQ(label.getLayer(), 3);

             TestLabel other;
             other.setAnimationKey(4);
             other.setLabelParam("layer", 5);
             other.setLabelParam("grid", true);
             EXPECT_TRUE(other.isValid()) << "setLabelParam leaves the node valid";
             // Here layer is recorded, unlike with setParameterMap above: both layer and grid land
             // in view 4, giving 2.
             EXPECT_EQ(other.perView().at(4).size(), 2u);
             EXPECT_EQ(other.getLayer(), 5);
         }},
        {"names: set name, cut text, whole text, node name",
         [&]
         {
             TestLabel label(L"n\u0141ode", "__world__");
             const std::wstring forty(40, L'x');
             label.setLabelParam("text", forty);
             std::wstring name;
             label.getName(name);
             // The 40 characters are cut to the first 35 and three dots are added, 38 in all. The
             // text of exactly 35 below stays whole, so the limit itself is still allowed.
             EXPECT_EQ(name, std::wstring(35, L'x') + L"...");
             label.setLabelParam("text", std::wstring(35, L'y'));
             label.getName(name);
             EXPECT_EQ(name, std::wstring(35, L'y'));
             // The text of 35 characters is still set at this point, so the next check shows that
             // a set name takes precedence over the text.
             label.setName(L"Mine");
             label.getName(name);
             EXPECT_EQ(name, L"Mine");
             EXPECT_EQ(label.perView().at(-1).count("name"), 0u) << "a name is not per view";

             // A dimension has no text: its node name, each character cut to its low byte.
             TestLabel dimension(L"d\u0141", "__world_dimension__");
             EXPECT_EQ(dimension.labelMap().count("text"), 0u);
             // U+0141 keeps its low byte 0x41, which is the letter A, so the node name reads "dA".
             // The wide getName below gives the same cut form, not the original character.
             EXPECT_EQ(dimension.getName(), std::string("d\x41"));
             dimension.getName(name);
             EXPECT_EQ(name, L"dA");
         }},
        {"copies and clones: no per-view values, the same view, laid out anew",
         [&]
         {
             auto label = boost::make_shared<TestLabel>();
             label->setLabelParam("position_animation", true);
             label->setAnimationKey(7);
             label->setLabelParam("position", a);
             // Marked valid by hand so that the copies have something to reset. Likewise, the
             // connection below gives the original an input that the copies must not take over.
             label->layout().valid = true;
             const auto dictionary = boost::make_shared<ci::DictionaryAlgorithmValidator>("labels");
             dictionary->connect(label, "labels", "one");
             for (const boost::shared_ptr<Veltrin::LabelValidator>& copy :
                  {label->clone(), label->cloneDisconnected(),
                   boost::shared_ptr<Veltrin::LabelValidator>(boost::make_shared<TestLabel>(*label))})
             {
                 // The cast to a reference throws if a copy is not a TestLabel, so it also checks
                 // that all three ways of copying keep the concrete type.
                 const auto& test = dynamic_cast<const TestLabel&>(*copy);
                 EXPECT_TRUE(test.perView().empty());
                 EXPECT_EQ(test.animationKey(), 7);
                 EXPECT_FALSE(test.layout().valid);
                 // The per-view values are gone, yet a is still found: the copy falls back to the
                 // label's own map, where setLabelParam also stored it.
                 EXPECT_TRUE(same(positionOf(test), a));
                 EXPECT_TRUE(copy->getInValidators().empty());
                 EXPECT_TRUE(copy->getInBindMap().empty());
             }
             EXPECT_EQ(label->getInValidators().size(), 1u) << "the original stays filed";
         }},
        {"one step to validate",
         [&]
         {
             for (const char* kind : {"__screen__", "__world__", "__world_directed__", "__world_dimension__",
                                      "__world_sample__"})
                 EXPECT_EQ(TestLabel(kind).getRequiredSteps(), 1) << kind;
         }},
        {"accessors read a value of another type as missing",
         [&]
         {
             TestLabel label;
             label.setLabelParam("layer", std::wstring(L"3"));
             label.setLabelParam("z_order", 2.9);
             label.setLabelParam("locked", 1L);
             label.setLabelParam("anchor_to_report", std::string("yes"));
             // Text is not converted to a number, so L"3" counts as missing and the layer is 0.
             // Numeric types do convert: the double 2.9 is truncated to 2, not rounded to 3, and
             // the long 1 reads as true.
             EXPECT_EQ(label.getLayer(), 0);
             EXPECT_EQ(label.zOrder(), 2);
             EXPECT_TRUE(label.locked());
             EXPECT_FALSE(label.report());
             // Setting the layer replaces the wide string stored under the same key, so the value
             // is readable again.
             label.setLayer(6);
             EXPECT_EQ(label.getLayer(), 6);
         }},
        {"setName without a label map does nothing",
         [&]
         {
             TestLabel label;
             label.setParameterMap(ci::ParameterMap{{"other", 1}}, true);
             label.setName(L"x");
             // Only "other" is left in the map: setName must not create a label map in order to
             // store the name.
             EXPECT_EQ(label.nodeMap().size(), 1u);
             std::wstring name;
             label.getName(name);
             EXPECT_EQ(name, L"");
         }},
        {"clear puts back the kind's defaults",
         [&]
         {
             for (const char* kind : {"__world_dimension__", "__screen__"})
             {
                 SCOPED_TRACE(kind);
                 TestLabel label(kind);
                 label.setLabelParam("background_active", false);
                 // An extra entry on the node itself, beside the label map. The size of 1 after
                 // clear() shows that it was dropped and that only "label" remains.
                 label.setParam("extra", 1);
                 label.clear();
                 ASSERT_NE(ci::pparam("label", label.nodeMap()), nullptr);
                 EXPECT_EQ(label.nodeMap().size(), 1u);
                 TestLabel fresh(kind);
                 EXPECT_EQ(ci::descriptorText(label.labelMap(), "__descriptor_name__"), kind);
                 // Compared with a newly built label of the same kind, so the check needs no fixed
                 // number of defaults and notices both leftover and lost keys.
                 EXPECT_EQ(label.labelMap().size(), fresh.labelMap().size());
                 EXPECT_EQ(ci::bparam("background_active", label.getLabelParams()),
                           ci::bparam("background_active", fresh.getLabelParams()));
                 EXPECT_TRUE(label.isValid());
             }
         }},
        {"validation below the dictionary reparses the text once per invalidation",
         [&]
         {
             auto label = boost::make_shared<TestLabel>();
             const auto dictionary = boost::make_shared<ci::DictionaryAlgorithmValidator>("labels");
             dictionary->connect(label, "labels", "one");
             label->layout().valid = true;
             label->layout().rawText = L"abc";
             // Needed for the first half: validate() does its work only on an invalid node. That
             // run drops the layout and replaces "abc" in rawText, so when both planted values
             // survive the second validate(), no parse took place.
             label->invalidate();
             EXPECT_TRUE(label->validate());
             EXPECT_TRUE(label->isValid());
             EXPECT_FALSE(label->layout().valid);
             EXPECT_EQ(label->layout().rawText, L"\t\t\t");
             label->layout().valid = true;
             label->layout().rawText = L"abc";
             EXPECT_TRUE(label->validate());
             EXPECT_TRUE(label->layout().valid) << "a valid node is left alone";
             EXPECT_EQ(label->layout().rawText, L"abc");
         }},
        {"without a texture no GL call; a texture is released once",
         [&]
         {
             // The list is shared by the whole program and only ever grows, so it has to be
             // emptied before releases are counted.
             deletedTextures.clear();
             {
                 // The inner block ends the life of the label and its clone before the check, so
                 // releases made by their destructors would be counted too.
                 auto label = boost::make_shared<TestLabel>();
                 label->setLabelParam("text", std::wstring(L"t"));
                 label->setAnimationKey(2);
                 label->setParameterMap(label->nodeMap(), true);
                 label->bakeLabelParams();
                 label->clear();
                 label->cleanupGL();
                 const auto copy = label->clone();
             }
             EXPECT_TRUE(deletedTextures.empty());

             TestLabel label;
             // Only the field is written; 11 is just a number to recognise in the list, as no
             // texture is created.
             label.setBackgroundTexture(11);
             label.setLabelParam("text", std::wstring(L"t"));
             EXPECT_EQ(deletedTextures, std::vector<GLuint>{11});
             // The field must go back to 0 after the release, or the next change would release 11
             // a second time.
             EXPECT_EQ(label.backgroundTexture(), 0u);
             label.setBackgroundTexture(12);
             label.setAnimationKey(3);
             label.setBackgroundTexture(13);
             label.cleanupGL();
             // Each number appears once and in order: 11 from setLabelParam, 12 from
             // setAnimationKey, 13 from cleanupGL. The parentheses keep the commas in the braces
             // from splitting the macro's arguments.
             EXPECT_EQ(deletedTextures, (std::vector<GLuint>{11, 12, 13}));
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.run();
    }
}

} // namespace label_validator_test
