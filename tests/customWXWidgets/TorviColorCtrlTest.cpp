/*
 * Drives the colour picker with synthetic key, mouse, slider and focus events and compares its
 * colour, field texts, drawn pixels and notifications with expected values. Input helpers act on
 * the controls at once, so a test can read the new colour directly after them. Notifications are
 * queued instead: they reach the fixture's list only when the test runs the pending events. The
 * working folder, the colour history and the cached hue wheels belong to the whole process, so
 * tests that touch them have to put them back.
 */
#include "WindowTestSupport.h"

#include "GuiTestEnvironment.h"
#include "KeyboardInput.h"
#include "MouseInput.h"
#include "WindowCapture.h"

#include "wxTorviColorCtrl/ColorPanelParts.h"
#include "wxTorviColorCtrl/HueWheelImage.h"
#include "wxTorviColorCtrl/TorviColorCtrl.h"
#include "wxTorviColorCtrl/TorviColorPanel.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviSlider/TorviSlider.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace color_picker_test
{

using namespace TorviKastelworksWidgets;
using color::Rgb;
using widgets_test::describe;
using widgets_test::near;

// ProcessEvent runs the handlers before it returns, so the field has already applied or restored
// its text when this function ends. The real keyboard focus is not moved.
void loseFocus(wxWindow* field)
{
    wxFocusEvent lost(wxEVT_KILL_FOCUS, field->GetId());
    lost.SetEventObject(field);
    field->GetEventHandler()->ProcessEvent(lost);
}

// Sets the text as the user leaves it, without running the event loop.
void leaveWith(TorviTextCtrl* field, const wxString& text)
{
    // ChangeValue sends no text event, so the focus loss that follows is the one thing that can
    // apply the text.
    field->ChangeValue(text);
    loseFocus(field);
}

// Unlike leaveWith, this enters the text as keyboard input. Selecting everything first makes the
// typed characters replace the old value instead of being added to it.
void typeAndLeave(TorviTextCtrl* field, const wxString& text)
{
    field->SelectAll();
    ci::test::typeInto(*field, text);
    loseFocus(field);
}

// The position is set before the event goes out, so a handler that reads the slider finds the new
// value. Callers check the colour right afterwards without running the pending events.
void moveSlider(TorviSlider* slider, int position)
{
    slider->setValue(position);
    slider->postEvent(wxEVT_SCROLL_THUMBTRACK);
}

// Turns the float channels into the 8-bit ones that wxColour holds, each through
// color::shownChannel. No alpha is passed, so the result is opaque.
wxColour colourOf(const Rgb& rgb)
{
    return wxColour(color::shownChannel(rgb.x), color::shownChannel(rgb.y), color::shownChannel(rgb.z));
}

// Reads the colour alone and ignores alpha; a test that cares about transparency asks the image
// itself. The point must lie inside the image.
wxColour pixel(const wxImage& image, wxPoint at)
{
    return wxColour(image.GetRed(at.x, at.y), image.GetGreen(at.x, at.y), image.GetBlue(at.x, at.y));
}

// The point at `radius` from the wheel's centre at screen angle `degrees`.
wxPoint onWheel(wxSize wheel, double degrees, double radius)
{
    // Screen y grows downwards, so angles run clockwise. On a 150 pixel wheel with radius 66, 0
    // degrees gives (141, 75) and 90 degrees gives (75, 141), straight below the centre.
    const double theta = degrees * M_PI / 180;
    return {static_cast<int>(std::floor(wheel.x / 2.0 + radius * std::cos(theta))),
            static_cast<int>(std::floor(wheel.y / 2.0 + radius * std::sin(theta)))};
}

// A test calls make for each picker and show when it needs the picker laid out or drawn. What a
// test leaves in the process-wide state is undone in TearDown, so the tests do not depend on their
// order.
class ColorPickerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Saved before the assertion below, because TearDown runs even when SetUp fails and would
        // otherwise change to an empty path.
        m_savedFolder = wxGetCwd();
        // The hue wheels are read from the program's working folder.
        ASSERT_TRUE(wxSetWorkingDirectory(VELTRIN_RESOURCE_DIR));
        // The history is static. A colour left by an earlier test would show in the previous
        // swatch and the strip of the next picker.
        TorviColorCtrl::m_history.clear();
    }

    void TearDown() override
    {
        // The frame would delete its children too, but only after the test body and TearDown.
        // Destroying the pickers here lets their remaining events run while the list that the
        // bound handlers write to still exists.
        for (TorviColorCtrl* picker : m_pickers)
            picker->Destroy();
        ci::test::processPendingEvents();
        // Cleared after the pickers are dealt with, because a picker records its colour when it
        // closes.
        TorviColorCtrl::m_history.clear();
        wxSetWorkingDirectory(m_savedFolder);
    }

    // The live flag decides whether changes notify at once or wait for the OK button. A scale
    // above 1 selects the large wheel. The returned picker is destroyed by TearDown, so a test
    // must not destroy it itself.
    TorviColorCtrl* make(bool live, int scale = 1)
    {
        auto* picker = new TorviColorCtrl(frame.get(), widgets_test::makeLayout(scale, 1), live);
        widgets_test::makeLayout(scale, 1)->initControl(picker);
        picker->Bind(wxEVT_COMMAND_COLOR_PANEL_COLOR_CHANGED,
                     [this, picker](wxCommandEvent& event)
                     {
                         // Reads the picker at delivery and not the event, so an entry holds the
                         // colour of that moment, which may be later than the change that caused
                         // the notification.
                         notes.push_back(picker->getRGB());
                         event.Skip();
                     });
        m_pickers.push_back(picker);
        return picker;
    }

    // Shown beside the frame and drawn.
    static void show(TorviColorCtrl* picker)
    {
        picker->Move(450, 0);
        picker->Show(true);
        widgets_test::settle(*picker);
    }

    // Parent of the pickers. As a member it lives until after TearDown, which needs the pickers to
    // be still valid.
    widgets_test::TestFrame frame;
    // One entry for each notification delivered, in order of delivery and from all pickers of the
    // test together. Tests clear it between steps so that each count starts at zero.
    std::vector<Rgb> notes;

