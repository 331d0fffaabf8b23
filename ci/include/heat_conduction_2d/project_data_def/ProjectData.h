#pragma once

// A first-generation project as its own program kept it: a pipeline of four
// editing documents (construction lines, area fill, boundary, simulation),
// each with its undo history, and the simulation results. Not the current
// project document.

#include "heat_conduction_2d/areas_def/Areas.h"
#include "heat_conduction_2d/construction_lines_def/ConstructionLines.h"
#include "heat_conduction_2d/simulation_data_def/SimulationData.h"
#include "heat_conduction_2d/undo_stack/UndoStack.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace ci::heat_conduction_2d::first_generation
{

// What a project's undo command does to the history of its current step.
enum class UndoOperation
{
    push,
    undo,
    redo
};

template <class Stack> void applyUndoOperation(Stack& stack, UndoOperation operation)
{
    if (operation == UndoOperation::push)
        stack.pushUndo();
    else if (operation == UndoOperation::undo)
        stack.undo();
    else
        stack.redo();
}

template <class T, class V, class F, class C> class ProjectData
{
public:
    using Lines = ConstructionLines<T, V, F, C>;
    using AreasDocument = Areas<T, V, F, C>;
    using Simulation = SimulationData<T, V, F, C>;

    enum FlowDirection : std::int32_t
    {
        FlowDown = 0,
        FlowUp = 1,
        FlowRight = 2,
        FlowLeft = 3
    };

    struct Settings
    {
        struct Country
        {
            std::string name;
            std::string code;
            std::string language;
        };
        std::vector<Country> countries;
        // Distance tolerance of the simulation pre-processing (metres).
        T tolerance = T(1e-6);
    };

    struct PrintHeader
    {
        std::array<std::wstring, 6> lines;
    };

    struct ClimaticZone
    {
        std::string name;
        std::string region;
        std::vector<F> temperatures;
        std::vector<F> vapourPressures;
    };

    // Undo histories keep this many states.
    static constexpr int undoDepth = 20;

    ProjectData();
    ProjectData(const ProjectData&) = delete;
    ProjectData& operator=(const ProjectData&) = delete;
    virtual ~ProjectData() = default;

    // Empties every document and history; full also resets the settings-like
    // members.
    void clear(bool full);

    // Record, revert or re-apply an edit of the current step. Recording or
    // reverting the construction lines drops the fill and boundary histories,
    // the fill step drops the boundary history.
    virtual void pushUndo();
    virtual void undo();
    virtual void redo();
    // Derives the optimised lines from the construction lines; the
    // optimisation's status. regenerated (may be null) tells whether optimized
    // was rewritten. areas is not used here.
    virtual int constructionLinesStep(Lines& lines, Lines& optimized, AreasDocument& areas,
                                      bool* regenerated);
    virtual int preProcessBoundingStep(AreasDocument& areas);
    virtual int preProcessSimulationStep(AreasDocument& areas);
    virtual int postProcessSimulationStep(Simulation& simulation);

    // The project record of the first-generation stream format. Writing
    // stores the newest record versions, clears the documents' modified
    // flags and never closes the stream: 1, or 0 when the stream refused the
    // bytes. Reading accepts every older version: 1 with the stream left just
    // past the record; otherwise the stream is closed and the result is 174
    // (no project header), 176 (a record newer than this reader), 175 (a
    // point the vertex trees refuse), 177 (a damaged or truncated file) or 8
    // (closing failed). A failed read leaves the documents partly filled.
    virtual int saveToFile(std::FILE* file);
    virtual int loadFromFile(std::FILE* file);

    // Stores the direction and turns the bounding areas' flow vector to it:
    // 0 without a change from step 3 on, otherwise 1.
    int setFlowDirection(FlowDirection direction);

    Lines constructionLines;
    UndoStack<Lines, ConstructionLinesSimpleVersion<T, V, F, C>> constructionLinesUndo;
    Lines optimizedLines;
    AreasDocument fillAreas;
    UndoStack<AreasDocument, AreasSimpleVersion<T, V, F, C>> fillAreasUndo;
    AreasDocument boundingAreas;
    UndoStack<AreasDocument, AreasSimpleVersion<T, V, F, C>> boundingAreasUndo;
    AreasDocument simulationAreas;
    UndoStack<AreasDocument, AreasSimpleVersion<T, V, F, C>> simulationAreasUndo;
    Simulation simulationData;
    FlowDirection flowDirection = FlowDown;
    int currentStep = 0;
    std::string fileHeader;
    Settings settings;
    bool optionFlag = true;
    PrintHeader printHeader;
    std::vector<std::vector<ClimaticZone>> climaticZoneLists;
    std::array<int, 6> optionValues{{0, 0, 5, 0, 1, 1}};
    std::vector<bool> monthlyFlags;
    std::vector<T> monthlySeriesA;
    std::vector<T> monthlySeriesB;
    std::vector<T> monthlySeriesC;
    std::vector<T> monthlySeriesD;
    std::uint8_t loadedFlag = 0;

protected:
    void dispatch(UndoOperation operation);

private:
    // Old areas records: a boundary or cavity border passes each line's kind
    // to the lines that join the same two border vertices.
    static void propagateLineKinds(AreasDocument& areas);
};

} // namespace ci::heat_conduction_2d::first_generation
