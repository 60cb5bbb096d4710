#pragma once

#include "forms/Form.h"
#include "installer/Services.h"

// The About window: version and build date over the About picture, and three hot areas over
// its logos that open the community sites. It takes its caption from the main window's and
// its texts from the main window's version and build labels, afresh at each load.
class AB : public forms::Form {
public:
    AB(Services& services, const forms::Form& main, const forms::Label& version,
       const forms::Label& buildDate);

    void Form_Load();
    void Image3_Click();
    void Image2_Click();
    void Image1_Click();

    // Hot areas over the About picture's logos, each with the hand cursor and a tooltip.
    // Over the left logo: opens the first community site.
    forms::Image& Image3;
    // Over the middle logo: opens the second community site.
    forms::Image& Image2;
    // Over the maker's logo at the right: opens the second community site too.
    forms::Image& Image1;
    // The version, the main window's vr.
    forms::Label& Label4;
    // The build date, the main window's build.
    forms::Label& Label5;

private:
    void OpenSite(const std::string& address);

    Services& services_;
    const forms::Form& main_;
    const forms::Label& version_;
    const forms::Label& buildDate_;
};