private:
    // Plain pointers without ownership, kept so that TearDown can destroy each picker once.
    std::vector<TorviColorCtrl*> m_pickers;
    wxString m_savedFolder;
};

// A tolerance of 0 demands exact equality, since EXPECT_NEAR accepts a difference equal to its
// limit. The channels are checked separately, so one failure does not hide the others.
void expectRgb(const Rgb& actual, const Rgb& expected, float tolerance, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

TEST_F(ColorPickerTest, FieldsTakeTypedTextAndNotifyQueued)
{
    TorviColorCtrl* picker = make(true);
    TorviColorPanel* panel = picker->getColorPanel();
    show(picker);
    EXPECT_EQ(panel->getHexField()->GetValue(), "ff3333") << "the starting colour (1, 0.2, 0.2)";

    typeAndLeave(panel->getHexField(), "FF8000");
    // 128 / 255 is about 0.502, which puts the hue at 60 * 0.502 = 30.1 degrees; the hue field
    // shows it as 30.
    expectRgb(picker->getRGB(), {1, 128 / 255.0f, 0}, 0, "FF8000");
    EXPECT_EQ(panel->getHexField()->GetValue(), "ff8000");
    EXPECT_EQ(panel->getField(TorviColorPanel::hue)->GetValue(), "30");
    EXPECT_EQ(panel->getField(TorviColorPanel::saturation)->GetValue(), "100");
    EXPECT_EQ(panel->getField(TorviColorPanel::green)->GetValue(), "128");
    ci::test::processPendingEvents();
    ASSERT_EQ(notes.size(), 1u);
    notes.clear();

    // The first text has too few digits, the second has six characters but one that is no hex
    // digit. Both must bring back the text of the current colour.
    for (const char* refused : {"ff80", "fg8000"})
    {
        typeAndLeave(panel->getHexField(), refused);
        EXPECT_EQ(panel->getHexField()->GetValue(), "ff8000") << refused << " restores the text";
    }
    EXPECT_TRUE(notes.empty()) << "nothing applied, nothing sent";

    // A grey of 0.2 shows as 0.2 * 255 = 51 in each channel field, the value that the refused
    // letters must restore further down. Red 300 is above the range and is limited to 255, which
    // is 1.0.
    panel->setRGB({0.2f, 0.2f, 0.2f});
    typeAndLeave(panel->getField(TorviColorPanel::red), "300");
    EXPECT_EQ(picker->getRGB().x, 1.0f);
    EXPECT_EQ(panel->getField(TorviColorPanel::red)->GetValue(), "255");
    typeAndLeave(panel->getField(TorviColorPanel::green), "abc");
    EXPECT_EQ(panel->getField(TorviColorPanel::green)->GetValue(), "51") << "letters restore the field";
    panel->getField(TorviColorPanel::blue)->SelectAll();
    // The carriage return stands for Enter. No focus loss is sent here, so the 102 / 255 = 0.4
    // read next can only come from that key.
    ci::test::typeInto(*panel->getField(TorviColorPanel::blue), "102\r");
    EXPECT_EQ(picker->getRGB().z, 0.4f) << "Enter applies the field";
    ci::test::processPendingEvents();
    // Red and blue account for the two. The pending events were last run before the refused hex
    // texts, so a notification queued by one of those, by setRGB or by the refused letters would
    // raise the count.
    EXPECT_EQ(notes.size(), 2u);
    notes.clear();

    // Queued: the receiver runs after the handler, reading the colour of then.
    leaveWith(panel->getHexField(), "00ff00");
    EXPECT_TRUE(notes.empty()) << "not sent from inside the handler";
    // Replaces green by blue while the notification still waits. The single entry then holds blue,
    // which shows both that the receiver reads the later colour and that setRGB queues nothing of
    // its own.
    picker->setRGB({0, 0, 1});
    ci::test::processPendingEvents();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0], Rgb(0, 0, 1));
}

