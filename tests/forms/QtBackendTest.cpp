// Mouse input goes through the window, as the window system delivers it, so that Qt picks the
// child widget under the pointer.
#define QTEST_QPA_MOUSE_HANDLING

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "TestPictures.h"
#include "TestSupport.h"
#include "contract/WhenModal.h"
#include "forms/Form.h"
#include "forms/qt/FormWidget.h"
#include "forms/qt/QtBackend.h"
#include "forms/qt/QtResources.h"

namespace forms {
namespace {

using test::WhenModal;

// This colour shows wherever the 160 x 120 form is not covered by its 40 x 30 background picture,
// so a grab can tell the window from the picture.
constexpr Color kBack{240, 230, 140};
constexpr Color kTopRow{250, 20, 20};
constexpr Color kPictureBody{20, 20, 250};
constexpr Color kEditBack{200, 255, 200};
constexpr Color kLeft{0, 160, 0};

QColor Q(Color c) {
    return QColor(c.r, c.g, c.b);
}

// The label's red text; its anti-aliased edges may blend with the back colour.
bool IsText(const QColor& c) {
    // The thresholds keep the label's red (220, 0, 0) and its blended edges, and reject the back
    // colour (240, 230, 140), whose green is far above 110.
    return c.red() > 150 && c.green() < 110 && c.blue() < 110;
}

// QRect's right() and bottom() are the last column and row inside the rectangle, hence the
// inclusive comparisons.
int TextPixels(const QImage& image, const QRect& area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            count += IsText(image.pixelColor(x, y)) ? 1 : 0;
        }
    }
    return count;
}

// A borderless form, as the program's main window is: a background picture smaller than
// the window, a label whose caption is longer than its box, an empty image with a border
// and a text box.
class QtBackendTest : public ::testing::Test {
protected:
    // The controls already exist as members when this runs, and the wait for exposure makes every
    // grab and every input in a test act on a mapped window.
    void SetUp() override {
        form.SetBorderless(true);
        form.SetCaption("Camera");
        form.SetBackColor(kBack);
        form.SetBackgroundPicture(Picture::Decode(
            test::MakeBmp(40, 30, [](int, int y) { return y == 0 ? kTopRow : kPictureBody; })));
        label.SetForeColor({220, 0, 0});
        label.SetFont({"Arial", 9.75, true});
        label.SetCaption("Camera Camera Camera Camera");
        frame.SetBorder(true);
        folder.SetBackColor(kEditBack);
        form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Widget()));
    }

    // WidgetFor gives null for an unloaded form, so this dereference relies on SetUp having shown
    // the form.
    FormWidget& Widget() const { return *backend.WidgetFor(form); }
    QWindow* Window() const { return Widget().windowHandle(); }
    QLineEdit& Editor() const { return *Widget().EditorFor(folder); }
    QImage Grab() const { return Widget().grab().toImage(); }

    QtBackend backend;
    // Members are built in declaration order: the backend comes before the form, and the form
    // before the controls added to it, which are then destroyed in the reverse order.
    Form form{backend, "Main", 160, 120};
    Label& label = form.Add<Label>("Title", {10, 40, 60, 20});
    Image& frame = form.Add<Image>("Frame", {100, 10, 40, 30});
    TextBox& folder = form.Add<TextBox>("Folder", {10, 80, 100, 22});
    // Owns the timers of a test; they end with it.
    QObject scope;
};

