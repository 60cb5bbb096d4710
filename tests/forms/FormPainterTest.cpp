/*
 * Tests PaintForm, which draws a form's area onto a canvas. A RecordingCanvas keeps the draw
 * commands, and Describe turns each command into one line of text, so every test compares plain
 * strings. The tests cover the drawing order of back colour, background and controls, how images
 * and labels draw, which controls an area includes, and the scripted back end's drawing as a form
 * changes.
 */
#include "forms/FormPainter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestPictures.h"
#include "forms/Form.h"
#include "forms/scripted/RecordingCanvas.h"
#include "forms/scripted/ScriptedBackend.h"

namespace forms {
namespace {

using Kind = DrawCommand::Kind;

// What a command draws, in a line: its kind, box and clip, and what it draws with.
std::string Describe(const DrawCommand& c) {
    // Formats a box as "left,top widthxheight", for example "10,10 30x20".
    const auto rect = [](const Rect& r) {
        return std::to_string(r.left) + "," + std::to_string(r.top) + " " +
               std::to_string(r.width) + "x" + std::to_string(r.height);
    };
    const auto color = [](Color k) {
        return std::to_string(k.r) + "/" + std::to_string(k.g) + "/" + std::to_string(k.b);
    };
    // Points are multiplied by 100 and cut to an int, so 9.75 shows as 975 and 8 as 800; this
    // keeps two decimals without formatting a float.
    const auto font = [](const Font& f) {
        return f.family + " " + std::to_string(static_cast<int>(f.points * 100)) +
               (f.bold ? " bold" : "");
    };
    std::string text;
    switch (c.kind) {
        case Kind::Fill:
            text = "fill " + rect(c.box) + " " + color(c.color);
            break;
        case Kind::Frame:
            text = "frame " + rect(c.box) + " " + color(c.color);
            break;
        case Kind::Picture:
            text = "picture " + std::to_string(c.picture.Width()) + "x" +
                   std::to_string(c.picture.Height()) + " at " + rect(c.box) +
                   (c.stretch ? " stretched" : "");
            break;
        case Kind::Text:
            text = "text \"" + c.text + "\" " + rect(c.box) + " " + font(c.font) + " " +
                   color(c.color);
            break;
        case Kind::PushButton:
            text = "button \"" + c.text + "\" " + rect(c.box) + " " + font(c.font) +
                   (c.enabled ? "" : " disabled");
            break;
    }
    // Commands drawn for a control carry their clip, shown as " in" and a box; the whole-form fill
    // and the background picture in these expectations carry none.
    return c.clip ? text + " in " + rect(*c.clip) : text;
}

std::vector<std::string> Describe(const std::vector<DrawCommand>& commands) {
    std::vector<std::string> lines;
    for (const DrawCommand& command : commands) {
        lines.push_back(Describe(command));
    }
    return lines;
}

Picture Solid(int width, int height, Color color) {
    return Picture::Decode(test::MakeBmp(width, height, color));
}

class FormPainterTest : public ::testing::Test {
protected:
    // A new canvas for each call, so the result holds only this paint's commands.
    std::vector<std::string> Paint(const Rect& area) {
        RecordingCanvas canvas;
        PaintForm(form, canvas, area);
        return Describe(canvas.Commands());
    }
    std::vector<std::string> PaintAll() { return Paint({0, 0, 200, 100}); }