// Grey and black have no hue in RGB, so the panel has to remember hue and saturation beside the
// colour. The steps here check when that memory is kept and when it is dropped.
TEST_F(ColorPickerTest, HueSaturationAndValueRows)
{
    TorviColorCtrl* picker = make(true);
    TorviColorPanel* panel = picker->getColorPanel();
    show(picker);
    TorviTextCtrl* hueField = panel->getField(TorviColorPanel::hue);
    TorviTextCtrl* saturationField = panel->getField(TorviColorPanel::saturation);
    TorviTextCtrl* valueField = panel->getField(TorviColorPanel::value);

    picker->setRGB({0.5f, 0.5f, 0.5f});
    // With saturation 0 the hue cannot change the RGB value, but the panel must keep the 120 for
    // the moment when the saturation rises.
    typeAndLeave(hueField, "120");
    expectRgb(picker->getRGB(), {0.5f, 0.5f, 0.5f}, 1e-5f, "grey stays grey");
    EXPECT_EQ(hueField->GetValue(), "120");
    EXPECT_EQ(saturationField->GetValue(), "0");
    // The saturation slider runs to 255 for 100 percent. Hue 120 at full saturation and value 0.5
    // gives (0, 0.5, 0).
    moveSlider(panel->getSlider(TorviColorPanel::saturation), 255);
    expectRgb(picker->getRGB(), {0, 0.5f, 0}, 1e-5f, "S dragged after hue 120: green");

    // Setting grey again drops the remembered 120. Raising the saturation now starts from hue 0,
    // so red leads and green equals blue.
    picker->setRGB({0.5f, 0.5f, 0.5f});
    moveSlider(panel->getSlider(TorviColorPanel::saturation), 128);
    EXPECT_GT(picker->getRGB().x, picker->getRGB().y) << "S dragged on grey without a hue: red";
    EXPECT_EQ(picker->getRGB().y, picker->getRGB().z);

    picker->setRGB({1, 0.5f, 0});
    // Dragging the value to 0 must not lose hue 30 and saturation 100, or dragging it back to 255
    // could not return the orange.
    moveSlider(panel->getSlider(TorviColorPanel::value), 0);
    EXPECT_EQ(valueField->GetValue(), "0");
    EXPECT_EQ(hueField->GetValue(), "30") << "V at 0 keeps the hue";
    EXPECT_EQ(saturationField->GetValue(), "100");
    moveSlider(panel->getSlider(TorviColorPanel::value), 255);
    expectRgb(picker->getRGB(), {1, 0.5f, 0}, 1e-5f, "and the colour comes back");
    // Typing 0 differs from dragging to 0: the colour becomes exactly (0, 0, 0), which carries no
    // hue, and the hue field falls to 0.
    typeAndLeave(valueField, "0");
    EXPECT_EQ(picker->getRGB(), Rgb(0, 0, 0)) << "0 typed in V is exact black";
    EXPECT_EQ(hueField->GetValue(), "0");

    picker->setRGB({0, 0, 1});
    typeAndLeave(hueField, "360");
    expectRgb(picker->getRGB(), {1, 0, 0}, 0, "hue 360 is hue 0");
    // The hue slider counts in degrees, so 240 is blue, whereas the red slider counts in 255ths
    // and 51 gives 51 / 255 = 0.2.
    moveSlider(panel->getSlider(TorviColorPanel::hue), 240);
    expectRgb(picker->getRGB(), {0, 0, 1}, 1e-6f, "H slider");
    EXPECT_EQ(panel->getSlider(TorviColorPanel::hue)->getValue(), 240);
    moveSlider(panel->getSlider(TorviColorPanel::red), 51);
    EXPECT_EQ(picker->getRGB().x, 0.2f);
    EXPECT_EQ(panel->getField(TorviColorPanel::red)->GetValue(), "51");
}