// The 27-character caption cannot fit on one line of a 60-pixel box, so any text it shows must
// come from wrapping.
TEST_F(QtBackendTest, LabelTextBreaksAtWordsAndShowsTheLinesThatFit) {
    const QRect box(10, 40, 60, 20);
    const QImage wrapped = Grab().copy(box);
    EXPECT_GT(TextPixels(wrapped, wrapped.rect()), 20);
    EXPECT_EQ(TextPixels(Grab(), QRect(70, 40, 90, 20)), 0);  // where the caption would go on
    label.SetCaption("Camera");
    // A box 20 pixels high shows only the first line, which is why a caption of just that word
    // paints an identical box.
    EXPECT_EQ(Grab().copy(box), wrapped) << "the first line holds the first word alone";

    label.SetCaption("Camera Camera Camera Camera");
    // At 36 pixels high a second 18-pixel band fits; the area from y 76 down to the window's
    // bottom edge must still show no text.
    label.SetPlace({10, 40, 60, 36});
    EXPECT_GT(TextPixels(Grab(), QRect(10, 58, 60, 18)), 20) << "a second line fits now";
    EXPECT_EQ(TextPixels(Grab(), QRect(0, 76, 160, 44)), 0);
}

TEST_F(QtBackendTest, ListBoxIsARealListControlInStepWithItsModel) {
    // The list at x 120 to 157 and y 75 to 114 lies over a bare part of the form, so its white
    // background and dark item text can be sampled.
    ListBox& list = form.Add<ListBox>("List", {120, 75, 38, 40});
    list.AddItem("W");
    list.AddItem("fifa.exe");
    ListWidget& widget = *Widget().ListFor(list);
    EXPECT_EQ(widget.geometry(), QRect(120, 75, 38, 40));
    ASSERT_EQ(widget.count(), 2);
    EXPECT_EQ(widget.item(1)->text(), QStringLiteral("fifa.exe"));
    const QImage image = Grab();
    // The point (150, 110) lies inside the list but below its two items, so it shows the list's
    // own background.
    EXPECT_EQ(image.pixelColor(150, 110), QColor(Qt::white));
    int dark = 0;
    // The top-left corner of the list holds the first item's text, so dark pixels there show that
    // the items are drawn.
    for (int y = 76; y < 95; ++y) {
        for (int x = 121; x < 140; ++x) {
            dark += image.pixelColor(x, y).lightness() < 100 ? 1 : 0;
        }
    }
    EXPECT_GT(dark, 5);

    list.SetListIndex(1);
    EXPECT_EQ(widget.currentRow(), 1);
    widget.setCurrentRow(0);  // as the user's click does
    EXPECT_EQ(list.ListIndex(), 0);
    list.RemoveItem(0);
    EXPECT_EQ(widget.count(), 1);
    // Removing the selected row leaves no current row, reported as -1, rather than moving the
    // selection on to the next item.
    EXPECT_EQ(widget.currentRow(), -1);
    list.SetEnabled(false);
    EXPECT_FALSE(widget.isEnabled());
    list.SetVisible(false);
    EXPECT_TRUE(widget.isHidden());
}

// The window is 120 pixels high, so a list at y 400 is never seen, and no widget is made for it
// until it is moved into view.
TEST_F(QtBackendTest, ListOutsideTheWindowGetsItsControlWhenItComesIntoView) {
    ListBox& list = form.Add<ListBox>("List", {10, 400, 60, 40});
    list.AddItem("kx.exe");
    EXPECT_EQ(Widget().ListFor(list), nullptr);
    list.SetPlace({10, 10, 60, 40});
    ListWidget* widget = Widget().ListFor(list);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->geometry(), QRect(10, 10, 60, 40));
    ASSERT_EQ(widget->count(), 1);
    EXPECT_EQ(widget->item(0)->text(), QStringLiteral("kx.exe"));
    // Once made, it follows its list wherever it goes.
    list.SetPlace({10, 400, 60, 40});
    // The widget made once is kept and moved, so the pointer stays the same even after the list
    // leaves the window again.
    EXPECT_EQ(Widget().ListFor(list), widget);
    EXPECT_EQ(widget->geometry(), QRect(10, 400, 60, 40));
}

