/*
 * The main window builds its design controls, including the control arrays Label1, FBU, HBU, NBU,
 * SS and FLB, and then wires their events. On load it fills its labels, reads the saved game path
 * and checks the game folder (chk) and the tool's own files (chk2). The preview frames then take
 * pictures that PictureLoads may already have decoded. FBU buttons swap pictures kept in HBU
 * (hover) and NBU (normal), and moving over the window's background restores them. PatchCamera
 * refuses while the game's process is listed, then checks the archives, copies a camera file and,
 * when applying, runs kx.exe. CheckPaths, CheckIndex and FoundIndex are members shared by these
 * steps.
 */
#include "installer/Form1.h"

#include <exception>
#include <functional>
#include <optional>
#include <vector>

#include "installer/AB.h"
#include "installer/Art.h"
#include "installer/MMShut.h"
#include "platform/Errors.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "utilities/MATR.h"
#include "utilities/MString.h"

using forms::Color;
using forms::Cursor;

using forms::Rect;
using platform::ResumeNext;

namespace {

constexpr const char* kTitle = "FIFA 11 | Vandrel";
constexpr const char* kHint = "Enter FIFA 11 PC path here. E.g: C:\\FIFA 11\\";
constexpr Color kLinkNormal{200, 255, 0};
constexpr Color kLinkHover{255, 190, 0};

// The window's size also bounds the part of the background that is kept.
constexpr int kWindowWidth = 877;
constexpr int kWindowHeight = 521;
constexpr const char* kBackground = "background.png";
// The preview files, in the order of their frames in Previews(). Each is decoded at the size of
// the frames, which stretch it.
constexpr std::array<const char*, 5> kPreviewFiles{"\\11Dedudi_B.jpg", "\\11Dedudi_d1.jpg",
                                                   "\\11Dedudi_d2.jpg", "\\11Dedudi_E.jpg",
                                                   "\\11Dedudi_Tele.jpg"};
// Every preview frame has this size, and the preview pictures are decoded at it.
constexpr int kPreviewWidth = 272;
constexpr int kPreviewHeight = 169;

// The background is drawn unscaled from the window's top-left corner: only the window's part of
// it ever shows, and only that part is kept.
forms::Picture LoadBackground() {
    return ArtPicture(kBackground).TopLeft(kWindowWidth, kWindowHeight);
}

forms::Picture LoadPreview(const std::string& path) {
    return forms::Picture::Load(path, kPreviewWidth, kPreviewHeight);
}

// The text without its last n characters, counted as the user sees them (UTF-8 code
// points); fails when the text is shorter.
std::string DropLastCharacters(const std::string& text, size_t n) {
    // Each step moves end back over one code point. For "ab€" (five bytes) with n = 1, end goes
    // 5→4→3→2 across the € bytes and gives "ab".
    size_t end = text.size();
    for (size_t dropped = 0; dropped < n; ++dropped) {
        if (end == 0) {
            throw platform::InvalidCallError();
        }
        do {
            // Continuation bytes have the form 10xxxxxx, so skipping them stops on the code
            // point's lead byte.
            --end;
        } while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80);
    }
    return text.substr(0, end);
}

// Runs the action and gives the reason it failed, or nothing when it succeeded. Every failure
// counts, not only the platform's own errors: one that escaped would end the program from
// inside the event loop.
std::optional<std::string> FailureOf(const std::function<void()>& action) {
    // Only std::exception is caught and turned into a reason. Anything else still propagates.
    try {
        action();
    } catch (const std::exception& error) {
        return error.what();
    }
    return std::nullopt;
}

}  // namespace