// The wheel is 150 pixels wide with its centre near (74, 74). A press picks the drag mode from
// where it lands: 1 on the hue ring, 2 on the square, 0 when no drag runs. The mode then holds
// until the button is released, wherever the mouse goes.
TEST_F(ColorPickerTest, WheelPressesAndDrags)
{
    TorviColorCtrl* picker = make(true);
    TorviColorPanel* panel = picker->getColorPanel();
    show(picker);
    wxWindow* wheel = panel->getWheel();
    ASSERT_EQ(wheel->GetSize(), wxSize(150, 150));
    picker->setRGB({1, 0, 0});

    // 66 pixels below the centre is on the ring. Since y grows downwards this is 90 degrees, and
    // the point 66 pixels to the left is 180.
    ci::test::sendMouse(*wheel, wxEVT_LEFT_DOWN, wxPoint(74, 140)); // straight below the centre
    EXPECT_EQ(panel->dragMode(), 1);
    EXPECT_NEAR(color::rgbToHsv(picker->getRGB()).h, 90, 0.5);
    ci::test::sendMouse(*wheel, wxEVT_MOTION, wxPoint(8, 74)); // left of the centre
    EXPECT_NEAR(color::rgbToHsv(picker->getRGB()).h, 180, 0.5);
    ci::test::sendMouse(*wheel, wxEVT_LEFT_UP, wxPoint(8, 74));
    EXPECT_EQ(panel->dragMode(), 0);
    ci::test::processPendingEvents();
    // The press and the motion each changed the hue; the release adds no notification.
    EXPECT_EQ(notes.size(), 2u) << "each change of the drag";
    notes.clear();

    const Rgb before = picker->getRGB();
    // 48 pixels from the centre is past the square, which reaches about 39, and short of the ring.
    // The press must start no drag and queue nothing.
    ci::test::sendMouse(*wheel, wxEVT_LEFT_DOWN, wxPoint(74 + 48, 74)); // between square and ring
    ci::test::sendMouse(*wheel, wxEVT_LEFT_UP, wxPoint(74 + 48, 74));
    ci::test::processPendingEvents();
    EXPECT_EQ(picker->getRGB(), before);
    EXPECT_TRUE(notes.empty());

    // Saturation grows to the right and value grows downwards, so this corner is the pure hue. Hue
    // 180 left by the ring drag makes it cyan.
    ci::test::sendMouse(*wheel, wxEVT_LEFT_DOWN, wxPoint(113, 113)); // the square's bottom right
    EXPECT_EQ(panel->dragMode(), 2);
    expectRgb(picker->getRGB(), {0, 1, 1}, 0.01f, "full hue of about 180");
    ci::test::sendMouse(*wheel, wxEVT_MOTION, wxPoint(74, 36)); // middle of the top row
    const color::Hsv top = color::rgbToHsv(picker->getRGB());
    // The square starts at x = 36 and its last column is 113, so x = 74 gives 38 / 77 = 0.49. A
    // saturation can be read back from the colour only because the value stays a little above 0;
    // exact black would have lost it.
    EXPECT_NEAR(top.s, 0.5f, 0.01f);
    EXPECT_NEAR(top.v, 0.0f, 1e-5f);
    // The point is far outside the wheel, but the drag began in the square. Each coordinate is
    // limited to the square's edge, which leads back to the corner pressed before.
    ci::test::sendMouse(*wheel, wxEVT_MOTION, wxPoint(500, 500)); // dragged outside: clamped
    expectRgb(picker->getRGB(), {0, 1, 1}, 0.01f, "clamped to the corner");
    ci::test::sendMouse(*wheel, wxEVT_LEFT_UP, wxPoint(500, 500));
}

