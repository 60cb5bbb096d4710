#pragma once

#include "forms/Form.h"
#include "installer/Services.h"

class Form1;

// The About window: version and build date over the About picture, and three hot areas over
// its logos that open the community sites.
class AB : public forms::Form {
public:
    AB(Services& services, Form1& main);

    void Form_Load();
    void Image3_Click();
    void Image2_Click();
    void Image1_Click();

    forms::Image& Image3;
    forms::Image& Image2;
    forms::Image& Image1;
    forms::Label& Label4;
    forms::Label& Label5;

private:
    void OpenSite(const std::string& address);

    Services& services_;
    Form1& main_;
};