Form1::Form1(Services& services)
    : forms::Form(services.ui, "Form1", kWindowWidth, kWindowHeight),
      Text1(Add<forms::TextBox>("Text1", {8, 72, 345, 25})),
      IMC(Add<forms::Image>("IMC", {368, 72, 27, 27})),
      IMW(Add<forms::Image>("IMW", {368, 72, 27, 27})),
      FP_Browse(Add<forms::Image>("FP_Browse", {408, 72, 24, 24})),
      Image2(Add<forms::Image>("Image2", {8, 120, kPreviewWidth, kPreviewHeight})),
      Image3(Add<forms::Image>("Image3", {296, 120, kPreviewWidth, kPreviewHeight})),
      Image6(Add<forms::Image>("Image6", {584, 120, kPreviewWidth, kPreviewHeight})),
      Image4(Add<forms::Image>("Image4", {8, 304, kPreviewWidth, kPreviewHeight})),
      Image5(Add<forms::Image>("Image5", {296, 304, kPreviewWidth, kPreviewHeight})),
      Image1(Add<forms::Image>("Image1", {368, 840, 71, 21})),
      lp(Add<forms::Label>("lp", {576, 560, 60, 17})),
      vr(Add<forms::Label>("vr", {576, 584, 60, 17})),
      build(Add<forms::Label>("build", {576, 608, 140, 17})),
      ls1(Add<forms::ListBox>("ls1", {576, 632, 70, 100})),
      ls2(Add<forms::ListBox>("ls2", {656, 632, 70, 100})),
      snap(Add<forms::CommandButton>("snap", {576, 740, 70, 25})),
      services_(services) {
    // Events are wired last, because WireEvents walks the FBU and FLB elements that
    // AddDesignControls adds.
    AddDesignControls();
    WireEvents();
}

Form1::~Form1() = default;

void Form1::BeginLoadingPictures(PictureLoads& loads, const std::string& toolFolder) {
    // The background is keyed by its art name and each preview by its full path. Take later uses
    // these same keys.
    loads.Begin(kBackground, LoadBackground);
    BeginLoadingPreviews(loads, toolFolder);
}

void Form1::BeginLoadingPreviews(PictureLoads& loads, const std::string& toolFolder) {
    for (const char* file : kPreviewFiles) {
        const std::string path = toolFolder + file;
        // The path is captured by value, because the load may run after this loop iteration has
        // ended.
        loads.Begin(path, [path] { return LoadPreview(path); });
    }
}

AB& Form1::About() {
    // The About window is made once, on first use, and kept. It reads vr and build by reference.
    if (!about_) {
        about_ = std::make_unique<AB>(services_, *this, vr, build);
    }
    return *about_;
}