TEST_F(QtBackendTest, ListScrollsSidewaysOverItsHorizontalExtentOnly) {
    ListBox& list = form.Add<ListBox>("List", {10, 10, 100, 60});
    list.AddItem(std::string(40, 'W'));
    ListWidget& widget = *Widget().ListFor(list);
    QScrollBar& bar = *widget.horizontalScrollBar();
    // The list lays its items out a moment after a change.
    const auto barShows = [&](bool shown) {
        // The wait allows up to 5000 ms because the list lays itself out after the event loop
        // runs.
        return QTest::qWaitFor([&] { return bar.isVisible() == shown; }, 5000);
    };
    // A wait for the bar to be absent would pass at once, so a fixed pause first gives the layout
    // time to run.
    QTest::qWait(150);
    EXPECT_FALSE(bar.isVisible()) << "no extent: no sideways scrolling, however long the item";

    EXPECT_EQ(SendControlMessage(list.hWnd(), kLbSetHorizontalExtent, 400, 0), 0);
    EXPECT_TRUE(barShows(true));
    // The scroll range covers only the part of the 400-pixel extent that is wider than the
    // viewport.
    EXPECT_EQ(bar.maximum(), 400 - widget.viewport()->width());
    const int left = widget.visualItemRect(widget.item(0)).left();
    bar.setValue(bar.maximum());
    // Scrolling to the end shifts the item left by exactly the bar's maximum.
    EXPECT_EQ(widget.visualItemRect(widget.item(0)).left(), left - bar.maximum());

    list.AddItem("later");
    EXPECT_EQ(widget.item(1)->sizeHint().width(), 400) << "an item added later is as wide";

    SendControlMessage(list.hWnd(), kLbSetHorizontalExtent, 60, 0);
    // An extent of 60 is below the list's width of 100, so the bar must disappear again.
    EXPECT_TRUE(barShows(false)) << "an extent within the list's width scrolls nothing";
}

TEST_F(QtBackendTest, TextBoxIsALineEditOnItsBoxInItsBackColour) {
    EXPECT_EQ(Editor().geometry(), QRect(10, 80, 100, 22));
    // The point (100, 91) lies inside the text box (x 10 to 109, y 80 to 101), so it shows the
    // edit's back colour.
    EXPECT_EQ(Grab().pixelColor(100, 91), Q(kEditBack));

    folder.SetBackColor({255, 255, 255});
    folder.SetPlace({20, 60, 50, 20});
    EXPECT_EQ(Editor().geometry(), QRect(20, 60, 50, 20));
    // The point (60, 70) lies inside the moved box (x 20 to 69, y 60 to 79).
    EXPECT_EQ(Grab().pixelColor(60, 70), QColor(Qt::white));

    folder.SetVisible(false);
    EXPECT_TRUE(Editor().isHidden());
    folder.SetVisible(true);
    EXPECT_TRUE(Editor().isVisible());
}

TEST_F(QtBackendTest, TextTravelsBothWaysWithoutEcho) {
    Widget().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Widget()));
    // The asserts require the form to hand focus to the text box when the window is activated; the
    // key clicks below depend on that focus.
    ASSERT_TRUE(Editor().hasFocus());
    EXPECT_EQ(QApplication::focusWidget(), &Editor());

    QTest::keyClicks(&Editor(), "Gme");
    QTest::keyClick(&Editor(), Qt::Key_Left);
    QTest::keyClick(&Editor(), Qt::Key_Left);
    QTest::keyClicks(&Editor(), "a");
    // Typing "Gme" leaves the cursor at 3; two Left presses move it to 1, and typing "a" there
    // gives "Game" with the cursor at 2.
    EXPECT_EQ(folder.Text(), "Game");
    EXPECT_EQ(Editor().cursorPosition(), 2);  // a text set back would have moved it

    // The text set from the model contains a UTF-8 "é", which must reach the line edit as the same
    // character.
    folder.SetText("C:\\Jeux\\FIFA 11 é");
    EXPECT_EQ(Editor().text(), QStringLiteral("C:\\Jeux\\FIFA 11 é"));
    QTest::keyClick(&Editor(), Qt::Key_End);
    // A non-ASCII key typed at the end must come back through Text() appended to the text set
    // above.
    QTest::sendKeyEvent(QTest::Click, &Editor(), Qt::Key_Udiaeresis, QStringLiteral("ü"),
                        Qt::NoModifier);
    EXPECT_EQ(folder.Text(), "C:\\Jeux\\FIFA 11 éü");
}

