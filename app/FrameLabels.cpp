// The labels are written with GL: GLEW comes first in this unit.
#include <GL/glew.h>

#include "FrameLabels.h"

#include "RenderingArrays.h"
#include "RenderingText.h"

#include <algorithm>
#include <numeric>

namespace Veltrin
{

void FrameLabels::add(LabelKind kind, ci::geometry::LabelRequest request, const TextData& text,
                      std::wstring recorded, Write write)
{
    Entry entry;
    entry.kind = kind;
    entry.step = 0;
    entry.request = std::move(request);
    entry.recorded = std::move(recorded);
    entry.font = text.font;
    entry.textScale = text.textScale;
    entry.write = std::move(write);
    m_entries.push_back(std::move(entry));
}

void FrameLabels::addOverlay(Overlay overlay)
{
    m_overlays.push_back(std::move(overlay));
}

void FrameLabels::take(FrameLabels&& step)
{
    for (Entry& entry : step.m_entries)
    {
        entry.step += m_steps;
        m_entries.push_back(std::move(entry));
    }
    m_steps += step.m_steps;
    for (Overlay& overlay : step.m_overlays)
        m_overlays.push_back(std::move(overlay));
    step.m_entries.clear();
    step.m_overlays.clear();
}

std::vector<ci::geometry::LabelPlacement> FrameLabels::placeAndWrite(TextData& text)
{
    // The order of placing: by kind, then by the step that asked, then by
    // the label's priority within its step, then as added.
    std::vector<std::size_t> order(m_entries.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b)
                     {
                         const Entry& x = m_entries[a];
                         const Entry& y = m_entries[b];
                         if (x.kind != y.kind)
                             return x.kind < y.kind;
                         if (x.step != y.step)
                             return x.step < y.step;
                         return x.request.priority > y.request.priority;
                     });
    std::vector<ci::geometry::LabelRequest> requests;
    requests.reserve(order.size());
    // The gap of the largest text scale among them (one scale in a frame).
    TextData scaled;
    for (const std::size_t n : order)
    {
        // The writers keep what they need of their request: the rule takes it over.
        requests.push_back(std::move(m_entries[n].request));
        // Equal priorities keep the order above.
        requests.back().priority = 0;
        scaled.textScale = std::max(scaled.textScale, m_entries[n].textScale);
    }
    const double gap = labelGap(scaled);
    const LabelBox screen{0.0, 0.0, static_cast<double>(text.screenWidth), static_cast<double>(text.screenHeight)};
    const auto sorted = ci::geometry::layoutLabels(screen, requests, text.placedLabels.boxes(), gap);

    std::vector<ci::geometry::LabelPlacement> placements(m_entries.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        placements[order[i]] = sorted[i];
    for (std::size_t n = 0; n < m_entries.size(); ++n)
        if (placements[n].placed())
            text.placedLabels.add(placements[n].box, m_entries[n].recorded);

    {
        const StateRestore depth(GL_DEPTH_TEST, false);
        const FontPtr font = text.font;
        const double textScale = text.textScale;
        for (std::size_t n = 0; n < m_entries.size(); ++n)
        {
            Entry& entry = m_entries[n];
            if (!entry.write)
                continue;
            text.font = entry.font;
            text.textScale = entry.textScale;
            entry.write(text, placements[n]);
        }
        text.font = font;
        text.textScale = textScale;
        for (const Overlay& overlay : m_overlays)
            overlay();
    }
    m_entries.clear();
    m_overlays.clear();
    m_steps = 1;
    return placements;
}

void handLabels(TextData& text, FrameLabels&& step)
{
    if (text.frameLabels != nullptr)
        text.frameLabels->take(std::move(step));
    else
        step.placeAndWrite(text);
}

LabelPass::LabelPass(TextData& text) : m_text(text), m_bOwn(text.frameLabels == nullptr)
{
    if (m_bOwn)
        m_text.frameLabels = &m_labels;
}

LabelPass::~LabelPass()
{
    finish();
}

void LabelPass::finish()
{
    if (!m_bOwn || m_text.frameLabels != &m_labels)
        return;
    m_text.frameLabels = nullptr;
    m_labels.placeAndWrite(m_text);
}

} // namespace Veltrin