    ScriptedBackend backend;
    Form form{backend, "Main", 200, 100};
};

// The expected order is: the back colour over the whole form, then the background picture at its
// own size from the origin (300 wide, wider than the 200-pixel form, and unclipped), then the
// controls in the order they were added. An image without a picture draws only its frame, and the
// text box, list and combo add no commands here. The hidden image draws nothing despite its
// border, and each control's commands are clipped to its own box.
TEST_F(FormPainterTest, BackColourThenBackgroundThenTheVisibleDrawnControlsInCreationOrder) {
    form.SetBackColor({1, 2, 3});
    form.SetFont({"Tahoma", 8, false});
    form.SetBackgroundPicture(Solid(300, 40, {9, 9, 9}));
    Image& image = form.Add<Image>("Image", {10, 10, 30, 20});
    form.Add<TextBox>("Text", {10, 40, 60, 20});
    form.Add<ListBox>("List", {80, 40, 60, 40});
    form.Add<ComboBox>("Combo", {150, 40, 40, 20});
    CommandButton& button = form.Add<CommandButton>("Button", {20, 70, 50, 20});
    button.SetCaption("OK");
    Image& hidden = form.Add<Image>("Hidden", {0, 0, 200, 100});
    hidden.SetBorder(true);
    hidden.SetVisible(false);
    image.SetBorder(true);

    EXPECT_EQ(PaintAll(), (std::vector<std::string>{
                              "fill 0,0 200x100 1/2/3",
                              "picture 300x40 at 0,0 300x40",
                              "frame 10,10 30x20 0/0/0 in 10,10 30x20",
                              "button \"OK\" 20,70 50x20 Tahoma 800 in 20,70 50x20",
                          }));

    // Disabling the button leaves the same command with the disabled mark.
    button.SetEnabled(false);
    EXPECT_EQ(PaintAll().back(), "button \"OK\" 20,70 50x20 Tahoma 800 disabled in 20,70 50x20");
}

TEST_F(FormPainterTest, ImagesDrawTheirPictureStretchedOrNotThenTheirBorder) {
    Image& image = form.Add<Image>("Image", {10, 10, 30, 20});
    // A single command, the back fill, is all that is drawn.
    EXPECT_EQ(PaintAll().size(), 1u) << "an empty image without a border draws nothing";
    image.SetPicture(Solid(4, 4, {200, 0, 0}));
    image.SetBorder(true);
    // With no back colour set, the fill uses 224/224/224. An unstretched picture is still given
    // the control's box and clipped to it.
    EXPECT_EQ(PaintAll(), (std::vector<std::string>{"fill 0,0 200x100 224/224/224",
                                                    "picture 4x4 at 10,10 30x20 in 10,10 30x20",
                                                    "frame 10,10 30x20 0/0/0 in 10,10 30x20"}));
    image.SetStretch(true);
    EXPECT_EQ(PaintAll()[1], "picture 4x4 at 10,10 30x20 stretched in 10,10 30x20");
}

// Label lines come from one rule, with the canvas's measure (7 pixels a byte) and line
// height (15 pixels): a status line of 17 pixels shows its first line only.
TEST_F(FormPainterTest, LabelsDrawTheLinesThatFitTheirBox) {
    // Worked through: 70 pixels at 7 a byte fit 10 bytes. "> NOT FOUND" has 11, so the first line
    // is "> NOT". A 17-pixel box holds one 15-pixel line. At 45 pixels three lines fit, "> NOT",
    // "FOUND !" and "ACTION", and "CANCELED" is dropped. Each line gets its own 70x15 box, clipped
    // to the label's whole box.
    Label& label = form.Add<Label>("Status", {5, 50, 70, 17});
    label.SetCaption("> NOT FOUND ! ACTION CANCELED");
    label.SetFont({"Arial", 9.75, true});
    label.SetForeColor({255, 0, 0});
    EXPECT_EQ(PaintAll(), (std::vector<std::string>{
                              "fill 0,0 200x100 224/224/224",
                              "text \"> NOT\" 5,50 70x15 Arial 975 bold 255/0/0 in 5,50 70x17",
                          }));

    label.SetPlace({5, 50, 70, 45});
    EXPECT_EQ(PaintAll(), (std::vector<std::string>{
                              "fill 0,0 200x100 224/224/224",
                              "text \"> NOT\" 5,50 70x15 Arial 975 bold 255/0/0 in 5,50 70x45",
                              "text \"FOUND !\" 5,65 70x15 Arial 975 bold 255/0/0 in 5,50 70x45",
                              "text \"ACTION\" 5,80 70x15 Arial 975 bold 255/0/0 in 5,50 70x45",
                          }));
}

// The area {60,0,41,10} covers x 60 to 100 and so reaches Right's first column at 100. With width
// 40 it stops at 99 and only the fill is drawn. The fill covers the whole form whatever the area.
TEST_F(FormPainterTest, OnlyControlsThatReachIntoTheAreaAreDrawn) {
    form.Add<Image>("Left", {0, 0, 50, 50}).SetBorder(true);
    form.Add<Image>("Right", {100, 0, 50, 50}).SetBorder(true);
    form.Add<Image>("Below", {0, 120, 50, 50}).SetBorder(true);
    EXPECT_EQ(Paint({60, 0, 41, 10}),
              (std::vector<std::string>{"fill 0,0 200x100 224/224/224",
                                        "frame 100,0 50x50 0/0/0 in 100,0 50x50"}));
    EXPECT_EQ(Paint({60, 0, 40, 10}).size(), 1u);
    // Below starts at y 120, outside the 100-pixel form, so a full paint draws the fill and two
    // frames.
    EXPECT_EQ(PaintAll().size(), 3u) << "nothing beyond the window's edges";
}

// The scripted back end shows what a window would: the drawing after the latest change.
TEST(ScriptedDrawing, AShownFormIsDrawnAnewAfterEachChange) {
    ScriptedBackend backend;
    Form form(backend, "Main", 50, 40);
    Image& image = form.Add<Image>("Image", {10, 10, 20, 20});
    // Nothing is drawn before Show; afterwards the drawing holds the fill, and then the fill plus
    // the frame once the border is set.
    EXPECT_TRUE(backend.Drawing(form).empty());
    form.Show();
    ASSERT_EQ(backend.Drawing(form).size(), 1u);
    image.SetBorder(true);
    ASSERT_EQ(backend.Drawing(form).size(), 2u);
    // The frame draws its outline only: the left edge at x 10 is black, while x 11, inside it, has
    // nothing drawn by that command.
    EXPECT_EQ(backend.Drawing(form)[1].ColorAt(10, 15), (Color{0, 0, 0}));
    EXPECT_EQ(backend.Drawing(form)[1].ColorAt(11, 15), std::nullopt);
    form.SetBackColor({7, 7, 7});
    EXPECT_EQ(backend.Drawing(form)[0].ColorAt(0, 0), (Color{7, 7, 7}));
    form.Unload();
    EXPECT_TRUE(backend.Drawing(form).empty());
}

}  // namespace
}  // namespace forms
