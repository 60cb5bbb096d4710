/*
 * Builds the About window, its hot areas and labels. On every load it copies the main window's
 * caption and its version and build labels. Clicks on the hot areas open a site through the
 * services' shell, with the tool folder as the working folder.
 */
#include "installer/AB.h"

#include "installer/Art.h"
#include "platform/Errors.h"

using platform::ResumeNext;

AB::AB(Services& services, const forms::Form& main, const forms::Label& version,
       const forms::Label& buildDate)
    : forms::Form(services.ui, "AB", 369, 286),
      Image3(Add<forms::Image>("Image3", {8, 3, 163, 90})),
      Image2(Add<forms::Image>("Image2", {183, 4, 88, 83})),
      Image1(Add<forms::Image>("Image1", {286, -1, 79, 86})),
      Label4(Add<forms::Label>("Label4", {64, 263, 89, 17})),
      Label5(Add<forms::Label>("Label5", {192, 263, 170, 17})),
      services_(services),
      main_(main),
      version_(version),
      buildDate_(buildDate) {
    SetToolWindow(true);
    SetBackColor({224, 224, 224});
    SetFont(forms::Font{"Arial", 9.75, false});
    // Each step goes through ResumeNext on its own, so a failing step does not hold back the ones
    // after it.
    ResumeNext([&] { SetBackgroundPicture(ArtPicture("about.png")); });

    const std::pair<forms::Image*, const char*> areas[] = {
        {&Image3, "Visit Threnlock website"},
        {&Image2, "Visit Palvorine website"},
        {&Image1, "Visit Quorran's Sarnwick website."}};
    // Each hot area gets the hand cursor and its own tooltip.
    for (const auto& [area, tip] : areas) {
        area->SetMouseCursor(forms::Cursor::Hand);
        area->SetToolTip(tip);
    }
    for (forms::Label* label : {&Label4, &Label5}) {
        label->SetForeColor({255, 255, 128});
        label->SetFont(forms::Font{"Arial", 9.75, true});
    }

    onLoad = [this] { Form_Load(); };
    Image3.onClick = [this] { Image3_Click(); };
    Image2.onClick = [this] { Image2_Click(); };
    Image1.onClick = [this] { Image1_Click(); };
}

void AB::Form_Load() {
    ResumeNext([&] {
        const std::string& caption = main_.Caption();
        // Without " .::" in the caption, find gives npos and substr keeps all of it. For example,
        // "Tool .::x" becomes "Tool | ABOUT".
        SetCaption(caption.substr(0, caption.find(" .::")) + " | ABOUT");
    });
    // The version and build labels are read at each load, not only once at construction, so they
    // follow the main window.
    ResumeNext([&] { Label4.SetCaption(version_.Caption()); });
    ResumeNext([&] { Label5.SetCaption(buildDate_.Caption()); });
}

void AB::OpenSite(const std::string& address) {
    // The shell's answer is not looked at: the About window stays as it is either way.
    ResumeNext([&] {
        // This window's handle is passed to Execute, with the tool folder as the working folder.
        services_.shell.Execute({hWnd(), std::nullopt, address, std::nullopt, services_.toolFolder,
                                 platform::kShowNormal});
    });
}

void AB::Image3_Click() {
    OpenSite(services_.sites.firstSite);
}
void AB::Image2_Click() {
    OpenSite(services_.sites.secondSite);
}
void AB::Image1_Click() {
    OpenSite(services_.sites.secondSite);
}