TEST_F(ColorPickerTest, WheelDrawsSquareAndMarkers)
{
    TorviColorCtrl* picker = make(true);
    TorviColorPanel* panel = picker->getColorPanel();
    show(picker);
    wxWindow* wheel = panel->getWheel();
    const color::WheelGeometry& geometry = panel->wheelGeometry();
    const wxPoint origin = geometry.squareOrigin();

    // Hue 120 is pure green, which makes the expected corner of the square and the place of the
    // ring's marker easy to name. The ring itself shows all hues whatever the current colour is.
    picker->setRGB(color::hsvToRgb({120, 0.5f, 0.8f}));
    ci::test::processPendingEvents();
    wxImage image = ci::test::drawnImage(*wheel);
    ASSERT_TRUE(image.IsOk());
    EXPECT_TRUE(near(pixel(image, origin + wxPoint(10, 0)), *wxBLACK)) << "top row black";
    // The square is 78 pixels wide here, so offset 77 is its last column and row.
    EXPECT_TRUE(near(pixel(image, origin + wxPoint(77, 77)), wxColour(0, 255, 0), 1))
        << "bottom right: full hue";
    EXPECT_TRUE(near(pixel(image, onWheel(geometry.wheel, 0, 66)), wxColour(255, 0, 0), 8))
        << describe(pixel(image, onWheel(geometry.wheel, 0, 66)));
    EXPECT_TRUE(near(pixel(image, onWheel(geometry.wheel, 240, 66)), wxColour(0, 0, 255), 8));

    // The hue marker lies across the ring at 120 degrees, not at 0. Lines are
    // drawn smoothed, so a marker pixel is dark rather than black.
    const auto darkest = [](const wxImage& drawn, wxPoint centre, int reach)
    {
        // Starts at the sum for white, 765, which no pixel can exceed.
        int least = 255 * 3;
        for (int y = centre.y - reach; y <= centre.y + reach; ++y)
            for (int x = centre.x - reach; x <= centre.x + reach; ++x)
                least = std::min(least, drawn.GetRed(x, y) + drawn.GetGreen(x, y) + drawn.GetBlue(x, y));
        return least;
    };
    // A fully saturated hue has one channel at 255, so an unmarked ring pixel sums to about 255 or
    // more. A sum below 200 therefore means that the marker covers it.
    EXPECT_LT(darkest(image, onWheel(geometry.wheel, 120, 66), 1), 200);
    EXPECT_GT(darkest(image, onWheel(geometry.wheel, 0, 66), 1), 200);

    // The square's marker: dark on a bright colour, light on a dark one.
    struct Case
    {
        // Value of the colour to show; hue and saturation stay the same for both cases.
        float v;
        // Whether the marker must be brighter than the colour it lies on.
        bool light;
    };
    for (const Case& c : {Case{0.8f, false}, Case{0.3f, true}})
    {
        const Rgb shown = color::hsvToRgb({120, 0.5f, c.v});
        picker->setRGB(shown);
        ci::test::processPendingEvents();
        image = ci::test::drawnImage(*wheel);
        EXPECT_EQ(color::svMarkerGrey(c.v) > 127, c.light) << c.v;
        // Beside the ring of the marker, the square shows the colour itself.
        const wxPoint centre = color::svMarkerCentre(geometry, 0.5f, c.v);
        // At hue 120 green is the largest channel and equals the value, so it alone can tell the
        // marker from its surroundings. For 0.8 it is 204, and the dark marker has to reach below
        // 164.
        const int background = colourOf(shown).Green();
        int most = 0, least = 255;
        for (int y = centre.y - 3; y <= centre.y + 3; ++y)
            for (int x = centre.x - 3; x <= centre.x + 3; ++x)
            {
                most = std::max<int>(most, image.GetGreen(x, y));
                least = std::min<int>(least, image.GetGreen(x, y));
            }
        if (c.light)
            EXPECT_GT(most, background + 40) << c.v;
        else
            EXPECT_LT(least, background - 40) << c.v;
    }
}

