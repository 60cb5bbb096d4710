#pragma once

#include <functional>
#include <memory>
#include <string>

#include "forms/Backend.h"
#include "installer/PictureLoads.h"
#include "platform/Processes.h"
#include "platform/Settings.h"
#include "platform/Shell.h"

// Web addresses that the windows open. They are settings of the tool, kept here in one
// place.
struct SiteAddresses {
    std::string firstSite;
    std::string secondSite;
    std::string donation;
};

SiteAddresses DefaultSiteAddresses();

// What the windows need from outside: the window system, the platform's services, and the
// facts of this run. The program wires the real ones; tests wire fakes.
struct Services {
    forms::Backend& ui;
    platform::SettingsStore& settings;
    platform::ProcessList& processes;
    platform::Shell& shell;
    std::function<bool()> anotherInstanceRunning;
    // The folder of the running executable, without a trailing separator.
    std::string toolFolder;
    // Ends the process at once; it does not return.
    std::function<void()> endProcess;
    SiteAddresses sites = DefaultSiteAddresses();
    // The pictures begun ahead of the windows (Form1::BeginLoadingPictures).
    std::shared_ptr<PictureLoads> pictures = std::make_shared<PictureLoads>();
};
