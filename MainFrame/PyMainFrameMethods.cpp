/*
 * Forwards calls made by Python scripts to the native facade that carries them out. The
 * interpreter hands a wrapper `self` and the argument tuple; the wrapper takes a share of the
 * facade, parses the tuple by a format string into typed values, converts texts or dicts, and
 * calls one facade method. The smart pointer that comes back is released, so that the interpreter
 * owns the result. Methods with a common argument shape share a function template, the others have
 * a wrapper of their own, and one static table ties both kinds to their Python names.
 */
#include "PyMainFrameMethods.h"

#include "PyMainFrame.h"
#include "python/PyArguments.h"
#include "python/PyMainFrameType.h"
#include "python/PyTypeSupport.h"
#include "python/PythonConvert.h"

#include "StringUtils.h"

#include <string>
#include <tuple>

namespace pyext
{

namespace
{

// The facade of `self`, shared for the duration of the call; null with a
// RuntimeError for an object made without its initialiser.
boost::shared_ptr<Veltrin::PyMainFrame> facadeOf(PyObject* self)
{
    // The cast is unchecked, so `self` must really have the layout of MainFrame. Copying the
    // pointer adds a share, which keeps the facade alive even if the Python object lets go of its
    // own during the call.
    boost::shared_ptr<Veltrin::PyMainFrame> facade = reinterpret_cast<MainFrame*>(self)->mainFrame;
    if (!facade)
        raiseNotInitialised(Py_TYPE(self));
    return facade;
}

// Decodes UTF-8 into wide text. Null, which is what an omitted optional text leaves behind,
// becomes an empty string and never reaches the converter.
std::wstring wide(const char* text)
{
    std::wstring out;
    if (text != nullptr)
        ci::UTF8ToStdString(text, out);
    return out;
}

// Keeps the bytes as they are, for facade methods that take narrow text. The null test is needed
// because constructing a std::string from a null pointer is undefined.
std::string narrow(const char* text)
{
    return text != nullptr ? std::string(text) : std::string();
}

// A dict argument as a parameter map; false with a Python error set.
bool dictArgument(PyObject* dict, ci::ParameterMap& map)
{
    // The dict still belongs to the argument tuple, hence the borrowed wrapper: no reference of
    // the caller's is used up here.
    if (Veltrin::convert(Veltrin::PyObjectPtr::borrowed(dict), map))
        return true;
    // A conversion can fail without raising. Returning null to the interpreter with no error set
    // is itself an error, so one is supplied here, while an error already set is more precise and
    // is kept.
    if (!PyErr_Occurred())
        PyErr_SetString(PyExc_SystemError, "The dict argument holds a value without a native counterpart");
    return false;
}

using Frame = Veltrin::PyMainFrame;

// An entry point on the facade of `self`: the facade first (RuntimeError when
// `self` holds none), then the arguments of `format` parsed into `values`
// (which hold the defaults of optional ones), then `call` with them; null
// with the error set when any of them fails. `call` may itself fail with a
// Python error set and an empty result.
template <class... Values, class Call>
PyObject* facadeCall(PyObject* self, PyObject* args, const char* format, std::tuple<Values...> values,
                     const Call& call)
{
    // Held in a local until the call returns. Because it comes before parsing, an object without a
    // facade gives RuntimeError even when the arguments are wrong too.
    const auto f = facadeOf(self);
    if (!f)
        return nullptr;
    // Parsing writes into this call's own copy of the tuple, so arguments the script omits keep
    // their defaults. Text values point into strings that the argument tuple holds, so they must
    // be copied if they are needed after the call.
    if (!parseArguments(args, format, values))
        return nullptr;
    // Spreads the tuple into separate parameters after the facade: for "ddi" with (1.5, 2.0, 3)
    // this becomes call(*f, 1.5, 2.0, 3). The lambda's parameters must therefore follow the order
    // of the tuple.
    return std::apply([&](const auto&... v) { return call(*f, v...); }, values);
}

// The wrappers of the methods that share an argument shape (extra arguments
// of a method without any are ignored).
template <auto Method> PyObject* withoutArguments(PyObject* self, PyObject*)
{
    const auto f = facadeOf(self);
    // release() gives the reference to the interpreter; without it the temporary smart pointer
    // would drop the result before the script received it.
    return f ? ((*f).*Method)().release() : nullptr;
}

// The method is a template argument, so each instantiation is a plain function of the signature
// the table needs, and the lambda has nothing to capture.
template <auto Method> PyObject* withPath(PyObject* self, PyObject* args)
{
    return facadeCall(self, args, "s", std::tuple<const char*>{nullptr},
                      [](Frame& f, const char* path) { return (f.*Method)(wide(path)).release(); });
}

// The index is passed on as parsed, negative values included; this wrapper settles its type and
// not its range.
template <auto Method> PyObject* withIndex(PyObject* self, PyObject* args)
{
    return facadeCall(self, args, "i", std::tuple<int>{0},
                      [](Frame& f, int index) { return (f.*Method)(index).release(); });
}

// Both coordinates are required, since the format has no "|"; the zeros merely initialise the
// tuple.
template <auto Method> PyObject* withPoint(PyObject* self, PyObject* args)
{
    return facadeCall(self, args, "dd", std::tuple<double, double>{0.0, 0.0},
                      [](Frame& f, double x, double y) { return (f.*Method)(x, y).release(); });
}

// The coordinates come first and the index last, in the script's call as in the facade's method.
template <auto Method> PyObject* withPointAndIndex(PyObject* self, PyObject* args)
{
    return facadeCall(self, args, "ddi", std::tuple<double, double, int>{0.0, 0.0, 0},
                      [](Frame& f, double x, double y, int index) { return (f.*Method)(x, y, index).release(); });
}

// The "b" format stores an unsigned char, so the tuple element has that type and not bool. With no
// argument the default 1 switches verbosity on; 0 switches it off, and any other value counts as
// on.
PyObject* MainFrame_setVerbose(PyObject* self, PyObject* args)
{
    return facadeCall(self, args, "|b", std::tuple<unsigned char>{1},
                      [](Frame& f, unsigned char on) { return f.setVerbose(on != 0).release(); });
}

// Only the path is required: mergeProject("a") reaches the facade with 0.0, 0.0 and false. The
// last three are positional, so giving the flag means giving both numbers as well.
PyObject* MainFrame_mergeProject(PyObject* self, PyObject* args)
{
    return facadeCall(self, args, "s|ddb", std::tuple<const char*, double, double, unsigned char>{nullptr, 0.0, 0.0, 0},
                      [](Frame& f, const char* path, double x, double y, unsigned char b)
                      { return f.mergeProject(wide(path), x, y, b != 0).release(); });
}

// close() without an argument passes code 0.
PyObject* MainFrame_close(PyObject* self, PyObject* args)
{
    return facadeCall(self, args, "|i", std::tuple<int>{0}, [](Frame& f, int code) { return f.close(code).release(); });
}

PyObject* MainFrame_addSectionElement(PyObject* self, PyObject* args)
{
    using Arguments = std::tuple<double, double, double, double, double, double, double, double, double,
                                 const char*, double, double, double, double>;
    // The format letters and the tuple elements must agree one by one: nine doubles, a text, four
    // doubles. Four values are required, so a call with just those passes zeros and an empty text
    // for the rest. To set d10, a script must also give d4 to d8 and s9.
    return facadeCall(self, args, "dddd|dddddsdddd",
                      Arguments{0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, nullptr, 0.0, 0.0, 0.0, 0.0},
                      [](Frame& f, double x1, double y1, double x2, double y2, double d4, double d5, double d6,
                         double d7, double d8, const char* s9, double d10, double d11, double d12, double d13)
                      {
                          return f.addSectionElement(x1, y1, x2, y2, d4, d5, d6, d7, d8, wide(s9), d10, d11, d12,
                                                     d13)
                              .release();
                      });
}

// The facade method takes two texts, so withoutArguments cannot serve here. The first selects the
// group, the second is this method's name as it stands in the table. Extra arguments are ignored
// here too.
PyObject* MainFrame_setElementsGroupBridgeSectionElements(PyObject* self, PyObject*)
{
    const auto f = facadeOf(self);
    return f ? f->setElementsGroupType("__bridge_section_elements__", "setElementsGroupBridgeSectionElements")
                   .release()
             : nullptr;
}

// Same path as the bridge variant, with its own group key and method name; a renamed table entry
// needs the second text changed with it.
PyObject* MainFrame_setElementsGroup10077Insulation(PyObject* self, PyObject*)
{
    const auto f = facadeOf(self);
    return f ? f->setElementsGroupType("__10077-2_insulation_panel__", "setElementsGroup10077Insulation")
                   .release()
             : nullptr;
}

// rotateProject(90) arrives as (90.0, 0.0, 0.0): the angle is required, the point defaults to
// zero.
PyObject* MainFrame_rotateProject(PyObject* self, PyObject* args)
{
    return facadeCall(self, args, "d|dd", std::tuple<double, double, double>{0.0, 0.0, 0.0},
                      [](Frame& f, double angle, double x, double y) { return f.rotateProject(angle, x, y).release(); });
}

// Both factors are required, so scaleProject(2) fails in parsing, whereas scaleProject(2, 2)
// arrives as (2.0, 2.0, 0.0, 0.0).
PyObject* MainFrame_scaleProject(PyObject* self, PyObject* args)
{
    return facadeCall(self, args, "dd|dd", std::tuple<double, double, double, double>{0.0, 0.0, 0.0, 0.0},
                      [](Frame& f, double sx, double sy, double x, double y)
                      { return f.scaleProject(sx, sy, x, y).release(); });
}

// An omitted name stays null and reaches the facade as empty text, so the facade cannot tell it
// from an empty name given by the script.
PyObject* MainFrame_generateReport(PyObject* self, PyObject* args)
{
    return facadeCall(self, args, "|s", std::tuple<const char*>{nullptr},
                      [](Frame& f, const char* name) { return f.generateReport(wide(name)).release(); });
}

// The dict of an "O!" argument as a parameter map, then `call` with it; null
// with a Python error set when the dict holds a value without a native
// counterpart.
template <class Call> PyObject* withDict(const TypedObjectArgument& dict, const Call& call)
{
    // Local to this call: `call` receives it by reference and must not keep that reference.
    ci::ParameterMap map;
    if (!dictArgument(dict.object, map))
        return nullptr;
    // The release happens here, so the lambda given as `call` returns a smart pointer while the
    // wrapper around it returns the raw result.
    return call(map).release();
}

PyObject* MainFrame_updateBoundaryVariant(PyObject* self, PyObject* args)
{
    using Arguments = std::tuple<TypedObjectArgument, const char*, int>;
    // "O!" needs the expected type beside the destination, so the element carries PyDict_Type into
    // parsing. Anything but a dict is refused there, before conversion starts. The variant goes
    // through narrow() and keeps its UTF-8 bytes.
    return facadeCall(self, args, "O!si", Arguments{{&PyDict_Type}, nullptr, 0},
                      [](Frame& f, const TypedObjectArgument& dict, const char* variant, int id)
                      {
                          return withDict(dict, [&](const ci::ParameterMap& values)
                                          { return f.updateBoundaryVariant(values, narrow(variant), id); });
                      });
}

// The single argument is the dict. Capturing the facade by reference is sound because withDict
// runs the lambda before it returns.
PyObject* MainFrame_setMaterialByName(PyObject* self, PyObject* args)
{
    return facadeCall(self, args, "O!", std::tuple<TypedObjectArgument>{{&PyDict_Type}},
                      [](Frame& f, const TypedObjectArgument& dict)
                      {
                          return withDict(dict, [&](const ci::ParameterMap& material)
                                          { return f.setMaterialByName(material); });
                      });
}

// The index comes before the value and is forwarded without a range check.
PyObject* MainFrame_setReservedValue(PyObject* self, PyObject* args)
{
    return facadeCall(self, args, "id", std::tuple<int, double>{0, 0.0},
                      [](Frame& f, int index, double value) { return f.setReservedValue(index, value).release(); });
}

// In the order of the documented method list.
PyMethodDef methodTable[] = {
    {"getScriptFolder", withoutArguments<&Veltrin::PyMainFrame::getScriptFolder>, METH_VARARGS, "Get the folder of current running script."},
    {"setVerbose", MainFrame_setVerbose, METH_VARARGS, "Set verbosity of main frame."},
    {"clearProject", withoutArguments<&Veltrin::PyMainFrame::clearProject>, METH_VARARGS, "Clear project."},
    {"loadProject", withPath<&Veltrin::PyMainFrame::loadProject>, METH_VARARGS, "Load project from file."},
    {"saveProjectAs", withPath<&Veltrin::PyMainFrame::saveProjectAs>, METH_VARARGS, "Save project to file."},
    {"mergeProject", MainFrame_mergeProject, METH_VARARGS, "Merge project from file."},
    {"getResults", withoutArguments<&Veltrin::PyMainFrame::getResults>, METH_VARARGS, "Get simulation results."},
    {"invalidateProject", withoutArguments<&Veltrin::PyMainFrame::invalidateProject>, METH_VARARGS, "Invalidate project."},
    {"simulate", withoutArguments<&Veltrin::PyMainFrame::simulate>, METH_VARARGS, "Perform simulation."},
    {"sampleTemperature", withPoint<&Veltrin::PyMainFrame::sampleTemperature>, METH_VARARGS, "Sample temperature."},
    {"close", MainFrame_close, METH_VARARGS, "Close application."},
    {"addSectionElement", MainFrame_addSectionElement, METH_VARARGS, "Add section element."},
    {"setElementsGroupBridgeSectionElements", MainFrame_setElementsGroupBridgeSectionElements, METH_VARARGS, "Set current elements type to bridge section elements."},
    {"setElementsGroup10077Insulation", MainFrame_setElementsGroup10077Insulation, METH_VARARGS, "Set current elements type to 10077-2 insulation panel."},
    {"translateProject", withPoint<&Veltrin::PyMainFrame::translateProject>, METH_VARARGS, "Translate current project."},
    {"rotateProject", MainFrame_rotateProject, METH_VARARGS, "Rotate current project."},
    {"scaleProject", MainFrame_scaleProject, METH_VARARGS, "Scale current project."},
    {"horizontalMirrorProject", withoutArguments<&Veltrin::PyMainFrame::horizontalMirrorProject>, METH_VARARGS, "Horizontal mirror project."},
    {"verticalMirrorProject", withoutArguments<&Veltrin::PyMainFrame::verticalMirrorProject>, METH_VARARGS, "Vertical mirror project."},
    {"setFlowDirectionHint", withIndex<&Veltrin::PyMainFrame::setFlowDirectionHint>, METH_VARARGS, "Set flow direction hint."},
    {"generateReport", MainFrame_generateReport, METH_VARARGS, "Generate report."},
    {"saveReport", withPath<&Veltrin::PyMainFrame::saveReport>, METH_VARARGS, "Save report to file."},
    {"assignBoundary", withPointAndIndex<&Veltrin::PyMainFrame::assignBoundary>, METH_VARARGS, "Assign a boundary condition to a specified point."},
    {"assignBoundaryStrip", withPointAndIndex<&Veltrin::PyMainFrame::assignBoundaryStrip>, METH_VARARGS, "Assign a boundary condition to a specified point, expanding to a whole strip."},
    {"updateBoundaryVariant", MainFrame_updateBoundaryVariant, METH_VARARGS, "Update a boundary's variant with new parameters."},
    {"getNumBoundaries", withoutArguments<&Veltrin::PyMainFrame::getNumBoundaries>, METH_VARARGS, "Get the number of boundaries."},
    {"getBoundary", withIndex<&Veltrin::PyMainFrame::getBoundary>, METH_VARARGS, "Get parameters of a boundary."},
    {"expandBoundaries", withoutArguments<&Veltrin::PyMainFrame::expandBoundaries>, METH_VARARGS, "Expand boundary conditions to unassigned boundaries."},
    {"setMaterialByName", MainFrame_setMaterialByName, METH_VARARGS, "Set a material by name."},
    {"removeAdiabatic", withoutArguments<&Veltrin::PyMainFrame::removeAdiabatic>, METH_VARARGS, "Remove adiabatic areas and lines."},
    {"setCurrentSimulationSection", withIndex<&Veltrin::PyMainFrame::setCurrentSimulationSection>, METH_VARARGS, "Select current simulation section."},
    {"setReservedValue", MainFrame_setReservedValue, METH_VARARGS, "Select reserved value."},
    {nullptr, nullptr, 0, nullptr}};

} // namespace

// Hands out the table itself, not a copy. CPython's method objects keep pointers to their entries,
// so the array needs static storage, and readers stop at the entry whose name is null.
PyMethodDef* mainFrameMethods()
{
    return methodTable;
}

} // namespace pyext