void Form1::AddDesignControls() {
    SetCaption("FIFA 11 | Vandrel 1.0");
    SetBorderless(true);
    SetFont(forms::Font{"Arial", 9.75, false});
    ResumeNext(
        [&] { SetBackgroundPicture(services_.pictures->Take(kBackground, LoadBackground)); });
    ResumeNext([&] { SetIcon(ArtPicture("icon.png")); });

    Text1.SetBackColor({255, 255, 192});

    const forms::Font labelFont{"Arial", 9.75, true};
    const struct {
        Rect place;
        const char* text;
    } labels[] = {{{8, 48, 158, 16}, "> FIFA 11 PC path"},
                  {{456, 48, 198, 16}, "* ONE PATCH for 5 CAMERAS"},
                  {{456, 72, 326, 16}, "* More CHANGES with IN GAME CUSTOM CAMERA."},
                  {{584, 456, 278, 16}, "*** DO NOT APPLY WHILE GAME RUNNING."}};
    for (int i = 0; i < 4; ++i) {
        // The four labels become Label1 elements 0 to 3.
        auto& label = Add(Label1, i, labels[i].place);
        label.SetCaption(labels[i].text);
        label.SetForeColor({0, 0, 255});
        label.SetFont(labelFont);
    }

    ResumeNext([&] { IMC.SetPicture(ArtPicture("tick.jpg")); });
    ResumeNext([&] { IMW.SetPicture(ArtPicture("cross.jpg")); });
    ResumeNext([&] { FP_Browse.SetPicture(ArtPicture("browse.jpg")); });
    FP_Browse.SetMouseCursor(Cursor::Hand);
    for (forms::Image* preview : {&Image2, &Image3, &Image6, &Image4, &Image5}) {
        preview->SetStretch(true);
        preview->SetBorder(true);
        preview->SetMouseCursor(Cursor::Hand);
    }
    Image1.SetMouseCursor(Cursor::Hand);
    Image1.SetToolTip("Donate to support out work. Thank you !");

    const struct {
        int index;
        Rect place;
        const char* normal;
        const char* hover;
        Rect hoverPlace;
        Rect normalPlace;
    } buttons[] = {
        {1,
         {648, 320, 75, 22},
         "apply_normal.png",
         "apply_hover.png",
         {425, 603, 75, 22},
         {752, 576, 75, 22}},
        {2,
         {736, 320, 75, 22},
         "restore_normal.jpg",
         "restore_hover.jpg",
         {427, 687, 75, 22},
         {752, 608, 75, 22}},
        {200,
         {824, 8, 19, 18},
         "minimize_normal.png",
         "minimize_hover.png",
         {656, 740, 19, 18},
         {704, 740, 19, 18}},
        {0,
         {848, 8, 19, 18},
         "close_normal.png",
         "close_hover.png",
         {680, 740, 19, 18},
         {704, 764, 19, 18}},
    };
    // FBU is the visible button. HBU and NBU sit below the window's 521-pixel height, where they
    // only hold the hover and normal pictures. Index 1 applies, 2 restores, 200 minimizes and 0
    // closes, matching FBU_Click.
    for (const auto& b : buttons) {
        auto& button = Add(FBU, b.index, b.place);
        ResumeNext([&] { button.SetPicture(ArtPicture(b.normal)); });
        // Only apply and restore show the hand cursor.
        button.SetMouseCursor(b.index == 1 || b.index == 2 ? Cursor::Hand : Cursor::Arrow);
        auto& hover = Add(HBU, b.index, b.hoverPlace);
        ResumeNext([&] { hover.SetPicture(ArtPicture(b.hover)); });
        Add(NBU, b.index, b.normalPlace);
    }

    const forms::Font statusFont{"Arial", 9.75, true};
    const char* statusTexts[] = {"> \"data0.big\"", "> \"data0.bh\"", "> \"fifacamera.dat\""};
    for (int i = 0; i < 3; ++i) {
        // The status lines are 32 pixels apart: 360, 392 and 424.
        auto& status = Add(SS, i, {584, 360 + 32 * i, 177, 17});
        status.SetCaption(statusTexts[i]);
        status.SetForeColor({255, 0, 0});
        status.SetFont(statusFont);
    }

    const forms::Font linkFont{"Arial", 9, true};
    const struct {
        Rect place;
        const char* caption;
    } links[] = {{{7, 497, 40, 17}, "> Root"},    {{56, 497, 40, 17}, "> Data"},
                 {{112, 497, 37, 17}, "> Help"},  {{160, 497, 63, 17}, "> Thren"},
                 {{232, 497, 54, 17}, "> Palvo"}, {{296, 497, 47, 17}, "> About"}};
    for (int i = 0; i < 6; ++i) {
        // Links 0 to 5 are the cases in FLB_Click.
        auto& link = Add(FLB, i, links[i].place);
        link.SetCaption(links[i].caption);
        link.SetForeColor({255, 255, 0});
        link.SetFont(linkFont);
        link.SetMouseCursor(Cursor::Hand);
    }

    // lp, ls1, ls2 and snap also sit below the window's height. lp holds the root folder, and the
    // lists hold the process snapshot.
    lp.SetCaption("LP");
    ls1.SetEnabled(false);
    ls2.SetEnabled(false);
    snap.SetCaption("SNAP");
    snap.SetEnabled(false);
}