// Compares the wheel images on disk, the wheel drawn by code and the ideal hue at the same points,
// so that a picker looks alike whichever source it uses.
TEST_F(ColorPickerTest, HueWheelFilesAndTheDrawnWheelAgree)
{
    for (const int size : {150, 300})
    {
        const wxString name = wxString::Format("Images/TorviColorPanelHueWheel_%dx%d.png", size, size);
        wxImage file(name);
        ASSERT_TRUE(file.IsOk()) << name;
        ASSERT_EQ(file.GetSize(), wxSize(size, size));
        const wxImage drawn = drawHueWheel(wxSize(size, size));
        for (int degrees = 0; degrees < 360; degrees += 15)
        {
            // 0.88 of the half size lies on the ring at either size: radius 66 for 150 pixels and
            // 132 for 300.
            const wxPoint at = onWheel(file.GetSize(), degrees, 0.88 * size / 2);
            const wxColour expected = colourOf(color::hsvToRgb({static_cast<float>(degrees), 1, 1}));
            // The point is rounded to a whole pixel, which shifts its hue a little. At radius 66
            // one pixel spans about 0.87 degrees, or 0.87 * 255 / 60 = 3.7 channel steps, so the
            // tolerance is 8. The two images are compared at the same pixel and get a tolerance of
            // 1.
            EXPECT_TRUE(near(pixel(file, at), expected, 8))
                << size << " at " << degrees << ": " << describe(pixel(file, at));
            EXPECT_EQ(file.GetAlpha(at.x, at.y), 255);
            EXPECT_TRUE(near(pixel(drawn, at), pixel(file, at), 1)) << size << " at " << degrees;
        }
        // The middle and the corners must be transparent; the ring is the only part the image
        // supplies, and the square is drawn in the middle.
        EXPECT_EQ(file.GetAlpha(size / 2, size / 2), 0);
        EXPECT_EQ(file.GetAlpha(0, 0), 0);
    }

    // A missing or damaged file gives the drawn wheel.
    const wxString damaged = wxFileName::CreateTempFileName("hue");
    {
        // The inner scope closes the file, so its content is on disk before loadHueWheel reads it.
        // The bytes begin like a PNG and then stop being one.
        wxFFile out(damaged, "wb");
        out.Write("\x89PNG not really", 15);
    }
    for (const wxString& name : {wxString("Images/NoSuchWheel.png"), damaged})
    {
        const boost::shared_ptr<wxBitmap> bitmap = loadHueWheel(name, wxSize(150, 150));
        ASSERT_TRUE(bitmap && bitmap->IsOk());
        const wxImage image = bitmap->ConvertToImage();
        // Hue 60 is yellow. The requested size sets the size of the substitute, as there is no
        // usable image to take it from.
        const wxPoint at = onWheel(image.GetSize(), 60, 66);
        EXPECT_TRUE(near(pixel(image, at), wxColour(255, 255, 0), 8)) << describe(pixel(image, at));
    }
    wxRemoveFile(damaged);
}

TEST_F(ColorPickerTest, PickerWithoutWheelFilesShowsTheSameHues)
{
    // The wheel bitmaps are shared by all panels. Without the reset, a bitmap loaded by an earlier
    // test would be used and the missing files would go unnoticed.
    TorviColorPanel::m_pHBitmap150.reset();
    TorviColorPanel::m_pHBitmap300.reset();
    // The relative image paths lead nowhere from the temporary folder. TearDown restores the
    // folder.
    ASSERT_TRUE(wxSetWorkingDirectory(wxFileName::GetTempDir()));
    TorviColorCtrl* picker = make(true);
    show(picker);
    const wxImage image = ci::test::drawnImage(*picker->getColorPanel()->getWheel());
    // Later pickers read the files again.
    TorviColorPanel::m_pHBitmap150.reset();
    TorviColorPanel::m_pHBitmap300.reset();
    // Checked only after the resets, so that a failure here cannot leave the drawn wheels cached
    // for later tests.
    ASSERT_TRUE(image.IsOk());
    for (int degrees = 0; degrees < 360; degrees += 45)
    {
        const wxPoint at = onWheel(image.GetSize(), degrees, 66);
        const wxColour expected = colourOf(color::hsvToRgb({static_cast<float>(degrees), 1, 1}));
        EXPECT_TRUE(near(pixel(image, at), expected, 8)) << degrees << ": " << describe(pixel(image, at));
    }
}