TEST_F(QtBackendTest, MouseInputReachesTheFormsRouting) {
    std::vector<std::string> log;
    // Each handler logs its name, button, shift state and position, so the order and values of
    // events can be compared as one list.
    const auto record = [&](const std::string& what) {
        return [&log, what](int button, int shift, int x, int y) {
            log.push_back(what + " " + std::to_string(button) + " " + std::to_string(shift) + " " +
                          std::to_string(x) + "," + std::to_string(y));
        };
    };
    form.onMouseDown = record("form down");
    form.onMouseMove = record("form move");
    frame.onMouseDown = record("frame down");
    folder.onMouseDown = record("folder down");
    frame.onClick = [&] { log.push_back("frame click"); };

    // Each press comes where the pointer already is, so that Qt adds no move of its own.
    QTest::mouseMove(Window(), QPoint(120, 25));
    // The frame's corner is at (100, 10), so this click arrives as frame coordinates 20,15 with
    // button 1; moving onto the frame logs no form move.
    QTest::mouseClick(Window(), Qt::LeftButton, {}, QPoint(120, 25));
    QTest::mouseMove(Window(), QPoint(150, 100));
    // Shift plus Ctrl is reported as shift 3, and the right button as 2.
    QTest::mousePress(Window(), Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier,
                      QPoint(150, 100));
    QTest::mouseMove(Window(), QPoint(152, 101));
    // No mouse-up handler is set, so the release adds nothing to the log.
    QTest::mouseRelease(Window(), Qt::RightButton, {}, QPoint(152, 101));
    QTest::mouseMove(Window(), QPoint(60, 5));
    // The middle button is reported as 4, and Alt as shift 4.
    QTest::mouseClick(Window(), Qt::MiddleButton, Qt::AltModifier, QPoint(60, 5));
    // The move made while the right button is held reports button 2; the other moves report no
    // button.
    EXPECT_EQ(log, (std::vector<std::string>{"frame down 1 0 20,15", "frame click",
                                             "form move 0 0 150,100", "form down 2 3 150,100",
                                             "form move 2 0 152,101", "form move 0 0 60,5",
                                             "form down 4 4 60,5"}));

    // The line edit takes the clicks on it; the form sees none.
    log.clear();
    // The point (50, 90) lies inside the text box.
    QTest::mouseMove(Window(), QPoint(50, 90));
    QTest::mouseClick(Window(), Qt::LeftButton, {}, QPoint(50, 90));
    EXPECT_TRUE(Editor().hasFocus());
    EXPECT_TRUE(std::none_of(log.begin(), log.end(),
                             [](const std::string& e) { return e.find("down") != e.npos; }));
}

TEST_F(QtBackendTest, PointerShapeFollowsTheControlUnderIt) {
    frame.SetMouseCursor(Cursor::Hand);
    const auto shapeAt = [&](QPoint at) {
        // The shape is read from the form widget after each move, so each check depends on the
        // move having been delivered.
        QTest::mouseMove(Window(), at);
        return Widget().cursor().shape();
    };
    // The point (120, 25) is over the frame, and (150, 110) is over bare form.
    EXPECT_EQ(shapeAt({120, 25}), Qt::PointingHandCursor);
    EXPECT_EQ(shapeAt({150, 110}), Qt::ArrowCursor);

    // Each following check moves to a new point (121, then 122) rather than reusing 120, so that
    // each one is an actual move.
    backend.SetHandCursor(Picture::Decode(test::MakeBmp(16, 16, kLeft)), 5, 2);
    EXPECT_EQ(shapeAt({121, 25}), Qt::BitmapCursor);
    EXPECT_EQ(Widget().cursor().hotSpot(), QPoint(5, 2));
    EXPECT_EQ(Widget().cursor().pixmap().size(), QSize(16, 16));

    // An empty picture returns to the standard pointing hand, while the line edit keeps its own
    // I-beam.
    backend.SetHandCursor(Picture(), 0, 0);
    EXPECT_EQ(shapeAt({122, 25}), Qt::PointingHandCursor);
    EXPECT_EQ(Editor().cursor().shape(), Qt::IBeamCursor);
}