void Form1::WireEvents() {
    onLoad = [this] { Form_Load(); };
    onMouseDown = [this](int button, int shift, int x, int y) {
        Form_MouseDown(button, shift, x, y);
    };
    onMouseMove = [this](int buttons, int shift, int x, int y) {
        Form_MouseMove(buttons, shift, x, y);
    };
    for (auto [index, button] : FBU.Elements()) {
        // Each handler captures its own index by value.
        button->onClick = [this, i = index] { FBU_Click(i); };
        button->onMouseMove = [this, i = index](int buttons, int shift, int x, int y) {
            FBU_MouseMove(i, buttons, shift, x, y);
        };
    }
    for (auto [index, link] : FLB.Elements()) {
        link->onClick = [this, i = index] { FLB_Click(i); };
        link->onMouseMove = [this, i = index](int buttons, int shift, int x, int y) {
            FLB_MouseMove(i, buttons, shift, x, y);
        };
    }
    FP_Browse.onClick = [this] { FP_Browse_Click(); };
    Image1.onClick = [this] { Image1_Click(); };
    for (const auto& [frame, name] : Previews()) {
        frame->onClick = [this, fileName = name] { PreviewClick(fileName); };
    }
    snap.onClick = [this] { snap_Click(); };
}

std::array<std::pair<forms::Image*, const char*>, 5> Form1::Previews() {
    // Frames and files pair up by position, so Image6, the top-right frame, shows the fifth file.
    return {{{&Image2, kPreviewFiles[0]},
             {&Image3, kPreviewFiles[1]},
             {&Image4, kPreviewFiles[2]},
             {&Image5, kPreviewFiles[3]},
             {&Image6, kPreviewFiles[4]}}};
}

int Form1::MsgBox(const std::string& text, int style) {
    return Ui().MessageBox(this, text, style, kTitle);
}

void Form1::Form_Load() {
    ResumeNext([&] {
        const std::string folder = services_.toolFolder + platform::kSeparator;
        // This drops 10 characters from the tool folder with its separator. For example,
        // "C:\Game\Installer" gives "C:\Game\". A folder shorter than that throws.
        lp.SetCaption(DropLastCharacters(folder, 10));
    });
    ResumeNext([&] { SettingsSection = "KESTOV"; });
    ResumeNext([&] { vr.SetCaption("1.0"); });
    ResumeNext([&] { build.SetCaption("September 19th 2010"); });
    ResumeNext([&] {
        // A second copy of the program shows the message and ends its process.
        if (services_.anotherInstanceRunning()) {
            MsgBox("Already running !", forms::kCritical);
            services_.endProcess();
        }
    });
    ResumeNext([&] {
        // lp is the default when no path was saved.
        Text1.SetText(services_.settings.GetSetting("QALV", SettingsSection, "path", lp.Caption()));
    });
    ResumeNext([&] { chk(); });
    // Both checks run before the previews load, so a missing tool file ends the program first.
    ResumeNext([&] { chk2(); });
    // Decoding the previews is the start-up's biggest piece of work, so they are read and
    // decoded side by side (begun as the program started, when it did); the frames then take
    // them in turn.
    BeginLoadingPreviews(*services_.pictures, services_.toolFolder);
    for (const auto& [frame, file] : Previews()) {
        // Each frame takes its picture in its own step, so one failing preview leaves the others.
        ResumeNext([&] {
            const std::string path = services_.toolFolder + file;
            frame->SetPicture(
                services_.pictures->Take(path, [&path] { return LoadPreview(path); }));
        });
    }
    // The first picture of each button is kept in NBU for Form_MouseMove to put back. The loop
    // runs to 200 because the button indexes are 0, 1, 2 and 200.
    for (int i = 0; i <= 200; ++i) {
        if (FBU.Exists(i)) {
            NBU(i).SetPicture(FBU(i).Picture());
        }
        if (FLB.Exists(i)) {
            FLB(i).SetForeColor(kLinkNormal);
        }
    }
}

