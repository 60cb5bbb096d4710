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

    forms::ControlArray<forms::Label> Label1{"Label1"};
    forms::ControlArray<forms::Image> FBU{"FBU"};
    forms::ControlArray<forms::Image> HBU{"HBU"};
    forms::ControlArray<forms::Image> NBU{"NBU"};
    forms::ControlArray<forms::Label> SS{"SS"};
    forms::ControlArray<forms::Label> FLB{"FLB"};

    forms::TextBox& Text1;
    forms::Image& IMC;
    forms::Image& IMW;
    forms::Image& FP_Browse;
    forms::Image& Image2;
    forms::Image& Image3;
    forms::Image& Image6;
    forms::Image& Image4;
    forms::Image& Image5;
    forms::Image& Image1;
    forms::Label& lp;
    forms::Label& vr;
    forms::Label& build;
    forms::ListBox& ls1;
    forms::ListBox& ls2;
    forms::CommandButton& snap;

    std::array<std::string, 51> CheckPaths;
    int32_t CheckIndex = 0;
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