TEST_F(QtBackendTest, CaptionMoveFollowsThePointerWhenTheWindowSystemCannot) {
    int formMoves = 0;
    bool clicked = false;
    form.onMouseMove = [&](int, int, int, int) { ++formMoves; };
    frame.onClick = [&] { clicked = true; };
    // The frame's press hands the drag to the form through the caption message, as a borderless
    // window needs for moving.
    frame.onMouseDown = [&](int, int, int, int) {
        form.ReleaseCapture();
        SendControlMessage(form.hWnd(), kWmNcLButtonDown, kHtCaption, 0);
    };
    const QPoint start = Widget().pos();
    const QPoint pressed = Widget().mapToGlobal(QPoint(120, 25));

    QTest::mousePress(Window(), Qt::LeftButton, {}, QPoint(120, 25));
    QTest::mouseMove(Window(), QPoint(150, 45));
    // The pointer moved by (30, 20) from the press, and the window must move by the same amount.
    EXPECT_EQ(Widget().pos(), start + QPoint(30, 20));
    // The offset counts from the press, wherever the window is now.
    const QPoint pointer = pressed + QPoint(-10, 5);
    QTest::mouseMove(Window(), Widget().mapFromGlobal(pointer));
    EXPECT_EQ(Widget().pos(), start + QPoint(-10, 5));
    QTest::mouseRelease(Window(), Qt::LeftButton, {}, Widget().mapFromGlobal(pointer));
    // The drag consumes the release and the moves, so the frame gets no click and the form sees no
    // moves.
    EXPECT_FALSE(clicked);
    EXPECT_EQ(formMoves, 0);

    // Once released, moves reach the form again and the window stays where the drag left it.
    QTest::mouseMove(Window(), QPoint(150, 110));
    EXPECT_EQ(Widget().pos(), start + QPoint(-10, 5));
    EXPECT_EQ(formMoves, 1);
}

TEST_F(QtBackendTest, ClosingTheLastFormEndsRun) {
    // If Run never returns on its own, this timer ends it with 99, which the test then reports as
    // a failure rather than a hang.
    QTimer::singleShot(5000, &scope, [] { QCoreApplication::exit(99); });
    // A zero-delay timer fires only once Run's event loop is running, so the close happens inside
    // Run.
    QTimer::singleShot(0, &scope, [&] { Widget().close(); });
    EXPECT_EQ(backend.Run(), 0);
    EXPECT_FALSE(form.IsLoaded());
    EXPECT_EQ(backend.WidgetFor(form), nullptr);  // an unloaded form keeps no window
    EXPECT_EQ(backend.Run(), 0);                  // no form left: returns at once
}

// The ways out of a box other than its buttons, which the box offers on Qt: nothing is agreed
// to.
TEST_F(QtBackendTest, EscapeAndTheCloseBoxAnswerAsNoButtonWasPressed) {
    // Escape and the close box are the ways out of a box that do not use its buttons.
    const auto escape = [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); };
    const auto close = [](QMessageBox& box) { box.close(); };
    const struct {
        // The style combines button and icon flags.
        int style;
        std::function<void(QMessageBox&)> answer;
        // The expected value is the answer code MessageBox should return for that way out.
        int expected;
    } cases[] = {
        {kOkOnly | kCritical, escape, kAnswerOk},
        {kYesNo | kCritical, escape, kAnswerNo},
        {kYesNo, close, kAnswerNo},
    };
    for (const auto& c : cases) {
        // The answer is arranged before the call, because MessageBox does not return until its box
        // is answered.
        WhenModal<QMessageBox>(&scope, c.answer);
        EXPECT_EQ(backend.MessageBox(&form, "Install the camera?", c.style, "Vandrel"), c.expected)
            << c.style;
    }
}