void Form1::chk() {
    ResumeNext([&] {
        if (!platform::EndsWithSeparator(Text1.Text())) {
            Text1.SetText(Text1.Text() + platform::SeparatorFor(Text1.Text()));
        }
    });
    ResumeNext([&] {
        // Indexes 1 and 2 hold the game's files, and chk2 uses 10 to 12 of the same member array.
        CheckPaths[1] = Text1.Text() + "Game\\fifa.exe";
        CheckPaths[2] = Text1.Text() + "Game\\data3.big";
    });
    for (CheckIndex = 1; CheckIndex <= 2; ++CheckIndex) {
        // The first missing file shows the hint in Text1 and marks the folder as rejected.
        if (!platform::FileExists(CheckPaths[static_cast<size_t>(CheckIndex)])) {
            ResumeNext([&] { Text1.SetText(kHint); });
            ShowFolderAccepted(false);
            return;
        }
    }
    ShowFolderAccepted(true);
    // The path is saved only when both game files are found.
    ResumeNext(
        [&] { services_.settings.SaveSetting("QALV", SettingsSection, "path", Text1.Text()); });
}

void Form1::ShowFolderAccepted(bool accepted) {
    // The tick and the cross share one place, so only one of them shows. Apply and restore appear
    // only for an accepted folder.
    ResumeNext([&] { IMC.SetVisible(accepted); });
    ResumeNext([&] { IMW.SetVisible(!accepted); });
    ResumeNext([&] { FBU(1).SetVisible(accepted); });
    ResumeNext([&] { FBU(2).SetVisible(accepted); });
}

void Form1::chk2() {
    // A missing tool file ends the process after the message.
    CheckPaths[10] = services_.toolFolder + "\\eas.cam";
    CheckPaths[11] = services_.toolFolder + "\\new.cam";
    CheckPaths[12] = services_.toolFolder + "\\kx.exe";
    for (CheckIndex = 10; CheckIndex <= 12; ++CheckIndex) {
        if (!platform::FileExists(CheckPaths[static_cast<size_t>(CheckIndex)])) {
            MsgBox("Missing files ! Please re-install !", forms::kCritical);
            services_.endProcess();
            return;
        }
    }
}

void Form1::Form_MouseDown(int button, int /*shift*/, int /*x*/, int /*y*/) {
    if (button != forms::kLeftButton) {
        return;
    }
    // Pressing the left button anywhere on the borderless window's background drags the window.
    ReleaseCapture();
    forms::SendControlMessage(hWnd(), forms::kWmNcLButtonDown, forms::kHtCaption, 0);
}

void Form1::Form_MouseMove(int, int, int, int) {
    // Every move over the background reruns both checks. It also undoes any button or link hover,
    // because their own handlers receive the moves while the pointer is over them.
    ResumeNext([&] { chk(); });
    ResumeNext([&] { chk2(); });
    // Indexes without a button or a link are passed over.
    for (CheckIndex = 0; CheckIndex <= 200; ++CheckIndex) {
        if (FBU.Exists(CheckIndex)) {
            FBU(CheckIndex).SetPicture(NBU(CheckIndex).Picture());
        }
        if (FLB.Exists(CheckIndex)) {
            FLB(CheckIndex).SetForeColor(kLinkNormal);
        }
    }
}

void Form1::FBU_MouseMove(int index, int, int, int, int) {
    // The hover picture stays until the pointer returns to the background.
    FBU(index).SetPicture(HBU(index).Picture());
    chk();
}

void Form1::FBU_Click(int index) {
    switch (index) {
        case 0:
            // The main window unloads first, then the About window if it exists.
            ResumeNext([&] { Unload(); });
            // An About window that was never made has nothing to unload.
            ResumeNext([&] {
                if (about_) {
                    about_->Unload();
                }
            });
            break;
        case 1:
            PatchCamera(true);
            break;
        case 2:
            PatchCamera(false);
            break;
        case 200:
            ResumeNext([&] { SetWindowState(forms::WindowState::Minimized); });
            break;
        default:
            break;
    }
}

