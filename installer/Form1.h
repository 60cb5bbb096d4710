#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "forms/Form.h"
#include "installer/Services.h"

class AB;

// The main window: the game folder and its checks, the apply and restore commands, the
// previews and the footer links.
class Form1 : public forms::Form {
public:
    explicit Form1(Services& services);
    ~Form1() override;

    // Begins reading and decoding the pictures that the window's start-up waits for, each on a
    // thread of its own: its background and the previews in the tool folder.
    static void BeginLoadingPictures(PictureLoads& loads, const std::string& toolFolder);

    // The game-folder check: accepts the folder in Text1 (tick, buttons shown, setting
    // stored) or refuses it (hint text, cross, buttons hidden).
    void chk();
    // The companion-file check: ends the process after a message when one is missing.
    void chk2();

    // Event handlers, named by control and event.
    void Form_Load();
    void Form_MouseDown(int button, int shift, int x, int y);
    void Form_MouseMove(int buttons, int shift, int x, int y);
    void FBU_Click(int index);
    void FBU_MouseMove(int index, int buttons, int shift, int x, int y);
    void FLB_Click(int index);
    void FLB_MouseMove(int index, int buttons, int shift, int x, int y);
    void FP_Browse_Click();
    void Image1_Click();
    void PreviewClick(const char* fileName);
    void snap_Click();

    // The About window, made the first time it is asked for.
    AB& About();

    // Controls said to be out of sight lie below the window's bottom edge: storage that the
    // code reads and writes and the user never sees.

    // The four blue texts: the folder box's heading and three notes on the patch.
    forms::ControlArray<forms::Label> Label1{"Label1"};
    // The picture buttons, one command per index: 0 closes the program, 1 applies the patch,
    // 2 restores the stock camera, 200 minimizes the window. No other index exists.
    forms::ControlArray<forms::Image> FBU{"FBU"};
    // Out of sight: the hover picture of the FBU button of the same index.
    forms::ControlArray<forms::Image> HBU{"HBU"};
    // Out of sight: the normal picture of the FBU button of the same index, copied at load.
    forms::ControlArray<forms::Image> NBU{"NBU"};
    // The red status lines of a command: 0 data0.big, 1 data0.bh, 2 the camera file.
    forms::ControlArray<forms::Label> SS{"SS"};
    // The footer links: 0 Root, 1 Data, 2 Help, 3 and 4 the community site, 5 About.
    forms::ControlArray<forms::Label> FLB{"FLB"};

    // The game folder, typed or picked; the hint text while the folder is refused.
    forms::TextBox& Text1;
    // The green tick beside the folder box: the folder holds the game.
    forms::Image& IMC;
    // The red cross in the tick's place: it does not. Exactly one of the two shows.
    forms::Image& IMW;
    // The folder button: picks the game folder in the system's folder dialog.
    forms::Image& FP_Browse;
    // The five preview frames, top row then bottom row; a click opens the picture shown.
    forms::Image& Image2;
    forms::Image& Image3;
    forms::Image& Image6;
    forms::Image& Image4;
    forms::Image& Image5;
    // The donation link, below the window's bottom edge, where no click reaches it.
    forms::Image& Image1;
    // Out of sight: the game root guess, the tool folder less "QALV" and the tool's own folder;
    // the default game folder, and where the Root, Data and Help links lead.
    forms::Label& lp;
    // Out of sight: the version text "1.0", which the About window shows.
    forms::Label& vr;
    // Out of sight: the build date text, which the About window shows.
    forms::Label& build;
    // Out of sight: the process snapshot's executable names, searched for the running game.
    forms::ListBox& ls1;
    // Out of sight: the process ids, in the order of the names in ls1.
    forms::ListBox& ls2;
    // Out of sight and disabled: its click handler fills ls1 and ls2 from a process snapshot.
    forms::CommandButton& snap;

    // The paths that the checks test: 1 and 2 by chk, 10 to 12 by chk2.
    std::array<std::string, 51> CheckPaths;
    // The loop counter that chk, chk2 and the mouse-move reset share.
    int32_t CheckIndex = 0;
    // The section of the stored game folder in the settings, "KESTOV".
    std::string SettingsSection;

private:
    void AddDesignControls();
    void WireEvents();
    // Each preview frame with the name of its picture file in the tool folder.
    std::array<std::pair<forms::Image*, const char*>, 5> Previews();
    static void BeginLoadingPreviews(PictureLoads& loads, const std::string& toolFolder);
    int MsgBox(const std::string& text, int style);
    // Shows the game folder as accepted (tick, apply and restore) or refused (cross only).
    void ShowFolderAccepted(bool accepted);
    // The running-game check: true when the game runs (the user has been warned).
    bool GameRunning();
    void PatchCamera(bool apply);
    // Opens a file, folder or address the shell's default way; the answer is not looked at.
    void OpenWithShell(std::string file, std::optional<std::string> parameters, std::string folder);

    Services& services_;
    // Null until the About window is first needed: most runs never show it.
    std::unique_ptr<AB> about_;
};