TEST_F(ColorPickerTest, SwatchesAndStrips)
{
    TorviColorCtrl* picker = make(true);
    TorviColorPanel* panel = picker->getColorPanel();
    show(picker);
    picker->setRGB({0.2f, 0.4f, 0.6f});
    EXPECT_EQ(panel->getCurrentSwatch()->GetBackgroundColour(), wxColour(51, 102, 153));

    // Empty history: the previous swatch is white and picks white.
    EXPECT_EQ(panel->getPreviousSwatch()->GetBackgroundColour(), *wxWHITE);
    ci::test::sendMouse(*panel->getPreviousSwatch(), wxEVT_LEFT_DOWN, wxPoint(1, 1));
    EXPECT_EQ(picker->getRGB(), Rgb(1, 1, 1));
    ci::test::processPendingEvents();
    EXPECT_EQ(notes.size(), 1u);

    // A press on the empty history strip changes nothing but still notifies.
    picker->setRGB({0.2f, 0.4f, 0.6f});
    // setRGB sends no notification, so the two counted below come from the two presses.
    notes.clear();
    ci::test::sendMouse(*panel->getHistoryStrip(), wxEVT_LEFT_DOWN, wxPoint(3, 1));
    EXPECT_EQ(picker->getRGB(), Rgb(0.2f, 0.4f, 0.6f));
    ci::test::sendMouse(*panel->getCurrentSwatch(), wxEVT_LEFT_DOWN, wxPoint(1, 1));
    ci::test::processPendingEvents();
    EXPECT_EQ(notes.size(), 2u) << "strip and current swatch notify even without a change";

    // The common strip: white, black, red, green, blue, yellow, cyan, magenta.
    ColorListPanel* common = panel->getCommonStrip();
    const int width = common->GetClientSize().x;
    ASSERT_GE(width, 16);
    const std::vector<Rgb> expected = {{1, 1, 1}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0},
                                       {0, 0, 1}, {1, 1, 0}, {0, 1, 1}, {1, 0, 1}};
    for (int i = 0; i < 8; ++i)
    {
        ci::test::sendMouse(*common, wxEVT_LEFT_DOWN, wxPoint((width / 8) * i + 1, 1));
        EXPECT_EQ(picker->getRGB(), expected[i]) << i;
    }
    const wxImage drawn = ci::test::drawnImage(*common);
    int begin = 0, end = 0;
    // Cell 2 is red. Its middle is sampled to keep clear of the cell's edges.
    color::stripCell(2, 8, drawn.GetWidth(), begin, end);
    EXPECT_EQ(pixel(drawn, wxPoint((begin + end) / 2, drawn.GetHeight() / 2)), *wxRED);

    // Narrower than its entries: the press still picks an entry.
    common->SetSize(5, common->GetSize().y);
    ASSERT_EQ(common->GetClientSize().x, 5);
    // Multiplying before dividing keeps the index below 8 for x from 0 to 4. A cell width computed
    // first would be 5 / 8 = 0.
    ci::test::sendMouse(*common, wxEVT_LEFT_DOWN, wxPoint(4, 1));
    EXPECT_EQ(picker->getRGB(), Rgb(0, 1, 1)) << "entry 4 * 8 / 5 = 6";
}

// Hiding a picker appends its colour to a history shared by all pickers. The list holds at most
// nine colours, oldest first, and does not repeat a colour that was stored last.
TEST_F(ColorPickerTest, HistoryIsSharedAndClosesOnDeactivation)
{
    TorviColorCtrl* picker = make(true);
    for (int close = 0; close < 2; ++close)
    {
        show(picker);
        picker->setRGB({0.1f, 0.2f, 0.3f});
        picker->Show(false);
    }
    EXPECT_EQ(TorviColorCtrl::m_history.size(), 1u) << "closing twice with one colour stores it once";

    // Adds ten colours with red from 0.0 to 0.9 to the one already stored. Nine of the eleven
    // remain, so the first colour and red 0.0 drop out and red 0.1 is at the front.
    for (int close = 0; close < 10; ++close)
    {
        picker->Show(true);
        picker->setRGB({close / 10.0f, 0.5f, 0.5f});
        picker->Show(false);
    }
    ASSERT_EQ(TorviColorCtrl::m_history.size(), 9u);
    EXPECT_EQ(TorviColorCtrl::m_history.front(), Rgb(0.1f, 0.5f, 0.5f));

    TorviColorCtrl* second = make(true);
    show(second);
    TorviColorPanel* panel = second->getColorPanel();
    EXPECT_EQ(panel->getHistoryStrip()->colors(), TorviColorCtrl::m_history);
    // The previous swatch shows the newest entry, which has red 0.9, while the strip begins with
    // the oldest.
    EXPECT_EQ(panel->getPreviousSwatch()->GetBackgroundColour(), colourOf({0.9f, 0.5f, 0.5f}));
    ci::test::sendMouse(*panel->getHistoryStrip(), wxEVT_LEFT_DOWN, wxPoint(0, 1));
    EXPECT_EQ(second->getRGB(), Rgb(0.1f, 0.5f, 0.5f)) << "oldest at the left";

    // Losing activation closes the picker and records its colour.
    second->setRGB({0, 0, 0});
    wxActivateEvent deactivated(wxEVT_ACTIVATE, false, second->GetId());
    deactivated.SetEventObject(second);
    // Called directly, because a window manager may not deliver a real activation change during a
    // test.
    second->OnActivate(deactivated);
    EXPECT_FALSE(second->IsShown());
    EXPECT_EQ(TorviColorCtrl::m_history.back(), Rgb(0, 0, 0));
    // Black took the place of the oldest entry, so the size stays at its limit.
    EXPECT_EQ(TorviColorCtrl::m_history.size(), 9u);
}