void Form1::snap_Click() {
    // Process names go to ls1 and their ids to ls2, at the same index.
    SnapshotHandle = CreateToolhelp32Snapshot(services_.processes, TH32CS_SNAPALL, 0);
    // Process32First needs dwSize set before the walk starts.
    ProcessEntry.dwSize = sizeof(PROCESSENTRY32);
    int32_t delivered = Process32First(SnapshotHandle, ProcessEntry);
    ls1.Clear();
    ls2.Clear();
    while (delivered != 0) {
        ls1.AddItem(ProcessEntry.szExeFile);
        ls2.AddItem(std::to_string(ProcessEntry.th32ProcessID));
        delivered = Process32Next(SnapshotHandle, ProcessEntry);
    }
    CloseHandle(SnapshotHandle);
}

bool Form1::GameRunning() {
    ResumeNext([&] { snap_Click(); });
    ResumeNext([&] {
        std::string name = "fifa.exe";
        int16_t exact = 0;
        int32_t start = -1;
        FoundIndex = FindListItem(ls1, name, exact, start);
    });
    ResumeNext([&] { ls1.SetListIndex(FoundIndex); });
    // The list's selected index decides the outcome: -1 means no entry was selected, so the game
    // counts as not running.
    if (ls1.ListIndex() != -1) {
        MsgBox("You must EXIT game before APPLY !", forms::kExclamation);
        return true;
    }
    return false;
}

void Form1::PatchCamera(bool apply) {
    if (GameRunning()) {
        return;
    }
    const int answer =
        MsgBox(apply ? "Are you use to apply this PATCH ?" : "Restore ORIGINAL CAMERA ?",
               forms::kYesNo | forms::kQuestion);
    // A Yes/No box answers only Yes or No, so anything but No goes on.
    if (answer == forms::kAnswerNo) {
        return;
    }
    // The game folder is read once, with the trailing separator that chk added.
    const std::string game = Text1.Text();

    // Each archive's status line reports its check, and a missing archive stops the action there.
    SS(0).SetCaption("> CHECKING ''data0.big'' ...");
    if (!platform::FileExists(game + "Game\\data0.big")) {
        SS(0).SetCaption("> ''data0.big'' NOT FOUND ! ACTION CANCELED ");
        return;
    }
    SS(0).SetCaption("> ''data0.big'' : OK ");
    SS(1).SetCaption("> CHECKING ''data0.bh'' ...");
    if (!platform::FileExists(game + "Game\\data0.bh")) {
        SS(1).SetCaption("> ''data0.bh'' NOT FOUND ! ACTION CANCELED ");
        return;
    }
    SS(1).SetCaption("> ''data0.bh'' : OK ");

    // A link that leads out of the game folder is left alone: its target is no game file.
    auto normalAttributes = [&game](std::string path) {
        if (!platform::StaysInside(path, game)) {
            return;
        }
        int16_t archive = 0;
        int16_t hidden = 0;
        int16_t readOnly = 0;
        int16_t system = 0;
        // All four flags are zero, so every one of those attributes is cleared before the files
        // are touched.
        SetFileAttribs(path, archive, hidden, readOnly, system);
    };
    // Restoring also clears data0.big, and both actions clear data0.bh.
    if (!apply) {
        ResumeNext([&] { normalAttributes(game + "GAME\\data0.big"); });
    }
    ResumeNext([&] { normalAttributes(game + "GAME\\data0.bh"); });
    SS(2).SetCaption(apply ? "Patching ''fifacamera.dat''" : "Restoring ''fifa.camera''");
    // The camera folder must exist before the copy into it.
    ResumeNext([&] { platform::CreateFolderTree(hWnd(), game + "GAME\\data\\camera\\"); });

    // A copy that fails leaves the old camera file whole; say so instead of reporting success,
    // and do not start the archive tool on a camera file that was not replaced. The status
    // line's text fits the first line of its box; the message gives the reason.
    if (const auto failure = FailureOf([&] {
            // Applying copies new.cam and restoring copies eas.cam, each over fifacamera.dat.
            platform::CopyFileOver(services_.toolFolder + (apply ? "\\new.cam" : "\\eas.cam"),
                                   game + "GAME\\data\\camera\\fifacamera.dat");
        })) {
        SS(2).SetCaption("> ''fifacamera.dat'' FAILED ! ");
        MsgBox(std::string(apply ? "Camera PATCH FAILED !" : "Camera RESTORE FAILED !") +
                   "\n''fifacamera.dat'' was not replaced: " + *failure,
               forms::kCritical);
        return;
    }
    if (apply) {
        if (const auto failure = FailureOf([&] {
                // kx.exe runs hidden in the game's GAME folder, where its relative data0.big path
                // resolves.
                services_.shell.Execute({hWnd(), std::nullopt, services_.toolFolder + "\\kx.exe",
                                         " -delfrombh data0.big data/camera/fifacamera.dat",
                                         game + "GAME\\", platform::kShowHide});
            })) {
            SS(2).SetCaption("> ''kx.exe'' NOT STARTED ! ");
            MsgBox(
                "Camera PATCH NOT COMPLETE !\n''fifacamera.dat'' was replaced, but ''kx.exe'' "
                "could not be started: " +
                    *failure,
                forms::kCritical);
            return;
        }
    }
    // The status line and the message report success only after every earlier step got through.
    SS(2).SetCaption(apply ? "> ''fifacamera.dat' patched !" : "> ''fifacamera.dat'' restored !");
    ResumeNext([&] { platform::DeleteMatching(game + "GAME\\korvix*.log"); });
    MsgBox(apply ? "Camera PATCH DONE ! Enjoy !" : "Camera RESTORED ! Enjoy !",
           forms::kInformation);
}

