/*
 * A test fills the public fields, hands the host to a tag and then reads requests and legends to
 * see what the tag asked for. The counts come from the sizes of the name lists, so filling a list
 * is enough to make its entries exist. Both legend overloads end in the one that takes a mode and
 * a simulation, which logs the query before judging it. Picture requests are logged in the same
 * way, so refused ones show up too.
 */
#pragma once

// A display host for the picture tags without a canvas: it answers from its
// fields, records each picture request and delivers white pictures (or none
// when told to refuse), so that the tags' size, option and failure rules are
// checked without a window.

#include "ViewPictureHost.h"

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/string.h>

#include <cstring>
#include <string>
#include <vector>

namespace report_tag_test
{

class FakePictureHost : public Veltrin::ViewPictureHost
{
public:
    bool views = true;
    bool busy = false;
    bool refuse = false;
    int maxWidth = 2048;
    int maxHeight = 2048;
    int viewportWidth = 1000;
    int viewportHeight = 500;
    std::vector<std::wstring> simulationNames;
    std::vector<std::wstring> simulationTags;
    std::vector<std::wstring> sectionNames;
    int currentSection = 0;
    std::vector<std::wstring> viewNames;
    // The legend: view modes 5 to 8 of existing simulations have one.
    wxString low = wxT("-10.00");
    wxString high = wxT("20.00");
    int currentViewMode = 5;
    int currentSimulation = 0;
    std::vector<Veltrin::ViewPictureRequest> requests;
    std::vector<std::pair<int, int>> legends;

    bool hasViews() const override { return views; }
    bool isPictureBusy() const override { return busy; }
    void getScreenshotMaxResolution(int& w, int& h) const override
    {
        w = maxWidth;
        h = maxHeight;
    }
    void getViewportSize(int& w, int& h) const override
    {
        w = viewportWidth;
        h = viewportHeight;
    }
    int getNumSimulations() const override { return static_cast<int>(simulationNames.size()); }
    std::wstring getSimulationName(int i) const override { return at(simulationNames, i); }
    std::wstring getSimulationTag(int i) const override { return at(simulationTags, i); }
    int getSimulationByTag(const std::wstring& tag) const override
    {
        // With duplicate tags the lowest index wins.
        for (std::size_t i = 0; i < simulationTags.size(); ++i)
            if (simulationTags[i] == tag)
                return static_cast<int>(i);
        return -1;
    }
    int getNumSections() const override { return static_cast<int>(sectionNames.size()); }
    std::wstring getSectionName(int i) const override { return at(sectionNames, i); }
    int getCurrentSection() const override { return currentSection; }
    int getNumViews() const override { return static_cast<int>(viewNames.size()); }
    std::wstring getViewName(int i) const override { return at(viewNames, i); }
    bool getViewDisplay(int view, int& viewMode, int& simulation) const override
    {
        if (view < 0 || view >= getNumViews())
            return false;
        // The answer is the same for every existing view: mode 7 of simulation index 1, the second
        // one. The outputs stay untouched when the view does not exist.
        viewMode = 7;
        simulation = 1;
        return true;
    }
    bool getGradientInformation(int viewMode, int simulation, wxBitmap& bitmap, wxString& l,
                                wxString& h) const override
    {
        // The interface makes this method const, so the log is reached through a cast; a host
        // object must therefore not itself be declared const.
        const_cast<FakePictureHost*>(this)->legends.emplace_back(viewMode, simulation);
        // The simulation must exist by name: with simulationNames empty even mode 5 has no legend.
        if (viewMode < 5 || viewMode > 8 || simulation < 0 || simulation >= getNumSimulations())
            return false;
        wxImage bar(100, 10);
        bar.SetRGB(wxRect(0, 0, 100, 10), 200, 0, 0);
        bitmap = wxBitmap(bar);
        l = low;
        h = high;
        return true;
    }
    bool getGradientInformation(wxBitmap& bitmap, wxString& l, wxString& h) const override
    {
        return getGradientInformation(currentViewMode, currentSimulation, bitmap, l, h);
    }
    bool takePicture(const Veltrin::ViewPictureRequest& request, unsigned char** pixels, wxImage* image) override
    {
        requests.push_back(request);
        if (refuse)
            return false;
        // A non-null pixels selects the raw buffer, which the caller owns and frees with delete[];
        // image is then left alone. Otherwise image must not be null.
        if (pixels)
        {
            // The width is widened first, so the product is formed in size_t: 1000 by 500 gives
            // 2000000 bytes.
            const std::size_t bytes = static_cast<std::size_t>(request.width) * request.height * 4;
            *pixels = new unsigned char[bytes];
            std::memset(*pixels, 255, bytes);
            return true;
        }
        *image = wxImage(request.width, request.height);
        image->SetRGB(wxRect(0, 0, request.width, request.height), 255, 255, 255);
        return true;
    }

private:
    static std::wstring at(const std::vector<std::wstring>& list, int i)
    {
        // A list shorter than its neighbour is allowed: two names and one tag give the second
        // simulation an empty tag.
        return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)] : std::wstring();
    }
};

} // namespace report_tag_test