TEST_F(ColorPickerTest, WithoutLiveUpdatesOnlyOkNotifies)
{
    TorviColorCtrl* live = make(true);
    EXPECT_EQ(live->getColorPanel()->getOkButton(), nullptr);
    // Both pickers of this test write to the same list.
    notes.clear();

    TorviColorCtrl* picker = make(false);
    TorviColorPanel* panel = picker->getColorPanel();
    ASSERT_NE(panel->getOkButton(), nullptr);
    show(picker);
    typeAndLeave(panel->getHexField(), "123456");
    // Picks white, the first entry, over the hex colour entered before. The later check for white
    // shows that OK reports the last choice and that neither step was announced by itself.
    ci::test::sendMouse(*panel->getCommonStrip(), wxEVT_LEFT_DOWN, wxPoint(1, 1));
    ci::test::processPendingEvents();
    EXPECT_TRUE(notes.empty());
    wxCommandEvent pressed(wxEVT_BUTTON, panel->getOkButton()->GetId());
    pressed.SetEventObject(panel->getOkButton());
    panel->getOkButton()->ProcessWindowEvent(pressed);
    ci::test::processPendingEvents();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0], Rgb(1, 1, 1));
}

TEST_F(ColorPickerTest, ThemedByTheLayout)
{
    // A second layout, separate from the ones make uses. The comparison works because makeLayout
    // gives the same colours each time.
    const auto layout = widgets_test::makeLayout();
    TorviColorCtrl* picker = make(true);
    TorviColorPanel* panel = picker->getColorPanel();
    EXPECT_EQ(picker->GetBackgroundColour(), layout->m_backgroundColor);
    EXPECT_EQ(panel->GetBackgroundColour(), layout->m_backgroundColor);
    EXPECT_EQ(panel->getWheel()->GetBackgroundColour(), layout->m_backgroundColor);
    EXPECT_EQ(panel->getHexField()->GetForegroundColour(), layout->m_foregroundColor);
    // The text field sits in a holder window whose background shows as the frame around it, so the
    // frame colour is looked up on the parent.
    EXPECT_EQ(panel->getHexField()->GetParent()->GetBackgroundColour(), layout->m_textFrameColor);
    EXPECT_EQ(panel->getField(TorviColorPanel::value)->GetParent()->GetBackgroundColour(),
              layout->m_textFrameColor);
    int labels = 0;
    for (wxWindow* child : panel->GetChildren())
        if (auto* label = dynamic_cast<wxStaticText*>(child))
        {
            ++labels;
            EXPECT_EQ(label->GetForegroundColour(), layout->m_labelForegroundColor) << label->GetLabel();
        }
    // Keeps the loop from passing without finding any label. A label added to the panel or taken
    // out of it changes this number.
    EXPECT_EQ(labels, 10);

    // With a content scale above 1 the large wheel is used.
    TorviColorCtrl* large = make(true, 2);
    EXPECT_EQ(large->getColorPanel()->getWheel()->GetSize(), wxSize(300, 300));
    // The large square is not the small one doubled, which would be 2 * 78 = 156. The bitmap for
    // the square must have exactly the size that the geometry states.
    EXPECT_EQ(large->getColorPanel()->wheelGeometry().square, wxSize(157, 157));
    EXPECT_EQ(large->getColorPanel()->svBitmap().GetSize(), wxSize(157, 157));
}

// Needs neither the resource folder nor a picker, since the function is static, so it does without
// the fixture. The inner panel lies two levels deep to show that the search climbs past the direct
// parent.
TEST(ColorPickerParents, TopLevelParent)
{
    widgets_test::TestFrame frame;
    auto* outer = new wxPanel(frame.get());
    auto* inner = new wxPanel(outer);
    EXPECT_EQ(TorviColorCtrl::getTopLevelParent(nullptr), nullptr);
    EXPECT_EQ(TorviColorCtrl::getTopLevelParent(frame.get()), frame.get());
    EXPECT_EQ(TorviColorCtrl::getTopLevelParent(inner), frame.get());
}

} // namespace color_picker_test