void Form1::OpenWithShell(std::string file, std::optional<std::string> parameters,
                          std::string folder) {
    // A target that cannot be opened gives no message.
    ResumeNext([&] {
        // A nullopt parameters value passes no parameters.
        services_.shell.Execute({hWnd(), std::nullopt, std::move(file), std::move(parameters),
                                 std::move(folder), platform::kShowNormal});
    });
}

void Form1::FLB_Click(int index) {
    // lp ends in a separator, so the folder names below join onto it directly.
    const std::string root = lp.Caption();
    switch (index) {
        case 0:
            OpenWithShell("explorer.exe", " " + root, root);
            break;
        case 1:
            OpenWithShell("explorer.exe", " " + root + "data\\", root + "data\\");
            break;
        case 2: {
            // Without the PDF help, readme.txt opens in Notepad from the tool folder.
            const std::string help = root + "QALV\\Lorvendy.pdf";
            if (platform::FileExists(help)) {
                OpenWithShell(help, std::nullopt, root + "QALV\\");
            } else {
                OpenWithShell("notepad.exe", " readme.txt", services_.toolFolder);
            }
            break;
        }
        case 3:
        case 4:
            OpenWithShell(services_.sites.secondSite, std::nullopt, services_.toolFolder);
            break;
        case 5: {
            // Unload, then Load, reruns the About window's Form_Load, so its texts are fresh on
            // every click.
            AB& about = About();
            about.Unload();
            about.Load();
            about.Show();
            break;
        }
        default:
            break;
    }
}

void Form1::FLB_MouseMove(int index, int, int, int, int) {
    // The hover colour lasts until Form_MouseMove resets every link.
    FLB(index).SetForeColor(kLinkHover);
}

void Form1::FP_Browse_Click() {
    std::string path;
    // A cancelled dialog gives an empty path, which gets no separator here. Text1 becomes empty,
    // and chk then handles it.
    ResumeNext([&] { path = Ui().BrowseForFolder(*this, "").value_or(""); });
    ResumeNext([&] {
        if (!path.empty() && !platform::EndsWithSeparator(path)) {
            path += platform::kSeparator;
        }
    });
    ResumeNext([&] { Text1.SetText(path); });
    ResumeNext([&] { chk(); });
}

void Form1::PreviewClick(const char* fileName) {
    // The preview file opens in its default shell program.
    OpenWithShell(services_.toolFolder + fileName, std::nullopt, services_.toolFolder);
}

void Form1::Image1_Click() {
    OpenWithShell(services_.sites.donation, std::nullopt, services_.toolFolder);
}