TEST_F(QtBackendTest, BrowseForFolderOpensAtHomeAndGivesTheChosenFolderOrNothing) {
    QTemporaryDir game;
    ASSERT_TRUE(game.isValid());
    TempFolder home;
    TempFolder working;
    // HOME and the working folder point to different fresh folders, so opening at home can be told
    // apart from opening at the current folder.
    const ScopedEnv homeVariable("HOME", home.path());
    const ScopedCurrentFolder current(working.path());
    QString title;
    QString opened;
    bool foldersOnly = false;
    WhenModal<QFileDialog>(&scope, [&](QFileDialog& dialog) {
        title = dialog.windowTitle();
        opened = dialog.directory().absolutePath();
        foldersOnly = dialog.fileMode() == QFileDialog::Directory &&
                      dialog.testOption(QFileDialog::ShowDirsOnly);
        // Choosing the game folder makes the return value differ from the folder the dialog opened
        // at.
        dialog.setDirectory(game.path());
        static_cast<QDialog&>(dialog).accept();
    });
    EXPECT_EQ(backend.BrowseForFolder(form, "Where is FIFA 11?"),
              std::optional<std::string>(game.path().toStdString()));
    EXPECT_EQ(title, QStringLiteral("Where is FIFA 11?"));
    EXPECT_TRUE(foldersOnly);
    EXPECT_EQ(opened.toStdString(), home.path());

    opened.clear();
    WhenModal<QFileDialog>(&scope, [&](QFileDialog& dialog) {
        opened = dialog.directory().absolutePath();
        dialog.reject();
    });
    EXPECT_EQ(backend.BrowseForFolder(form, "Where is FIFA 11?"), std::nullopt);
    // A second dialog must open at home again, not in the folder that was chosen before.
    EXPECT_EQ(opened.toStdString(), home.path()) << "not where the last one ended";

    // The dialog keeps its last state for the user: in the test run's own folder.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // The test run must set XDG_CONFIG_HOME; the dialog's saved state has to appear in that
    // folder.
    ASSERT_NE(config, nullptr);
    EXPECT_TRUE(PathExists(std::string(config) + "/QtProject.conf"));
}

TEST_F(QtBackendTest, WindowKindsFollowTheFormsDesign) {
    struct Case {
        bool borderless;
        bool toolWindow;
        // The type is the window type the widget must report; present lists flags that must all be
        // set, and absent lists flags that must all be clear.
        Qt::WindowType type;
        Qt::WindowFlags present;
        Qt::WindowFlags absent;
    };
    const std::vector<Case> cases = {
        {true, false, Qt::Window, Qt::FramelessWindowHint, Qt::WindowTitleHint},
        {false, true, Qt::Tool,
         Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint,
         Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint},
        {false, false, Qt::Window, Qt::WindowTitleHint | Qt::WindowCloseButtonHint,
         Qt::FramelessWindowHint | Qt::WindowMaximizeButtonHint},
    };
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const auto& c : cases) {
        Form other(backend, "Other", 90, 70);
        other.SetBorderless(c.borderless);
        other.SetToolWindow(c.toolWindow);
        other.SetCaption("Settings");
        other.SetIcon(Picture::Decode(test::MakeBmp(16, 16, kLeft)));
        other.Show();
        const FormWidget& widget = *backend.WidgetFor(other);
        EXPECT_EQ(widget.windowType(), c.type) << c.borderless << c.toolWindow;
        EXPECT_EQ(widget.windowFlags() & c.present, c.present) << c.borderless << c.toolWindow;
        EXPECT_EQ(widget.windowFlags() & c.absent, Qt::WindowFlags{})
            << c.borderless << c.toolWindow;
        // Equal minimum and maximum sizes fix the window at the form's 90 x 70.
        EXPECT_EQ(widget.minimumSize(), QSize(90, 70));
        EXPECT_EQ(widget.maximumSize(), QSize(90, 70));
        EXPECT_EQ(widget.windowTitle(), QStringLiteral("Settings"));
        EXPECT_FALSE(widget.windowIcon().isNull());
        // A total offset of at most 2 pixels from the centre of the available screen allows for
        // rounding when centring.
        EXPECT_LE((widget.geometry().center() - screen.center()).manhattanLength(), 2);
        // Each form is unloaded before the next case builds another.
        other.Unload();
    }
}

