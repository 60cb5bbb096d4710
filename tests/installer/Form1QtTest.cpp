#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdlib>

#include "InstallerFixture.h"
#include "forms/qt/FormWidget.h"
#include "forms/qt/QtBackend.h"

namespace {

// The main window in a real Qt window: what it draws at a few known places.
class Form1QtTest : public ::testing::Test, public WithTempFolder, public GameLayout {
protected:
    Form1QtTest() : GameLayout(temp.path()) {}

    void SetUp() override {
        MakeGame();
        MakeTool();
        form = std::make_unique<Form1>(services);
        form->Show();
        widget = backend.WidgetFor(*form);
        ASSERT_NE(widget, nullptr);
    }
    void TearDown() override { form.reset(); }

    QColor At(int x, int y) const { return widget->grab().toImage().pixelColor(x, y); }
    // The mean colour of the folder-status picture's middle.
    QColor StatusPicture() const {
        const QImage image = widget->grab().toImage();
        int r = 0, g = 0, b = 0, n = 0;
        for (int y = 78; y < 93; ++y) {
            for (int x = 374; x < 389; ++x) {
                const QColor c = image.pixelColor(x, y);
                r += c.red(), g += c.green(), b += c.blue(), ++n;
            }
        }
        return QColor(r / n, g / n, b / n);
    }

    forms::QtBackend backend;
    std::unique_ptr<platform::SettingsStore> settings = TestSettingsStore(temp / "config");
    FakeProcesses processes;
    RecordingShell shell;
    Services services{
        .ui = backend,
        .settings = *settings,
        .processes = processes,
        .shell = shell,
        .anotherInstanceRunning = [] { return false; },
        .toolFolder = toolFolder,
        .endProcess = [] { throw ProcessEnded{}; },
    };
    std::unique_ptr<Form1> form;
    forms::FormWidget* widget = nullptr;
};

TEST_F(Form1QtTest, DrawsTheAcceptedWindowAndTheCrossAfterARecheck) {
    EXPECT_EQ(widget->size(), QSize(877, 521));
    EXPECT_TRUE(widget->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(At(576, 250), QColor(224, 224, 224)) << "the body behind the controls";
    EXPECT_LT(At(500, 10).lightness(), 80) << "the dark title strip";
    EXPECT_EQ(At(340, 84), QColor(255, 255, 192)) << "the text box's light yellow";
    QColor tick = StatusPicture();
    EXPECT_GT(tick.green(), tick.red() + 20) << "a green tick";

    ASSERT_EQ(rename(gameFolder.c_str(), (temp / "moved").c_str()), 0);
    QTest::mouseMove(widget->windowHandle(), QPoint(576, 250));
    QTest::qWait(20);
    const QColor cross = StatusPicture();
    EXPECT_GT(cross.red(), cross.green() + 20) << "a red cross";
    EXPECT_EQ(At(685, 331), QColor(224, 224, 224)) << "the apply button is gone";
    EXPECT_EQ(form->Text1.Text(), "Enter FIFA 11 PC path here. E.g: C:\\FIFA 11\\");
}

TEST_F(Form1QtTest, StatusLinesBreakAtWordsAndShowTheirFirstLine) {
    const forms::Rect place = form->SS(1).Place();
    const QRect box(place.left, place.top, place.width, place.height);
    const auto drawn = [&](const char* caption) {
        form->SS(1).SetCaption(caption);
        return widget->grab().toImage().copy(box);
    };
    EXPECT_EQ(drawn("> ''data0.bh'' NOT FOUND ! ACTION CANCELED "),
              drawn("> ''data0.bh'' NOT FOUND !"));
    EXPECT_NE(drawn("> ''data0.bh'' NOT FOUND !"), drawn("> ''data0.bh'' NOT FOUND"));
}

// A failure's status text is short enough to show whole on the first line of its box: drawn
// in the box, it looks as it does in a box wide to the window's edge, which draws nothing
// beyond the box either.
TEST_F(Form1QtTest, FailureStatusTextsFitTheFirstLineOfTheirBox) {
    MakeFolder(gameFolder + "/data");
    MakeFolder(gameFolder + "/data/camera");
    const struct {
        const char* what;
        mode_t cameraMode;
        bool archiveToolFails;
    } cases[] = {{"camera file not replaced", 0444, false},
                 {"archive tool not started", 0644, true}};
    // Answers the question with Yes and closes the report.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            box->button(box->button(QMessageBox::Yes) != nullptr ? QMessageBox::Yes
                                                                 : QMessageBox::Ok)
                ->click();
        }
    });
    answer.start(10);
    forms::Label& status = form->SS(2);
    const forms::Rect place = status.Place();
    const QRect box(place.left, place.top, place.width, place.height);
    const QRect beyond(box.right() + 1, box.top(), widget->width() - box.right() - 1, box.height());
    for (const auto& c : cases) {
        WriteFile(cameraFile, "old camera");
        chmod(cameraFile.c_str(), c.cameraMode);
        if (c.archiveToolFails) {
            shell.FailToStart();
        }
        form->FBU_Click(1);
        const std::string caption = status.Caption();
        EXPECT_EQ(caption.rfind("> ''", 0), 0u) << c.what << ": " << caption;

        const QImage drawn = widget->grab().toImage().copy(box);
        status.SetPlace({place.left, place.top, widget->width() - place.left, place.height});
        const QImage wide = widget->grab().toImage();
        status.SetCaption("");
        const QImage empty = widget->grab().toImage();
        status.SetPlace(place);
        EXPECT_EQ(wide.copy(box), drawn) << c.what << ": " << caption;
        EXPECT_EQ(wide.copy(beyond), empty.copy(beyond)) << c.what << ": " << caption;
    }
}

// The whole window against a reviewed picture of it: the accepted state with a fixed folder
// text and no previews loaded, so that the empty frames show their borders. A channel may
// differ a little where picture decoding or font smoothing rounds otherwise; a text, place or
// colour that changed differs by much more, over many pixels. A failing run leaves its
// picture in the working folder for review; once reviewed, it replaces the golden one.
TEST_F(Form1QtTest, DrawsTheReviewedMainWindow) {
    form->Text1.SetText("C:\\FIFA 11\\");
    widget->EditorFor(form->Text1)->clearFocus();
    const QImage drawn = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage golden =
        QImage(GOLDEN_FOLDER "/main-window.png").convertToFormat(QImage::Format_RGB32);
    // A missing or resized golden picture differs everywhere.
    int differing = drawn.width() * drawn.height();
    if (golden.size() == drawn.size()) {
        differing = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                const QColor a = drawn.pixelColor(x, y);
                const QColor b = golden.pixelColor(x, y);
                const int channel =
                    std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                              std::abs(a.blue() - b.blue())});
                differing += channel > 40 ? 1 : 0;
            }
        }
    }
    if (differing > 8) {
        drawn.save("main-window.actual.png");
    }
    EXPECT_LE(differing, 8) << "see main-window.actual.png in the test's working folder";
}

}  // namespace