TEST_F(QtBackendTest, ADestroyedFormTakesItsWindowAlong) {
    QPointer<FormWidget> window;
    {
        // The form lives only inside this block, so leaving the block destroys it while the
        // QPointer keeps watching its window.
        Form other(backend, "Other", 50, 40);
        other.Show();
        window = backend.WidgetFor(other);
        ASSERT_TRUE(window && window->isVisible());
    }
    ASSERT_TRUE(window);
    // The window is hidden at once but deleted only later, so it still exists until deferred
    // deletions are processed.
    EXPECT_TRUE(window->isHidden());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

TEST_F(QtBackendTest, TextWidthIsMeasuredWithArialMetrics) {
    const Font arial{"Arial", 9.75, false};
    // Arial's advances of "Hello" come to 29.6 pixels at 13 pixels to the em; a face with
    // other metrics, such as DejaVu Sans at 33 pixels, misses by more than the hinting can.
    EXPECT_NEAR(backend.TextWidthTwips(arial, "Hello"), 29.6 * kTwipsPerPixel, 2 * kTwipsPerPixel);
    // An empty string measures 0, whatever the font.
    EXPECT_EQ(backend.TextWidthTwips(arial, ""), 0);
    // Bold and a larger size must both measure wider than plain Arial at 9.75.
    EXPECT_GT(backend.TextWidthTwips({"Arial", 9.75, true}, "Hello"),
              backend.TextWidthTwips(arial, "Hello"));
    EXPECT_GT(backend.TextWidthTwips({"Arial", 12, false}, "Hello"),
              backend.TextWidthTwips(arial, "Hello"));
}

TEST(QtPictures, AnImageReadsThePicturesOwnPixelsAndKeepsThemAlive) {
    QImage image;
    const uint8_t* pixels = nullptr;
    {
        const Picture picture = Picture::Decode(test::MakeBmp(3, 2, [](int x, int y) {
            return Color{static_cast<uint8_t>(40 * x), static_cast<uint8_t>(100 * y), 7};
        }));
        // The pixel address is taken while the picture exists; the picture then ends with the
        // block.
        pixels = picture.Pixels().data();
        image = ToQImage(picture);
    }
    // No copy is made, and the pixels outlive the picture that the image was made from.
    EXPECT_EQ(image.constBits(), pixels);
    ASSERT_EQ(image.size(), QSize(3, 2));
    // The colours follow the lambda: x 1 gives red 40, and (2, 1) gives red 80 and green 100.
    EXPECT_EQ(image.pixelColor(0, 0), QColor(0, 0, 7));
    EXPECT_EQ(image.pixelColor(1, 0), QColor(40, 0, 7));
    EXPECT_EQ(image.pixelColor(2, 1), QColor(80, 100, 7));
    // A picture with transparency keeps it.
    const QImage translucent = ToQImage(Picture::Decode(test::MakePng(1, 1, [](int, int) {
        return test::Rgba{10, 20, 30, 40};
    })));
    EXPECT_EQ(translucent.pixelColor(0, 0), QColor(10, 20, 30, 40));
    // An empty picture yields a null image rather than an image of size zero.
    EXPECT_TRUE(ToQImage(Picture()).isNull());
}

}  // namespace
}  // namespace forms
